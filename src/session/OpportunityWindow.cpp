/*
 * Runs the male opportunity window, which shows the situation of one numbered opportunity and four
 * options for reacting to it. openFor opens it only over a current game and only when no `jiyu`
 * window is open. It stores the opportunity number and the current love and career chances, then
 * fills in the picture, the text and the option captions from the opportunity table. choose checks
 * one option and reveals OK. confirm passes the number and the choice to the game, refreshes the
 * chances, shows the result and leaves only Close usable.
 */
#include "session/OpportunityWindow.h"


#include "content/GameWindowTexts.h"
#include "content/Messages.h"
#include "content/Opportunity.h"
#include "content/ScreenTexts.h"
#include "content/Tables.h"
#include "core/Numbers.h"
#include "session/Session.h"
#include "stories/Opportunities.h"

namespace qingwu {

// The four options are added before any button, so indexes 0..3 are the options; choose, confirm
// and openFor all index them directly.
OpportunityWindow::OpportunityWindow(const Tables& tables)
    : Screen(ScreenKind::Opportunity, "jiyu", Variant::Male, tables.screens.opportunity.caption, true), texts_(tables.screens.opportunity) {
    const ScreenTexts::Opportunity& texts = texts_;
    for (int i = 0; i < 4; ++i) {
        Control option;
        option.caption = texts.options[i];
        option.kind = ControlKind::Option;
        option.group = texts.group;
        option.checked = false;
        option.onPress = [this, i](Session&) { choose(i); };
        option.role = ControlRole::Choice;
        option.roleIndex = i;
        addControl(std::move(option));
    }
    const int ok = addButton(texts.ok, [this](Session& s) { confirm(s); });
    const int close = addButton(texts.close, [this](Session& s) { s.windows().close(id()); });
    controls()[static_cast<std::size_t>(ok)].role = ControlRole::Confirm;
    controls()[static_cast<std::size_t>(close)].role = ControlRole::Close;
    // OK appears only after a first choice and Close only after confirming, so the player cannot
    // leave before reacting.
    controls()[static_cast<std::size_t>(ok)].visible = false;
    controls()[static_cast<std::size_t>(ok)].isDefault = true;
    controls()[static_cast<std::size_t>(close)].visible = false;
    controls()[static_cast<std::size_t>(close)].isCancel = true;
    // The opening message is set silently, so it never reaches the report; openFor replaces it
    // with showText once an opportunity is found.
    setTextSilently(tables.messages.opportunityOpening);
}

void OpportunityWindow::openFor(Session& session) {
    Game* game = session.currentGame();
    // A second call while the window is open does nothing, so the open window keeps its
    // opportunity.
    if (!game || session.windows().find("jiyu")) return;
    auto& window = session.windows().openScreen<OpportunityWindow>(session.tables());
    game->noteStoryOpened(window.id());
    window.number_ = game->opportunityNumber();
    window.aiqing_ = game->state().loveChance;
    window.shiye_ = game->state().careerChance;
    const Opportunity* chance = opportunity(session.tables(), window.number_);
    // With no opportunity for the number, the window keeps its opening message and the option
    // captions from the screen texts.
    if (!chance) return;
    session.report().showPicture(window, chance->picture);
    session.report().showText(window, chance->situation);
    for (std::size_t i = 0; i < 4; ++i) window.controls()[i].caption = std::string(chance->reactions[i].caption);
}

NamedValues OpportunityWindow::values(const Session&) const {
    return {{"aiqing", aiqing_}, {"shiye", shiye_}, {"hint", hintShown_ ? "shown" : "hidden"}};
}

void OpportunityWindow::choose(int option) {
    chosen_ = option;
    // Picking another option moves the check mark, and the hint stays hidden from the first choice
    // on.
    for (int i = 0; i < 4; ++i) controls()[static_cast<std::size_t>(i)].checked = i == option;
    control(texts_.ok).visible = true;
    hintShown_ = false;
}

void OpportunityWindow::confirm(Session& session) {
    // The window opens only over a running game, which takes the reaction's points.
    std::pair<int, int> points{0, 0};
    if (Game* game = session.currentGame()) {
        // The two numbers returned select the result text; without a game, both stay 0.
        points = game->reactToOpportunity(number_, chosen_);
        aiqing_ = game->state().loveChance;
        shiye_ = game->state().careerChance;
    }
    session.report().showText(*this, std::string(opportunityResult(session.tables(), points.first, points.second)));
    // The options are disabled so that the choice cannot change after it has been confirmed.
    for (int i = 0; i < 4; ++i) controls()[static_cast<std::size_t>(i)].enabled = false;
    control(texts_.ok).visible = false;
    control(texts_.close).visible = true;
}

}  // namespace qingwu
