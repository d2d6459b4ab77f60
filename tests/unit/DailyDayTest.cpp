// The daily challenge's day: the date in China Standard Time for every player, wherever the
// computer is, turning at 16:00 UTC; and the days of the calendar it is counted in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "../TestTables.h"
#include "core/CalendarDays.h"
#include "game/ChallengeCode.h"
#include "session/SessionClock.h"

using namespace qingwu;

namespace {

// Sets the computer's time zone for a test and puts the old one back after it.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~TimeZone() {
        if (old_)
            ::setenv("TZ", old_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> old_;
};

// A clock on the computer's time at a fixed instant (seconds since 1970 UTC).
SessionClock clockAt(std::int64_t unixSeconds) {
    SessionClock clock;
    clock.setClock([] { return 0.0; });
    clock.setWallClock([unixSeconds] { return unixSeconds; });
    return clock;
}

constexpr std::int64_t k2026Dec14 = 1797206400;  // 2026-12-14 00:00 UTC

}  // namespace

TEST(CalendarDays, DatesAndDayNumbersReadBackAcrossMonthsYearsAndLeapDays) {
    struct Case {
        const char* date;
        std::int64_t day;
    };
    for (const Case& c : {Case{"1970-01-01", 0}, Case{"1969-12-31", -1}, Case{"2000-01-01", 10957},
                          Case{"2000-02-29", 11016}, Case{"2000-03-01", 11017},
                          Case{"2026-12-14", 20801}, Case{"2100-03-01", 47541}}) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(calendar::dayNumber(c.date), c.day);
        EXPECT_EQ(calendar::dateOf(c.day), c.date);
    }
    // Every day of forty years follows the one before it.
    for (std::int64_t day = 10957; day < 10957 + 40 * 366; ++day)
        ASSERT_EQ(calendar::dayNumber(calendar::dateOf(day)), day) << calendar::dateOf(day);
    for (const char* notADate : {"2026-02-29", "2100-02-29", "2026-13-01", "2026-04-31",
                                 "2026-00-10", "2026-1-01", "20261214", "", "2026-12-1x"})
        EXPECT_EQ(calendar::dayNumber(notADate), std::nullopt) << notADate;
}

TEST(DailyDay, TheDayTurnsAtMidnightInBeijingInEveryTimeZone) {
    struct Instant {
        std::int64_t seconds;
        const char* beijingDate;
        std::int64_t secondsToNext;
    };
    // 16:00 UTC is midnight in Beijing: a second before it is still the 14th there, at it the 15th.
    const Instant instants[] = {
        {k2026Dec14, "2026-12-14", 16 * 3600},
        {k2026Dec14 + 16 * 3600 - 1, "2026-12-14", 1},
        {k2026Dec14 + 16 * 3600, "2026-12-15", 86400},
        {k2026Dec14 - 8 * 3600, "2026-12-14", 86400},
        {k2026Dec14 - 8 * 3600 - 1, "2026-12-13", 1},
        // The last of a year and of a month in Beijing while it is still the old one in UTC.
        {1798761600 - 8 * 3600, "2027-01-01", 86400},  // 2026-12-31 16:00 UTC
        {951782400 + 16 * 3600, "2000-03-01", 86400},  // 2000-02-29 16:00 UTC
    };
    for (const char* zone :
         {"UTC0", "EST5EDT,M3.2.0,M11.1.0", "CST-8", "XST-14", "YST11", "IST-5:30"}) {
        const TimeZone inZone(zone);
        for (const Instant& at : instants) {
            SCOPED_TRACE(std::string(zone) + " at " + std::to_string(at.seconds));
            EXPECT_EQ(calendar::chinaDate(at.seconds), at.beijingDate);
            const SessionClock clock = clockAt(at.seconds);
            EXPECT_EQ(clock.dailyDate(), at.beijingDate);
            EXPECT_EQ(clock.secondsToNextDaily(), at.secondsToNext);
            EXPECT_EQ(dailyChallenge(shippedTables(), clock.dailyDate()),
                      dailyChallenge(shippedTables(), at.beijingDate));
        }
    }
    // The hall's and the achievements' day stays the computer's own: New York is still on the 13th
    // when Beijing's 14th began.
    const TimeZone newYork("EST5EDT,M3.2.0,M11.1.0");
    const SessionClock clock = clockAt(k2026Dec14 - 8 * 3600);
    EXPECT_EQ(clock.today(), "2026-12-13");
    EXPECT_EQ(clock.dailyDate(), "2026-12-14");
}

TEST(DailyDay, TheSimulatedClockTurnsItsBeijingDayAt1600) {
    SessionClock clock;
    EXPECT_EQ(clock.dailyDate(), "2000-01-01");
    EXPECT_EQ(clock.secondsToNextDaily(), 16 * 3600);
    clock.setSimulatedClock(16 * 3600 - 1);
    EXPECT_EQ(clock.dailyDate(), "2000-01-01");
    EXPECT_EQ(clock.today(), "2000-01-01");
    clock.tick();
    EXPECT_EQ(clock.dailyDate(), "2000-01-02");
    EXPECT_EQ(clock.today(), "2000-01-01");
    EXPECT_EQ(clock.secondsToNextDaily(), 86400);
}

TEST(DailyDay, AMaleDailyNeverStartsRichAndTheOtherDaysKeepTheirCodes) {
    const std::vector<int> allowed = dailyDifficulties(shippedTables());
    // 现实最难 and 幸运中等: the two that leave the starting 2000 yuan as it is.
    EXPECT_EQ(allowed, (std::vector<int>{0, 1}));
    const int malePath = pathIntoGame(shippedTables(), Variant::Male);
    const int femalePath = pathIntoGame(shippedTables(), Variant::Female);
    int drawn[4] = {0, 0, 0, 0};
    int female = 0;
    for (std::int64_t day = calendar::dayNumber("2000-01-01").value();
         day < calendar::dayNumber("2030-01-01").value(); ++day) {
        const std::string date = calendar::dateOf(day);
        const ChallengeCode code = dailyChallenge(shippedTables(), date);
        const ChallengeCode unrestricted = ChallengeCode::ofDay(date, malePath, femalePath);
        ASSERT_TRUE(offersChoices(shippedTables(), code)) << date;
        if (code.variant == Variant::Female) {
            ++female;
            ASSERT_EQ(code, unrestricted) << date;
            continue;
        }
        ++drawn[code.difficulty];
        // Only the difficulty gives way; a day that drew an allowed one keeps its code.
        ChallengeCode sameDay = unrestricted;
        sameDay.difficulty = code.difficulty;
        ASSERT_EQ(code, sameDay) << date;
        if (unrestricted.difficulty < 2) {
            ASSERT_EQ(code.text(), unrestricted.text()) << date;
        }
    }
    EXPECT_EQ(drawn[2], 0);
    EXPECT_EQ(drawn[3], 0);
    // Both allowed difficulties come up, about as often as each other, and the variants share the
    // days.
    EXPECT_GT(drawn[0], drawn[1] * 9 / 10);
    EXPECT_GT(drawn[1], drawn[0] * 9 / 10);
    EXPECT_GT(female, (drawn[0] + drawn[1]) * 9 / 10);
    EXPECT_GT(drawn[0] + drawn[1], female * 9 / 10);
}
