/*
 * Lays out a month of the daily calendar: of() finds each day's first official attempt, counts its
 * practice ones, marks the day from that attempt or from today and the first day ever played, then
 * takes the finished days' grades from the hall in one pass. markOf() gives the same mark for one
 * date, best() picks the highest finished figure, and span() bounds the months the window can step
 * through. Dates are compared both as "YYYY-MM-DD" texts and as day numbers.
 */
#include "session/CalendarMonth.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <tuple>

#include "core/CalendarDays.h"
#include "core/Numbers.h"

namespace qingwu {

namespace {

using Progress = DailyAttempt::Progress;

// "YYYY-MM-DD" of a day of a month.
std::string dateText(int year, int month, int day) {
    char text[40];  // room for any int, though dates have four-figure years
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

// How a finished life is told in the hall: its code, the day it ended and the figure it showed.
using LifeKey = std::tuple<std::string, std::string, std::string>;

LifeKey keyOf(const DailyAttempt& attempt) {
    return {attempt.code, attempt.ended, attempt.shown};
}

// The grades of the hall's lives that the wanted keys name: of lives alike, the first's.
std::map<LifeKey, std::string> gradesOf(const std::vector<FinishedLife>& hall,
                                        std::map<LifeKey, std::string> wanted) {
    if (wanted.empty()) return wanted;
    // Counts the keys still without a grade, so the walk over the hall stops as soon as each has
    // one.
    std::size_t left = wanted.size();
    for (const FinishedLife& life : hall) {
        if (life.challenge.empty()) continue;
        const auto found =
            wanted.find({life.challenge, life.date, life.shown.empty() ? life.score : life.shown});
        // Only the first matching life sets a grade; later alike lives are skipped once the value
        // is filled.
        if (found == wanted.end() || !found->second.empty()) continue;
        found->second = life.grade;
        if (--left == 0) break;
    }
    return wanted;
}

// The day's official attempt as it stands: a life still playing that is not the running game
// was lost with its program.
DayMark markOfAttempt(const DailyAttempt& attempt, std::string_view runningId) {
    if (attempt.progress == Progress::Finished) return DayMark::Finished;
    if (attempt.progress == Progress::Abandoned) return DayMark::Abandoned;
    // The running attempt reads as playing before its saved state is checked, so an attempt saved
    // earlier and now running shows Playing, not Saved.
    if (!runningId.empty() && attempt.id == runningId) return DayMark::Playing;
    // Any other unfinished state, such as one still marked as playing by a program that is gone,
    // counts as abandoned.
    return attempt.progress == Progress::Saved ? DayMark::Saved : DayMark::Abandoned;
}

// The mark of a day without an official attempt.
DayMark markWithout(std::string_view date, std::string_view today, std::string_view firstPlayed) {
    if (date == today) return DayMark::Open;
    // Dates of this form sort as texts.
    if (!firstPlayed.empty() && date >= firstPlayed && date < today) return DayMark::Missed;
    return DayMark::None;
}

// The first day with an official attempt; empty without one.
std::string firstPlayed(const DailyCalendar& calendar) {
    for (const DailyAttempt& attempt : calendar.attempts())
        if (attempt.official()) return attempt.date;  // attempts are kept oldest first
    return {};
}

}  // namespace

std::optional<int> CalendarMonth::monthOf(std::string_view date) {
    if (!calendar::dayNumber(date)) return std::nullopt;
    int year = 0, month = 0;
    // dayNumber has accepted the date, so the year and month sit at fixed places: "2024-03-15"
    // gives 2024 and 3, index 24290.
    std::from_chars(date.data(), date.data() + 4, year);
    std::from_chars(date.data() + 5, date.data() + 7, month);
    return monthIndex(year, month);
}

DayMark CalendarMonth::markOf(const DailyCalendar& calendar, std::string_view date,
                              std::string_view today, std::string_view runningId) {
    if (const DailyAttempt* official = calendar.officialOf(date))
        return markOfAttempt(*official, runningId);
    return markWithout(date, today, firstPlayed(calendar));
}

CalendarMonth CalendarMonth::of(const DailyCalendar& calendar,
                                const std::vector<FinishedLife>& hall, std::string_view today,
                                std::string_view runningId, int index) {
    CalendarMonth shown;
    shown.index_ = index;
    const int year = shown.year(), month = shown.month();
    // The first day's number also fixes its column: adding 3 puts Monday at 0, as day 0 was a
    // Thursday and lands on 3; the second modulo keeps days before 1970 in range, so day −1, a
    // Wednesday, gives 2.
    const std::int64_t first = calendar::dayNumber(dateText(year, month, 1)).value_or(0);
    // December steps into January of the next year; an unreadable next date leaves next equal to
    // first, and the month then has no days.
    const std::int64_t next =
        calendar::dayNumber(month == 12 ? dateText(year + 1, 1, 1) : dateText(year, month + 1, 1))
            .value_or(first);
    // Day 0, 1970-01-01, was a Thursday.
    shown.firstColumn_ = static_cast<int>(((first + 3) % 7 + 7) % 7);

    // The "YYYY-MM-" prefix skips other months' attempts before their day number is worked out.
    const std::string prefix = dateText(year, month, 1).substr(0, 8);
    std::vector<const DailyAttempt*> official(static_cast<std::size_t>(next - first), nullptr);
    std::vector<int> practice(official.size(), 0);
    for (const DailyAttempt& attempt : calendar.attempts()) {
        if (!attempt.date.starts_with(prefix)) continue;
        const std::optional<std::int64_t> day = calendar::dayNumber(attempt.date);
        if (!day || *day < first || *day >= next) continue;
        const auto at = static_cast<std::size_t>(*day - first);
        // Practice attempts only add to the day's count; of several official ones on a day, only
        // the first met is shown.
        if (!attempt.official())
            ++practice[at];
        else if (!official[at])
            official[at] = &attempt;
    }
    const std::string firstDay = firstPlayed(calendar);
    std::map<LifeKey, std::string> wanted;
    for (std::size_t i = 0; i < official.size(); ++i) {
        CalendarDay day;
        day.day = static_cast<int>(i) + 1;
        const std::string date = dateText(year, month, day.day);
        day.today = date == today;
        day.practice = practice[i];
        day.loads = official[i] ? official[i]->loads : 0;
        day.mark = official[i] ? markOfAttempt(*official[i], runningId)
                               : markWithout(date, today, firstDay);
        if (day.mark == DayMark::Finished) {
            day.shown = official[i]->shown;
            // Each finished day enters its key once, with days sharing a key sharing one entry.
            wanted.emplace(keyOf(*official[i]), std::string());
        }
        shown.days_.push_back(std::move(day));
    }
    const std::map<LifeKey, std::string> grades = gradesOf(hall, std::move(wanted));
    // at() finds every finished day's key, since each was entered above; a grade the hall lacks
    // stays empty.
    for (std::size_t i = 0; i < official.size(); ++i)
        if (shown.days_[i].mark == DayMark::Finished)
            shown.days_[i].grade = grades.at(keyOf(*official[i]));
    return shown;
}

std::optional<BestDay> CalendarMonth::best(const DailyCalendar& calendar,
                                           const std::vector<FinishedLife>& hall) {
    const DailyAttempt* best = nullptr;
    double bestValue = 0;
    for (const DailyAttempt& attempt : calendar.attempts()) {
        // Only official finished attempts with a real figure compete; the strict greater-than
        // keeps the earlier of equal figures.
        if (!attempt.official() || attempt.progress != Progress::Finished) continue;
        if (attempt.shown.empty() || attempt.shown == FinishedLife::kNoScore) continue;
        const double value = parseNumber(attempt.shown);
        if (!best || value > bestValue) {
            best = &attempt;
            bestValue = value;
        }
    }
    if (!best) return std::nullopt;
    const std::map<LifeKey, std::string> grades = gradesOf(hall, {{keyOf(*best), std::string()}});
    return BestDay{best->date, best->shown, grades.at(keyOf(*best))};
}

std::pair<int, int> CalendarMonth::span(const DailyCalendar& calendar, std::string_view today) {
    // Starts from today's month, and each attempt with a readable date widens the range either
    // way, so a clock set back keeps later months reachable.
    const int now = monthOf(today).value_or(0);
    int earliest = now, latest = now;
    for (const DailyAttempt& attempt : calendar.attempts())
        if (const std::optional<int> month = monthOf(attempt.date)) {
            earliest = std::min(earliest, *month);
            latest = std::max(latest, *month);
        }
    return {earliest, latest};
}

}  // namespace qingwu
