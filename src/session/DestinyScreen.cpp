#include "session/DestinyScreen.h"

#include "content/Tables.h"
#include "session/Session.h"

namespace qingwu {

namespace {

const std::vector<DestinyChoice>& choices() { return Tables::get().destinyChoices; }

}  // namespace

DestinyScreen::DestinyScreen() : Screen("man", Variant::Female, "缘分", false) {
    for (std::size_t i = 0; i < choices().size(); ++i)
        addButton(choices()[i].caption, [this, i](Session& s) { choose(s, static_cast<int>(i)); });
    const int go = addButton("走吧", [this](Session& s) { this->go(s); });
    controls()[static_cast<std::size_t>(go)].visible = false;
    controls()[static_cast<std::size_t>(go)].isDefault = true;
}

void DestinyScreen::openFor(Session& session) {
    if (session.find("man")) return;
    session.block("man");
    auto& story = session.openScreen<DestinyScreen>();
    session.lifeRecord().noteMilestone("story man");
    session.playSound(story.id(), "sound/yujian.mid");
    session.showText(story, Tables::get().destinyOpening);
}

NamedValues DestinyScreen::values(const Session&) const {
    return {{"text", chosen_ < 0 ? "1" : std::to_string(chosen_ + 2)}};
}

void DestinyScreen::choose(Session& session, int choice) {
    chosen_ = choice;
    for (std::size_t i = 0; i < choices().size(); ++i) controls()[i].visible = false;
    control("走吧").visible = true;
    session.showText(*this, choices()[static_cast<std::size_t>(choice)].outcome);
}

void DestinyScreen::go(Session& session) {
    session.unblock(id());
    if (chosen_ < 0) return;
    if (GameState* game = session.game()) {
        session.message(applyChoice(*game, chosen_));
    } else {
        session.message(choices()[static_cast<std::size_t>(chosen_)].message);
    }
    session.close(id());
}

const std::string& DestinyScreen::applyChoice(GameState& game, int choice) {
    const DestinyChoice& chosen = choices()[static_cast<std::size_t>(choice)];
    applyEffects(game, chosen.changes);
    return chosen.message;
}

}  // namespace qingwu
