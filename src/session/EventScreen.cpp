/*
 * Shows a month's random event with accept and decline buttons, and switches to an end mode where
 * a single end button replaces both. openFor reopens the variant's event screen by id and fills it
 * from the month outcome. Answering hands the choice to the game, shows the result popup and
 * closes the screen. resetForReuse puts the buttons and event number back as constructed.
 * Finishing opens the male opportunity ending or the female ending screen.
 */
#include "session/EventScreen.h"

#include <cstdio>

#include "content/GameWindowTexts.h"
#include "core/ScreenRole.h"
#include "content/ScreenTexts.h"
#include "core/ScreenRole.h"
#include "core/VariantProfile.h"
#include "game/Game.h"
#include "session/EndingScreen.h"
#include "session/OpportunityEnding.h"
#include "session/ResultPopup.h"
#include "session/Session.h"

namespace qingwu {

namespace {

// The number is padded to two digits: 7 gives "pict/sj07.p" and 123 gives "pict/sj123.p".
std::string promptPicture(std::int64_t number) {
    char name[32];
    std::snprintf(name, sizeof name, "pict/sj%02lld.p", static_cast<long long>(number));
    return name;
}


}  // namespace

EventScreen::EventScreen(const Tables& tables, Variant variant)
    : Screen(ScreenRole::Event, tables, variant, tables.screens.event.caption, false) {
    const ScreenTexts::Event& texts = tables.screens.event;
    addButton(texts.accept, [this](Session& s) { answer(s, true); });
    markLast(ControlRole::Accept);
    // The end button reads as the accept button it takes the place of.
    addButton(texts.accept, [this](Session& s) { finishGame(s); });
    markLast(ControlRole::End);
    addButton(texts.decline, [this](Session& s) { answer(s, false); });
    markLast(ControlRole::Decline);
    // The end button starts hidden; enterEndMode is what shows it.
    controls()[kEnd].visible = false;
}

EventScreen& EventScreen::openFor(Session& session, Variant variant, const MonthOutcome& month) {
    // The screen is found by the variant's event-screen id, so each variant has its own event
    // screen.
    auto& screen = session.windows().reopenScreen<EventScreen>(session.screenId(variant, ScreenRole::Event),
                                                                 session.tables(), variant);
    screen.show(session, month);
    return screen;
}

NamedValues EventScreen::values(const Session&) const { return {{"eventNumber", std::to_string(eventNumber_)}}; }

void EventScreen::show(Session& session, const MonthOutcome& month) {
    // The number is stored before the check below, so values reports it even when no event is
    // shown.
    eventNumber_ = month.eventNumber;
    if (!month.event) return;  // an edited pool size can draw past the table: nothing to show
    if (const Game* game = session.currentGame()) session.report().showText(*this, game->promptText(month));
    session.report().showPicture(*this, promptPicture(month.picture));
    controls()[kAccept].visible = true;
}

void EventScreen::enterEndMode() {
    endMode_ = true;
    controls()[kAccept].visible = false;
    controls()[kDecline].visible = false;
    controls()[kEnd].visible = true;
}

void EventScreen::resetForReuse() {
    // Back to the constructed state: no event number, not in end mode, accept and decline shown,
    // end hidden.
    clearShownState();
    eventNumber_ = -1;
    endMode_ = false;
    controls()[kAccept].visible = true;
    controls()[kEnd].visible = false;
    controls()[kDecline].visible = true;
}

void EventScreen::answer(Session& session, bool accepted) {
    Game* game = session.currentGame();
    if (!game) return;
    const AnswerOutcome answer = game->answer(accepted);
    // The face number picks the icon, e.g. face 3 gives "pict/face/3.gif"; an answer without an
    // outcome gets an empty icon.
    const std::string icon = answer.outcome ? "pict/face/" + std::to_string(answer.face) + ".gif" : std::string();
    // The popup takes over blocking the main screen before the event screen lets go of it.
    ResultPopup::show(session, variant(), icon, answer.message, true);
    session.windows().close(id());
}

void EventScreen::finishGame(Session& session) {
    if (Game* game = session.currentGame()) game->finish();
    // The game is finished first. The male variant goes on to the opportunity ending, and the
    // female variant goes straight to the ending screen.
    if (variant() == Variant::Male) {
        OpportunityEnding::openFor(session);
        session.windows().close(id());
    } else {
        EndingScreen::openFor(session, Variant::Female);
        // The ending opens before the female main screen and this screen close, so a window of the
        // game stays open throughout.
        session.windows().close(session.screenId(Variant::Female, ScreenRole::Main));
        session.windows().close(id());
    }
}

}  // namespace qingwu
