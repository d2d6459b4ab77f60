/*
 * Runs the matchmaking agency: one photo control per candidate of the variant, followed by a
 * picture control that reveals the agency's rules when it has any. Each call to openFor resets
 * every photo's enabled and visible state from the game state. A meeting asks the game, shows a
 * result popup and closes the agency. values() reports whether the rules have been shown, and only
 * for an agency that has rules.
 */
#include "session/MatchmakingScreen.h"

#include "content/MatchmakingAgency.h"
#include "content/ScreenTexts.h"
#include "content/Tables.h"
#include "content/VenueTexts.h"
#include "core/ScreenRole.h"
#include "session/ResultPopup.h"
#include "session/Session.h"
#include "stories/Candidates.h"

namespace qingwu {

MatchmakingScreen::MatchmakingScreen(const Tables& tables, Variant variant)
    : Screen(ScreenRole::Matchmaking, tables, variant, tables.screens.matchmaking.caption, true),
      texts_(tables.screens.matchmaking) {
    const auto people = candidates(tables, variant);
    // Photos are added first, so control index i is candidate i. openFor and meet both rely on
    // this.
    for (std::size_t i = 0; i < people.size(); ++i) {
        Control photo;
        photo.caption = std::string(people[i].name);
        photo.tooltip = std::string(people[i].tooltip);
        photo.onPress = [this, i](Session& s) { meet(s, i); };
        photo.role = ControlRole::Meet;
        photo.roleIndex = static_cast<int>(i);
        addControl(std::move(photo));
    }
    Control picture;
    picture.caption = "picture";
    picture.kind = ControlKind::Picture;
    const MatchmakingAgency& agency = matchmakingAgency(tables, variant);
    // Without rules the picture gets no tooltip and no press handler, so pressing it does nothing.
    if (!agency.rules.empty()) {
        picture.tooltip = agency.pictureTooltip;
        picture.onPress = [this](Session&) { showRules(); };
    }
    addControl(std::move(picture));
    setPictureSilently(agency.picture);
}

void MatchmakingScreen::openFor(Session& session, Variant variant) {
    auto& agency =
        session.windows().openScreen<MatchmakingScreen>(session.tables(), variant);
    const GameState* game = session.game();
    // Without a game state the photos keep the state the constructor gave them.
    if (!game) return;
    const auto people = candidates(session.tables(), variant);
    for (std::size_t i = 0; i < people.size(); ++i) {
        Control& photo = agency.controls()[i];
        // The current partner's photo is disabled and the others enabled. All are shown again
        // before the stage check can hide one.
        photo.enabled = game->partner != people[i].partner;
        photo.visible = true;
        // The break-up stages hide her photo until the stage changes.
        if (!people[i].hiddenAtStage.empty() && game->romanceStage == people[i].hiddenAtStage) photo.visible = false;
    }
}

NamedValues MatchmakingScreen::values(const Session& session) const {
    // An agency without rules reports no values, matching the picture that cannot reveal any.
    if (matchmakingAgency(session.tables(), variant()).rules.empty()) return {};
    return {{"rules", rulesShown_ ? "shown" : "hidden"}};
}

void MatchmakingScreen::showRules() { rulesShown_ = true; }

void MatchmakingScreen::meet(Session& session, std::size_t index) {
    Game* game = session.currentGame();
    if (!game) return;
    const Candidate& person = candidates(session.tables(), variant())[index];
    const std::optional<bool> met = game->meet(index);
    // An empty answer means the game refused the meeting: no popup, and the agency stays open.
    if (!met) return;
    const bool success = *met;
    // The meeting's popup leaves the main screen as it is.
    ResultPopup::show(session, variant(), success ? "pict/face/63.gif" : "pict/face/64.gif",
                      std::string(success ? person.success : person.failure), false);
    // The agency closes after the popup, whether the meeting succeeded or failed.
    session.windows().close(id());
}

}  // namespace qingwu
