#include "session/SessionClock.h"

#include <cstdio>
#include <ctime>

namespace qingwu {

std::string SessionClock::today() const {
    std::tm day{};
    if (clock_) {
        const std::time_t now = std::time(nullptr);
        localtime_r(&now, &day);
    } else {
        // The simulated calendar: 2000-01-01 plus the whole days waited.
        std::time_t start = 946684800 + static_cast<std::time_t>(simulatedSeconds_);
        gmtime_r(&start, &day);
    }
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
    return text;
}

}  // namespace qingwu
