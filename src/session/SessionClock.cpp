/*
 * Turns the session clock into Unix seconds and calendar days: with a real clock set, it uses the
 * wall clock (a test's or the computer's) in local time; otherwise it counts the simulated seconds
 * from 2000 in UTC.
 */
#include "session/SessionClock.h"

#include <cstdio>
#include <ctime>

#include "core/CalendarDays.h"

namespace qingwu {

std::string SessionClock::today() const {
    std::tm day{};
    if (clock_) {
        const std::time_t now = static_cast<std::time_t>(unixTime());
        localtime_r(&now, &day);
    } else {
        // The simulated calendar: 2000-01-01 plus the whole days waited.
        const std::time_t start = static_cast<std::time_t>(unixTime());
        // Read in UTC, so the simulated day is the same on any computer: 86400 simulated seconds
        // give 2000-01-02.
        gmtime_r(&start, &day);
    }
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
    return text;
}

std::int64_t SessionClock::unixTime() const {
    if (clock_) return wallClock_ ? wallClock_() : static_cast<std::int64_t>(std::time(nullptr));
    constexpr std::int64_t kSimulatedStart = 946684800;  // 2000-01-01 00:00 UTC
    return kSimulatedStart + static_cast<std::int64_t>(simulatedSeconds_);
}

std::string SessionClock::dailyDate() const { return calendar::chinaDate(unixTime()); }

std::int64_t SessionClock::secondsToNextDaily() const { return calendar::secondsToNextChinaDay(unixTime()); }

}  // namespace qingwu
