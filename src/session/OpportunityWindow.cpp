#include "session/OpportunityWindow.h"

#include <tuple>

#include "content/Tables.h"
#include "core/Numbers.h"
#include "session/Session.h"
#include "stories/Opportunities.h"

namespace qingwu {

OpportunityWindow::OpportunityWindow(const Tables& tables) : Screen("jiyu", Variant::Male, "机遇之窗", true) {
    const char* const captions[] = {"选择1：", "选择2", "选择3", "选择4"};
    for (int i = 0; i < 4; ++i) {
        Control option;
        option.caption = captions[i];
        option.kind = ControlKind::Option;
        option.group = "选择";
        option.checked = false;
        option.onPress = [this, i](Session&) { choose(i); };
        addControl(std::move(option));
    }
    const int ok = addButton("确定", [this](Session& s) { confirm(s); });
    const int close = addButton("关闭", [this](Session& s) { s.close(id()); });
    controls()[static_cast<std::size_t>(ok)].visible = false;
    controls()[static_cast<std::size_t>(ok)].isDefault = true;
    controls()[static_cast<std::size_t>(close)].visible = false;
    controls()[static_cast<std::size_t>(close)].isCancel = true;
    setTextSilently(tables.messages.opportunityOpening);
}

void OpportunityWindow::openFor(Session& session) {
    GameState* game = session.game();
    if (!game || session.find("jiyu")) return;
    auto& window = session.openScreen<OpportunityWindow>(session.tables());
    session.lifeRecord().noteMilestone("story jiyu");
    window.number_ = static_cast<int>(roundHalfEven(game->opportunityCode.number()));
    window.aiqing_ = game->loveChance;
    window.shiye_ = game->careerChance;
    const Opportunity* chance = opportunity(session.tables(), window.number_);
    if (!chance) return;
    session.showPicture(window, chance->picture);
    session.showText(window, chance->situation);
    for (std::size_t i = 0; i < 4; ++i) window.controls()[i].caption = std::string(chance->reactions[i].caption);
}

NamedValues OpportunityWindow::values(const Session&) const {
    return {{"aiqing", aiqing_}, {"shiye", shiye_}, {"hint", hintShown_ ? "shown" : "hidden"}};
}

void OpportunityWindow::choose(int option) {
    chosen_ = option;
    for (int i = 0; i < 4; ++i) controls()[static_cast<std::size_t>(i)].checked = i == option;
    control("确定").visible = true;
    hintShown_ = false;
}

std::pair<int, int> OpportunityWindow::react(const Tables& tables, GameState& game, int number, int option) {
    const Opportunity* chance = opportunity(tables, number);
    const Reaction reaction =
        chance && option >= 0 && option < 4 ? chance->reactions[static_cast<std::size_t>(option)] : Reaction{};
    applyEffects(game, reaction.effects());
    return {reaction.love, reaction.career};
}

void OpportunityWindow::confirm(Session& session) {
    GameState* game = session.game();
    const Opportunity* chance = opportunity(session.tables(), number_);
    const Reaction reaction =
        chance && chosen_ >= 0 && chosen_ < 4 ? chance->reactions[static_cast<std::size_t>(chosen_)] : Reaction{};
    if (game) {
        react(session.tables(), *game, number_, chosen_);
        aiqing_ = game->loveChance;
        shiye_ = game->careerChance;
    }
    if (chance && chosen_ >= 0)
        session.lifeRecord().noteMilestone("opportunity " + std::to_string(number_) + " " +
                                           std::string(chance->reactions[static_cast<std::size_t>(chosen_)].caption));
    session.showText(*this, std::string(opportunityResult(session.tables(), reaction.love, reaction.career)));
    for (int i = 0; i < 4; ++i) controls()[static_cast<std::size_t>(i)].enabled = false;
    control("确定").visible = false;
    control("关闭").visible = true;
}

}  // namespace qingwu
