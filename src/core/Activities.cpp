#include "core/Activities.h"

#include "core/Numbers.h"

namespace qingwu {

namespace {

const std::vector<Activity>& maleActivities() {
    static const std::vector<Activity> table{
        {"阅读专业书籍", "阅读一套专业书籍，需耗时30个小时", 30, true, "sound/yuedu.wav", "pict/gd01.p",
         {{"ability", 6}, {"experience", 7}, {"happiness", -2}, {"money", -200}},
         "花费30个小时，阅读一套专业书籍。能力+6，经验+7，快乐-2，金钱-200", &GameState::ydzysj, 30, "1"},
        {"阅读其他书籍", "博览其他书籍，需耗时30个小时", 30, true, "sound/yuedu.wav", "pict/gd02.p",
         {{"ability", 4}, {"experience", 5}, {"happiness", 2}, {"money", -100}},
         "花费30个小时，博览其他书籍。能力+4，经验+5，快乐+2，金钱-100", &GameState::ydqtsj, 30, "2"},
        {"同事疯狂派对", "经常在下班后或周末与同事去酒吧迪厅疯狂派对娱乐，需耗时30个小时", 30, true,
         "sound/jiuba.wav", "pict/gd03.p",
         {{"health", -2}, {"happiness", 5}, {"social", 6}, {"experience", 4}, {"morality", -2}, {"money", -1000}},
         "花费30个小时，经常在下班后或周末与同事去酒吧迪厅疯狂派对娱乐。健康-2，经验+4，快乐+5，交际+6，道德-2，金钱-1000",
         &GameState::tsfkpd, 20, "3"},
        {"同学朋友聚会", "经常和同学朋友聚会，需耗时30个小时", 30, true, "sound/tongxue.wav", "pict/gd04.p",
         {{"happiness", 3}, {"social", 4}, {"experience", 2}, {"money", -600}},
         "花费30个小时，经常和同学朋友聚会。经验+2，快乐+3，交际+4，金钱-600", &GameState::txpyjh, 30, "4"},
        {"逛街购物吃饭", "经常出去逛街购物吃饭，需耗时30个小时", 30, true, "sound/guangjie.wav", "pict/gd05.p",
         {{"happiness", 7}, {"experience", 2}, {"money", -1000}},
         "花费30个小时，经常出去逛街购物吃饭。经验+2，快乐+7，金钱-1000", &GameState::gjgwcf, 30, "5"},
        {"出门旅游度假", "出门旅游度假四天，需耗时60个小时", 60, true, "sound/lvyou.wav", "pict/gd06.p",
         {{"health", 4}, {"ability", 4}, {"experience", 4}, {"social", 2}, {"happiness", 10}, {"money", -3000}},
         "花费60个小时，出门旅游度假四天。健康+4，能力+4，经验+4，快乐+10，交际+2，金钱-3000", &GameState::cmlydj,
         30, "6"},
        {"参加学习培训", "参加为期四天的高强度魔鬼学习培训，需耗时60个小时", 60, true, "sound/peixun.wav",
         "pict/gd07.p",
         {{"ability", 20}, {"experience", 20}, {"happiness", -4}, {"health", -2}, {"money", -2000}},
         "花费60个小时，参加为期四天的高强度魔鬼学习培训。健康-2，能力+20，经验+20，快乐-4，金钱-2000",
         &GameState::cjxxpx, 30, "7"},
        {"在家睡觉休息", "在家里早睡早起好好休息，需耗时20个小时", 20, false, "sound/shuijiao.mp3", "pict/gd08.p",
         {{"health", 2}, {"happiness", 2}}, "花费20个小时，在家里早睡早起好好休息。健康+2，快乐+2",
         &GameState::zjxxsj, 30, "8"},
        {"加班或做兼职", "连续几天加班工作或做兼职捞外快，需耗时60个小时", 60, false, "sound/hammer.wav",
         "pict/gd09.p",
         {{"health", -5}, {"ability", 10}, {"experience", 10}, {"happiness", -8}, {"money", 1500}},
         "花费60个小时，连续几天加班工作或做兼职捞外快。健康-5，能力+10，经验+10，快乐-8，金钱+1500",
         &GameState::jbhzjz, 20, "9"},
        {"上网休闲娱乐", "经常上网打电脑游戏看电影电视，需耗时60个小时", 60, true, "sound/shangwang.wav",
         "pict/gd10.p",
         {{"health", -2}, {"social", -1}, {"experience", 2}, {"happiness", 8}, {"money", -100}},
         "花费60个小时，经常上网打电脑游戏看电影电视。健康-2，经验+2，快乐+8，交际-1，金钱-100",
         &GameState::swxxyl, 20, "10"},
        {"体育健身运动", "经常进行体育健身运动，需耗时30个小时", 30, true, "sound/jianshen.wav", "pict/gd11.p",
         {{"health", 5}, {"ability", 3}, {"happiness", 2}, {"money", -100}},
         "花费30个小时，经常进行体育健身运动。健康+5，能力+3，快乐+2，金钱-100", &GameState::tyjsyd, 30, "11"},
        {"回家看望父母", "回家看望父母，需耗时30个小时", 30, true, "sound/fumu.wav", "pict/gd12.p",
         {{"happiness", 2}, {"morality", 2}, {"health", 1}, {"money", -300}},
         "花费30个小时，回家看望父母，百善孝为先嘛！健康+1，快乐+2，道德+2，金钱-300", &GameState::hjkwfm, 30,
         "12"},
    };
    return table;
}

const std::vector<Activity>& femaleActivities() {
    static const std::vector<Activity> table = [] {
        const auto& male = maleActivities();
        std::vector<Activity> rows;
        for (const Activity& row : male) {
            Activity copy = row;
            copy.counter = nullptr;
            copy.threshold = 0;
            copy.opportunityCode = {};
            rows.push_back(copy);
        }
        rows[1].changes = {{"ability", 3}, {"experience", 4}, {"happiness", 2}, {"social", 3}, {"money", -100}};
        rows[1].popupText = "花费30个小时，博览其他书籍。能力+3，经验+4，快乐+2，魅力+3，金钱-100";
        rows[2].changes = {{"health", -2}, {"happiness", 5}, {"social", 6},
                           {"experience", 4}, {"morality", -2}, {"money", -500}};
        rows[2].popupText =
            "花费30个小时，经常在下班后或周末与同事去酒吧迪厅疯狂派对娱乐。健康-2，经验+4，快乐+5，魅力+6，道德-2，金钱-500";
        rows[3].changes = {{"happiness", 3}, {"social", 3}, {"experience", 2}, {"money", -300}};
        rows[3].popupText = "花费30个小时，经常和同学朋友聚会。经验+2，快乐+3，魅力+3，金钱-300";
        rows[4].tooltip = "经常出去逛街购物吃饭，需耗时60个小时";
        rows[4].hours = 60;
        rows[4].changes = {{"happiness", 15}, {"experience", 2}, {"social", 5}, {"money", -3000}};
        // The popup names every change it makes, charm included.
        rows[4].popupText = "花费60个小时，经常出去逛街购物吃饭。经验+2，快乐+15，魅力+5，金钱-3000";
        rows[6].changes = {{"ability", 20}, {"experience", 20}, {"social", -2},
                           {"happiness", -4}, {"health", -2}, {"money", -2000}};
        rows[6].popupText =
            "花费60个小时，参加为期四天的高强度魔鬼学习培训。健康-2，能力+20，经验+20，魅力-2，快乐-4，金钱-2000";
        rows[8].changes = {{"health", -5}, {"ability", 10}, {"experience", 10},
                           {"social", -2}, {"happiness", -8}, {"money", 1500}};
        rows[8].popupText =
            "花费60个小时，连续几天加班工作或做兼职捞外快。健康-5，能力+10，经验+10，快乐-8，魅力-2，金钱+1500";
        rows[9].changes = {{"health", -2}, {"social", 1}, {"experience", 2}, {"happiness", 8}, {"money", -100}};
        rows[9].popupText = "花费60个小时，经常上网打电脑游戏看电影电视。健康-2，经验+2，快乐+8，魅力+1，金钱-100";
        rows[10].caption = "塑身美体运动";
        rows[10].tooltip = "经常进行塑身美体运动，需耗时30个小时";
        rows[10].changes = {{"ability", 3}, {"health", 4}, {"social", 3}, {"happiness", 1}, {"money", -400}};
        rows[10].popupText = "花费30个小时，经常进行塑身美体运动。健康+4，能力+3，快乐+1，魅力+3，金钱-400";
        return rows;
    }();
    return table;
}

}  // namespace

std::span<const Activity> activities(Variant variant) {
    return variant == Variant::Male ? maleActivities() : femaleActivities();
}

ActivityResult doActivity(GameState& state, Variant variant, const Activity& activity) {
    ActivityResult result;
    state.planLocked = true;
    if (activity.needsMoney && parseNumber(state.money) <= 0) {
        result.refusal = "对不起你的金钱不够了！";
        return result;
    }
    if (parseNumber(state.freeHours) < activity.hours) {
        result.refusal = "你本月的空闲时间不足或已经用完，请点击进入下个月。";
        return result;
    }
    state.freeHours = formatNumber(parseNumber(state.freeHours) - activity.hours);
    for (const AttributeChange& change : activity.changes) {
        std::string* field = state.field(change.field);
        *field = addRounded(*field, change.amount);
    }
    if (variant == Variant::Male) {
        if (state.partner == "你的女友是昭君") {
            const std::string_view caption = activity.caption;
            result.girlfriendStory = (caption == "参加学习培训" && state.romanceStage == "0") ||
                                     (caption == "逛街购物吃饭" && state.romanceStage == "1") ||
                                     (caption == "出门旅游度假" && state.romanceStage == "2");
        }
        if (activity.counter) {
            std::string& counter = state.*activity.counter;
            const double count = parseNumber(counter) + 1;
            counter = formatNumber(count);
            if (count == activity.threshold) {
                state.jiyu = std::string(activity.opportunityCode);
                result.opportunity = true;
            }
        }
    } else {
        result.destinyStory = activity.caption == "出门旅游度假" && parseNumber(state.monthsLeft) == 95;
    }
    return result;
}

}  // namespace qingwu
