#include "session/DestinyScreen.h"

#include <array>

#include "content/Texts.h"
#include "core/Numbers.h"
#include "session/Session.h"

namespace qingwu {

namespace {

struct Choice {
    const char* caption;
    const char* text;  // key of its text in the content file
    const char* message;
    std::array<std::pair<const char*, double>, 6> changes;
};

const std::array<Choice, 3> kChoices{{
    {"自己做出牺牲，放下已有的一切，去他生活的城市，和他一起，开始新的生活", "man.text2",
     "这段感情耗时一年，游戏时间-12月，年龄+1，能力+200，经验+200，魅力+200，金钱-20000",
     {{{"monthsLeft", -12}, {"age", 1}, {"ability", 200}, {"experience", 200}, {"social", 200}, {"money", -20000}}}},
    {"要求他做出牺牲，放弃他原来的工作和生活，来你生活的城市，重新开始", "man.text3",
     "这段感情耗时一年，游戏时间-12月，年龄+1，能力+200，经验+200，魅力+200，金钱-10000",
     {{{"monthsLeft", -12}, {"age", 1}, {"ability", 200}, {"experience", 200}, {"social", 200}, {"money", -10000}}}},
    {"相见不如怀念，放弃这段美丽的缘分", "man.text4", "能力+50，经验+50，魅力+50，金钱-3000",
     {{{"ability", 50}, {"experience", 50}, {"social", 50}, {"money", -3000}, {nullptr, 0}, {nullptr, 0}}}},
}};

}  // namespace

DestinyScreen::DestinyScreen() : Screen("man", Variant::Female, "缘分", false) {
    for (int i = 0; i < 3; ++i) addButton(kChoices[static_cast<std::size_t>(i)].caption, [this, i](Session& s) { choose(s, i); });
    const int go = addButton("走吧", [this](Session& s) { this->go(s); });
    controls()[static_cast<std::size_t>(go)].visible = false;
}

void DestinyScreen::openFor(Session& session) {
    if (session.find("man")) return;
    session.block("man");
    auto& story = session.openScreen<DestinyScreen>();
    session.lifeRecord().noteMilestone("story man");
    session.playSound(story.id(), "sound/yujian.mid");
    session.showText(story, contentText("destiny.toml", "man.text1"));
}

NamedValues DestinyScreen::values(const Session&) const {
    return {{"text", chosen_ < 0 ? "1" : std::to_string(chosen_ + 2)}};
}

void DestinyScreen::choose(Session& session, int choice) {
    chosen_ = choice;
    for (int i = 0; i < 3; ++i) controls()[static_cast<std::size_t>(i)].visible = false;
    control("走吧").visible = true;
    session.showText(*this, contentText("destiny.toml", kChoices[static_cast<std::size_t>(choice)].text));
}

void DestinyScreen::go(Session& session) {
    session.unblock(id());
    if (chosen_ < 0) return;
    if (GameState* game = session.game()) {
        session.message(applyChoice(*game, chosen_));
    } else {
        session.message(kChoices[static_cast<std::size_t>(chosen_)].message);
    }
    session.close(id());
}

const char* DestinyScreen::applyChoice(GameState& game, int choice) {
    const Choice& chosen = kChoices[static_cast<std::size_t>(choice)];
    for (const auto& [field, amount] : chosen.changes) {
        if (!field) continue;
        std::string& value = *game.field(field);
        value = addRounded(value, amount);
    }
    return chosen.message;
}

}  // namespace qingwu
