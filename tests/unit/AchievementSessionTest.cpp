// The achievements in a running game: each is earned after the action at which its condition
// first holds, told by one notice and kept for the next run of the program; a file that cannot be
// written is named once, while the achievements still count, and again only after a write went
// well; the ending knows what its life earned.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "../TestTables.h"
#include "TestFiles.h"
#include "content/Achievement.h"
#include "content/Messages.h"
#include "driver/ScriptRunner.h"
#include "record/AchievementBook.h"
#include "session/AchievementKeeper.h"
#include "session/EndingScreen.h"

using namespace qingwu;
using namespace qingwu::test;
namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

namespace {

// The driver in a program folder, played a few commands at a time.
class Player {
public:
    explicit Player(const fs::path& home) : runner_(shippedTables(), home, 1, out_) {}
    // The lines the commands printed.
    Lines play(std::string_view script) {
        out_.str({});
        runner_.runScript(script);
        Lines lines;
        std::istringstream printed(out_.str());
        for (std::string line; std::getline(printed, line);) lines.push_back(line);
        return lines;
    }
    Session& session() { return runner_.session(); }

private:
    std::ostringstream out_;
    ScriptRunner runner_;
};

// The lines that start with a word ("notice", "message").
Lines linesOf(const Lines& lines, std::string_view word) {
    Lines found;
    for (const std::string& line : lines)
        if (line.starts_with(std::string(word) + " ")) found.push_back(line);
    return found;
}

bool contains(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

constexpr std::string_view kMaleGame = "new male\nclick Tip 关闭\n";

}  // namespace

TEST(AchievementSession, AnActionThatEarnsOneTellsItOnceAndTheNextRunKeepsIt) {
    TempFolder home;
    {
        Player player(home.path());
        EXPECT_TRUE(linesOf(player.play(kMaleGame), "notice").empty());
        // A field set by hand counts at the next action.
        EXPECT_TRUE(linesOf(player.play("set money  1200000\n"), "notice").empty());
        EXPECT_EQ(linesOf(player.play("slide Form4 20\n"), "notice"),
                  Lines{"notice 获得成就：百万富翁"});
        // Still a millionaire, whatever is played: nothing more to tell.
        EXPECT_TRUE(linesOf(player.play("slide Form4 21\nslide Form4 21\nclick Form4 阅读专业书籍\n"
                                        "click Form17 点击关闭\n"),
                            "notice")
                        .empty());
        EXPECT_EQ(player.session().running().earnedThisLife(), Lines{"first_million"});
        const AchievementBook kept = AchievementBook::open(home.path() / "pict");
        ASSERT_NE(kept.find("first_million"), nullptr);
        EXPECT_EQ(kept.find("first_million")->date, "2000-01-01");
        EXPECT_EQ(kept.find("first_million")->variant, Variant::Male);
        EXPECT_EQ(kept.find("first_million")->life, "22岁，国内中小公司基层员工");
    }
    // The next run of the program: the same moment in another life earns nothing again.
    Player next(home.path());
    EXPECT_TRUE(
        linesOf(next.play("new female\nset money  1200000\nslide Form15 20\n"), "notice").empty());
    EXPECT_TRUE(next.session().running().earnedThisLife().empty());
    const Lines listed = next.play("achievements\n");
    EXPECT_EQ(listed.size(), shippedTables().achievements.list.size());
    EXPECT_TRUE(contains(listed, "achievement first_million earned 2000-01-01 百万富翁"));
    EXPECT_TRUE(contains(listed, "achievement first_car open 有车一族"));
    EXPECT_EQ(next.play("achievements now\n"), Lines{"error achievements takes nothing"});
}

TEST(AchievementSession, AFileThatCannotBeWrittenIsNamedOnceUntilAWriteGoesWell) {
    TempFolder home;
    const fs::path file = home.path() / "pict" / AchievementBook::kFileName;
    // A folder where the file should be: the book cannot be used, and is never written over.
    fs::create_directories(file);
    const Messages& texts = shippedTables().messages;
    const std::string unusable =
        "message " + texts.achievementsFailed.fill({texts.achievementsUnusable});
    Player player(home.path());
    player.play(kMaleGame);

    Lines seen = player.play("set money  1200000\nslide Form4 20\n");
    EXPECT_EQ(linesOf(seen, "notice"), Lines{"notice 获得成就：百万富翁"});
    EXPECT_EQ(linesOf(seen, "message"), Lines{unusable});
    // The same disk again: the achievement is told, the failure is not.
    seen = player.play("set stockValue  200000\nslide Form4 21\n");
    EXPECT_EQ(linesOf(seen, "notice"), Lines{"notice 获得成就：股海弄潮"});
    EXPECT_TRUE(linesOf(seen, "message").empty());
    // They count all the same: the window shows them, and that the file could not be read.
    seen = player.play("click Form4 我的成就\nshow achievements\nclick achievements 关闭\n");
    EXPECT_TRUE(contains(seen, "value book=unavailable"));
    EXPECT_TRUE(contains(seen, "value progress=已获得 2 / 24"));
    EXPECT_TRUE(fs::is_directory(file) && fs::is_empty(file));

    // The folder taken away: the next achievement writes those that waited with it, silently.
    fs::remove(file);
    seen = player.play("set money  10000000\nslide Form4 20\n");
    EXPECT_EQ(linesOf(seen, "notice"), Lines{"notice 获得成就：千万身家"});
    EXPECT_TRUE(linesOf(seen, "message").empty());
    const AchievementBook kept = AchievementBook::open(home.path() / "pict");
    EXPECT_EQ(kept.earned().size(), 3u);
    EXPECT_EQ(player.session().achievements().book(player.session()).pending(), 0u);

    // Blocked once more after a write that went well: named again.
    fs::remove(file);
    fs::create_directories(file);
    seen = player.play("set car 你有一辆时尚拉风跑车\nslide Form4 21\n");
    EXPECT_EQ(linesOf(seen, "notice"), Lines{"notice 获得成就：风驰电掣"});
    EXPECT_EQ(linesOf(seen, "message"), Lines{unusable});
}

TEST(AchievementSession, WhatWaitsForTheDiskIsWrittenAsTheProgramEnds) {
    TempFolder home;
    const fs::path file = home.path() / "pict" / AchievementBook::kFileName;
    fs::create_directories(file);
    Player player(home.path());
    player.play(kMaleGame);
    player.play("set money  1200000\nslide Form4 20\n");
    EXPECT_EQ(player.session().achievements().book(player.session()).pending(), 1u);
    fs::remove(file);
    EXPECT_EQ(player.play("close Form4\n").back(), "exit");
    const AchievementBook kept = AchievementBook::open(home.path() / "pict");
    ASSERT_EQ(kept.earned().size(), 1u);
    EXPECT_EQ(kept.earned().front().id, "first_million");
}

TEST(AchievementSession, TheEndingListsWhatTheLifeEarnedAndItsVerdictEarnsMore) {
    TempFolder home;
    Player player(home.path());
    player.play(kMaleGame);
    // Thirty years old and rich: the record tells the end at the month advance, in the table's
    // order.
    Lines seen = player.play(
        "set money  12000000\nset shiye 10\nset social  800\nset monthsLeft  1\n"
        "random 0.5 0.5\nclick Form4 下个月\n");
    EXPECT_EQ(linesOf(seen, "notice"),
              (Lines{"notice 获得成就：百万富翁", "notice 获得成就：三十而立",
                     "notice 获得成就：千万身家"}));
    seen = player.play(
        "click Form6 确定 2\nclick jiyujieju 继续\nclick jiyujieju 继续\nclick jiyujieju 离开\n");
    EXPECT_TRUE(linesOf(seen, "notice").empty());
    EXPECT_EQ(player.session().running().judged(), nullptr);
    // The ending's verdict, as its result shows: the company of its own and the score on the
    // hardest difficulty, told once.
    seen = player.play("wait 7\n");
    EXPECT_EQ(linesOf(seen, "notice"), (Lines{"notice 获得成就：自立门户", "notice 获得成就：迎难而上"}));
    const auto reveal = std::find(seen.begin(), seen.end(), "reveal Form5");
    EXPECT_LT(reveal, std::find(seen.begin(), seen.end(), "notice 获得成就：自立门户"));
    EXPECT_EQ(linesOf(player.play("wait 5\nclick Form5 复制\n"), "notice"), Lines{"notice 已复制"});
    ASSERT_NE(player.session().running().judged(), nullptr);
    EXPECT_EQ(EndingScreen::achievementsLine(player.session()),
              "💰 百万富翁、🎂 三十而立、🏦 千万身家、🚀 自立门户、🧗 "
              "迎难而上");
    Lines ids;
    for (const Achievement* achievement : thisLifesAchievements(player.session()))
        ids.push_back(achievement->id);
    EXPECT_EQ(ids, (Lines{"first_million", "thirty", "ten_million", "own_company", "hard_mode"}));
    // A new game starts a new list.
    player.play("click Form5 退出游戏\nclose ad\nnew female\n");
    EXPECT_TRUE(thisLifesAchievements(player.session()).empty());
    EXPECT_EQ(player.session().running().judged(), nullptr);
    EXPECT_EQ(EndingScreen::achievementsLine(player.session()), "");
}

TEST(AchievementSession, ClosingTheProgramAtTheEndKeepsTheLifeAsItsEndingWouldHave) {
    // Each life is played to its end twice: once the program is closed at the end of the game,
    // once the ending shows its result. The hall and the achievements come out the same.
    constexpr const char* kRichMan =
        "new male\nclick Tip 关闭\nset money  12000000\nset shiye 10\nset social  800\nset monthsLeft  1\n"
        "random 0.5 0.5\nclick Form4 下个月\n";
    constexpr const char* kMaleDeath =
        "new male\nclick Tip 关闭\nset happiness  -5\nset partner 你的女友是昭君\nset aiqing 100\n"
        "random 0.5 0.5\nclick Form4 下个月\n";
    constexpr const char* kRichWoman =
        "new female\nclick Tip 关闭\nset money  900000\nset partner 你的男友是世民\nset monthsLeft  1\n"
        "random 0.5 0.5\nclick Form15 下个月\n";
    constexpr const char* kFemaleDeath = "new female\nclick Tip 关闭\nset morality  -1\nrandom 0.5 0.5\nclick Form15 下个月\n";
    constexpr const char* kMaleEnding =
        "click Form6 确定 2\nclick jiyujieju 继续\nclick jiyujieju 继续\nclick jiyujieju 离开\nwait 7\n";
    constexpr const char* kFemaleEnding = "click Form16 确定 2\nwait 7\n";
    const struct {
        const char* name;
        const char* toTheEnd;
        const char* beforeClose;
        const char* close;
        const char* throughTheEnding;
        Lines closingNotices;  // from the end of the game on
    } cases[] = {
        {"the male event screen's end", kRichMan, "", "close Form4\n", kMaleEnding,
         {"notice 获得成就：自立门户", "notice 获得成就：迎难而上"}},
        {"the male opportunity's ending", kRichMan, "click Form6 确定 2\n", "close Form4\n", kMaleEnding,
         {"notice 获得成就：自立门户", "notice 获得成就：迎难而上"}},
        {"the male opportunity's ending told to its company", kRichMan,
         "click Form6 确定 2\nclick jiyujieju 继续\nclick jiyujieju 继续\n", "close Form4\n", kMaleEnding,
         {"notice 获得成就：自立门户", "notice 获得成就：迎难而上"}},
        // The wedding the opportunity's ending tells is part of the life.
        {"a male death, married at the ending", kMaleDeath, "", "close Form4\n", kMaleEnding,
         {"notice 获得成就：喜结连理"}},
        {"a male death at the opportunity's ending", kMaleDeath, "click Form6 确定 2\n", "close Form4\n", kMaleEnding,
         {"notice 获得成就：喜结连理"}},
        {"the female event screen's end", kRichWoman, "", "close Form15\n", kFemaleEnding, {}},
        {"a female death", kFemaleDeath, "", "close Form15\n", kFemaleEnding, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder closedHome, shownHome;
        Player closed(closedHome.path()), shown(shownHome.path());
        closed.play(c.toTheEnd);
        const Lines closing = closed.play(std::string(c.beforeClose) + c.close);
        EXPECT_EQ(closing.back(), "exit");
        EXPECT_TRUE(linesOf(closing, "error").empty());
        EXPECT_EQ(linesOf(closing, "notice"), c.closingNotices);

        shown.play(c.toTheEnd);
        const Lines revealed = shown.play(c.throughTheEnding);
        EXPECT_EQ(linesOf(revealed, "notice"), c.closingNotices);

        const Lines kept = closed.play("lives\nachievements\n");
        ASSERT_EQ(linesOf(kept, "life").size(), 1u);
        EXPECT_EQ(kept, shown.play("lives\nachievements\n"));
    }
}
