#pragma once
// A month of the daily calendar as its window shows it: for each day the day's official attempt
// (its first daily life) and what became of it, with the grade the hall keeps of the life it
// became; today's state; the best day. Practice lives count for nothing but a note on their day.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/DailyCalendar.h"
#include "record/HallOfLives.h"

namespace qingwu {

// What a day of the calendar shows.
enum class DayMark {
    None,       // before the first daily played, or after today: nothing to show
    Missed,     // a day gone by without an official attempt
    Open,       // today, its official attempt not started yet
    Playing,    // the official attempt is the game running now
    Saved,      // saved: it can still be finished, and counts for its day
    Abandoned,  // left without a save, or lost with its program
    Finished,   // finished, with the figure the ending showed
};

struct CalendarDay {
    int day = 0;  // of the month, from 1
    DayMark mark = DayMark::None;
    bool today = false;
    std::string shown;  // finished: the figure the ending showed, or FinishedLife::kNoScore
    std::string
        grade;  // finished: the hall's grade of the life ("jj04"); empty when the hall lacks it
    int practice = 0;  // the day's practice lives
    int loads = 0;     // the loads the day's official attempt took
};

// The official attempt finished with the highest figure (of several alike, the earliest).
struct BestDay {
    std::string date;  // YYYY-MM-DD
    std::string shown;
    std::string grade;  // as CalendarDay::grade
};

class CalendarMonth {
public:
    // A month as a number that counts on across years: year × 12 + month − 1.
    static int monthIndex(int year, int month) { return year * 12 + month - 1; }
    // The month of a date "YYYY-MM-DD" as monthIndex() counts it; nothing for no date.
    static std::optional<int> monthOf(std::string_view date);

    // The month `index` (monthIndex) of a calendar, on `today` (the day in Beijing), while the
    // attempt `runningId` is the game running (empty: none). The grades come from the hall: the
    // life of the attempt's code that ended on the attempt's end date with its figure.
    static CalendarMonth of(const DailyCalendar& calendar, const std::vector<FinishedLife>& hall,
                            std::string_view today, std::string_view runningId, int index);
    // What a day shows (the grade aside), as of() marks it.
    static DayMark markOf(const DailyCalendar& calendar, std::string_view date,
                          std::string_view today, std::string_view runningId);
    // The best day of the calendar, with its grade from the hall; nothing before an official
    // attempt is finished with a figure.
    static std::optional<BestDay> best(const DailyCalendar& calendar,
                                       const std::vector<FinishedLife>& hall);
    // The first and the last month a calendar's window can show: from its first attempt's month
    // (or today's, if earlier) to today's (or its last attempt's, after a clock set back).
    static std::pair<int, int> span(const DailyCalendar& calendar, std::string_view today);

    int index() const { return index_; }
    int year() const { return index_ / 12; }
    int month() const { return index_ % 12 + 1; }
    // The column of the month's first day: 0 for a Monday … 6 for a Sunday.
    int firstColumn() const { return firstColumn_; }
    // Every day of the month, from the first.
    const std::vector<CalendarDay>& days() const { return days_; }

private:
    int index_ = 0;
    int firstColumn_ = 0;
    std::vector<CalendarDay> days_;
};

}  // namespace qingwu
