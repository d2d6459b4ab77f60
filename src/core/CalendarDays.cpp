/*
 * Converts between dates and day numbers with integer arithmetic alone, counting years from March
 * so the leap day ends a year. It maps Unix seconds to China Standard Time days by a fixed offset
 * and floored division.
 */
#include "core/CalendarDays.h"

#include <cstdio>

namespace qingwu::calendar {

namespace {

// Floored division: the days before 1970 count down, not towards zero.
std::int64_t floorDivide(std::int64_t a, std::int64_t b) {
    // C++ division truncates, so a remainder of the other sign takes one off: floorDivide(-1,
    // 86400) is -1, the day before 1970-01-01, where -1 / 86400 gives 0.
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

// The day number of a civil date (the proleptic Gregorian calendar), by eras of 400 years.
std::int64_t daysFromCivil(std::int64_t year, int month, int day) {
    // January and February count as the last months of the year before.
    year -= month <= 2;
    const std::int64_t era = floorDivide(year, 400);
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // For 1970-01-01: year 1969, era 4, yearOfEra 369, dayOfYear 306, dayOfEra 135080, and 4 *
    // 146097 + 135080 - 719468 gives 0.
    return era * 146097 + dayOfEra - 719468;
}

int daysInMonth(std::int64_t year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

std::optional<std::int64_t> dayNumber(std::string_view date) {
    // Only the exact form is accepted; a sign, a blank or a short field gives nothing.
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return std::nullopt;
    auto digits = [&](std::size_t from, std::size_t count) -> std::optional<int> {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (date[i] < '0' || date[i] > '9') return std::nullopt;
            value = value * 10 + (date[i] - '0');
        }
        return value;
    };
    const std::optional<int> year = digits(0, 4), month = digits(5, 2), day = digits(8, 2);
    if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1 ||
        *day > daysInMonth(*year, *month))
        return std::nullopt;
    return daysFromCivil(*year, *month, *day);
}

std::string dateOf(std::int64_t day) {
    const std::int64_t shifted = day + 719468;
    const std::int64_t era = floorDivide(shifted, 146097);
    const std::int64_t dayOfEra = shifted - era * 146097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    // dateOf(0) runs the same steps backwards: era 4, dayOfEra 135080, yearOfEra 369, monthIndex
    // 10, so January 1 of 369 + 1600 + 1 = 1970.
    const int dayOfMonth = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2);
    char text[32];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02d", static_cast<long long>(year), month,
                  dayOfMonth);
    return text;
}

std::int64_t chinaDay(std::int64_t unixSeconds) {
    return floorDivide(unixSeconds + kChinaOffsetSeconds, kSecondsPerDay);
}

std::string chinaDate(std::int64_t unixSeconds) {
    return dateOf(chinaDay(unixSeconds));
}

std::int64_t secondsToNextChinaDay(std::int64_t unixSeconds) {
    return (chinaDay(unixSeconds) + 1) * kSecondsPerDay - kChinaOffsetSeconds - unixSeconds;
}

}  // namespace qingwu::calendar
