#include "screens/EndingView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "screens/GameApp.h"
#include "screens/Style.h"
#include "session/EndingScreen.h"

namespace qingwu {

EndingView::EndingView(GameApp& app, const Screen& model) : ScreenView(app, model) {
    const bool male = model.variant() == Variant::Male;
    setStyleSheet(style::dialogSheet() +
                  QStringLiteral("QLabel#motto { font-size: 17px; font-weight: bold; color: %1; }"
                                 "QLineEdit#share { background: #fff7a8; border: 1px solid #d9b800; border-radius: 6px;"
                                 "  padding: 6px; font-size: 13px; color: #3b3220; }"
                                 "QLabel#invitation { color: #6a5a30; font-size: 13px; }"
                                 "QTextBrowser { font-size: 15px; }")
                      .arg(male ? "#7a5500" : "#1d4f91"));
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
    result_ = new QTextBrowser;
    share_ = new QLineEdit;
    share_->setObjectName("share");
    share_->setReadOnly(true);
    invitation_ = new QLabel;
    invitation_->setObjectName("invitation");
    invitation_->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (const char* caption : {"游戏官网", "交流成绩", "退出游戏"}) {
        QPushButton* button = makeButton(model, caption);
        button->setMinimumWidth(110);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto* resultLayout = new QVBoxLayout(resultPhase);
    resultLayout->addWidget(result_, 1);
    resultLayout->addWidget(share_);
    resultLayout->addWidget(invitation_);
    resultLayout->addLayout(buttons);
    phases_->addWidget(resultPhase);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(phases_);
    resize(560, 500);
}

QMap<QString, QString> EndingView::shownValues() const {
    return {{"motto", motto_->text()},
            {"resultText", result_->toPlainText()},
            {"shareLine", share_->text()},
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
    if (result_->toPlainText() != qs(model.text())) result_->setPlainText(qs(model.text()));
    for (const auto& [name, value] : model.values(app().session())) {
        if (name == "shareLine") share_->setText(qs(value));
        if (name == "invitation") invitation_->setText(qs(value));
    }
    phases_->setCurrentIndex(ending.revealed() ? 1 : 0);
}

}  // namespace qingwu
