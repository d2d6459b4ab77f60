/*
 * Runs the female destiny story window. openFor does nothing while a "man" window is open;
 * otherwise it blocks under that id, opens the window, notes it in the running game, plays its
 * music and shows the opening text. A choice button remembers the choice, hides every choice
 * button, reveals the go button and shows that choice's outcome. go unblocks, applies the choice
 * to the running game or only reports its message, and closes the window.
 */
#include "session/DestinyScreen.h"

#include "content/DestinyChoice.h"
#include "content/GameWindowTexts.h"
#include "content/ScreenTexts.h"
#include "content/Tables.h"
#include "session/Session.h"

namespace qingwu {

namespace {

const std::vector<DestinyChoice>& choicesOf(const Tables& tables) { return tables.destinyChoices; }

}  // namespace

DestinyScreen::DestinyScreen(const Tables& tables)
    : Screen(ScreenKind::Destiny, "man", Variant::Female, tables.screens.destiny.caption, false),
      texts_(tables.screens.destiny) {
    const std::vector<DestinyChoice>& choices = choicesOf(tables);
    for (std::size_t i = 0; i < choices.size(); ++i) {
        // Choice buttons are added first, so control i is choice i; choose() relies on this when
        // it hides the first controls.
        addButton(choices[i].caption, [this, i](Session& s) { choose(s, static_cast<int>(i)); });
        markLast(ControlRole::Choice, static_cast<int>(i));
    }
    const int go = addButton(texts_.go, [this](Session& s) { this->go(s); });
    markLast(ControlRole::Confirm);
    controls()[static_cast<std::size_t>(go)].visible = false;
    controls()[static_cast<std::size_t>(go)].isDefault = true;
}

void DestinyScreen::openFor(Session& session) {
    if (session.windows().find("man")) return;
    session.windows().block("man");
    auto& story = session.windows().openScreen<DestinyScreen>(session.tables());
    if (Game* game = session.currentGame()) game->noteStoryOpened(story.id());
    session.report().playSound(story.id(), "sound/yujian.mid");
    session.report().showText(story, session.tables().destinyOpening);
}

NamedValues DestinyScreen::values(const Session&) const {
    // The text is "1" before any choice and the choice plus 2 after it: choice 0 gives "2".
    return {{"text", chosen_ < 0 ? "1" : std::to_string(chosen_ + 2)}};
}

void DestinyScreen::choose(Session& session, int choice) {
    chosen_ = choice;
    for (std::size_t i = 0; i < choicesOf(session.tables()).size(); ++i) controls()[i].visible = false;
    control(texts_.go).visible = true;
    session.report().showText(*this, choicesOf(session.tables())[static_cast<std::size_t>(choice)].outcome);
}

void DestinyScreen::go(Session& session) {
    session.windows().unblock(id());
    // Unblocking happens even without a choice, and in that case the window stays open.
    if (chosen_ < 0) return;
    if (Game* game = session.currentGame()) {
        session.report().message(game->chooseDestiny(chosen_));
    } else {
        session.report().message(choicesOf(session.tables())[static_cast<std::size_t>(chosen_)].message);
    }
    session.windows().close(id());
}

}  // namespace qingwu
