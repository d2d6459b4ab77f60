#pragma once
// Days of the civil calendar as plain numbers, worked out without the computer's time zone, and
// the day in China Standard Time (UTC+8) that the daily challenge follows for every player.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qingwu::calendar {

// China Standard Time is UTC+8 all year: it keeps no summer time.
constexpr std::int64_t kChinaOffsetSeconds = 8 * 3600;
constexpr std::int64_t kSecondsPerDay = 86400;

// The number of a day counted from 1970-01-01 (day 0), of a date "YYYY-MM-DD"; nothing for a text
// that is no date of the calendar ("2026-02-30").
std::optional<std::int64_t> dayNumber(std::string_view date);
// The date "YYYY-MM-DD" of a day number.
std::string dateOf(std::int64_t day);
// The day number in China Standard Time at an instant (seconds since 1970-01-01 00:00 UTC).
std::int64_t chinaDay(std::int64_t unixSeconds);
// The date "YYYY-MM-DD" in China Standard Time at an instant.
std::string chinaDate(std::int64_t unixSeconds);
// The seconds from an instant to the next midnight in China Standard Time (1 … 86400).
std::int64_t secondsToNextChinaDay(std::int64_t unixSeconds);

}  // namespace qingwu::calendar
