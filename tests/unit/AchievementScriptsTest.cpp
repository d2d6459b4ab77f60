// Every achievement is within a player's reach: for each, a script of the driver plays a life that
// earns it, and one that falls just short of it. Both are played as a player plays, on a program
// folder of their own, and the driver's `achievements` tells what the player now holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "content/Achievement.h"
#include "content/Opportunity.h"
#include "driver/ScriptRunner.h"

#include "TestFiles.h"
#include "../TestTables.h"

using namespace qingwu;

namespace {

const std::string kMale = "new male\nclick Tip 关闭\n";
const std::string kFemale = "new female\nclick Tip 关闭\n";
// The last month advanced, the opportunity's ending read through its pages (one more for each of
// a partner and a career that go on after thirty) and the ending revealed.
std::string maleEnd(int pages) {
    std::string script = "set monthsLeft  1\nrandom 0.5 0.5\nclick Form4 下个月\nclick Form6 确定 2\n";
    for (int page = 0; page < pages; ++page) script += "click jiyujieju 继续\n";
    return script + "click jiyujieju 离开\nwait 7\n";
}
const std::string kMaleEnd = maleEnd(1);
const std::string kFemaleEnd = "set monthsLeft  1\nrandom 0.5 0.5\nclick Form15 下个月\nclick Form16 确定 2\nwait 7\n";
// Out of the ended game, ready for the next `new`.
const std::string kLeaveMale = "click Form5 退出游戏\nclose ad\n";
const std::string kLeaveFemale = "click Form5g 退出游戏\nclose ad\n";
// A month played on quietly, so that what was set counts at an action.
const std::string kMaleAction = "slide Form4 20\n";
const std::string kFemaleAction = "slide Form15 20\n";

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// The twelve activities of the female main screen, each once, their popups closed.
std::string activities(int count) {
    static const char* const names[] = {"阅读专业书籍", "阅读其他书籍", "同事疯狂派对", "同学朋友聚会",
                                        "逛街购物吃饭", "出门旅游度假", "参加学习培训", "在家睡觉休息",
                                        "加班或做兼职", "上网休闲娱乐", "塑身美体运动", "回家看望父母"};
    std::string script = "set money  1000000\nset health  900\nset freeHours  1000\n";
    for (int i = 0; i < count; ++i) script += std::string("click Form15 ") + names[i] + "\nclick Form17 点击关闭 2\n";
    return script;
}

struct Case {
    const char* id;
    std::string earns;
    std::string misses;
};

// What the driver says of one achievement after a script that must play without an error:
// "earned", "open", or what went wrong.
std::string standing(const std::string& script, const char* id, std::string& output) {
    test::TempFolder home("qingwu-achievement-script");
    std::ostringstream out;
    ScriptRunner runner(shippedTables(), home.path(), 7, out);
    const bool played = runner.runScript(script);
    runner.runLine("achievements");
    output = out.str();
    if (!played) return "error";
    const std::string wanted = std::string("achievement ") + id + " ";
    const std::size_t at = output.rfind(wanted);
    if (at == std::string::npos) return "missing";
    const std::size_t word = at + wanted.size();
    return output.substr(word, output.find(' ', word) - word);
}

}  // namespace

TEST(AchievementScripts, EachIsEarnedByAPlayersLifeAndMissedJustShortOfIt) {
    const Case cases[] = {
        {"first_car", kMale + "set money  1000000\nclick Form4 汽车超市\nclick Form8 购买 1\n",
         kMale + "set money  1000000\nclick Form4 汽车超市\nclose Form8\n"},
        {"first_house", kMale + "set money  1000000\nrandom 0\nclick Form4 房产中介\nclick Form13 购买\nclick Form9 购 买 1\n",
         kMale + "set money  1000000\nrandom 0\nclick Form4 房产中介\nclick Form13 离开\n"},
        // A million more than the 2000 the life began with.
        {"first_million", kFemale + "set money  1002000\n" + kFemaleAction, kFemale + "set money  1001999\n" + kFemaleAction},
        // Wedded at thirty; wedded by the opportunity's ending after a death is not at thirty.
        {"married", kMale + "set partner 你的女友是十娘\nset aiqing 10\n" + maleEnd(2),
         kMale + "set partner 你的女友是十娘\nset aiqing 10\nset health  2\nrandom 0.5 0.5\nclick Form4 下个月\n"
                 "click Form6 确定 2\nclick jiyujieju 继续\nclick jiyujieju 继续\nclick jiyujieju 离开\nwait 7\n"},
        {"thirty", kFemale + kFemaleEnd, kFemale + "set health  2\nrandom 0.5 0.5\nclick Form15 下个月\n"},
        {"jj01",
         kFemale + "set money  90000000\nset health  1000\nset ability  9000\nset experience  9000\n"
                   "set happiness  1000\nset morality  1000\nset social  1000\nset jobTitle 海外驻华公司高层老总\n"
                   "set house 你有城区超豪华别墅\nset car 你有一辆时尚拉风跑车\nset partner 你的男友是太白\n" + kFemaleEnd,
         kFemale + "set money  9000000\n" + kFemaleEnd},
        {"challenge", "new challenge G000-5N5B-1W\nclick Tip 关闭\n" + kFemaleEnd, kFemale + kFemaleEnd},
        // The holiday romance of a trip in the second month; a trip later, or a partner from the
        // matchmaker, is no love story.
        {"first_love", kFemale + "set monthsLeft  95\nset money  100000\nclick Form15 出门旅游度假\n",
         kFemale + "set monthsLeft  94\nset money  100000\nclick Form15 出门旅游度假\nclick Form17 点击关闭 2\n"
                   "set social  751\nclick Form15 红娘婚介\nclick Form11g 伯虎\nclick msg 知道了 2\n"},
        {"new_post",
         kMale + "set money 4000.5\nset ability 4500\nset experience 4500\nset huanwork 60\nclick Form4 人才市场\n"
                 "click Form10 应聘 11\n",
         kMale + "click Form4 人才市场\nclick Form10 应聘 12\n"},
        {"lottery", kMale + "set money  100000\nclick Form4 彩票中心 1\nrandom 0.995\nclick Form7 购买 1\n",
         kMale + "set money  100000\nclick Form4 彩票中心 1\nrandom 0.5\nclick Form7 购买 1\n"},
        {"stock", kFemale + "set stockValue  100000\n" + kFemaleAction, kFemale + "set stockValue  99999\n" + kFemaleAction},
        {"matchmaker", kMale + "set money  500000\nset house 你有2室2厅的房子\nclick Form4 红娘婚介\nclick Form11 施施\n",
         kMale + "set money  500\nclick Form4 红娘婚介\nclick Form11 施施\n"},
        {"every_activity", kFemale + activities(12), kFemale + activities(11)},
        {"boss", kMale + "set jobTitle 国内中小公司高层老总\n" + kMaleAction, kMale + "set jobTitle 海外驻华公司中层经理\n" + kMaleAction},
        {"top_post", kMale + "set jobTitle 海外驻华公司高层老总\n" + kMaleAction, kMale + "set jobTitle 国内知名公司高层老总\n" + kMaleAction},
        {"own_company",
         kMale + "set partner 你的女友是十娘\nset aiqing 10\nset shiye 10\nset money  12000000\nset social  800\n"
                 "set monthsLeft  1\nrandom 0.5 0.5\nclick Form4 下个月\nclick Form6 确定 2\nclick jiyujieju 继续 1\n"
                 "click jiyujieju 继续 2\nclick jiyujieju 继续 3\nclick jiyujieju 离开\nwait 7\n",
         kMale + "set partner 你的女友是十娘\nset aiqing 10\nset shiye 10\nset money  12000000\nset social  800\n"
                 "set health  2\nrandom 0.5 0.5\nclick Form4 下个月\nclick Form6 确定 2\nclick jiyujieju 继续 1\n"
                 "click jiyujieju 继续 2\nclick jiyujieju 继续 3\nclick jiyujieju 离开\nwait 7\n"},
        {"ten_million", kFemale + "set money  10002000\n" + kFemaleAction, kFemale + "set money  10001999\n" + kFemaleAction},
        {"villa", kMale + "set money  100000000\nrandom 0\nclick Form4 房产中介\nclick Form13 购买\nclick Form9 购 买 8\n",
         kMale + "set money  100000000\nrandom 0\nclick Form4 房产中介\nclick Form13 购买\nclick Form9 购 买 7\n"},
        {"sports_car", kMale + "set money  100000000\nclick Form4 汽车超市\nclick Form8 购买 5\n",
         kMale + "set money  100000000\nclick Form4 汽车超市\nclick Form8 购买 4\n"},
        {"all_round",
         kFemale + "set health  900\nset ability  900\nset experience  900\nset happiness  900\nset morality  900\n"
                   "set social  900\n" + kFemaleEnd,
         kFemale + "set health  900\nset ability  900\nset experience  900\nset happiness  900\nset morality  900\n"
                   "set social  750\n" + kFemaleEnd},
        // The hardest difficulty is the male game's first: the score makes the difference.
        {"hard_mode",
         kMale + "set money  12000000\nset shiye 10\nset social  800\n" + maleEnd(2),
         kMale + "set money  1200000\n" + kMaleEnd},
        {"early_end", kFemale + "set health  2\nrandom 0.5 0.5\nclick Form15 下个月\n", kFemale + kFemaleEnd},
        {"both_variants", kFemale + kFemaleEnd + kLeaveFemale + kMale + kMaleEnd,
         kFemale + kFemaleEnd + kLeaveFemale + kFemale + kFemaleEnd},
        // Ten lives to thirty; ten lives of which one died fall short.
        {"ten_lives", repeated(kFemale + kFemaleEnd + kLeaveFemale, 10),
         repeated(kFemale + kFemaleEnd + kLeaveFemale, 9) + kFemale + "set health  2\nrandom 0.5 0.5\nclick Form15 下个月\n"},
        {"female_partner", kFemale + "set partner 你的男友是太白\n" + kFemaleEnd,
         kFemale + "set partner 你的男友是太白\nset health  2\nrandom 0.5 0.5\nclick Form15 下个月\n"},
        {"female_boss", kFemale + "set jobTitle 国内中小公司高层老总\n" + kFemaleEnd,
         kFemale + "set jobTitle 海外驻华公司中层经理\n" + kFemaleEnd},
        {"female_high_score", kFemale + "set money  10000000\n" + kFemaleEnd, kFemale + "set money  1000000\n" + kFemaleEnd},
    };
    std::set<std::string> covered;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        std::string output;
        EXPECT_EQ(standing(c.earns, c.id, output), "earned") << output;
        EXPECT_EQ(standing(c.misses, c.id, output), "open") << output;
        covered.insert(c.id);
    }
    // No achievement of the table is left without its pair of lives.
    for (const Achievement& achievement : shippedTables().achievements.list)
        EXPECT_TRUE(covered.count(achievement.id)) << achievement.id;
}

namespace {

// A player of the driver who reads what each command showed, as a player reads the screen: plays
// whole lives without `set`, answering every window that waits; luck comes only from the dice
// queued with `random`, as anyone could be lucky.
class Reader {
public:
    explicit Reader(const std::filesystem::path& home) : runner_(shippedTables(), home, 7, out_) {}

    // Runs one command; the lines it printed.
    std::vector<std::string> run(const std::string& command) {
        EXPECT_NE(command.rfind("set ", 0), 0u) << "a life within reach needs no set";
        runner_.runLine(command);
        std::vector<std::string> lines;
        std::istringstream printed(out_.str().substr(read_));
        read_ = out_.str().size();
        for (std::string line; std::getline(printed, line);) {
            if (line.rfind("error", 0) == 0) errors_.push_back(command + " -> " + line);
            lines.push_back(line);
        }
        return lines;
    }
    // The controls a screen shows enabled, as `click` names them.
    std::vector<std::string> enabled(const std::string& screen) {
        std::vector<std::string> controls;
        for (const std::string& line : run("show " + screen)) {
            const std::string tail = " enabled";
            if (line.rfind("control ", 0) != 0) continue;
            const std::size_t at = line.find(tail);
            if (at != std::string::npos) controls.push_back(line.substr(8, at - 8));
        }
        return controls;
    }
    bool shows(const std::string& screen, const std::string& control) {
        for (const std::string& caption : enabled(screen))
            if (caption == control) return true;
        return false;
    }
    std::vector<std::string> openScreens() {
        std::vector<std::string> screens;
        for (const std::string& line : run("screens"))
            if (line.rfind("screen ", 0) == 0) screens.push_back(line.substr(7, line.find(' ', 7) - 7));
        return screens;
    }
    // Answers every window that waits until only the main screen is left (or the ending's way
    // has begun): true while the life goes on.
    bool settle(const std::string& main, const std::string& event) {
        for (int guard = 0; guard < 50; ++guard) {
            std::string waiting;
            for (const std::string& screen : openScreens())
                if (screen != main && screen != "Tip") waiting = screen;
            if (waiting.empty()) return true;
            if (waiting == event) {
                if (shows(event, "确定 2")) return false;  // the end of the life
                run("click " + event + " 放弃");
                continue;
            }
            const std::vector<std::string> controls = enabled(waiting);
            if (controls.empty()) return true;
            // A window that has taken its choice goes on by 确定 or 关闭; popups, messages and
            // choices by their first button.
            std::string press = controls.front();
            for (const char* onwards : {"关闭", "确定"})
                if (std::find(controls.begin(), controls.end(), onwards) != controls.end()) press = onwards;
            // An opportunity: the reaction that adds most to love and career, as its words say.
            int best = -1;
            for (const Opportunity& chance : shippedTables().opportunities)
                for (const Reaction& reaction : chance.reactions)
                    if (press == controls.front() &&
                        std::find(controls.begin(), controls.end(), reaction.caption) != controls.end() &&
                        reaction.love + reaction.career > best) {
                        best = reaction.love + reaction.career;
                        press = reaction.caption;
                    }
            run("click " + waiting + " " + press);
        }
        std::string open;
        for (const std::string& screen : openScreens()) open += screen + " ";
        ADD_FAILURE() << "a window keeps waiting: " << open;
        return false;
    }
    const std::vector<std::string>& errors() const { return errors_; }
    std::string standing(const std::string& id) {
        for (const std::string& line : run("achievements"))
            if (line.rfind("achievement " + id + " ", 0) == 0) {
                const std::size_t word = 13 + id.size();
                return line.substr(word, line.find(' ', word) - word);
            }
        return "missing";
    }

private:
    std::ostringstream out_;
    ScriptRunner runner_;
    std::size_t read_ = 0;
    std::vector<std::string> errors_;
};

struct Month {
    std::vector<std::string> activities;
    std::vector<std::string> venues;  // commands on the main screen's venues, before the advance
};

// Plays a whole life month by month: each month `plan` says what to do (from the months played);
// a lottery ticket every month, with the dice of the first prize; the events declined. The ending
// is read through to its result.
void playLife(Reader& player, bool male, const std::function<Month(int)>& plan) {
    const std::string main = male ? "Form4" : "Form15";
    const std::string event = male ? "Form6" : "Form16";
    const std::string lottery = male ? "Form7" : "Form7g";
    for (int month = 0; month < 120; ++month) {
        const Month todo = plan(month);
        // A visit's steps one after another, as the venue's windows take them.
        for (const std::string& venue : todo.venues) player.run(venue);
        if (!player.settle(main, event)) return;
        player.run("click " + main + " 彩票中心");
        player.run("random 0.9945");
        player.run("click " + lottery + " " + player.enabled(lottery).front());
        player.settle(main, event);
        for (const std::string& activity : todo.activities) {
            player.run("click " + main + " " + activity);
            player.settle(main, event);
        }
        player.run("click " + main + " 下个月");
        if (!player.settle(main, event)) break;
    }
    // The end: the event screen's end, the male opportunity's ending, the ending revealed.
    player.run("click " + event + " 确定 2");
    for (int page = 0; page < 8; ++page) {
        const std::vector<std::string> screens = player.openScreens();
        if (std::find(screens.begin(), screens.end(), "jiyujieju") == screens.end()) break;
        player.run("click jiyujieju " + player.enabled("jiyujieju").front());
    }
    player.run("wait 7");
}

}  // namespace

// What the planner of the batch never reaches is within a player's reach all the same: whole lives
// played without `set`, every month a lottery ticket with the first prize's luck queued.
TEST(AchievementScripts, WhatThePlannerMissesIsReachedWithoutSettingAnything) {
    test::TempFolder home("qingwu-achievement-reach");
    Reader player(home.path());
    static const char* const male[] = {"阅读专业书籍", "阅读其他书籍", "同事疯狂派对", "同学朋友聚会",
                                       "逛街购物吃饭", "出门旅游度假", "参加学习培训", "在家睡觉休息",
                                       "加班或做兼职", "上网休闲娱乐", "体育健身运动", "回家看望父母"};
    // A man of many pastimes: every activity often enough to meet each opportunity, then health,
    // morality, friends and books; the villa, the sports car and 阿禅 once the prizes allow.
    player.run("new male");
    player.run("click Tip 关闭");
    playLife(player, true, [&](int month) {
        Month todo;
        todo.venues = {"slide Form4 4"};
        if (month < 36) {
            for (int i = 0; i < 11; ++i) todo.activities.push_back(male[(month + i) % 12]);
        } else {
            todo.activities = {"回家看望父母", "回家看望父母", "回家看望父母", "回家看望父母",
                               "回家看望父母", "回家看望父母", "体育健身运动", "体育健身运动",
                               "体育健身运动", "同学朋友聚会", "同学朋友聚会", "同学朋友聚会",
                               "同学朋友聚会"};
        }
        // The villa is his first house.
        if (month == 40)
            todo.venues.insert(todo.venues.end(), {"random 0", "click Form4 房产中介", "click Form13 购买",
                                                   "click Form9 购 买 8"});
        if (month == 41) todo.venues.insert(todo.venues.end(), {"click Form4 汽车超市", "click Form8 购买 5"});
        if (month == 42) todo.venues.insert(todo.venues.end(), {"click Form4 红娘婚介", "click Form11 阿禅"});
        return todo;
    });
    for (const char* id : {"first_house", "every_activity", "villa", "sports_car", "thirty", "jj01",
                           "all_round", "married", "own_company"})
        EXPECT_EQ(player.standing(id), "earned") << id;
    player.run("click Form5 退出游戏");
    player.run("close ad");

    // A man of books and courses: the talent market's top posts once he is fit for them.
    player.run("new male");
    player.run("click Tip 关闭");
    playLife(player, true, [&](int month) {
        Month todo;
        todo.venues = {"slide Form4 4"};
        todo.activities = {"参加学习培训", "参加学习培训", "参加学习培训", "参加学习培训",
                           "体育健身运动", "体育健身运动", "体育健身运动", "体育健身运动", "在家睡觉休息"};
        if (month == 60) todo.venues.insert(todo.venues.end(), {"click Form4 人才市场", "click Form10 应聘 10"});
        if (month == 80) todo.venues.insert(todo.venues.end(), {"click Form4 人才市场", "click Form10 应聘 12"});
        return todo;
    });
    for (const char* id : {"boss", "top_post"}) EXPECT_EQ(player.standing(id), "earned") << id;
    player.run("click Form5 退出游戏");
    player.run("close ad");

    // A woman's challenge: the holiday romance of a trip in her second month, courses to the top
    // post, then health and morality; a flat of two rooms and two halls, and 太白 who wishes for one.
    player.run("new challenge G000-5N5B-1W");
    player.run("click Tip 关闭");
    playLife(player, false, [&](int month) {
        Month todo;
        todo.venues = {"slide Form15 4"};
        if (month == 1) todo.activities = {"出门旅游度假"};
        if (month < 50)
            todo.activities.insert(todo.activities.end(),
                                   {"参加学习培训", "参加学习培训", "参加学习培训", "参加学习培训",
                                    "参加学习培训", "塑身美体运动", "塑身美体运动", "塑身美体运动"});
        else
            todo.activities = {"回家看望父母", "回家看望父母", "回家看望父母", "回家看望父母",
                               "回家看望父母", "回家看望父母", "回家看望父母", "回家看望父母",
                               "塑身美体运动", "塑身美体运动", "塑身美体运动", "塑身美体运动"};
        if (month == 40) todo.venues.insert(todo.venues.end(), {"click Form15 人才市场", "click Form10g 应聘 10"});
        if (month == 48) todo.venues.insert(todo.venues.end(), {"click Form15 人才市场", "click Form10g 应聘 12"});
        if (month == 60)
            todo.venues.insert(todo.venues.end(), {"random 0", "click Form15 房产中介", "click Form13g 购买",
                                                   "click Form9g 购 买 3"});
        if (month == 61) todo.venues.insert(todo.venues.end(), {"click Form15 红娘婚介", "click Form11g 太白"});
        return todo;
    });
    for (const char* id : {"first_love", "challenge", "female_partner", "female_boss", "female_high_score",
                           "both_variants"})
        EXPECT_EQ(player.standing(id), "earned") << id;
    EXPECT_EQ(player.errors(), std::vector<std::string>{});
}
