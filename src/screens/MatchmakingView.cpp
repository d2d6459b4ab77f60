/*
 * Builds the matchmaking screen: the matchmaker's picture on the left, and on the right the
 * introduction above a stack holding the ten candidate photos, with the agency's rules lying over
 * them. Each picture and photo is bound through bindButton to the control at its index in the
 * model. The rules page starts hidden. refreshContent shows or hides it from the model's "rules"
 * value, and shownValues reports that state back only when the agency has rules.
 */
#include "screens/MatchmakingView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "content/MatchmakingAgency.h"
#include "content/VenueTexts.h"
#include "screens/GameApp.h"
#include "screens/Style.h"
#include "screens/VenueLook.h"
#include "session/MatchmakingScreen.h"
#include "stories/Candidates.h"

namespace qingwu {

MatchmakingView::MatchmakingView(GameApp& app, const Screen& model)
    : ScreenView(app, model),
      hasRules_(!matchmakingAgency(app.session().tables(), model.variant()).rules.empty()) {
    setStyleSheet(
        venuelook::sheet(model.variant()) +
        style::withColours(
            "QToolButton { background: @candidate; border: 1px solid @border; border-radius: 8px;"
            " padding: 4px;  font-size: 14px; color: @accent; }"
            "QToolButton:hover { border: 2px solid @candidateHover; }"
            "QToolButton:disabled { color: @candidateDisabledText;"
            " background: @candidateDisabled; }"
            "QLabel#intro { font-size: 13px; }"
            "QLabel#rules { font-size: 13px; background: @panel; border: 1px solid @border;"
            "  border-radius: 8px; padding: 10px; }",
            model.variant()));
    const int pictureIndex = model.indexOf("picture");
    auto* matchmaker = new QToolButton;
    matchmaker->setIcon(QIcon(picture(model.picture())));
    matchmaker->setIconSize(QSize(180, 300));
    matchmaker->setToolTip(qs(model.controls()[static_cast<std::size_t>(pictureIndex)].tooltip));
    // An empty tooltip falls back to the screen table's word for the matchmaker.
    matchmaker->setAccessibleName(matchmaker->toolTip().isEmpty() ? qs(app.session().tables().screens.matchmaking.matchmaker)
                                                                  : matchmaker->toolTip());
    bindButton(pictureIndex, matchmaker);
    shrinksToFit(matchmaker);

    auto* intro = new QLabel(qs(std::string(matchmakingIntroduction(app.session().tables(), model.variant()))));
    intro->setObjectName("intro");
    intro->setWordWrap(true);

    photos_ = new QStackedWidget;
    // The rules lie over the photos, which stay where they are underneath.
    static_cast<QStackedLayout*>(photos_->layout())->setStackingMode(QStackedLayout::StackAll);
    auto* grid = new QWidget;
    auto* gridLayout = new QGridLayout(grid);
    // Photos take controls 0 to 9 and the candidates in the same order, five to a row: i = 7 goes
    // to row 1, column 2.
    for (int i = 0; i < 10; ++i) {
        const Control& control = model.controls()[static_cast<std::size_t>(i)];
        auto* photo = new QToolButton;
        photo->setText(qs(control.caption));
        photo->setToolTip(qs(control.tooltip));
        photo->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        photo->setIcon(QIcon(picture(std::string(candidates(app.session().tables(), model.variant())[static_cast<std::size_t>(i)].photo))));
        photo->setIconSize(QSize(96, 120));
        photo->setCursor(Qt::PointingHandCursor);
        shrinksToFit(photo);
        bindButton(i, photo);
        gridLayout->addWidget(photo, i / 5, i % 5);
    }
    photos_->addWidget(grid);
    auto* rules = new QLabel(qs(std::string(matchmakingRules(app.session().tables()))));
    rules->setObjectName("rules");
    rules->setWordWrap(true);
    // A filled background keeps the photos underneath from showing through the rules.
    rules->setAutoFillBackground(true);
    photos_->addWidget(rules);
    // With StackAll every page stays visible, so the rules are hidden until the model asks for
    // them.
    rules->hide();

    auto* right = new QVBoxLayout;
    right->addWidget(intro);
    right->addWidget(photos_, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(matchmaker, 0, Qt::AlignTop);
    body->addLayout(right, 1);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(14, 12, 14, 14);
    root->setSpacing(12);
    root->addWidget(venuelook::banner(static_cast<const MatchmakingScreen&>(model).banner()));
    root->addLayout(body, 1);
}

QMap<QString, QString> MatchmakingView::shownValues() const {
    // Without rules the screen reports no values at all.
    if (!hasRules_) return {};
    return {{"rules", photos_->currentIndex() == 1 ? "shown" : "hidden"}};
}

void MatchmakingView::refreshContent(const Screen& model) {
    for (const auto& [name, value] : model.values(app().session()))
        if (name == "rules") {
            // Any value other than "shown" returns to the photos page.
            photos_->setCurrentIndex(value == "shown" ? 1 : 0);
            // StackAll does not hide the other pages, so the rules page's visibility is set
            // together with the index. The current page is then raised so it is drawn on top.
            photos_->widget(1)->setVisible(value == "shown");
            photos_->currentWidget()->raise();
        }
}

}  // namespace qingwu
