// The book of earned achievements beside the hall of lives: what it writes reads back, an
// achievement is earned once, two copies of the game merge what they earned, damaged lines are
// passed over and a newer version's lines survive, and a hostile or failing folder is left as it
// was with the reason told.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <map>
#include <optional>

#include "../TestTables.h"
#include "content/Achievement.h"
#include "TestFiles.h"
#include "core/Enumerations.h"
#include "record/AchievementBook.h"

using namespace qingwu;
using namespace qingwu::test;
namespace fs = std::filesystem;
using Failure = AchievementBook::Failure;
using State = AchievementBook::State;
using Step = FileGroup::Step;

namespace {

EarnedAchievement earned(std::string id, std::string date = "2026-03-01",
                         Variant variant = Variant::Male,
                         std::string life = "25岁，国内中小公司基层员工") {
    return {std::move(id), std::move(date), variant, std::move(life)};
}

const std::string kHeader = "format=qingwu-achievements\tversion=1\n";
const std::string kFirstCar =
    "id=first_car\tdate=2026-01-01\tvariant=female\tlife=23岁，国内中小公司基层员工";

FileGroup::StepHook failAt(Step failing, int error) {
    return [failing, error](Step step, std::string_view) {
        if (step != failing) return true;
        errno = error;
        return false;
    };
}

// What a folder holds, byte for byte where it is a file.
std::map<std::string, std::string> contentsOf(const fs::path& folder) {
    std::map<std::string, std::string> out;
    if (!fs::is_directory(folder)) return out;
    for (const auto& entry : fs::directory_iterator(folder))
        out[entry.path().filename().string()] = fs::is_regular_file(fs::symlink_status(entry))
                                                    ? readBytes(entry.path())
                                                    : "<not a file>";
    return out;
}

}  // namespace

TEST(AchievementBook, WhatIsEarnedIsWrittenAndReadsBack) {
    TempFolder home;
    const fs::path folder = home.path() / "pict";
    AchievementBook book = AchievementBook::open(folder);
    EXPECT_EQ(book.state(), State::Empty);
    // Texts that need escapes and bytes that are no UTF-8 are written so that they read back.
    ASSERT_TRUE(
        book.earn(folder, {earned("first_car"),
                           earned("thirty", "2026-03-02", Variant::Female, "30岁，\t老总\\\n")}));
    EXPECT_EQ(book.failure(), Failure::None);
    ASSERT_TRUE(
        book.earn(folder, {earned("jj01", "2026-03-03", Variant::Male, "bad \xFF\xFE bytes")}));
    EXPECT_EQ(readBytes(folder / "achievements.txt"),
              kHeader +
                  "id=first_car\tdate=2026-03-01\tvariant=male\tlife=25岁，国内中小公司基层员工\n" +
                  "id=thirty\tdate=2026-03-02\tvariant=female\tlife=30岁，\\t老总\\\\\\n\n" +
                  "id=jj01\tdate=2026-03-03\tvariant=male\tlife=bad  bytes\n");
    const AchievementBook again = AchievementBook::open(folder);
    EXPECT_EQ(again.state(), State::Read);
    ASSERT_EQ(again.earned().size(), 3u);
    EXPECT_EQ(again.earned(), book.earned());
    EXPECT_EQ(again.earned()[1],
              earned("thirty", "2026-03-02", Variant::Female, "30岁，\t老总\\\n"));
    EXPECT_EQ(again.find("jj01")->life, "bad  bytes");
    EXPECT_EQ(again.find("married"), nullptr);
    EXPECT_EQ(filesIn(folder), (std::set<std::string>{"achievements.txt"}));

    // The driver lists the table in its order, earned or open.
    const std::vector<std::string> lines = again.driverLines(shippedTables().achievements);
    ASSERT_EQ(lines.size(), shippedTables().achievements.list.size());
    EXPECT_EQ(lines[0], "achievement first_car earned 2026-03-01 有车一族");
    EXPECT_EQ(lines[1], "achievement first_house open 安家落户");
    EXPECT_EQ(lines[4], "achievement thirty earned 2026-03-02 三十而立");
}

TEST(AchievementBook, AnAchievementIsEarnedOnceAndTwoGamesMergeWhatTheyEarned) {
    TempFolder home;
    const fs::path folder = home.path();
    AchievementBook first = AchievementBook::open(folder);
    AchievementBook second = AchievementBook::open(folder);
    ASSERT_TRUE(first.earn(folder, {earned("first_car", "2026-01-01")}));
    // Earned again, by this book or within one call: passed over.
    ASSERT_TRUE(first.earn(folder, {earned("first_car", "2026-02-01"), earned("lottery"),
                                    earned("lottery", "2027-01-01")}));
    // The other copy of the game has not seen them: it earns the car too, later, and a house.
    ASSERT_TRUE(second.earn(
        folder, {earned("first_car", "2026-05-05"), earned("first_house", "2026-05-05")}));
    const AchievementBook merged = AchievementBook::open(folder);
    ASSERT_EQ(merged.earned().size(), 3u);
    EXPECT_EQ(merged.find("first_car")->date, "2026-01-01");  // the first written wins
    EXPECT_EQ(merged.find("lottery")->date, "2026-03-01");
    EXPECT_EQ(merged.find("first_house")->date, "2026-05-05");
    EXPECT_EQ(second.earned(), merged.earned());  // the writer sees the merged book

    // The book never names an earned achievement as newly held.
    GameState state(shippedTables().enumerations, Variant::Male);
    ConditionFacts facts;
    facts.set(Fact::CarsBought, 1);
    facts.set(Fact::HousesBought, 1);
    facts.set(Fact::LotteryPrizes, 1);
    facts.set(Fact::Partners, 1);
    const auto held = merged.newlyHeld(shippedTables().achievements, state, facts);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0]->id, "first_love");
}

TEST(AchievementBook, DamagedLinesArePassedOverAndNewerOnesSurvive) {
    const std::string newer = "id=night_owl\tdate=2026-01-02\tvariant=male\tlife=x\tmood=开心";
    const std::string newerOfOurs =
        "id=first_house\tdate=2026-01-02\tvariant=male\tlife=x\tstars=3";
    const struct {
        const char* name;
        std::string line;
        bool carried;  // kept on the next rewrite though not shown
    } lines[] = {
        {"just some words", "just some words", false},
        {"a second header", "format=qingwu-achievements\tversion=1", false},
        {"a line of another file", "date=2026-01-01\tvariant=male", false},
        {"bytes that are no UTF-8", "id=lottery\tdate=2026-01-01\tvariant=male\tlife=\xFF", false},
        {"a line too long",
         "id=stock\tdate=2026-01-01\tvariant=male\tlife=" +
             std::string(AchievementBook::kMaxLineBytes, 'x'),
         false},
        {"a field without =", "id=stock\tdate", false},
        {"an empty key", "id=stock\t=1", false},
        {"a newer version's achievement", newer, true},
        {"a newer version's field", newerOfOurs, true},
        {"a date that is no date", "id=jj01\tdate=2026-1-1\tvariant=male\tlife=x", true},
        {"an id in capitals", "id=JJ01\tdate=2026-01-01\tvariant=male\tlife=x", true},
        {"an unknown variant", "id=jj01\tdate=2026-01-01\tvariant=other\tlife=x", true},
        {"a missing field", "id=jj01\tdate=2026-01-01\tvariant=male", true},
        {"a field twice", "id=jj01\tid=jj01\tdate=2026-01-01\tvariant=male", true},
        {"a bad escape", "id=jj01\tdate=2026-01-01\tvariant=male\tlife=\\q", true},
        {"the same id again", "id=first_car\tdate=2027-01-01\tvariant=male\tlife=later", false},
    };
    std::string file = kHeader + kFirstCar + "\n";
    for (const auto& l : lines) file += l.line + "\r\n";
    TempFolder home;
    writeBytes(home.path() / "achievements.txt", file);

    AchievementBook book = AchievementBook::open(home.path());
    EXPECT_EQ(book.state(), State::Read);
    ASSERT_EQ(book.earned().size(), 1u);
    EXPECT_EQ(book.earned()[0],
              earned("first_car", "2026-01-01", Variant::Female, "23岁，国内中小公司基层员工"));

    // A line this version cannot read does not earn its achievement: it can still be earned,
    // and the line read wins over the unreadable one of its id.
    ASSERT_TRUE(book.earn(home.path(), {earned("first_house")}));
    std::string expected = kHeader + kFirstCar + "\n";
    for (const auto& l : lines)
        if (l.carried) expected += l.line + "\n";
    expected += "id=first_house\tdate=2026-03-01\tvariant=male\tlife=25岁，国内中小公司基层员工\n";
    EXPECT_EQ(readBytes(home.path() / "achievements.txt"), expected);
    const AchievementBook again = AchievementBook::open(home.path());
    ASSERT_EQ(again.earned().size(), 2u);
    EXPECT_EQ(again.find("first_house")->life, "25岁，国内中小公司基层员工");
}

TEST(AchievementBook, AFileGrownWildIsCutToItsBounds) {
    // More lines than the bound (a newer version's, an edit): the oldest go.
    std::string file = kHeader;
    for (std::size_t i = 0; i < AchievementBook::kMaxEntries + 5; ++i)
        file += "id=extra_" + std::to_string(i) + "\tdate=2026-01-01\tvariant=male\tlife=x\n";
    AchievementBook book = AchievementBook::parse(file);
    ASSERT_EQ(book.earned().size(), AchievementBook::kMaxEntries);
    EXPECT_EQ(book.earned().front().id, "extra_5");
    TempFolder home;
    writeBytes(home.path() / "achievements.txt", file);
    book = AchievementBook::open(home.path());
    ASSERT_TRUE(book.earn(home.path(), {earned("first_car")}));
    const AchievementBook again = AchievementBook::open(home.path());
    EXPECT_EQ(again.earned().size(), AchievementBook::kMaxEntries);
    EXPECT_EQ(again.earned().back().id, "first_car");
    EXPECT_EQ(again.earned().front().id, "extra_6");
}

TEST(AchievementBook, AHostileOrFailingFolderIsLeftAsItWasAndTheReasonTold) {
    const std::string oldBook = kHeader + kFirstCar + "\n";
    const struct {
        const char* name;
        // Prepares the save folder; returns the folder to write to.
        std::function<std::optional<fs::path>(const fs::path& folder)> prepare;
        FileGroup::StepHook hook;
        State state;  // of the book as it is opened
        Failure failure;
    } cases[] = {
        {"the disk full as the file is made",
         [&](const fs::path& f) {
             writeBytes(f / "achievements.txt", oldBook);
             return f;
         },
         failAt(Step::Create, ENOSPC), State::Read, Failure::DiskFull},
        {"the disk full as it is written",
         [&](const fs::path& f) {
             writeBytes(f / "achievements.txt", oldBook);
             return f;
         },
         failAt(Step::Write, ENOSPC), State::Read, Failure::DiskFull},
        {"the quota full as it reaches the disk",
         [&](const fs::path& f) {
             writeBytes(f / "achievements.txt", oldBook);
             return f;
         },
         failAt(Step::Sync, EDQUOT), State::Read, Failure::DiskFull},
        {"a broken disk at the rename",
         [&](const fs::path& f) {
             writeBytes(f / "achievements.txt", oldBook);
             return f;
         },
         failAt(Step::Rename, 0), State::Read, Failure::Failed},
        {"a book that is a folder",
         [](const fs::path& f) {
             fs::create_directories(f / "achievements.txt" / "inside");
             return f;
         },
         {},
         State::Unavailable,
         Failure::Unusable},
        {"a book that is a pipe",
         [](const fs::path& f) {
             EXPECT_EQ(::mkfifo((f / "achievements.txt").c_str(), 0644), 0);
             return f;
         },
         {},
         State::Unavailable,
         Failure::Unusable},
        {"a book that is a link to another file",
         [&](const fs::path& f) {
             writeBytes(f / "elsewhere.txt", oldBook);
             fs::create_symlink(f / "elsewhere.txt", f / "achievements.txt");
             return f;
         },
         {},
         State::Unavailable,
         Failure::Unusable},
        {"a book far too large",
         [](const fs::path& f) {
             writeBytes(f / "achievements.txt",
                        std::string(AchievementBook::kMaxFileBytes + 1, '\n'));
             return f;
         },
         {},
         State::Unavailable,
         Failure::Unusable},
        {"no save folder at all",
         [](const fs::path&) { return std::optional<fs::path>(); },
         {},
         State::Empty,
         Failure::NoFolder},
        {"a file where the save folder should be",
         [](const fs::path& f) {
             writeBytes(f / "pict", "not a folder");
             return f / "pict";
         },
         {},
         State::Unavailable,
         Failure::NoFolder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder home;
        const fs::path folder = home.path() / "save";
        fs::create_directories(folder);
        const std::optional<fs::path> target = c.prepare(folder);
        const auto before = contentsOf(folder);

        AchievementBook book = AchievementBook::open(target);
        EXPECT_EQ(book.state(), c.state);
        EXPECT_FALSE(book.earn(target, {earned("lottery")}, c.hook));
        EXPECT_EQ(book.failure(), c.failure);
        EXPECT_EQ(contentsOf(folder), before);
        // Earned all the same for this game: never named again, and written once the disk
        // takes it.
        ASSERT_NE(book.find("lottery"), nullptr);
        EXPECT_EQ(book.pending(), 1u);
        GameState state(shippedTables().enumerations, Variant::Male);
        ConditionFacts facts;
        facts.set(Fact::LotteryPrizes, 1);
        EXPECT_TRUE(book.newlyHeld(shippedTables().achievements, state, facts).empty());
        if (c.hook) {
            ASSERT_TRUE(book.earn(target, {earned("stock")}));
            EXPECT_EQ(book.pending(), 0u);
            const AchievementBook written = AchievementBook::open(target);
            ASSERT_EQ(written.earned().size(), 3u);
            EXPECT_EQ(written.earned()[1].id, "lottery");
            EXPECT_EQ(written.earned()[2].id, "stock");
        }
    }
}

TEST(AchievementBook, AFullDiskOfTheSystemIsNamedToo) {
    TempFolder home;
    const std::string oldBook = kHeader + kFirstCar + "\n";
    writeBytes(home.path() / "achievements.txt", oldBook);
    AchievementBook book = AchievementBook::open(home.path());
    {
        FileSizeLimit limit;
        EXPECT_FALSE(book.earn(home.path(), {earned("lottery")}));
    }
    EXPECT_EQ(book.failure(), Failure::DiskFull);
    EXPECT_EQ(readBytes(home.path() / "achievements.txt"), oldBook);
    EXPECT_EQ(filesIn(home.path()), (std::set<std::string>{"achievements.txt"}));
}

TEST(AchievementBook, AFolderThePlayerMayNotWriteToIsNamed) {
    TempFolder home;
    const fs::path folder = home.path() / "save";
    const std::string oldBook = kHeader + kFirstCar + "\n";
    writeBytes(folder / "achievements.txt", oldBook);
    // The player may reach the folder and read the book, not write there; the tests may run as
    // root, whom no permission stops, so an ordinary user earns in a child process.
    constexpr uid_t kNobody = 65534;
    constexpr gid_t kNoGroup = 65534;
    fs::permissions(home.path(), fs::perms::others_exec | fs::perms::group_exec,
                    fs::perm_options::add);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(folder.c_str(), kNobody, kNoGroup), 0);
    }
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(20);
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setresgid(kNoGroup, kNoGroup, kNoGroup) != 0 ||
             ::setresuid(kNobody, kNobody, kNobody) != 0))
            ::_exit(99);
        AchievementBook book = AchievementBook::open(folder);
        if (book.state() != State::Read || book.earned().size() != 1) ::_exit(98);
        book.earn(folder, {earned("lottery")});
        ::_exit(static_cast<int>(book.failure()));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(Failure::NotWritable));
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(readBytes(folder / "achievements.txt"), oldBook);
    EXPECT_EQ(filesIn(folder), (std::set<std::string>{"achievements.txt"}));
}
