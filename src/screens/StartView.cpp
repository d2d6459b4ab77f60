#include "screens/StartView.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "content/Texts.h"
#include "screens/Style.h"

namespace qingwu {

StartView::StartView(GameApp& app, const Screen& model) : ScreenView(app, model) {
    background_ = picture(std::string("pict/start.p"));
    setFixedSize(640, 400);
    setStyleSheet(style::dialogSheet() +
                  "QLabel#title { color: white; font-size: 40px; font-weight: bold; }"
                  "QLabel#line { color: white; font-size: 14px; }"
                  "QLabel#version { color: #fdf3c4; font-size: 12px; }"
                  "QPushButton#link { background: transparent; border: none; color: #fff3b0;"
                  "  text-decoration: underline; font-size: 12px; padding: 0; }");

    auto* title = new QLabel(QStringLiteral("青梧志  2.3"), this);
    title->setObjectName("title");
    auto* line = new QLabel(
        QStringLiteral("本软件既可以现实的态度预测人生之未来，亦可以娱乐的心态游戏人生，一切皆由你的选择来决定。"), this);
    line->setObjectName("line");
    line->setWordWrap(true);
    auto* version = new QLabel(QStringLiteral("游戏版本号：2.3 Build 1006"), this);
    version->setObjectName("version");

    auto* link = new QPushButton(qs(contentText("newgame.toml", "publisher")), this);
    link->setObjectName("link");
    link->setCursor(Qt::PointingHandCursor);
    bindButton(model.indexOf("link"), link);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(36, 30, 36, 24);
    layout->addWidget(title);
    layout->addSpacing(6);
    layout->addWidget(line);
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(makeButton(model, "开始游戏"));
    buttons->addSpacing(12);
    buttons->addWidget(makeButton(model, "出错帮助"));
    layout->addLayout(buttons);
    layout->addSpacing(10);
    auto* footer = new QHBoxLayout;
    footer->addWidget(version);
    footer->addStretch();
    footer->addWidget(link);
    layout->addLayout(footer);
}

void StartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!background_.isNull()) {
        painter.drawPixmap(rect(), background_);
    } else {
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, QColor("#2f6b4f"));
        gradient.setColorAt(1, QColor("#a7d3a6"));
        painter.fillRect(rect(), gradient);
    }
    // A soft veil keeps the title readable over any picture.
    QLinearGradient veil(0, 0, 0, height());
    veil.setColorAt(0, QColor(0, 0, 0, 120));
    veil.setColorAt(0.45, QColor(0, 0, 0, 20));
    veil.setColorAt(1, QColor(0, 0, 0, 130));
    painter.fillRect(rect(), veil);
}

}  // namespace qingwu
