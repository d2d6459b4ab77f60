#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "content/ScreenTexts.h"
#include "session/CalendarMonth.h"
#include "session/Screen.h"

namespace qingwu {

// `daily`: our window "每日挑战" of the menu "游戏" and of the splash screen — the calendar of the
// daily challenge a month at a time, opening on today's month in Beijing: each day's official
// attempt with its grade and figure, or abandoned, or missed; today's state; the current and the
// longest run of days played; the best day. Opened from the splash screen, which waits disabled
// behind it, it starts the day's challenge as the splash screen's "今日挑战" does.
class DailyCalendarScreen final : public Screen {
public:
    static constexpr const char* kId = "daily";
    DailyCalendarScreen(const Tables& tables, Variant variant, bool fromStart);
    // Opens the window on today's month, on the calendar read anew.
    static DailyCalendarScreen& openFor(Session& session, Variant variant, bool fromStart);

    // The month on show.
    const CalendarMonth& month() const { return month_; }
    // Whether the calendar's file could not be read (the window says so instead of the days).
    bool unavailable() const { return unavailable_; }
    // The month's heading ("2000年1月"), today ("今天 · 北京时间1月5日") and its state in words.
    const std::string& heading() const { return heading_; }
    const std::string& todayTitle() const { return todayTitle_; }
    const std::string& todayState() const { return todayState_; }
    // The current run of days played ("3 天") and the longest ("最长连续 5 天").
    const std::string& streak() const { return streak_; }
    const std::string& longest() const { return longest_; }
    // The best day's date, or the words for none yet; its figure and its grade picture (or none).
    const std::string& bestDate() const { return bestDate_; }
    const std::string& bestShown() const { return bestShown_; }
    const std::string& bestPicture() const { return bestPicture_; }
    // A day's grade picture ("pict/jj04.p"): a finished day whose grade the hall keeps.
    std::string pictureOf(const CalendarDay& day) const;
    // What a day's cell says: the figure of a finished day, else its mark's word (none for an
    // unmarked day).
    std::string wordsOf(const CalendarDay& day) const;
    // A day's tip: its date and what became of it, and its practice lives.
    std::string tipOf(const CalendarDay& day) const;

    // How the driver names a day's mark ("finished", "missed" …), before the words of its cell.
    static const char* markName(DayMark mark);
    NamedValues values(const Session& session) const override;
    void syncControls(const Session& session) override;
    void closeBox(Session& session) override;

private:
    // Reads the calendar as the session knows it and shows the month `index` (monthIndex).
    void show(const Session& session, int index);
    void close(Session& session);
    void playToday(Session& session);

    const Tables& tables_;
    bool fromStart_;
    std::uint64_t revision_ = 0;  // the daily keeper's, when last read
    std::string today_;
    CalendarMonth month_;
    bool unavailable_ = false;
    bool empty_ = true;
    std::string heading_, todayTitle_, todayState_, streak_, longest_, bestDate_, bestShown_,
        bestPicture_;
    int earlier_ = -1, later_ = -1, thisMonth_ = -1;  // the month controls
};

}  // namespace qingwu
