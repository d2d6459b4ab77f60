#include "core/Background.h"

#include "core/Numbers.h"

namespace qingwu {

namespace {

using K = FieldChange::Kind;

FieldChange add(std::string_view field, double amount) { return {field, K::Add, amount, {}}; }
FieldChange set(std::string_view field, std::string_view text) { return {field, K::Set, 0, text}; }

const std::vector<BackgroundGroup>& groups() {
    static const std::vector<BackgroundGroup> table{
        {"你的家庭背景",
         "background",
         {
             {"清贫之家", "你的初始经验、能力+300，道德+100",
              {add("ability", 300), add("experience", 300), add("morality", 100)}, {}},
             {"小康之家", "你的初始资金+20000，健康、快乐+50",
              {add("money", 20000), add("health", 50), add("happiness", 50)}, {}},
             {"中产之家", "你的初始资金+100000，交际+50", {add("money", 100000), add("social", 50)}, {}},
             {"富贵之家", "你的初始资金+500000，结局分数-20%", {add("money", 500000), add("jieju", -20)}, {}},
         }},
        {"你的性格趋向",
         "personality",
         {
             {"热情直率", "你的初始健康、快乐+50", {add("health", 50), add("happiness", 50)}, {}},
             {"稳重忍耐", "你的初始交际+50", {add("social", 50)}, {}},
             {"文静敏感", "你的初始道德+50", {add("morality", 50)}, {}},
             {"理智谨慎", "你的初始经验、能力+200", {add("ability", 200), add("experience", 200)}, {}},
         }},
        {"你的大学专业",
         "major",
         {
             {"理工化建", "你的初始经验、能力+200", {add("ability", 200), add("experience", 200)}, {}},
             {"文史外语", "你的初始快乐+50", {add("happiness", 50)}, {}},
             {"经济财贸", "你的初始交际+50", {add("social", 50)}, {}},
             {"艺术体育", "你的初始健康+50", {add("health", 50)}, {}},
         }},
        {"你的工作方向",
         "direction",
         {
             {"生产研究", "你的初始经验、能力+200", {add("ability", 200), add("experience", 200)}, {}},
             {"管理财会", "你的初始快乐+50", {add("happiness", 50)}, {}},
             {"销售公关", "你的初始交际+50", {add("social", 50)}, {}},
             {"技术服务", "你的初始事业机遇指数+1", {add("shiye", 1)}, {}},
         }},
        {"你的游戏难度",
         "difficulty",
         {
             {" 现实 最难", "你的初始数值为原始值，结局计分100%", {}, "现实最难"},
             {"幸运 中等", "你的初始爱情事业机遇指数+1，结局分数-10%",
              {add("shiye", 1), add("aiqing", 1), add("jieju", -10)}, "幸运中等"},
             {"理想 容易", "你的初始数值均为理想值，结局分数-40%",
              {add("jieju", -40), add("money", 1000000), add("health", 200), add("ability", 1000),
               add("experience", 1000), add("happiness", 200), add("morality", 200), add("social", 200)},
              "理想容易"},
             {"梦幻 完美", "你的初始数值均为梦幻值，结局无分数",
              {set("jieju", "0"), set("money", "10000000"), set("health", "1000"), set("ability", "5000"),
               set("experience", "5000"), set("happiness", "1000"), set("morality", "1000"),
               set("social", "1000")},
              "梦幻完美"},
         }},
    };
    return table;
}

}  // namespace

std::span<const BackgroundGroup> backgroundGroups() { return groups(); }

void applyBackground(GameState& state, std::span<const int> chosenOptions) {
    const auto& table = groups();
    for (std::size_t g = 0; g < table.size() && g < chosenOptions.size(); ++g) {
        const int chosen = chosenOptions[g];
        if (chosen < 0 || chosen >= static_cast<int>(table[g].options.size())) continue;
        const BackgroundOption& option = table[g].options[static_cast<std::size_t>(chosen)];
        for (const FieldChange& change : option.changes) {
            std::string* field = state.field(change.field);
            if (!field) continue;
            if (change.kind == K::Add)
                *field = formatNumber(parseNumber(*field) + change.amount);
            else
                *field = std::string(change.text);
        }
        if (!option.difficulty.empty()) state.nandu = std::string(option.difficulty);
    }
}

}  // namespace qingwu
