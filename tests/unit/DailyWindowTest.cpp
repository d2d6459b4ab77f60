// The daily calendar's window: a month of days marked by their official attempts (finished with the
// hall's grade, saved, abandoned, missed), practice lives that count for nothing, today's state,
// the runs of days played across month ends, the best day, and the months the window goes through.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../TestTables.h"
#include "TestFiles.h"
#include "core/CalendarDays.h"
#include "driver/ScriptRunner.h"
#include "session/CalendarMonth.h"
#include "session/ChallengeScreen.h"
#include "session/DailyCalendarScreen.h"
#include "session/Session.h"

using namespace qingwu;

namespace {

// A line of daily.txt.
struct Attempt {
    const char* date;
    const char* kind;      // official, practice
    const char* progress;  // playing, saved, abandoned, finished
    const char* id;
    const char* shown = "";
    const char* ended = "";
    const char* code = "AAAA-BBBB-CC";
    int loads = 0;
};

std::string calendarFile(const std::vector<Attempt>& attempts) {
    std::string file = "format=qingwu-daily\tversion=1\n";
    for (const Attempt& a : attempts) {
        file += std::string("date=") + a.date + "\tcode=" + a.code +
                "\tvariant=male\tkind=" + a.kind + "\tprogress=" + a.progress +
                "\tloads=" + std::to_string(a.loads);
        if (*a.shown) file += std::string("\tshown=") + a.shown;
        if (*a.ended) file += std::string("\tended=") + a.ended;
        file += std::string("\tid=") + a.id + "\n";
    }
    return file;
}

FinishedLife hallLife(const char* date, const char* shown, const char* grade,
                      const char* code = "AAAA-BBBB-CC") {
    FinishedLife life;
    life.date = date;
    life.challenge = code;
    life.score = shown;
    life.shown = shown;
    life.grade = grade;
    return life;
}

int monthOf(int year, int month) {
    return CalendarMonth::monthIndex(year, month);
}

// The simulated clock's seconds at one in the morning of a day in Beijing.
double secondsOnBeijingDay(const char* date) {
    const std::int64_t day = *calendar::dayNumber(date);
    return static_cast<double>(day * calendar::kSecondsPerDay - calendar::kChinaOffsetSeconds +
                               3600 - 946684800);
}

}  // namespace

TEST(DailyWindow, AMonthMarksEachDayByItsOfficialAttemptWithTheHallsGrade) {
    const DailyCalendar calendar = DailyCalendar::parse(calendarFile({
        {"2026-11-30", "official", "finished", "a", "900", "2026-11-30"},
        {"2026-12-01", "official", "finished", "b", "1329", "2026-12-01"},
        // A practice life of the day, better than its official one, counts for nothing.
        {"2026-12-01", "practice", "finished", "c", "5000", "2026-12-01"},
        {"2026-12-02", "official", "abandoned", "d"},
        // A day with practice lives alone (another copy's official line lost) is no day played.
        {"2026-12-04", "practice", "finished", "e", "700", "2026-12-04"},
        // Still playing, but not the running game: lost with its program.
        {"2026-12-05", "official", "playing", "f"},
        {"2026-12-06", "official", "saved", "g"},
        // Ended the next day in the local calendar, without a score; its grade is found all the
        // same.
        // It took three loads, which its day tells.
        {"2026-12-07", "official", "finished", "h", "无分数", "2026-12-08", "AAAA-BBBB-CC", 3},
        // The hall lacks this life: the day shows its figure without a picture.
        {"2026-12-08", "official", "finished", "i", "2000", "2026-12-08"},
    }));
    const std::vector<FinishedLife> hall{
        hallLife("2026-12-01", "1329", "jj04"),
        hallLife("2026-12-01", "5000", "jj02"),
        hallLife("2026-12-01", "1329", "jj03", "ZZZZ-BBBB-CC"),  // another code, alike
        hallLife("2026-12-08", "无分数", "jj03"),
    };
    const CalendarMonth december =
        CalendarMonth::of(calendar, hall, "2026-12-14", "", monthOf(2026, 12));
    EXPECT_EQ(december.year(), 2026);
    EXPECT_EQ(december.month(), 12);
    EXPECT_EQ(december.firstColumn(), 1) << "2026-12-01 is a Tuesday";
    ASSERT_EQ(december.days().size(), 31u);
    const struct {
        int day;
        DayMark mark;
        const char* shown;
        const char* grade;
        int practice;
        int loads = 0;
    } expected[] = {
        {1, DayMark::Finished, "1329", "jj04", 1},
        {2, DayMark::Abandoned, "", "", 0},
        {3, DayMark::Missed, "", "", 0},
        {4, DayMark::Missed, "", "", 1},
        {5, DayMark::Abandoned, "", "", 0},
        {6, DayMark::Saved, "", "", 0},
        {7, DayMark::Finished, "无分数", "jj03", 0, 3},
        {8, DayMark::Finished, "2000", "", 0},
        {9, DayMark::Missed, "", "", 0},
        {13, DayMark::Missed, "", "", 0},
        {14, DayMark::Open, "", "", 0},
        {15, DayMark::None, "", "", 0},
        {31, DayMark::None, "", "", 0},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.day);
        const CalendarDay& day = december.days()[static_cast<std::size_t>(e.day - 1)];
        EXPECT_EQ(day.day, e.day);
        EXPECT_EQ(day.mark, e.mark);
        EXPECT_EQ(day.shown, e.shown);
        EXPECT_EQ(day.grade, e.grade);
        EXPECT_EQ(day.practice, e.practice);
        EXPECT_EQ(day.loads, e.loads);
        EXPECT_EQ(day.today, e.day == 14);
    }

    // Before the first day played nothing is missed; February 2027 begins on a Monday, has 28 days.
    const CalendarMonth november =
        CalendarMonth::of(calendar, hall, "2026-12-14", "", monthOf(2026, 11));
    EXPECT_EQ(november.days()[28].mark, DayMark::None);
    EXPECT_EQ(november.days()[29].mark, DayMark::Finished);
    const CalendarMonth february =
        CalendarMonth::of(calendar, hall, "2026-12-14", "", monthOf(2027, 2));
    EXPECT_EQ(february.firstColumn(), 0);
    EXPECT_EQ(february.days().size(), 28u);
    EXPECT_EQ(CalendarMonth::of(calendar, hall, "2028-02-10", "", monthOf(2028, 2)).days().size(),
              29u);
}

TEST(DailyWindow, TodayIsOpenPlayingSavedFinishedOrAbandoned) {
    const struct {
        const char* what;
        const char* progress;  // of today's official attempt; empty: none yet
        const char* running;   // the running game's attempt
        DayMark mark;
    } cases[] = {
        {"not started", "", "", DayMark::Open},
        {"being played", "playing", "t", DayMark::Playing},
        {"still playing in a program that died", "playing", "", DayMark::Abandoned},
        {"saved and left", "saved", "", DayMark::Saved},
        {"saved and loaded again", "saved", "t", DayMark::Playing},
        {"finished", "finished", "", DayMark::Finished},
        {"abandoned", "abandoned", "", DayMark::Abandoned},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Attempt> attempts{
            {"2026-12-13", "official", "finished", "y", "10", "2026-12-13"}};
        if (*c.progress)
            attempts.push_back({"2026-12-14", "official", c.progress, "t", "20", "2026-12-14"});
        // A practice life of today never stands for its official attempt.
        attempts.push_back({"2026-12-14", "practice", "playing", "p"});
        const DailyCalendar calendar = DailyCalendar::parse(calendarFile(attempts));
        EXPECT_EQ(CalendarMonth::markOf(calendar, "2026-12-14", "2026-12-14", c.running), c.mark);
        const CalendarMonth month =
            CalendarMonth::of(calendar, {}, "2026-12-14", c.running, monthOf(2026, 12));
        EXPECT_EQ(month.days()[13].mark, c.mark);
        EXPECT_EQ(month.days()[13].practice, 1);
    }
}

TEST(DailyWindow, TheBestDayIsTheHighestFinishedOfficialAttempt) {
    const std::vector<FinishedLife> hall{hallLife("2026-12-03", "3000", "jj04"),
                                         hallLife("2026-12-05", "3000", "jj03")};
    EXPECT_EQ(CalendarMonth::best(DailyCalendar::parse(calendarFile({})), hall), std::nullopt);
    const DailyCalendar calendar = DailyCalendar::parse(calendarFile({
        {"2026-12-01", "official", "finished", "a", "1200", "2026-12-01"},
        {"2026-12-01", "practice", "finished", "b", "90000",
         "2026-12-01"},  // practice: not counted
        {"2026-12-02", "official", "finished", "c", "无分数",
         "2026-12-02"},  // no figure to compare
        {"2026-12-03", "official", "finished", "d", "3000", "2026-12-03"},
        {"2026-12-04", "official", "abandoned", "e"},
        {"2026-12-05", "official", "finished", "f", "3000",
         "2026-12-05"},  // alike: the earlier wins
        {"2026-12-06", "official", "saved", "g"},
    }));
    const std::optional<BestDay> best = CalendarMonth::best(calendar, hall);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->date, "2026-12-03");
    EXPECT_EQ(best->shown, "3000");
    EXPECT_EQ(best->grade, "jj04");
    // Without a figure anywhere there is no best day.
    EXPECT_EQ(
        CalendarMonth::best(DailyCalendar::parse(calendarFile({
                                {"2026-12-02", "official", "finished", "c", "无分数", "2026-12-02"},
                            })),
                            hall),
        std::nullopt);
}

// The window as a player meets it: from the splash screen, on a calendar kept beside the saves.
class DailyWindowSession : public ::testing::Test {
protected:
    Session& openOn(const char* today, const std::vector<Attempt>& attempts) {
        test::writeBytes(home_.path() / "pict" / DailyCalendar::kFileName, calendarFile(attempts));
        session_ = std::make_unique<Session>(shippedTables(), random_, home_.path());
        session_->clock().setSimulatedClock(secondsOnBeijingDay(today));
        session_->start();
        session_->pressRole("start", ControlRole::Calendar);
        return *session_;
    }
    DailyCalendarScreen& window() {
        Screen* screen = session_->windows().find(DailyCalendarScreen::kId);
        EXPECT_NE(screen, nullptr);
        return static_cast<DailyCalendarScreen&>(*screen);
    }
    // Which of the earlier, later and today's month controls are enabled: "yny".
    std::string monthControls() {
        std::string enabled;
        for (int which : {0, 1, 2})
            enabled += window().controls()[static_cast<std::size_t>(
                                               window().indexOfRole(ControlRole::Month, which))]
                               .enabled
                           ? 'y'
                           : 'n';
        return enabled;
    }

    test::TempFolder home_;
    ScriptedRandom random_;
    std::unique_ptr<Session> session_;
};

TEST_F(DailyWindowSession, GoesFromMonthToMonthWithinTheCalendarAndCountsRunsAcrossMonthEnds) {
    Session& s =
        openOn("2027-01-02", {
                                 {"2026-11-20", "official", "abandoned", "a"},
                                 {"2026-12-30", "official", "finished", "b", "4000", "2026-12-30"},
                                 {"2026-12-31", "official", "abandoned", "c"},
                                 {"2027-01-01", "official", "finished", "d", "2500", "2027-01-01"},
                             });
    EXPECT_FALSE(s.windows().find("start")->enabled()) << "the splash screen waits behind it";
    EXPECT_EQ(window().heading(), "2027年1月");
    EXPECT_EQ(window().todayTitle(), "今天 · 北京时间1月2日");
    EXPECT_EQ(window().todayState(), "今天的挑战还没有开始。");
    // Today still open keeps yesterday's run: three days across the year's end.
    EXPECT_EQ(window().streak(), "3 天");
    EXPECT_EQ(window().longest(), "最长连续 3 天");
    EXPECT_EQ(window().bestDate(), "2026年12月30日");
    EXPECT_EQ(window().bestShown(), "4000 分");
    EXPECT_EQ(monthControls(), "ynn");

    s.pressRole(DailyCalendarScreen::kId, ControlRole::Month, 0);
    EXPECT_EQ(window().heading(), "2026年12月");
    EXPECT_EQ(window().month().days()[29].mark, DayMark::Finished);
    EXPECT_EQ(monthControls(), "yyy");
    s.pressRole(DailyCalendarScreen::kId, ControlRole::Month, 0);
    EXPECT_EQ(window().heading(), "2026年11月");
    EXPECT_EQ(monthControls(), "nyy") << "the calendar's first month";
    // Before its first month, nothing: the control is disabled and the month stays.
    const Report refused = s.pressRole(DailyCalendarScreen::kId, ControlRole::Month, 0);
    ASSERT_FALSE(refused.empty());
    EXPECT_EQ(refused.front().kind, SeenKind::Error);
    EXPECT_EQ(window().heading(), "2026年11月");
    s.pressRole(DailyCalendarScreen::kId, ControlRole::Month, 1);
    EXPECT_EQ(window().heading(), "2026年12月");
    s.pressRole(DailyCalendarScreen::kId, ControlRole::Month, 2);
    EXPECT_EQ(window().heading(), "2027年1月");
    EXPECT_EQ(window().month().days()[1].mark, DayMark::Open);

    // Closing gives the splash screen back.
    s.pressRole(DailyCalendarScreen::kId, ControlRole::Close);
    EXPECT_EQ(s.windows().find(DailyCalendarScreen::kId), nullptr);
    EXPECT_TRUE(s.windows().find("start")->enabled());
}

TEST_F(DailyWindowSession, StartsTheDaysChallengeFromTheSplashScreenOnly) {
    Session& s = openOn("2026-12-14", {});
    EXPECT_TRUE(window().showsRole(ControlRole::Challenge, 1));
    EXPECT_EQ(window().bestDate(), "还没有完成的正式挑战");
    EXPECT_EQ(window().bestShown(), "");
    s.pressRole(DailyCalendarScreen::kId, ControlRole::Challenge, 1);
    EXPECT_EQ(s.windows().find(DailyCalendarScreen::kId), nullptr);
    const auto* challenge =
        static_cast<const ChallengeScreen*>(s.windows().find(ChallengeScreen::kId));
    ASSERT_NE(challenge, nullptr);
    EXPECT_EQ(challenge->typed(), dailyChallenge(s.tables(), "2026-12-14").text());
    EXPECT_FALSE(s.windows().find("start")->enabled());
    s.pressRole(ChallengeScreen::kId, ControlRole::Confirm);
    s.pressRole("Form1", ControlRole::Agree);
    ASSERT_NE(s.currentGame(), nullptr);

    // Beside the day's game, from the menu: no way to start another, today is being played.
    const std::string main = s.windows().mainScreen()->id();
    s.press(main, "每日挑战");
    EXPECT_FALSE(window().showsRole(ControlRole::Challenge, 1));
    EXPECT_EQ(window().todayState(), "今天的挑战正在进行中。");
    EXPECT_EQ(window().month().days()[13].mark, DayMark::Playing);
}

// A save or a load beside the open window shows at once in it.
TEST(DailyWindowScript, FollowsALoadBesideIt) {
    test::TempFolder home;
    std::ostringstream out;
    ScriptRunner runner(shippedTables(), home.path(), 1, out);
    runner.runScript(
        "new challenge 0Q22-EHKR-BA\nclick Form4 存档\nclose Form4\n"
        "new male\nclick Form4 每日挑战\n");
    const auto window = [&] {
        return static_cast<const DailyCalendarScreen*>(
            runner.session().windows().find(DailyCalendarScreen::kId));
    };
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(window()->month().days()[0].mark, DayMark::Saved);
    runner.runLine("click Form4 读档");
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(window()->month().days()[0].mark, DayMark::Playing);
    EXPECT_EQ(window()->todayState(), "今天的挑战正在进行中。");
    EXPECT_EQ(out.str().find("error"), std::string::npos) << out.str();
}

// A calendar file that cannot be read (a folder stands in its place) is said so, and the window
// still names today, open, without a run or a best day.
TEST_F(DailyWindowSession, SaysSoWhenTheCalendarCannotBeRead) {
    std::filesystem::create_directories(home_.path() / "pict" / DailyCalendar::kFileName /
                                        "inside");
    session_ = std::make_unique<Session>(shippedTables(), random_, home_.path());
    session_->start();
    session_->pressRole("start", ControlRole::Calendar);
    EXPECT_TRUE(window().unavailable());
    EXPECT_EQ(window().todayState(), "今天的挑战还没有开始。");
    EXPECT_EQ(window().streak(), "0 天");
    EXPECT_EQ(window().month().days()[0].mark, DayMark::Open);
    for (const auto& [name, value] : window().values(*session_))
        if (name == "calendar") {
            EXPECT_EQ(value, "unavailable");
        }
}
