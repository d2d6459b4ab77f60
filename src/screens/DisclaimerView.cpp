#include "screens/DisclaimerView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "content/Texts.h"
#include "session/DisclaimerScreen.h"
#include "screens/Style.h"

namespace qingwu {

DisclaimerView::DisclaimerView(GameApp& app, const Screen& model) : ScreenView(app, model) {
    setStyleSheet(style::dialogSheet() +
                  style::withColours("QLabel#prompt { font-size: 16px; font-weight: bold; color: @disclaimerPrompt; }"
                                     "QLabel#intro { font-size: 14px; line-height: 150%; }"));
    setFixedSize(620, 440);
    pages_ = new QStackedWidget(this);

    auto* notice = new QWidget;
    auto* noticeText = new QTextBrowser;
    noticeText->setPlainText(qs(contentText("newgame.toml", "notice")));
    auto* noticeLayout = new QVBoxLayout(notice);
    noticeLayout->setContentsMargins(0, 0, 0, 0);
    noticeLayout->addWidget(noticeText);
    pages_->addWidget(notice);

    auto* gender = new QWidget;
    auto* photo = new QLabel;
    photo->setPixmap(picture(std::string(DisclaimerScreen::kPicture)));
    photo->setFixedSize(300, 360);
    photo->setScaledContents(true);
    auto* intro = new QLabel(qs(contentText("newgame.toml", "introduction")));
    intro->setObjectName("intro");
    intro->setWordWrap(true);
    auto* prompt = new QLabel(QStringLiteral("请先选择你的性别："));
    prompt->setObjectName("prompt");
    auto* genderRight = new QVBoxLayout;
    genderRight->addWidget(intro);
    genderRight->addStretch();
    genderRight->addWidget(prompt);
    auto* genderLayout = new QHBoxLayout(gender);
    genderLayout->setContentsMargins(0, 0, 0, 0);
    genderLayout->addWidget(photo);
    genderLayout->addSpacing(12);
    genderLayout->addLayout(genderRight, 1);
    pages_->addWidget(gender);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (const char* caption : {"同意", "不同意", "男生", "女生"}) {
        QPushButton* button = makeButton(model, caption);
        button->setMinimumWidth(96);
        buttons->addWidget(button);
    }
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 16);
    layout->addWidget(pages_, 1);
    layout->addSpacing(8);
    layout->addLayout(buttons);
}

QMap<QString, QString> DisclaimerView::shownValues() const {
    return {{"notice", pages_->currentIndex() == 0 ? "shown" : "hidden"}};
}

void DisclaimerView::refreshContent(const Screen& model) {
    pages_->setCurrentIndex(static_cast<const DisclaimerScreen&>(model).noticeShown() ? 0 : 1);
}

}  // namespace qingwu
