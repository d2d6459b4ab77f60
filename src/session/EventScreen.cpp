#include "session/EventScreen.h"

#include <cstdio>

#include "core/VariantProfile.h"
#include "events/EventRules.h"
#include "content/EventTable.h"
#include "session/EndingScreen.h"
#include "session/OpportunityEnding.h"
#include "session/ResultPopup.h"
#include "session/Session.h"

namespace qingwu {

namespace {

std::string promptPicture(std::int64_t number) {
    char name[32];
    std::snprintf(name, sizeof name, "pict/sj%02lld.p", static_cast<long long>(number));
    return name;
}

// Prompts start with four blanks; the late events of the variant with five.
std::string indent(Variant variant, int number) {
    return number >= profileOf(variant).fiveBlankPromptsFrom ? "     " : "    ";
}

}  // namespace

EventScreen::EventScreen(Variant variant)
    : Screen(screenId(variant, ScreenRole::Event), variant, "随机事件", false) {
    addButton("确定", [this](Session& s) { answer(s, true); });
    addButton("确定", [this](Session& s) { finishGame(s); });
    addButton("放弃", [this](Session& s) { answer(s, false); });
    controls()[kEnd].visible = false;
}

EventScreen& EventScreen::openFor(Session& session, Variant variant) {
    auto& screen = session.reopenScreen<EventScreen>(screenId(variant, ScreenRole::Event), variant);
    screen.draw(session);
    return screen;
}

NamedValues EventScreen::values(const Session&) const { return {{"eventNumber", std::to_string(eventNumber_)}}; }

void EventScreen::draw(Session& session) {
    GameState* game = session.game();
    if (!game) return;
    eventNumber_ = drawEventNumber(session.tables().profile(variant()), *game, session.random());
    const EventEntry* entry = session.tables().eventsOf(variant()).find(eventNumber_);
    if (!entry) return;  // an edited pool size can draw past the table: nothing to show
    session.showText(*this, indent(variant(), eventNumber_) + entry->prompt.pick(*game));
    session.showPicture(*this, promptPicture(entry->picture.pick(*game)));
    applyOnShow(*game, *entry);
    controls()[kAccept].visible = true;
}

void EventScreen::enterEndMode() {
    endMode_ = true;
    controls()[kAccept].visible = false;
    controls()[kDecline].visible = false;
    controls()[kEnd].visible = true;
}

void EventScreen::resetForReuse() {
    clearShownState();
    eventNumber_ = -1;
    endMode_ = false;
    controls()[kAccept].visible = true;
    controls()[kEnd].visible = false;
    controls()[kDecline].visible = true;
}

void EventScreen::answer(Session& session, bool accepted) {
    GameState* game = session.game();
    if (!game) return;
    const Outcome* outcome = answerEvent(*game, session.tables().eventsOf(variant()).find(eventNumber_), accepted);
    std::string icon;
    std::string message;
    if (outcome) {
        message = eventResultMessage(*outcome, *game);
        icon = "pict/face/" + std::to_string(outcome->face) + ".gif";
    }
    session.lifeRecord().answer(accepted ? "确定" : "放弃", message);
    // The popup takes over blocking the main screen before the event screen lets go of it.
    ResultPopup::show(session, variant(), icon, message, true);
    session.close(id());
}

void EventScreen::finishGame(Session& session) {
    session.lifeRecord().answer("确定 2", {});
    if (variant() == Variant::Male) {
        OpportunityEnding::openFor(session);
        session.close(id());
    } else {
        EndingScreen::openFor(session, Variant::Female);
        session.close(screenId(Variant::Female, ScreenRole::Main));
        session.close(id());
    }
}

}  // namespace qingwu
