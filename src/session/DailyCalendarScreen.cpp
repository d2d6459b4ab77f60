/*
 * Builds the daily challenge calendar window and fills it from the daily keeper, the hall of lives
 * and the clock. The constructor lays out the month buttons, a play button shown only when the
 * window was opened from the splash screen, and a close button. openFor rereads the calendar
 * before showing today's month. show() turns the keeper's last known calendar into the
 * CalendarMonth and cached strings, and records the keeper's revision so that syncControls can
 * show the month again once that revision moves. values() hands those strings and one entry per
 * marked day to the driver, while pictureOf, wordsOf and tipOf describe a single day.
 */
#include "session/DailyCalendarScreen.h"

#include <algorithm>

#include "content/DialogTexts.h"
#include "content/EndingNames.h"
#include "content/ScreenTexts.h"
#include "content/Tables.h"
#include "session/ChallengeScreen.h"
#include "session/Session.h"

namespace qingwu {

// Each mark has a fixed English name for the driver; the trailing return answers a DayMark value
// outside the enumerators with "none".
const char* DailyCalendarScreen::markName(DayMark mark) {
    switch (mark) {
        case DayMark::None:
            return "none";
        case DayMark::Missed:
            return "missed";
        case DayMark::Open:
            return "open";
        case DayMark::Playing:
            return "playing";
        case DayMark::Saved:
            return "saved";
        case DayMark::Abandoned:
            return "abandoned";
        case DayMark::Finished:
            return "finished";
    }
    return "none";
}

DailyCalendarScreen::DailyCalendarScreen(const Tables& tables, Variant variant, bool fromStart)
    : Screen(ScreenKind::DailyCalendar, kId, variant, tables.screens.daily.caption, true),
      tables_(tables),
      fromStart_(fromStart) {
    const ScreenTexts::DailyCalendar& texts = tables.screens.daily;
    // The month buttons only step the index by one; show() clamps it into the calendar's span, so
    // a step past either end stays on the first or last month.
    earlier_ = addButton(texts.previous, [this](Session& s) { show(s, month_.index() - 1); });
    markLast(ControlRole::Month, 0);
    later_ = addButton(texts.next, [this](Session& s) { show(s, month_.index() + 1); });
    markLast(ControlRole::Month, 1);
    thisMonth_ = addButton(texts.thisMonth, [this](Session& s) {
        // When today's date gives no month index, value_or keeps the month already on show.
        show(s, CalendarMonth::monthOf(s.clock().dailyDate()).value_or(month_.index()));
    });
    markLast(ControlRole::Month, 2);
    // The day's challenge starts where the splash screen's button would start it: from a game
    // under way it would need that game left first, so the menu's window only shows the days.
    const int play = addButton(texts.play, [this](Session& s) { playToday(s); });
    markLast(ControlRole::Challenge, 1);
    // Opened from the menu, the play button is neither visible nor the default control.
    controls()[static_cast<std::size_t>(play)].visible = fromStart;
    controls()[static_cast<std::size_t>(play)].isDefault = fromStart;
    // The close button is the cancel control and goes through close(), so a splash screen this
    // window disabled is enabled again.
    controls()[static_cast<std::size_t>(addButton(texts.close, [this](Session& s) { close(s); }))]
        .isCancel = true;
    markLast(ControlRole::Close);
}

DailyCalendarScreen& DailyCalendarScreen::openFor(Session& session, Variant variant,
                                                  bool fromStart) {
    // Another copy of the game may have played a daily since this one read the file.
    session.daily().calendar(session);
    // The calendar was read just above because show() only looks at lastKnown() and never reads
    // the file itself.
    auto& screen =
        session.windows().openScreen<DailyCalendarScreen>(session.tables(), variant, fromStart);
    // Month index 0 stands when today has no month index; show() clamps it into the calendar's
    // span.
    screen.show(session, CalendarMonth::monthOf(session.clock().dailyDate()).value_or(0));
    // The splash screen is disabled only when opened from it, matching close(), which enables it
    // again only in that case.
    if (fromStart)
        if (Screen* start = session.windows().find("start"))
            session.windows().setEnabled(*start, false);
    return screen;
}

void DailyCalendarScreen::show(const Session& session, int index) {
    const ScreenTexts::DailyCalendar& texts = tables_.screens.daily;
    const DailyCalendar& calendar = session.daily().lastKnown();
    const std::optional<DailyAttempt>& running = session.daily().running();
    const std::string runningId = running ? running->id : std::string();
    // Keeping the revision read here lets syncControls tell when the keeper's calendar or running
    // attempt has moved since.
    revision_ = session.daily().revision();
    today_ = session.clock().dailyDate();
    // span gives the first and last month index the window may show, and clamping keeps any
    // stepped or stale index between them.
    const auto [first, last] = CalendarMonth::span(calendar, today_);
    index = std::clamp(index, first, last);
    const std::vector<FinishedLife>& hall = session.hallOfLives().lives();
    month_ = CalendarMonth::of(calendar, hall, today_, runningId, index);
    // An unreadable calendar and a calendar with no attempts are told apart here for values().
    unavailable_ = calendar.state() == DailyCalendar::State::Unavailable;
    empty_ = calendar.attempts().empty();

    heading_ = texts.month.fill({std::to_string(month_.year()), std::to_string(month_.month())});
    // "YYYY-MM-DD": the month and the day without their leading zeros.
    const std::string todayMonth = std::to_string(std::stoi(today_.substr(5, 2)));
    // With MM "03" and DD "07" in today_, stoi drops the zeros and the title gets "3" and "7".
    todayTitle_ = texts.today.fill({todayMonth, std::to_string(std::stoi(today_.substr(8, 2)))});
    // Today's official attempt is looked up for the Finished case, which reads its figure.
    const DailyAttempt* official = calendar.officialOf(today_);
    // Today is passed as both the day and today; a day not yet played reads as not played whether
    // its mark is none, missed or open.
    switch (CalendarMonth::markOf(calendar, today_, today_, runningId)) {
        case DayMark::None:
        case DayMark::Missed:
        case DayMark::Open:
            todayState_ = texts.notPlayed;
            break;
        case DayMark::Playing:
            todayState_ = texts.playing;
            break;
        case DayMark::Saved:
            todayState_ = texts.saved;
            break;
        case DayMark::Abandoned:
            todayState_ = texts.abandoned;
            break;
        case DayMark::Finished:
            // A finished day with no figure, or with the hall's no-score figure, gets words
            // without a number.
            todayState_ = official->shown.empty() || official->shown == FinishedLife::kNoScore
                              ? texts.finishedNoScore
                              : texts.finished.fill({official->shown});
            break;
    }
    const DailyCalendar::Streak streak = calendar.streak(today_);
    streak_ = texts.streak.fill({std::to_string(streak.current)});
    longest_ = texts.longest.fill({std::to_string(streak.longest)});
    bestDate_ = texts.noBest;
    bestShown_.clear();
    bestPicture_.clear();
    // With no best day the date stays the words for none, and the figure and picture stay empty
    // because they were cleared above.
    if (const std::optional<BestDay> best = CalendarMonth::best(calendar, hall)) {
        const std::optional<int> bestMonth = CalendarMonth::monthOf(best->date);
        // The month index is split back as index / 12 for the year and index % 12 + 1 for the
        // month: 24000 gives year 2000, month 1.
        bestDate_ =
            texts.date.fill({std::to_string(*bestMonth / 12), std::to_string(*bestMonth % 12 + 1),
                             std::to_string(std::stoi(best->date.substr(8, 2)))});
        bestShown_ = texts.bestShown.fill({best->shown});
        // A finished CalendarDay carrying the best grade lets pictureOf decide, so a grade the
        // ending names lack leaves no picture.
        CalendarDay day;
        day.mark = DayMark::Finished;
        day.grade = best->grade;
        bestPicture_ = pictureOf(day);
    }

    // Earlier and later are disabled at the span's ends; this month is disabled while today's
    // month shows, and also when today has no month index, because value_or then compares the
    // index with itself.
    controls()[static_cast<std::size_t>(earlier_)].enabled = index > first;
    controls()[static_cast<std::size_t>(later_)].enabled = index < last;
    controls()[static_cast<std::size_t>(thisMonth_)].enabled =
        index != CalendarMonth::monthOf(today_).value_or(index);
}

std::string DailyCalendarScreen::pictureOf(const CalendarDay& day) const {
    // A grade this version does not know (a hall written by another one) has no picture here.
    if (day.mark != DayMark::Finished || !tables_.endingNames.grades.contains(day.grade)) return {};
    return "pict/" + day.grade + ".p";
}

std::string DailyCalendarScreen::wordsOf(const CalendarDay& day) const {
    const ScreenTexts::DailyCalendar& texts = tables_.screens.daily;
    switch (day.mark) {
        case DayMark::None:
            return {};
        case DayMark::Missed:
            return texts.cellMissed;
        case DayMark::Open:
            return texts.open;
        case DayMark::Playing:
            return texts.cellPlaying;
        case DayMark::Saved:
            return texts.cellSaved;
        case DayMark::Abandoned:
            return texts.cellAbandoned;
        case DayMark::Finished:
            return day.shown;
    }
    return {};
}

// The date comes from the month on show, so a tip is right only for a day of month_.
std::string DailyCalendarScreen::tipOf(const CalendarDay& day) const {
    const ScreenTexts::DailyCalendar& texts = tables_.screens.daily;
    const std::string date = texts.date.fill(
        {std::to_string(month_.year()), std::to_string(month_.month()), std::to_string(day.day)});
    std::string tip;
    // A finished day with a known grade names its figure and grade; any other marked day,
    // including a finished one with an unknown grade, gets its cell words.
    if (day.mark == DayMark::Finished && tables_.endingNames.grades.contains(day.grade))
        tip = texts.tipFinished.fill({date, day.shown, tables_.endingNames.grade(day.grade)});
    else if (day.mark != DayMark::None)
        tip = texts.tipDay.fill({date, wordsOf(day)});
    // Load and practice counts go on lines of their own; a day with no mark has no tip yet, so its
    // date heads it: an unmarked day loaded twice gives the date, a newline, then the loads line.
    if (day.loads > 0) tip += (tip.empty() ? date + "\n" : std::string("\n")) + texts.loads.fill({std::to_string(day.loads)});
    if (day.practice > 0)
        tip += (tip.empty() ? date + "\n" : std::string("\n")) +
               texts.practice.fill({std::to_string(day.practice)});
    return tip;
}

NamedValues DailyCalendarScreen::values(const Session&) const {
    // Unavailable is checked before empty, so an unreadable file never reads as an empty calendar.
    NamedValues values{{"calendar", unavailable_ ? "unavailable"
                                    : empty_     ? "empty"
                                                 : "read"},
                       {"month", heading_},
                       {"today", todayTitle_},
                       {"todayState", todayState_},
                       {"streak", streak_},
                       {"longest", longest_},
                       {"bestDate", bestDate_},
                       {"bestShown", bestShown_},
                       {"bestPicture", bestPicture_}};
    // Unmarked days are left out; each other day gives "dayN" as its mark name, its cell words and
    // its picture if any, such as "finished <figure> pict/<grade>.p", plus "dayN.loads" when it
    // was loaded.
    for (const CalendarDay& day : month_.days()) {
        if (day.mark == DayMark::None) continue;
        const std::string picture = pictureOf(day);
        values.emplace_back("day" + std::to_string(day.day),
                            std::string(markName(day.mark)) + " " + wordsOf(day) +
                                (picture.empty() ? "" : " " + picture));
        if (day.loads > 0) values.emplace_back("day" + std::to_string(day.day) + ".loads", std::to_string(day.loads));
    }
    return values;
}

void DailyCalendarScreen::syncControls(const Session& session) {
    // A save or a load beside the window changes today's state.
    if (session.daily().revision() != revision_) show(session, month_.index());
}

void DailyCalendarScreen::close(Session& session) {
    if (fromStart_)
        if (Screen* start = session.windows().find("start"))
            session.windows().setEnabled(*start, true);
    session.windows().close(id());
}

void DailyCalendarScreen::closeBox(Session& session) {
    close(session);
}

// The challenge window opens before this one closes, and the splash screen is left disabled
// because the challenge window keeps it so behind it.
void DailyCalendarScreen::playToday(Session& session) {
    ChallengeScreen::openFor(session, true);
    session.windows().close(id());
}

}  // namespace qingwu
