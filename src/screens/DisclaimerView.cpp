/*
 * Stacks two pages: the notice text, then a gender page with a picture, an introduction and a
 * prompt. One row of four buttons sits below both pages, for Agree, Disagree and Gender with the
 * Male and Female variant values. refreshContent switches pages from the model's noticeShown flag,
 * and shownValues reports which page is current. Width is fixed here, and height is fixed once the
 * layout's size hint is known.
 */
#include "screens/DisclaimerView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "content/DialogTexts.h"
#include "content/NewGameTexts.h"
#include "screens/GameApp.h"
#include "screens/PictureBox.h"
#include "screens/Style.h"
#include "session/DisclaimerScreen.h"

namespace qingwu {

DisclaimerView::DisclaimerView(GameApp& app, const Screen& model) : ScreenView(app, model) {
    setStyleSheet(style::dialogSheet() +
                  style::withColours("QLabel#prompt { font-size: 16px; font-weight: bold; color: @disclaimerPrompt; }"
                                     "QLabel#intro { font-size: 14px; line-height: 150%; }"));
    // The width is fixed first so that the height measured at the end wraps the introduction at
    // this width.
    setFixedWidth(620);
    pages_ = new QStackedWidget(this);
    const Tables& tables = app.session().tables();

    auto* notice = new QWidget;
    auto* noticeText = new QTextBrowser;
    noticeText->setPlainText(qs(tables.newGame.notice));
    auto* noticeLayout = new QVBoxLayout(notice);
    noticeLayout->setContentsMargins(0, 0, 0, 0);
    noticeLayout->addWidget(noticeText);
    pages_->addWidget(notice);

    auto* gender = new QWidget;
    auto* photo = new PictureBox(QSize(300, 360));
    photo->setPixmap(picture(std::string(DisclaimerScreen::kPicture)));
    auto* intro = new QLabel(qs(tables.newGame.introduction));
    intro->setObjectName("intro");
    intro->setWordWrap(true);
    auto* prompt = new QLabel(qs(tables.screens.disclaimer.prompt));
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
    // Gender buttons use the Variant enum's values as their indices, so the chosen variant reaches
    // the model through the button index.
    for (const auto& [role, index] : {std::pair{ControlRole::Agree, 0}, std::pair{ControlRole::Disagree, 0},
                                      std::pair{ControlRole::Gender, static_cast<int>(Variant::Male)},
                                      std::pair{ControlRole::Gender, static_cast<int>(Variant::Female)}}) {
        QPushButton* button = makeButton(model, role, index);
        button->setMinimumWidth(96);
        buttons->addWidget(button);
    }
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 16);
    layout->addWidget(pages_, 1);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // Tall enough for the picture at its own size above the buttons at any scale.
    ensurePolished();
    // Every child is polished before sizeHint so that the style sheet's fonts and padding are
    // applied. Measured without them, the height could come out too small. 440 is the floor.
    for (QWidget* child : findChildren<QWidget*>()) child->ensurePolished();
    setFixedHeight(std::max(440, sizeHint().height()));
}

QMap<QString, QString> DisclaimerView::shownValues() const {
    // Index 0 is also the stack's page before any refresh, so "shown" is reported from the start.
    return {{"notice", pages_->currentIndex() == 0 ? "shown" : "hidden"}};
}

void DisclaimerView::refreshContent(const Screen& model) {
    // Index 0 is the notice page and 1 the gender page, matching the order of addWidget above.
    pages_->setCurrentIndex(static_cast<const DisclaimerScreen&>(model).noticeShown() ? 0 : 1);
}

}  // namespace qingwu
