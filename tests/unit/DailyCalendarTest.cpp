// The daily calendar: the first life of a day is its official attempt, its steps are written as
// they happen and never go back, the calendars of two copies of the game and of both save folders
// merge, lines it cannot read are carried over, and the streaks count days in a row.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "record/DailyCalendar.h"

using namespace qingwu;
namespace fs = std::filesystem;
using Progress = DailyAttempt::Progress;

namespace {

// A calendar holding an official attempt on each of the days given, made through start().
DailyCalendar calendarOfDays(const fs::path& folder, const std::vector<std::string>& days) {
    DailyCalendar calendar = DailyCalendar::open(folder);
    for (const std::string& day : days) calendar.start(folder, day, "0Q22-EHKR-BA", Variant::Male);
    return calendar;
}

}  // namespace

TEST(DailyCalendar, TheFirstLifeOfADayIsOfficialAndItsStepsAreWrittenAtOnce) {
    test::TempFolder home;
    const fs::path folder = home.path() / "pict";
    DailyCalendar calendar = DailyCalendar::open(folder);
    const DailyAttempt first = calendar.start(folder, "2026-12-14", "0Q22-EHKR-BA", Variant::Male);
    EXPECT_TRUE(first.official());
    EXPECT_EQ(first.progress, Progress::Playing);
    // Written the moment it starts: a program killed now leaves it in the file.
    EXPECT_EQ(DailyCalendar::open(folder).attempts(), std::vector<DailyAttempt>{first});
    const DailyAttempt second = calendar.start(folder, "2026-12-14", "0Q22-EHKR-BA", Variant::Male);
    EXPECT_FALSE(second.official());
    EXPECT_NE(second.id, first.id);

    DailyAttempt saved = first;
    saved.progress = Progress::Saved;
    ASSERT_TRUE(calendar.keep(folder, saved));
    DailyAttempt finished = saved;
    finished.progress = Progress::Finished;
    finished.loads = 3;
    finished.shown = "4210";
    finished.ended = "2026-12-15";
    ASSERT_TRUE(calendar.keep(folder, finished));
    // A step back (a stale copy saying "saved") is not taken.
    ASSERT_TRUE(calendar.keep(folder, saved));
    const DailyCalendar reread = DailyCalendar::open(folder);
    ASSERT_NE(reread.find(first.id), nullptr);
    EXPECT_EQ(*reread.find(first.id), finished);
    EXPECT_EQ(reread.officialOf("2026-12-14")->id, first.id);
    EXPECT_EQ(reread.driverLines(""),
              (std::vector<std::string>{"daily 2026-12-14 0Q22-EHKR-BA official 4210",
                                        "daily 2026-12-14 0Q22-EHKR-BA practice -"}));
    // An official attempt still playing that no running game holds was lost with its program.
    const DailyAttempt next = calendar.start(folder, "2026-12-15", "G000-5N5B-1W", Variant::Female);
    EXPECT_EQ(DailyCalendar::open(folder).driverLines(next.id).back(),
              "daily 2026-12-15 G000-5N5B-1W official -");
    EXPECT_EQ(DailyCalendar::open(folder).driverLines("").back(),
              "daily 2026-12-15 G000-5N5B-1W abandoned -");
}

TEST(DailyCalendar, TwoCopiesOfTheGameAndBothSaveFoldersMergeIntoOneCalendar) {
    test::TempFolder home;
    const fs::path folder = home.path() / "pict", other = home.path() / "data";
    DailyCalendar first = DailyCalendar::open(folder);
    DailyCalendar second = DailyCalendar::open(folder);
    const DailyAttempt a = first.start(folder, "2026-12-14", "0Q22-EHKR-BA", Variant::Male);
    // The second copy read the calendar before the first wrote: the file, read anew under the
    // lock, tells it the day has its official attempt already.
    const DailyAttempt b = second.start(folder, "2026-12-14", "0Q22-EHKR-BA", Variant::Male);
    EXPECT_TRUE(a.official());
    EXPECT_FALSE(b.official());
    EXPECT_EQ(DailyCalendar::open(folder).attempts().size(), 2u);

    // While the saves went to the other folder, an attempt was written there.
    DailyCalendar away = DailyCalendar::open(other);
    DailyAttempt elsewhere = away.start(other, "2026-12-13", "G000-5N5B-1W", Variant::Female);
    elsewhere.progress = Progress::Finished;
    elsewhere.shown = "829";
    away.keep(other, elsewhere);
    DailyCalendar both = DailyCalendar::open(folder, {other});
    ASSERT_EQ(both.attempts().size(), 3u);
    EXPECT_EQ(both.attempts().front(),
              *DailyCalendar::open(other).find(elsewhere.id));  // oldest day first
    // The next write takes it into the save folder's file, once.
    DailyAttempt step = a;
    step.progress = Progress::Saved;
    ASSERT_TRUE(both.keep(folder, step));
    const DailyCalendar merged = DailyCalendar::open(folder, {other});
    EXPECT_EQ(DailyCalendar::open(folder).attempts().size(), 3u);
    EXPECT_EQ(merged.attempts().size(), 3u);
    EXPECT_EQ(merged.streak("2026-12-14"), (DailyCalendar::Streak{2, 2}));
}

TEST(DailyCalendar, DamagedAndNewerLinesAreCarriedOverAndAFileItCannotUseIsLeftAlone) {
    test::TempFolder home;
    const fs::path folder = home.path() / "pict";
    const std::string newer =
        "date=2026-12-10\tcode=0Q22-EHKR-BA\tvariant=male\tkind=official\tprogress=won\tloads="
        "0\tid=x";
    const std::string damaged =
        "date=2026-12-11\tcode=0Q22-EHKR-BA\tvariant=male\tkind=official\tprogress=saved\tloads=-"
        "4\tid=y";
    const std::string good =
        "date=2026-12-12\tcode=0Q22-EHKR-BA\tvariant=male\tkind=official\tprogress=finished\tloads="
        "1\tshown=77\tid=z";
    test::writeBytes(folder / DailyCalendar::kFileName, "format=qingwu-daily\tversion=1\n" + newer +
                                                            "\nnot a line of ours\n" + damaged +
                                                            "\r\n" + good + "\n");
    DailyCalendar calendar = DailyCalendar::open(folder);
    ASSERT_EQ(calendar.attempts().size(), 1u);
    EXPECT_EQ(calendar.attempts()[0].shown, "77");
    calendar.start(folder, "2026-12-13", "G000-5N5B-1W", Variant::Female);
    const std::string written = test::readBytes(folder / DailyCalendar::kFileName);
    EXPECT_NE(written.find(newer + "\n"), std::string::npos);
    EXPECT_NE(written.find(damaged + "\n"), std::string::npos);
    EXPECT_EQ(written.find("not a line of ours"), std::string::npos);
    EXPECT_EQ(DailyCalendar::open(folder).attempts().size(), 2u);

    // What stands where the calendar should be but is no file of ours (a folder, a link, a file
    // far too large) is not read and nothing is written over it; the attempt waits in memory for
    // a write that can take it.
    const struct {
        const char* what;
        void (*make)(const fs::path& file);
    } hostile[] = {
        {"a folder", [](const fs::path& file) { fs::create_directories(file); }},
        {"a link",
         [](const fs::path& file) {
             test::writeBytes(file.parent_path() / "elsewhere.txt",
                              "format=qingwu-daily\tversion=1\n");
             fs::create_symlink(file.parent_path() / "elsewhere.txt", file);
         }},
        {"a file far too large",
         [](const fs::path& file) {
             test::writeBytes(file, "format=qingwu-daily\tversion=1\n");
             fs::resize_file(file, DailyCalendar::kMaxFileBytes + 1);
         }},
    };
    for (const auto& c : hostile) {
        SCOPED_TRACE(c.what);
        test::TempFolder other;
        const fs::path blocked = other.path() / "pict";
        fs::create_directories(blocked);
        c.make(blocked / DailyCalendar::kFileName);
        const auto before = fs::symlink_status(blocked / DailyCalendar::kFileName).type();
        const auto size =
            fs::is_regular_file(fs::symlink_status(blocked / DailyCalendar::kFileName))
                ? fs::file_size(blocked / DailyCalendar::kFileName)
                : 0;
        DailyCalendar refused = DailyCalendar::open(blocked);
        EXPECT_EQ(refused.state(), DailyCalendar::State::Unavailable);
        const DailyAttempt waiting =
            refused.start(blocked, "2026-12-14", "0Q22-EHKR-BA", Variant::Male);
        EXPECT_TRUE(waiting.official());
        EXPECT_EQ(refused.failure(), KeptFileFailure::Unusable);
        EXPECT_EQ(refused.pending(), 1u);
        EXPECT_EQ(fs::symlink_status(blocked / DailyCalendar::kFileName).type(), before);
        if (size > 0) {
            EXPECT_EQ(fs::file_size(blocked / DailyCalendar::kFileName), size);
        }
    }
}

TEST(DailyCalendar, StreaksCountDaysInARowAcrossMonthEndsMissedDaysAndAClockSetBack) {
    struct Case {
        const char* what;
        std::vector<std::string> days;
        const char* today;
        DailyCalendar::Streak streak;
    };
    const Case cases[] = {
        {"none", {}, "2026-12-14", {0, 0}},
        {"today alone", {"2026-12-14"}, "2026-12-14", {1, 1}},
        {"yesterday's run still open today", {"2026-12-12", "2026-12-13"}, "2026-12-14", {2, 2}},
        {"a missed day breaks the run",
         {"2026-12-10", "2026-12-11", "2026-12-12"},
         "2026-12-14",
         {0, 3}},
        {"across a month end and a year end",
         {"2026-11-29", "2026-11-30", "2026-12-01", "2026-12-31", "2027-01-01"},
         "2027-01-01",
         {2, 3}},
        {"across a leap day", {"2028-02-28", "2028-02-29", "2028-03-01"}, "2028-03-01", {3, 3}},
        {"not across a day that does not exist",
         {"2027-02-28", "2027-03-01"},
         "2027-03-02",
         {2, 2}},
        {"a gap then a longer run",
         {"2026-12-01", "2026-12-03", "2026-12-04"},
         "2026-12-05",
         {2, 2}},
        // The clock set back: days after today count for the longest run only.
        {"a clock set back",
         {"2026-12-12", "2026-12-13", "2026-12-20", "2026-12-21", "2026-12-22"},
         "2026-12-13",
         {2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder home;
        EXPECT_EQ(calendarOfDays(home.path(), c.days).streak(c.today), c.streak);
    }
    // An abandoned official attempt still makes its day; the practice lives beside it add none.
    test::TempFolder home;
    DailyCalendar calendar = calendarOfDays(home.path(), {"2026-12-13"});
    DailyAttempt left = calendar.start(home.path(), "2026-12-14", "0Q22-EHKR-BA", Variant::Male);
    left.progress = Progress::Abandoned;
    calendar.keep(home.path(), left);
    calendar.start(home.path(), "2026-12-14", "0Q22-EHKR-BA", Variant::Male);
    calendar.start(home.path(), "2026-12-15", "0Q22-EHKR-BA", Variant::Male);
    EXPECT_EQ(calendar.streak("2026-12-15"), (DailyCalendar::Streak{3, 3}));
    EXPECT_EQ(calendar.attempts().size(), 4u);
}

TEST(DailyCalendar, TheHallsPracticeLivesAreFoundByTheirFinishedAttempts) {
    test::TempFolder home;
    DailyCalendar calendar = DailyCalendar::open(home.path());
    auto finish = [&](const DailyAttempt& started, const char* ended, const char* shown) {
        DailyAttempt step = started;
        step.progress = Progress::Finished;
        step.ended = ended;
        step.shown = shown;
        calendar.keep(home.path(), step);
    };
    // Two lives of the day ending alike (which cannot be told apart: the first of them stands for
    // the official one), a practice life ending the next day in the local calendar, and one left
    // unfinished.
    const DailyAttempt official =
        calendar.start(home.path(), "2026-12-14", "0Q22-EHKR-BA", Variant::Male);
    const DailyAttempt practice =
        calendar.start(home.path(), "2026-12-14", "0Q22-EHKR-BA", Variant::Male);
    const DailyAttempt later =
        calendar.start(home.path(), "2026-12-14", "0Q22-EHKR-BA", Variant::Male);
    calendar.start(home.path(), "2026-12-14", "0Q22-EHKR-BA", Variant::Male);
    finish(practice, "2026-12-14", "1329");
    finish(official, "2026-12-14", "1329");
    finish(later, "2026-12-15", "无分数");
    auto life = [](const char* date, const char* code, const char* score, const char* shown) {
        FinishedLife kept;
        kept.date = date;
        kept.challenge = code;
        kept.score = score;
        kept.shown = shown;
        return kept;
    };
    const std::vector<FinishedLife> hall{
        life("2026-12-13", "", "500", "500"),                    // a usual game
        life("2026-12-14", "0Q22-EHKR-BA", "1329", "1329"),      // the official one
        life("2026-12-14", "0Q22-EHKR-BA", "1329", "1329"),      // practice, alike
        life("2026-12-14", "0Q22-EHKR-BA", "1400", "1400"),      // the code played otherwise
        life("2026-12-15", "0Q22-EHKR-BA", "无分数", "无分数"),  // practice, the next day
        life("2026-12-15", "G000-5N5B-1W", "无分数", "无分数"),  // another code
        life("2026-12-14", "0Q22-EHKR-BA", "1329", ""),          // a third alike: no attempt left
    };
    EXPECT_EQ(calendar.practiceLives(hall),
              (std::vector<bool>{false, false, true, false, true, false, false}));
}
