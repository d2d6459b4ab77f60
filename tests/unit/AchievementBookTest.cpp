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
#include "TestFiles.h"
#include "content/Achievement.h"
#include "core/Enumerations.h"
#include "record/AchievementBook.h"
#include "record/LineFields.h"

using namespace qingwu;
using namespace qingwu::test;
namespace fs = std::filesystem;
using Failure = AchievementBook::Failure;
using State = AchievementBook::State;
using Step = FileGroup::Step;

namespace {

// Builds one earned entry from its four parts, with defaults so a test need only name the id.
// Entries earned without a date carry the default one, which later checks expect back (the lottery
// date in the merge test, the first_house line in the damaged-lines test).
EarnedAchievement earned(std::string id, std::string date = "2026-03-01",
                         Variant variant = Variant::Male,
                         std::string life = "25岁，国内中小公司基层员工") {
    // Brace initialisation follows the field order id, date, variant, life; each string is moved
    // in.
    return {std::move(id), std::move(date), variant, std::move(life)};
}

// The first line of every book the game writes. Tests put it ahead of hand-made entry lines to
// build files the book reads as its own.
const std::string kHeader = "format=qingwu-achievements\tversion=1\n";
// One well-formed entry of the female variant, with no line end; each user appends "\n" or "\r\n"
// itself.
const std::string kFirstCar =
    "id=first_car\tdate=2026-01-01\tvariant=female\tlife=23岁，国内中小公司基层员工";

// Returns a hook that lets every file step pass except the one named. At that step it sets errno
// to the given code and reports failure, so the book sees that step fail with that error. The
// tests expect ENOSPC and EDQUOT to read as DiskFull, and EIO or no code at all to read as Failed.
FileGroup::StepHook failAt(Step failing, int error) {
    return [failing, error](Step step, std::string_view) {
        if (step != failing) return true;
        errno = error;
        return false;
    };
}

// Opens the book with the shipped achievement table. An empty optional stands for having no save
// folder at all; the folders in `elsewhere` have their books read as well.
AchievementBook openBook(const std::optional<fs::path>& folder,
                         const std::vector<fs::path>& elsewhere = {}) {
    return AchievementBook::open(shippedTables().achievements, folder, elsewhere);
}

// Parses bytes with no disk involved; one test uses it to check that parsing and opening the same
// bytes end in the same state.
AchievementBook parseBook(const std::string& bytes) {
    return AchievementBook::parse(shippedTables().achievements, bytes);
}

// A well-formed male entry with a placeholder life and no line end, so the date can be varied on
// its own.
std::string entryLine(const std::string& id, const std::string& date) {
    return "id=" + id + "\tdate=" + date + "\tvariant=male\tlife=x";
}

// A text as an editor writes it in UTF-16 (little or big end first), with or without its mark.
std::string utf16(std::string_view ascii, bool littleEnd, bool mark) {
    // These are the UTF-16 byte-order marks for the chosen byte order.
    std::string out = mark ? (littleEnd ? "\xFF\xFE" : "\xFE\xFF") : "";
    // Each byte becomes a two-byte unit with a zero byte on the side the order asks for. For
    // example, "id" little end first becomes 'i', 0, 'd', 0.
    for (char c : ascii) {
        out += littleEnd ? c : '\0';
        out += littleEnd ? '\0' : c;
    }
    return out;
}

// What a folder holds, byte for byte where it is a file.
std::map<std::string, std::string> contentsOf(const fs::path& folder) {
    // Maps entry names to their bytes, so a comparison before and after shows any change, addition
    // or removal. A folder that is missing gives an empty map, so comparisons still work.
    std::map<std::string, std::string> out;
    if (!fs::is_directory(folder)) return out;
    // symlink_status does not follow links. A link, a folder or a pipe therefore shows as "<not a
    // file>" instead of the bytes behind it.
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
    // The folder does not exist yet, so the book opens as Empty. The earn below has to create the
    // folder before it can write the file that is read back afterwards.
    AchievementBook book = openBook(folder);
    EXPECT_EQ(book.state(), State::Empty);
    // Texts that need escapes and bytes that are no UTF-8 are written so that they read back.
    ASSERT_TRUE(
        book.earn(folder, {earned("first_car"),
                           earned("thirty", "2026-03-02", Variant::Female, "30岁，\t老总\\\n")}));
    // A successful earn leaves no failure reason behind.
    EXPECT_EQ(book.failure(), Failure::None);
    // The two bytes after "bad " are no UTF-8. The expected file shows them dropped, which leaves
    // two spaces in a row.
    ASSERT_TRUE(
        book.earn(folder, {earned("jj01", "2026-03-03", Variant::Male, "bad \xFF\xFE bytes")}));
    EXPECT_EQ(readBytes(folder / "achievements.txt"),
              kHeader +
                  "id=first_car\tdate=2026-03-01\tvariant=male\tlife=25岁，国内中小公司基层员工\n" +
                  "id=thirty\tdate=2026-03-02\tvariant=female\tlife=30岁，\\t老总\\\\\\n\n" +
                  "id=jj01\tdate=2026-03-03\tvariant=male\tlife=bad  bytes\n");
    // A second, independent open reads what the first book wrote.
    const AchievementBook again = openBook(folder);
    EXPECT_EQ(again.state(), State::Read);
    ASSERT_EQ(again.earned().size(), 3u);
    // Equality with the writer's own list shows that entries read back in the order they were
    // earned.
    EXPECT_EQ(again.earned(), book.earned());
    // Unescaping restores the raw tab, backslash and newline exactly.
    EXPECT_EQ(again.earned()[1],
              earned("thirty", "2026-03-02", Variant::Female, "30岁，\t老总\\\n"));
    // The dropped bytes stay dropped when read back: the life keeps its two spaces.
    EXPECT_EQ(again.find("jj01")->life, "bad  bytes");
    EXPECT_EQ(again.find("married"), nullptr);
    // The write leaves no temporary or lock file beside the book.
    EXPECT_EQ(filesIn(folder), (std::set<std::string>{"achievements.txt"}));

    // The driver lists the table in its order, earned or open.
    const std::vector<std::string> lines = again.driverLines(shippedTables().achievements);
    // driverLines gives one line per table entry, whether earned or not.
    ASSERT_EQ(lines.size(), shippedTables().achievements.list.size());
    // An earned line carries its date and title, an open one only its title. Index 4 is "thirty"
    // because of its position in the table, not because of the order in which things were earned.
    EXPECT_EQ(lines[0], "achievement first_car earned 2026-03-01 有车一族");
    EXPECT_EQ(lines[1], "achievement first_house open 安家落户");
    EXPECT_EQ(lines[4], "achievement thirty earned 2026-03-02 三十而立");
}

TEST(AchievementBook, AnAchievementIsEarnedOnceAndTwoGamesMergeWhatTheyEarned) {
    TempFolder home;
    const fs::path folder = home.path();
    // Both books are opened before either writes, as two copies of the game running side by side
    // would be.
    AchievementBook first = openBook(folder);
    AchievementBook second = openBook(folder);
    // Earn returns true when the write succeeds.
    ASSERT_TRUE(first.earn(folder, {earned("first_car", "2026-01-01")}));
    // Earned again, by this book or within one call: passed over.
    ASSERT_TRUE(first.earn(folder, {earned("first_car", "2026-02-01"), earned("lottery"),
                                    earned("lottery", "2027-01-01")}));
    // The other copy of the game has not seen them: it earns the car too, later, and a house.
    ASSERT_TRUE(second.earn(
        folder, {earned("first_car", "2026-05-05"), earned("first_house", "2026-05-05")}));
    const AchievementBook merged = openBook(folder);
    ASSERT_EQ(merged.earned().size(), 3u);
    EXPECT_EQ(merged.find("first_car")->date, "2026-01-01");  // the first written wins
    // Of the two lottery entries in one call, the first, with the default date, is kept.
    EXPECT_EQ(merged.find("lottery")->date, "2026-03-01");
    EXPECT_EQ(merged.find("first_house")->date, "2026-05-05");
    // The second book reread the file while writing, so its list equals a fresh open, first book's
    // entries included.
    EXPECT_EQ(second.earned(), merged.earned());  // the writer sees the merged book

    // The book never names an earned achievement as newly held.
    GameState state(shippedTables().enumerations, Variant::Male);
    // These facts would satisfy the car, house, lottery and romance achievements. Three of those
    // are already earned, so only first_love may be named.
    ConditionFacts facts;
    facts.set(Fact::CarsBought, 1);
    facts.set(Fact::HousesBought, 1);
    facts.set(Fact::LotteryPrizes, 1);
    facts.set(Fact::Romances, 1);
    const auto held = merged.newlyHeld(shippedTables().achievements, state, facts);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0]->id, "first_love");
}

TEST(AchievementBook, DamagedLinesArePassedOverAndNewerOnesSurvive) {
    // An id the table does not know, with a field it does not know either. Both are to be carried
    // over on rewrite.
    const std::string newer = "id=night_owl\tdate=2026-01-02\tvariant=male\tlife=x\tmood=开心";
    // An id the table knows, with one extra unknown field. The line is carried over, but it does
    // not earn first_house.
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
    // The lines are built from LF for the known entry and CR LF for every test line, so mixed line
    // ends must be read.
    std::string file = kHeader + kFirstCar + "\n";
    for (const auto& l : lines) file += l.line + "\r\n";
    TempFolder home;
    writeBytes(home.path() / "achievements.txt", file);

    AchievementBook book = openBook(home.path());
    EXPECT_EQ(book.state(), State::Read);
    // Only the well-formed first line earns. A repeated id after it is passed over and dropped on
    // rewrite, not carried.
    ASSERT_EQ(book.earned().size(), 1u);
    EXPECT_EQ(book.earned()[0],
              earned("first_car", "2026-01-01", Variant::Female, "23岁，国内中小公司基层员工"));

    // A line this version cannot read does not earn its achievement: it can still be earned,
    // and the line read wins over the unreadable one of its id.
    ASSERT_TRUE(book.earn(home.path(), {earned("first_house")}));
    // On rewrite, carried lines come back in their order with LF line ends instead of CR LF,
    // dropped lines vanish, and the new entry goes last.
    std::string expected = kHeader + kFirstCar + "\n";
    for (const auto& l : lines)
        if (l.carried) expected += l.line + "\n";
    expected += "id=first_house\tdate=2026-03-01\tvariant=male\tlife=25岁，国内中小公司基层员工\n";
    EXPECT_EQ(readBytes(home.path() / "achievements.txt"), expected);
    const AchievementBook again = openBook(home.path());
    // Still two entries after reopening: the carried first_house line with the unknown field earns
    // nothing, and the new line's life is the one found.
    ASSERT_EQ(again.earned().size(), 2u);
    EXPECT_EQ(again.find("first_house")->life, "25岁，国内中小公司基层员工");
}

TEST(AchievementBook, UnknownLinesAreBoundedWithoutCrowdingOutTheAchievementsOfTheTable) {
    // Lines of achievements this version does not know (a newer version's, an edit, a file grown
    // wild): carried over, the oldest going past their bound; those of the table always stay.
    // An unknown line of `bytes` bytes with its line end.
    auto unknownLine = [](std::size_t number, std::size_t bytes) {
        // Pads a line to exactly `bytes` bytes including its newline. For number 0 the prefix is
        // 45 bytes, so a 64-byte line gets 64 - 1 - 45 = 18 x's.
        std::string line =
            "id=extra_" + std::to_string(number) + "\tdate=2026-01-01\tvariant=male\tlife=";
        return line + std::string(bytes - 1 - line.size(), 'x') + "\n";
    };
    // Makes `count` lines of 64 bytes, numbered from 0. Two calls therefore repeat the same names.
    auto unknownLines = [&](std::size_t count) {
        std::string lines;
        for (std::size_t i = 0; i < count; ++i) lines += unknownLine(i, 64);
        return lines;
    };
    const std::string known =
        entryLine("first_car", "2026-01-01") + "\n" + entryLine("lottery", "2026-01-02") + "\n";
    // Lines of about 1 KB that fill the file to its bound exactly: what is earned next needs the
    // room of one of them.
    const std::size_t room = AchievementBook::kMaxFileBytes - kHeader.size() - known.size();
    // How many lines of about 1000 bytes fit in that room.
    const std::size_t wide = room / 1000;
    std::string filling;
    // Each filling line gets 1000 bytes plus an even share of the leftover, and the first
    // (leftover mod wide) lines get one byte more, so the lines sum to the room exactly. For
    // example, room 10007 gives wide 10 and leftover 7: seven lines of 1001 bytes and three of
    // 1000.
    for (std::size_t i = 0; i < wide; ++i)
        filling += unknownLine(
            i, 1000 + (room - wide * 1000) / wide + (i < (room - wide * 1000) % wide ? 1 : 0));
    constexpr std::size_t kMost = AchievementBook::kMaxCarriedLines;
    const struct {
        const char* name;
        std::string file;
        std::size_t firstCarried;  // the number of the oldest unknown line kept after a write
        std::size_t carried;       // how many are kept
    } cases[] = {
        {"600 unknown lines after ours", kHeader + known + unknownLines(600), 100, kMost},
        {"600 unknown lines before ours", kHeader + unknownLines(600) + known, 100, kMost},
        {"ours between unknown ones",
         kHeader + entryLine("first_car", "2026-01-01") + "\n" + unknownLines(300) +
             entryLine("lottery", "2026-01-02") + "\n" + unknownLines(300),
         // The two runs of unknown lines share their names: the first run's go.
         100, kMost},
        {"as many as the bound", kHeader + known + unknownLines(kMost), 0, kMost},
        {"the file full to its bound in bytes", kHeader + known + filling, 1, wide - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Checks that each case's input fits the byte bound, so it is read and not refused as too
        // large.
        ASSERT_LE(c.file.size(), AchievementBook::kMaxFileBytes);
        TempFolder home;
        writeBytes(home.path() / "achievements.txt", c.file);
        AchievementBook book = openBook(home.path());
        ASSERT_EQ(book.state(), State::Read);
        // Unknown lines are carried but never counted among the earned.
        ASSERT_EQ(book.earned().size(), 2u);
        ASSERT_TRUE(
            book.earn(home.path(), {earned("stock"), earned("first_house"), earned("thirty")}));

        const AchievementBook again = openBook(home.path());
        std::vector<std::string> ids;
        for (const EarnedAchievement& entry : again.earned()) ids.push_back(entry.id);
        // Only the table's achievements are listed, read ones first and then the new ones in call
        // order, wherever the unknown lines sat in the file.
        EXPECT_EQ(ids, (std::vector<std::string>{"first_car", "lottery", "stock", "first_house",
                                                 "thirty"}));
        EXPECT_EQ(again.find("first_car")->date, "2026-01-01");
        const std::string written = readBytes(home.path() / "achievements.txt");
        // Even after adding entries, the rewrite stays within the byte bound.
        EXPECT_LE(written.size(), AchievementBook::kMaxFileBytes);
        std::vector<std::string> carried;
        // Collects the ids of carried unknown lines. substr(3, find('\t') - 3) takes the text
        // between "id=" and the first tab, such as "extra_7".
        lines::forEachLine(written, [&](std::string_view line) {
            if (line.starts_with("id=extra_"))
                carried.emplace_back(line.substr(3, line.find('\t') - 3));
        });
        ASSERT_EQ(carried.size(), c.carried);
        // The first collected line is the oldest kept. Its number shows which lines were dropped.
        EXPECT_EQ(carried.front(), "extra_" + std::to_string(c.firstCarried));
    }
}

TEST(AchievementBook, AFileTheGameCannotReadIsLeftUntouched) {
    const std::string text = kHeader + kFirstCar + "\n";
    const struct {
        const char* name;
        std::string bytes;
        bool readable;
    } cases[] = {
        {"UTF-16, little end first, with its mark", utf16(text, true, true), false},
        {"UTF-16, big end first, with its mark", utf16(text, false, true), false},
        {"UTF-16 without a mark", utf16(text, true, false), false},
        {"binary bytes", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) + text, false},
        {"a NUL inside a line",
         kHeader + "id=first_car\tdate=2026-01-01\tvariant=fe" + std::string(1, '\0') +
             "male\tlife=x\n",
         false},
        {"another control character", kHeader + kFirstCar + "\x1B[0m\n", false},
        // Text the game can read, for contrast: its mark of UTF-8, and line ends of CR LF.
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + kFirstCar + "\r\n", true},
        {"CR LF line ends", kHeader + kFirstCar + "\r\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder home;
        const fs::path file = home.path() / "achievements.txt";
        writeBytes(file, c.bytes);
        AchievementBook book = openBook(home.path());
        // An unreadable file makes the book Unavailable, not Empty, so it will not write over the
        // file.
        EXPECT_EQ(book.state(), c.readable ? State::Read : State::Unavailable);
        // Opening the file and parsing the same bytes must agree on the state.
        EXPECT_EQ(parseBook(c.bytes).state(), book.state());
        EXPECT_EQ(book.find("first_car") != nullptr, c.readable);
        // Earn succeeds only where the file was readable.
        EXPECT_EQ(book.earn(home.path(), {earned("lottery")}), c.readable);
        if (c.readable) {
            // Two entries: first_car from the file and the lottery just earned.
            EXPECT_EQ(openBook(home.path()).earned().size(), 2u);
            continue;
        }
        // Otherwise the file stays byte for byte, no stray file appears, and the lottery entry
        // waits as pending in memory.
        EXPECT_EQ(book.failure(), Failure::Unusable);
        EXPECT_EQ(readBytes(file), c.bytes);
        EXPECT_EQ(filesIn(home.path()), (std::set<std::string>{"achievements.txt"}));
        EXPECT_EQ(book.pending(), 1u);

        // Turned into such a file after it was read: found under the lock, left as it is.
        TempFolder later;
        const fs::path laterFile = later.path() / "achievements.txt";
        writeBytes(laterFile, text);
        AchievementBook read = openBook(later.path());
        ASSERT_EQ(read.state(), State::Read);
        writeBytes(laterFile, c.bytes);
        EXPECT_FALSE(read.earn(later.path(), {earned("lottery")}));
        EXPECT_EQ(read.failure(), Failure::Unusable);
        // Finding the unreadable file also moves the book to Unavailable for later calls.
        EXPECT_EQ(read.state(), State::Unavailable);
        EXPECT_EQ(readBytes(laterFile), c.bytes);
    }
}

TEST(AchievementBook, OnlyADayOfTheCalendarEarns) {
    const struct {
        const char* date;
        bool earns;
    } cases[] = {
        {"2026-03-01", true},  {"2024-02-29", true},  {"2000-02-29", true},  {"9999-12-31", true},
        {"0001-01-01", true},  {"2026-04-30", true},  {"9999-99-99", false}, {"2026-13-01", false},
        {"2026-00-10", false}, {"2026-12-32", false}, {"2026-01-00", false}, {"2026-02-30", false},
        {"2026-02-29", false}, {"1900-02-29", false}, {"2026-04-31", false}, {"0000-01-01", false},
        {"2026-1-01", false},  {"2026-01-1x", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        // Read from the file: an impossible date is carried over, and earns nothing.
        const std::string line = entryLine("first_car", c.date);
        TempFolder home;
        writeBytes(home.path() / "achievements.txt", kHeader + line + "\n");
        AchievementBook book = openBook(home.path());
        // Only a real day lets the file's line earn the achievement.
        EXPECT_EQ(book.find("first_car") != nullptr, c.earns);
        GameState state(shippedTables().enumerations, Variant::Male);
        ConditionFacts facts;
        facts.set(Fact::CarsBought, 1);
        const auto held = book.newlyHeld(shippedTables().achievements, state, facts);
        // newlyHeld names first_car only when the file's line did not earn it.
        EXPECT_EQ(held.size(), c.earns ? 0u : 1u);
        // Earning with a later date keeps the old date when the achievement is already earned;
        // otherwise the later date earns it.
        ASSERT_TRUE(book.earn(home.path(), {earned("first_car", "2026-03-02")}));
        const AchievementBook again = openBook(home.path());
        ASSERT_NE(again.find("first_car"), nullptr);
        EXPECT_EQ(again.find("first_car")->date, c.earns ? std::string(c.date) : "2026-03-02");
        // The original line stays in the file either way: kept as an entry when its date is real,
        // carried over when it is not.
        EXPECT_NE(readBytes(home.path() / "achievements.txt").find(line + "\n"), std::string::npos);

        // Earned with it: passed over.
        TempFolder fresh;
        AchievementBook empty = openBook(fresh.path());
        // Earn still reports success when given an impossible date, but the entry is passed over
        // and not held.
        EXPECT_TRUE(empty.earn(fresh.path(), {earned("lottery", c.date)}));
        EXPECT_EQ(empty.find("lottery") != nullptr, c.earns);
    }
}

TEST(AchievementBook, TheBooksOfBothSaveFoldersAreReadAndTheEarliestDateWins) {
    const struct {
        const char* name;
        std::string saveFolder, otherFolder;       // the books, "-" for none
        std::map<std::string, std::string> dates;  // read from both
    } cases[] = {
        {"earned only while the saves went elsewhere",
         "-",
         kHeader + entryLine("first_car", "2026-01-01") + "\n",
         {{"first_car", "2026-01-01"}}},
        {"the other folder's earlier",
         kHeader + entryLine("first_car", "2026-05-05") + "\n" + entryLine("stock", "2026-05-05") +
             "\n",
         kHeader + entryLine("first_car", "2026-01-01") + "\n",
         {{"first_car", "2026-01-01"}, {"stock", "2026-05-05"}}},
        {"the save folder's earlier",
         kHeader + entryLine("first_car", "2026-01-01") + "\n",
         kHeader + entryLine("first_car", "2026-05-05") + "\n" + entryLine("stock", "2026-05-06") +
             "\n",
         {{"first_car", "2026-01-01"}, {"stock", "2026-05-06"}}},
        {"the same day in both",
         kHeader + entryLine("first_car", "2026-01-01") + "\n",
         kHeader + entryLine("first_car", "2026-01-01") + "\n",
         {{"first_car", "2026-01-01"}}},
        {"the save folder's book unreadable",
         utf16(kHeader + kFirstCar, true, true),
         kHeader + entryLine("stock", "2026-05-06") + "\n",
         {{"stock", "2026-05-06"}}},
        {"the other folder's book unreadable",
         kHeader + entryLine("stock", "2026-05-06") + "\n",
         utf16(kHeader + kFirstCar, true, true),
         {{"stock", "2026-05-06"}}},
        {"an impossible date elsewhere",
         kHeader + entryLine("first_car", "2026-05-05") + "\n",
         kHeader + entryLine("first_car", "2026-02-30") + "\n",
         {{"first_car", "2026-05-05"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder home;
        const fs::path pict = home.path() / "pict", data = home.path() / "data";
        fs::create_directories(pict);
        fs::create_directories(data);
        // "-" leaves the save folder without a book; the folder itself still exists.
        if (c.saveFolder != "-") writeBytes(pict / "achievements.txt", c.saveFolder);
        writeBytes(data / "achievements.txt", c.otherFolder);
        // A snapshot of the other folder, to show that earning never writes there.
        const auto otherBefore = contentsOf(data);

        AchievementBook book = openBook(pict, {data});
        std::map<std::string, std::string> dates;
        // Entries read from both books merge, each id at its earliest date.
        for (const EarnedAchievement& entry : book.earned()) dates[entry.id] = entry.date;
        EXPECT_EQ(dates, c.dates);
        // What is earned in either folder is not earned again.
        const bool usable = book.state() != State::Unavailable;
        std::vector<EarnedAchievement> again;
        // Every id already earned is earned again with a later date, plus one new entry.
        for (const auto& [id, date] : c.dates) again.push_back(earned(id, "2027-01-01"));
        again.push_back(earned("lottery", "2027-01-01"));
        // Even when the write fails, the new lottery entry is held in memory, as the next check
        // shows.
        EXPECT_EQ(book.earn(pict, again), usable);
        EXPECT_EQ(book.find("lottery")->date, "2027-01-01");
        // Earning again never replaces an earlier date.
        for (const auto& [id, date] : c.dates) EXPECT_EQ(book.find(id)->date, date);
        EXPECT_EQ(contentsOf(data), otherBefore);
        if (!usable) continue;
        // The save folder's book now holds them all, at their earliest dates.
        const AchievementBook written = openBook(pict);
        std::map<std::string, std::string> writtenDates;
        for (const EarnedAchievement& entry : written.earned()) writtenDates[entry.id] = entry.date;
        std::map<std::string, std::string> expected = c.dates;
        expected["lottery"] = "2027-01-01";
        EXPECT_EQ(writtenDates, expected);
    }
}

TEST(AchievementBook, WhatTheSaveFolderWouldNotTakeIsKeptInTheOtherOne) {
    const std::string oldBook = kHeader + kFirstCar + "\n";
    const std::string otherBook = kHeader + entryLine("stock", "2025-12-31") + "\n" +
                                  "id=night_owl\tdate=2026-01-02\tvariant=male\tlife=x\n";
    // Turns fixed bytes into a preparer that writes them as the book in a given folder.
    auto fileIn = [](const std::string& bytes) {
        return [bytes](const fs::path& folder) { writeBytes(folder / "achievements.txt", bytes); };
    };
    const struct {
        const char* name;
        std::function<void(const fs::path&)> prepare;  // the save folder
        FileGroup::StepHook hook;                      // of the save folder
        Failure failure;
        std::string other;              // the other folder's book
        FileGroup::StepHook otherHook;  // of the other folder
        bool kept;
    } cases[] = {
        {"the disk full as the file is made",
         fileIn(oldBook),
         failAt(Step::Create, ENOSPC),
         Failure::DiskFull,
         otherBook,
         {},
         true},
        {"the disk full as it is written",
         fileIn(oldBook),
         failAt(Step::Write, ENOSPC),
         Failure::DiskFull,
         otherBook,
         {},
         true},
        {"the quota full as it reaches the disk",
         fileIn(oldBook),
         failAt(Step::Sync, EDQUOT),
         Failure::DiskFull,
         otherBook,
         {},
         true},
        {"a broken disk at the rename",
         fileIn(oldBook),
         failAt(Step::Rename, EIO),
         Failure::Failed,
         otherBook,
         {},
         true},
        {"a book in UTF-16",
         fileIn(utf16(oldBook, true, true)),
         {},
         Failure::Unusable,
         otherBook,
         {},
         true},
        {"a book that is a folder",
         [](const fs::path& f) { fs::create_directories(f / "achievements.txt" / "inside"); },
         {},
         Failure::Unusable,
         otherBook,
         {},
         true},
        {"the other disk full too", fileIn(oldBook), failAt(Step::Create, ENOSPC),
         Failure::DiskFull, otherBook, failAt(Step::Write, ENOSPC), false},
        {"the other book in UTF-16 too",
         fileIn(oldBook),
         failAt(Step::Create, ENOSPC),
         Failure::DiskFull,
         utf16(otherBook, false, true),
         {},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder home;
        const fs::path pict = home.path() / "pict", data = home.path() / "data";
        fs::create_directories(pict);
        // Only the save folder is prepared per case; the other folder always gets a plain book
        // file.
        c.prepare(pict);
        writeBytes(data / "achievements.txt", c.other);
        const auto saveBefore = contentsOf(pict);
        const auto otherBefore = contentsOf(data);

        AchievementBook book = openBook(pict, {data});
        // Both entries stay pending because the save folder's write fails.
        EXPECT_FALSE(book.earn(pict, {earned("lottery"), earned("thirty")}, c.hook));
        EXPECT_EQ(book.failure(), c.failure);
        ASSERT_EQ(book.pending(), 2u);
        // keepIn writes the pending entries into the other folder's book, through that folder's
        // own hook. It fails when that disk fails or when that book is unreadable.
        EXPECT_EQ(book.keepIn(data, c.otherHook), c.kept);
        EXPECT_EQ(book.failure(), c.failure);  // still the save folder's reason
        // The save folder is untouched, whether or not the entries are kept elsewhere.
        EXPECT_EQ(contentsOf(pict), saveBefore);
        if (!c.kept) {
            // When keeping fails, nothing is lost: the entries are still pending and the other
            // folder is unchanged.
            EXPECT_EQ(book.pending(), 2u);
            EXPECT_EQ(contentsOf(data), otherBefore);
            continue;
        }
        // Once kept, nothing is pending.
        EXPECT_EQ(book.pending(), 0u);
        // The other book keeps its own lines and takes what the save folder would not.
        const std::string kept = readBytes(data / "achievements.txt");
        // The new entries are appended after the other book's existing bytes, its unknown
        // night_owl line included.
        EXPECT_TRUE(kept.starts_with(otherBook)) << kept;
        const AchievementBook other = openBook(data);
        ASSERT_NE(other.find("lottery"), nullptr);
        ASSERT_NE(other.find("thirty"), nullptr);
        EXPECT_EQ(other.find("stock")->date, "2025-12-31");
        // The other folder is left with no temporary or lock file.
        EXPECT_EQ(filesIn(data), (std::set<std::string>{"achievements.txt"}));
        // Read with the save folder, next time: all there.
        const AchievementBook next = openBook(pict, {data});
        for (const char* id : {"lottery", "thirty", "stock"})
            EXPECT_NE(next.find(id), nullptr) << id;
    }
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
             // The link points at a valid book in the same folder, yet it is refused: a link is
             // not taken as the book.
             fs::create_symlink(f / "elsewhere.txt", f / "achievements.txt");
             return f;
         },
         {},
         State::Unavailable,
         Failure::Unusable},
        {"a book far too large",
         [](const fs::path& f) {
             // One byte over the bound, all newlines. The file is refused on its size alone,
             // although every line in it is empty.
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
             // A regular file stands where the folder is expected: Unavailable, and NoFolder on
             // earning.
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
        // Each case gets a fresh "save" folder. Its contents are compared after the failed earn.
        fs::create_directories(folder);
        const std::optional<fs::path> target = c.prepare(folder);
        const auto before = contentsOf(folder);

        AchievementBook book = openBook(target);
        EXPECT_EQ(book.state(), c.state);
        // Every case here refuses the write.
        EXPECT_FALSE(book.earn(target, {earned("lottery")}, c.hook));
        EXPECT_EQ(book.failure(), c.failure);
        // The failed earn leaves the folder exactly as it was, with no temporary file.
        EXPECT_EQ(contentsOf(folder), before);
        // Earned all the same for this game: never named again, and written once the disk
        // takes it.
        ASSERT_NE(book.find("lottery"), nullptr);
        EXPECT_EQ(book.pending(), 1u);
        GameState state(shippedTables().enumerations, Variant::Male);
        ConditionFacts facts;
        facts.set(Fact::LotteryPrizes, 1);
        // The held but unwritten lottery entry keeps newlyHeld from naming it again.
        EXPECT_TRUE(book.newlyHeld(shippedTables().achievements, state, facts).empty());
        // Only the cases with a hook can recover, since a hook applies only to the call it is
        // passed to. The next earn, without one, writes the pending entry and the new one
        // together.
        if (c.hook) {
            ASSERT_TRUE(book.earn(target, {earned("stock")}));
            EXPECT_EQ(book.pending(), 0u);
            const AchievementBook written = openBook(target);
            ASSERT_EQ(written.earned().size(), 3u);
            // The pending entry is written before the new one, after the first_car entry read from
            // the file.
            EXPECT_EQ(written.earned()[1].id, "lottery");
            EXPECT_EQ(written.earned()[2].id, "stock");
        }
    }
}

TEST(AchievementBook, AFullDiskOfTheSystemIsNamedToo) {
    TempFolder home;
    const std::string oldBook = kHeader + kFirstCar + "\n";
    writeBytes(home.path() / "achievements.txt", oldBook);
    AchievementBook book = openBook(home.path());
    {
        // The block scopes the limit to the one earn call.
        FileSizeLimit limit;
        EXPECT_FALSE(book.earn(home.path(), {earned("lottery")}));
    }
    // Even after the limit is gone, the reason given is DiskFull and the old book is unchanged.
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
    // Execute rights on home let another user pass through to the folder.
    fs::permissions(home.path(), fs::perms::others_exec | fs::perms::group_exec,
                    fs::perm_options::add);
    // As root, the folder is handed to that user so its owner bits apply to the child.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(folder.c_str(), kNobody, kNoGroup), 0);
    }
    // This replaces all bits: everyone may read and enter the folder, and no one may write to it.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    // The child may change its user without affecting the test process.
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(20);
        // Supplementary groups go first, then the group, then the user. Once the user is dropped,
        // the process can no longer change its groups. Exit 99 marks a failed drop.
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setresgid(kNoGroup, kNoGroup, kNoGroup) != 0 ||
             ::setresuid(kNobody, kNobody, kNobody) != 0))
            ::_exit(99);
        // Exit 98 marks a book that could not be read, which keeps it apart from a failed write.
        AchievementBook book = openBook(folder);
        if (book.state() != State::Read || book.earned().size() != 1) ::_exit(98);
        // The failure reason becomes the exit status the parent checks.
        book.earn(folder, {earned("lottery")});
        ::_exit(static_cast<int>(book.failure()));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The child must end through _exit, not by a signal such as its alarm.
    ASSERT_TRUE(WIFEXITED(status)) << status;
    // The folder forbade writing, so the reason must be NotWritable and not Unusable or Failed.
    EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(Failure::NotWritable));
    // Adds back the owner's rights, which the earlier replace of all bits took away.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    // The child's failed earn left the book and the folder as they were.
    EXPECT_EQ(readBytes(folder / "achievements.txt"), oldBook);
    EXPECT_EQ(filesIn(folder), (std::set<std::string>{"achievements.txt"}));
}
