#include "screens/EndingView.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

#include "screens/GameApp.h"
#include "screens/Style.h"
#include "session/EndingScreen.h"

namespace qingwu {

namespace {

// The result reads as a page, not a slab: wider line spacing on every paragraph.
void spaceLines(QTextDocument* document) {
    QTextCursor cursor(document);
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setLineHeight(165, QTextBlockFormat::ProportionalHeight);
    format.setBottomMargin(6);
    cursor.mergeBlockFormat(format);
}

}  // namespace

EndingView::EndingView(GameApp& app, const Screen& model) : ScreenView(app, model) {
    const style::Palette& p = style::palette(model.variant());
    setStyleSheet(style::dialogSheet() +
                  QStringLiteral("QLabel#motto { font-size: 17px; font-weight: bold; color: %1; }"
                                 "QFrame#scoreCard { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %2,"
                                 "  stop:1 #ffffff); border: 2px solid %3; border-radius: 14px; }"
                                 "QLabel#scoreCaption { font-size: 15px; color: %1; }"
                                 "QLabel#score { font-size: 44px; font-weight: bold; color: %1; }"
                                 "QLabel#gold { font-size: 18px; font-weight: bold; color: #8a6d00;"
                                 "  background: #fff3b0; border: 1px solid #e2c200; border-radius: 10px; padding: 4px 12px; }"
                                 "QLabel#share { background: #fff7a8; border: 1px solid #d9b800; border-radius: 6px;"
                                 "  padding: 6px 8px; font-size: 14px; color: #3b3220; }"
                                 "QLabel#invitation { color: #6a5a30; font-size: 13px; }"
                                 "QTextBrowser { font-size: 16px; padding: 10px 14px; }")
                      .arg(p.accent.name(), p.panel.name(), p.border.name()));
    phases_ = new QStackedWidget(this);

    auto* picturePhase = new QWidget;
    picture_ = new QLabel;
    picture_->setFixedSize(480, 360);
    picture_->setScaledContents(true);
    motto_ = new QLabel;
    motto_->setObjectName("motto");
    motto_->setWordWrap(true);
    motto_->setAlignment(Qt::AlignCenter);
    auto* pictureLayout = new QVBoxLayout(picturePhase);
    pictureLayout->addStretch();
    pictureLayout->addWidget(picture_, 0, Qt::AlignHCenter);
    pictureLayout->addSpacing(10);
    pictureLayout->addWidget(motto_);
    pictureLayout->addStretch();
    phases_->addWidget(picturePhase);

    auto* resultPhase = new QWidget;
    auto* card = new QFrame;
    card->setObjectName("scoreCard");
    auto* caption = new QLabel(QStringLiteral("综合成就总分"));
    caption->setObjectName("scoreCaption");
    score_ = new QLabel;
    score_->setObjectName("score");
    score_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    gold_ = new QLabel;
    gold_->setObjectName("gold");
    auto* cardLayout = new QHBoxLayout(card);
    cardLayout->setContentsMargins(20, 8, 20, 8);
    cardLayout->addWidget(caption, 0, Qt::AlignBottom);
    cardLayout->addSpacing(10);
    cardLayout->addWidget(score_, 0, Qt::AlignVCenter);
    cardLayout->addStretch();
    cardLayout->addWidget(gold_, 0, Qt::AlignVCenter);

    result_ = new QTextBrowser;
    result_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    share_ = new QLabel;
    share_->setObjectName("share");
    share_->setWordWrap(true);
    share_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    share_->setCursor(Qt::IBeamCursor);
    share_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    QPushButton* copy = makeButton(model, "复制");
    copy->setToolTip(QStringLiteral("把黄色框里的成绩复制下来"));
    auto* shareRow = new QHBoxLayout;
    shareRow->addWidget(share_, 1);
    shareRow->addWidget(copy, 0, Qt::AlignVCenter);
    invitation_ = new QLabel;
    invitation_->setObjectName("invitation");
    invitation_->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (const char* name : {"游戏官网", "交流成绩", "退出游戏"}) {
        QPushButton* button = makeButton(model, name);
        button->setMinimumWidth(120);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto* resultLayout = new QVBoxLayout(resultPhase);
    resultLayout->setSpacing(10);
    resultLayout->addWidget(card);
    resultLayout->addWidget(result_, 1);
    resultLayout->addLayout(shareRow);
    resultLayout->addWidget(invitation_);
    resultLayout->addLayout(buttons);
    phases_->addWidget(resultPhase);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 16);
    layout->addWidget(phases_);
    setMinimumSize(800, 600);
    resize(900, 720);
}

QMap<QString, QString> EndingView::shownValues() const {
    return {{"motto", motto_->text()},
            {"resultText", result_->toPlainText()},
            {"shareLine", share_->text()},
            {"scoreHeadline", score_->text()},
            {"phase", phases_->currentIndex() == 0 ? "picture" : "result"},
            {"invitation", invitation_->text()}};
}

void EndingView::refreshContent(Screen& model) {
    auto& ending = static_cast<EndingScreen&>(model);
    if (pictureFile_ != qs(model.picture())) {
        pictureFile_ = qs(model.picture());
        picture_->setPixmap(picture(pictureFile_));
    }
    motto_->setText(qs(model.captionLine()));
    if (result_->toPlainText() != qs(model.text())) {
        result_->setPlainText(qs(model.text()));
        spaceLines(result_->document());
    }
    for (const auto& [name, value] : model.values(app().session())) {
        if (name == "shareLine") share_->setText(qs(value));
        if (name == "invitation") invitation_->setText(qs(value));
        if (name == "goldContent")
            gold_->setText(QStringLiteral("含金量 %1%").arg(qs(value)));
    }
    score_->setText(qs(ending.scoreHeadline()));
    gold_->setVisible(ending.evaluation().scored);
    phases_->setCurrentIndex(ending.revealed() ? 1 : 0);
}

}  // namespace qingwu
