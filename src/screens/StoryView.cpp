#include "screens/StoryView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "screens/GameApp.h"
#include "screens/Style.h"

namespace qingwu {

StoryView::StoryView(GameApp& app, const Screen& model) : ScreenView(app, model) {
    // A story screen has no frame and no close box; it ends only through "离开".
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setStyleSheet(style::dialogSheet() +
                  "QWidget#screenRoot { border: 2px solid #c9a64a; }"
                  "QTextBrowser { font-size: 15px; background: #fffdf7; }"
                  "QLabel#picture { border: 1px solid #e0d3ad; background: #fff; }");
    picture_ = new QLabel;
    picture_->setObjectName("picture");
    picture_->setFixedSize(560, 360);
    picture_->setScaledContents(true);
    text_ = new QTextBrowser;
    text_->setFixedHeight(130);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (const char* caption : {"选择 1", "继续", "选择 2", "离开"}) {
        QPushButton* button = makeButton(model, caption);
        button->setMinimumWidth(100);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 12);
    layout->addWidget(picture_, 0, Qt::AlignHCenter);
    layout->addWidget(text_);
    layout->addLayout(buttons);
}

void StoryView::refreshContent(Screen& model) {
    QString text = qs(model.text());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text_->toPlainText() != text) text_->setPlainText(text);
    if (pictureFile_ != qs(model.picture())) {
        pictureFile_ = qs(model.picture());
        picture_->setPixmap(picture(pictureFile_));
    }
    for (const auto& [name, value] : model.values(app().session()))
        if (name == "storyLine") storyLine_ = qs(value);
}

}  // namespace qingwu
