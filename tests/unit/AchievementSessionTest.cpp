// The achievements in a running game: each is earned after the action at which its condition
// first holds, told by one notice and kept for the next run of the program; a file that cannot be
// written is named once, while the achievements still count, and again only after a write went
// well; the ending knows what its life earned.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../MonkeyKnobs.h"
#include "../TestTables.h"
#include "AsPlayer.h"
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

const std::string kHeader = "format=qingwu-achievements\tversion=1\n";

std::string bookOf(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string book = kHeader;
    for (const auto& [id, date] : entries)
        book += "id=" + id + "\tdate=" + date + "\tvariant=male\tlife=x\n";
    return book;
}

// The driver's line of an achievement of the table.
std::string listed(const std::string& id, const std::string& date) {
    for (const Achievement& achievement : shippedTables().achievements.list)
        if (achievement.id == id)
            return "achievement " + id + (date.empty() ? " open " : " earned " + date + " ") +
                   achievement.name;
    return "no achievement " + id;
}

// A program folder and the user's data folder beside it, the one the game falls back to.
struct SaveFolders {
    TempFolder root{"qingwu-achievements"};
    fs::path home = root.path() / "game";
    fs::path pict = home / "pict";
    fs::path data = root.path() / "data" / "qingwu" / "pict";

    SaveFolders() {
        fs::create_directories(pict);
        fs::create_directories(data);
    }
};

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
        const AchievementBook kept =
            AchievementBook::open(shippedTables().achievements, home.path() / "pict");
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

TEST(AchievementSession, TheListIsReadAgainWheneverAnotherCopyOfTheGameChangedTheBook) {
    TempFolder home;
    const fs::path book = home.path() / "pict" / AchievementBook::kFileName;
    fs::create_directories(book.parent_path());
    Player player(home.path());
    player.play(kMaleGame);
    const struct {
        const char* name;
        std::string written;  // empty: the book is removed
        std::string millionDate, carDate;  // empty: open
    } cases[] = {
        {"a book appears", bookOf({{"first_million", "1999-05-05"}}), "1999-05-05", ""},
        {"at once, of the same length", bookOf({{"first_million", "1999-04-04"}}), "1999-04-04", ""},
        {"a line more",
         bookOf({{"first_million", "1999-04-04"}, {"first_car", "1999-06-06"}}),
         "1999-04-04",
         "1999-06-06"},
        {"the book is gone", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.written.empty())
            fs::remove(book);
        else
            writeBytes(book, c.written);
        // Read anew, then listed again as it is while nothing changes.
        for (const char* look : {"changed", "unchanged"}) {
            SCOPED_TRACE(look);
            const Lines shown = player.play("achievements\n");
            EXPECT_TRUE(contains(shown, listed("first_million", c.millionDate)));
            EXPECT_TRUE(contains(shown, listed("first_car", c.carDate)));
        }
    }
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
    EXPECT_TRUE(contains(seen, "value progress=已获得 2 / 27"));
    EXPECT_TRUE(fs::is_directory(file) && fs::is_empty(file));

    // The folder taken away: the next achievement writes those that waited with it, silently.
    fs::remove(file);
    seen = player.play("set money  10002000\nslide Form4 20\n");
    EXPECT_EQ(linesOf(seen, "notice"), Lines{"notice 获得成就：千万身家"});
    EXPECT_TRUE(linesOf(seen, "message").empty());
    const AchievementBook kept =
        AchievementBook::open(shippedTables().achievements, home.path() / "pict");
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
    const AchievementBook kept =
        AchievementBook::open(shippedTables().achievements, home.path() / "pict");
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
    EXPECT_EQ(linesOf(seen, "notice"),
              (Lines{"notice 获得成就：自立门户", "notice 获得成就：迎难而上"}));
    const auto reveal = std::find(seen.begin(), seen.end(), "reveal Form5");
    EXPECT_LT(reveal, std::find(seen.begin(), seen.end(), "notice 获得成就：自立门户"));
    EXPECT_EQ(linesOf(player.play("wait 5\nclick Form5 复制\n"), "notice"), Lines{"notice 已复制"});
    ASSERT_NE(player.session().running().judged(), nullptr);
    EXPECT_EQ(
        EndingScreen::achievementsLine(player.session()),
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
    constexpr const char* kMarriedMan =
        "new male\nclick Tip 关闭\nset partner 你的女友是昭君\nset aiqing 100\nset monthsLeft  1\n"
        "random 0.5 0.5\nclick Form4 下个月\n";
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
        // The wedding the opportunity's ending tells is part of the life: at thirty it earns
        // 喜结连理, after a death it does not.
        {"a man married at thirty", kMarriedMan, "", "close Form4\n", kMaleEnding,
         {"notice 获得成就：喜结连理"}},
        {"a man married at thirty, closed at the opportunity's ending", kMarriedMan,
         "click Form6 确定 2\n", "close Form4\n", kMaleEnding, {"notice 获得成就：喜结连理"}},
        {"a male death, married at the ending", kMaleDeath, "", "close Form4\n", kMaleEnding, {}},
        {"a male death at the opportunity's ending", kMaleDeath, "click Form6 确定 2\n", "close Form4\n", kMaleEnding,
         {}},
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

TEST(AchievementSession, WhatTheSaveFolderWouldNotTakeIsKeptInTheOtherAndTheClosingSaysSo) {
    const Messages& texts = shippedTables().messages;
    const std::string utf16Book = [] {
        std::string out = "\xFF\xFE";
        for (char c : bookOf({{"first_car", "1999-01-01"}})) out += std::string{c, '\0'};
        return out;
    }();
    const struct {
        const char* name;
        std::function<void(const fs::path& pict)> prepare;
        bool fullSaveFolder, fullDataFolder;  // every file made there fails as on a full disk
        std::string reason;
        bool kept;
    } cases[] = {
        {"a book that is a folder",
         [](const fs::path& pict) { fs::create_directories(pict / AchievementBook::kFileName); },
         false, false, texts.achievementsUnusable, true},
        {"a book in UTF-16",
         [&](const fs::path& pict) { writeBytes(pict / AchievementBook::kFileName, utf16Book); },
         false, false, texts.achievementsUnusable, true},
        {"the disk of the save folder full", [](const fs::path&) {}, true, false,
         texts.hallDiskFull, true},
        {"both disks full", [](const fs::path&) {}, true, true, texts.hallDiskFull, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveFolders folders;
        const ScopedEnvironment dataHome("XDG_DATA_HOME", (folders.root.path() / "data").string());
        c.prepare(folders.pict);
        std::map<std::string, std::string> before;
        for (const auto& entry : fs::directory_iterator(folders.pict))
            before[entry.path().filename().string()] =
                fs::is_regular_file(entry) ? readBytes(entry.path()) : "<folder>";
        {
            Player player(folders.home);
            player.play(kMaleGame);
            player.session().achievements().setStepHook(
                [&](const fs::path& folder, FileGroup::Step step, std::string_view) {
                    const bool full = folder == folders.pict ? c.fullSaveFolder : c.fullDataFolder;
                    if (!full || step != FileGroup::Step::Create) return true;
                    errno = ENOSPC;
                    return false;
                });
            Lines seen = player.play("set money  1200000\nslide Form4 20\n");
            EXPECT_EQ(linesOf(seen, "notice"), Lines{"notice 获得成就：百万富翁"});
            EXPECT_EQ(linesOf(seen, "message"),
                      Lines{"message " + texts.achievementsFailed.fill({c.reason})});
            // Named once, not at every write.
            seen = player.play("set stockValue  200000\nslide Form4 21\nachievements\n");
            EXPECT_EQ(linesOf(seen, "notice"), Lines{"notice 获得成就：股海弄潮"});
            EXPECT_TRUE(linesOf(seen, "message").empty());
            EXPECT_TRUE(contains(seen, listed("first_million", "2000-01-01")));

            // The program closes: the player is told before it is gone.
            seen = player.play("close Form4\n");
            const std::string told =
                c.kept
                    ? texts.achievementsKeptElsewhere.fill({"2", c.reason, folders.data.string()})
                    : texts.achievementsLost.fill({"2", c.reason});
            EXPECT_EQ(linesOf(seen, "message"), Lines{"message " + told});
            ASSERT_FALSE(seen.empty());
            EXPECT_EQ(seen.back(), "exit");
        }
        // The save folder is left as it was.
        std::map<std::string, std::string> after;
        for (const auto& entry : fs::directory_iterator(folders.pict))
            after[entry.path().filename().string()] =
                fs::is_regular_file(entry) ? readBytes(entry.path()) : "<folder>";
        EXPECT_EQ(after, before);
        EXPECT_EQ(fs::exists(folders.data / AchievementBook::kFileName), c.kept);

        // The next run finds them wherever they were kept.
        Player next(folders.home);
        const Lines listedNext = next.play("achievements\n");
        const std::string date = c.kept ? "2000-01-01" : "";
        EXPECT_TRUE(contains(listedNext, listed("first_million", date)));
        EXPECT_TRUE(contains(listedNext, listed("stock", date)));
    }
}

TEST(AchievementSession, TheBooksOfBothSaveFoldersCountAsTheProgramFolderTurnsReadOnlyAndBack) {
    using Book = std::vector<std::pair<std::string, std::string>>;
    const struct {
        const char* name;
        Book inPict, inData;  // the books before (empty: none)
        bool pictReadOnly;
        Lines notices;  // while the player becomes a millionaire and a stock holder (a sports car
                        // follows, new in every case)
        std::string millionDate, stockDate;
        bool writesPict;  // where the new achievements go
    } cases[] = {
        {"earned in the program folder, which turned read-only",
         {{"first_million", "1999-05-05"}},
         {},
         true,
         {"notice 获得成就：股海弄潮"},
         "1999-05-05",
         "2000-01-01",
         false},
        {"earned in the data folder, the program folder writable again",
         {},
         {{"stock", "1999-05-05"}},
         false,
         {"notice 获得成就：百万富翁"},
         "2000-01-01",
         "1999-05-05",
         true},
        {"earned in both, the earliest date counts",
         {{"first_million", "1999-05-05"}, {"stock", "1999-02-02"}},
         {{"first_million", "1999-01-01"}, {"stock", "1999-06-06"}},
         true,
         {},
         "1999-01-01",
         "1999-02-02",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveFolders folders;
        const fs::path pictBook = folders.pict / AchievementBook::kFileName;
        const fs::path dataBook = folders.data / AchievementBook::kFileName;
        if (!c.inPict.empty()) writeBytes(pictBook, bookOf(c.inPict));
        if (!c.inData.empty()) writeBytes(dataBook, bookOf(c.inData));
        giveToNobody(folders.root.path());
        ::chmod(folders.root.path().c_str(), 0755);

        const Lines seen = playAsPlayer([&] {
            ::setenv("XDG_DATA_HOME", (folders.root.path() / "data").c_str(), 1);
            if (c.pictReadOnly) ::chmod(folders.pict.c_str(), 0555);
            Player player(folders.home);
            Lines lines = linesOf(player.play(std::string(kMaleGame) +
                                              "set money  1200000\nslide Form4 20\n"
                                              "set stockValue  200000\nslide Form4 21\n"
                                              "set car 你有一辆时尚拉风跑车\nslide Form4 20\n"),
                                  "notice");
            for (const std::string& line : player.play("achievements\n"))
                if (line.starts_with("achievement first_million ") ||
                    line.starts_with("achievement stock "))
                    lines.push_back(line);
            ::chmod(folders.pict.c_str(), 0755);
            return lines;
        });
        Lines expected = c.notices;
        expected.push_back("notice 获得成就：风驰电掣");
        expected.push_back(listed("first_million", c.millionDate));
        expected.push_back(listed("stock", c.stockDate));
        EXPECT_EQ(seen, expected);

        // The folder the saves go to holds everything, at the dates that count; the other is
        // left as it was.
        const fs::path written = c.writesPict ? folders.pict : folders.data;
        const AchievementBook kept = AchievementBook::open(shippedTables().achievements, written);
        ASSERT_NE(kept.find("first_million"), nullptr);
        ASSERT_NE(kept.find("stock"), nullptr);
        EXPECT_EQ(kept.find("first_million")->date, c.millionDate);
        EXPECT_EQ(kept.find("stock")->date, c.stockDate);
        ASSERT_NE(kept.find("sports_car"), nullptr);
        EXPECT_EQ(kept.find("sports_car")->date, "2000-01-01");
        if (c.writesPict) {
            EXPECT_EQ(readBytes(dataBook), bookOf(c.inData));
        } else if (!c.inPict.empty()) {
            EXPECT_EQ(readBytes(pictBook), bookOf(c.inPict));
        }
    }
}
