#pragma once
// The words of the small windows beside the game (screens.toml): help, popups, the hall, the life
// record …
#include <string>
#include <vector>

#include "content/TextTemplate.h"

namespace qingwu {

struct ErrorHelpTexts {
    std::string caption;
};

struct DisclaimerTexts {
    std::string caption, agree, disagree, male, female;
    std::string prompt;  // over the gender buttons
};

struct PathTexts {
    std::string caption;
};

struct PathConfirmTexts {
    std::string caption, ok, reconsider;
};

struct DifficultyTexts {
    std::string caption, ok;
};

struct StatusPopupTexts {
    std::string caption, close;
};

struct ResultPopupTexts {
    std::string caption, ok;
};

struct OfficeTexts {
    std::string caption, ok, speaker;
};

struct TipTexts {
    std::string caption, next, close;
    std::string heading;  // over the tip
};

// The window's title is also the heading of its page.
struct HelpTexts {
    std::string caption, subtitle;
};

struct AboutTexts {
    std::string caption, title, ok, checkUpdate;
};

struct VersionPageTexts {
    std::string caption;
};

struct AuthorMessageTexts {
    std::string caption, changeMusic;
    std::string playing;  // before the title of the music on
};

// The window's title is also the heading of its page.
struct HallTexts {
    std::string caption, close;
    std::vector<std::string> columns;  // the table's, before the challenge's (its caption)
    std::string noDifficulty;          // the difficulty of a life whose variant has none
    TextTemplate legend;               // challenge, best: the mark of the best lives
    std::string bestTip;               // a best life's tip (a challenge's: the challenge's best)
    std::string unavailable, empty;    // instead of the table
    std::string emptySummary;          // beside the heading, without lives
    TextTemplate summary;              // count
    // The partner's column names the partner alone: `single` for a text that begins with
    // `noPartner`, and a partner's text without the `partnerOwner` words it begins with.
    std::string single, noPartner, partnerOwner;
};

struct AchievementsTexts {
    std::string caption, close;
};

// Our calendar of the daily challenge, a month at a time.
struct DailyCalendarTexts {
    std::string caption, previous, next, thisMonth, play, close;
    std::vector<std::string> weekdays;  // the heads of the columns, Monday first
    TextTemplate month;                 // year, month: the month on show
    TextTemplate date;                  // year, month, day
    TextTemplate today;                 // month, day: today in Beijing
    // Today's official attempt: not started yet, playing, saved, finished (with or without a
    // score), abandoned.
    std::string notPlayed, playing, saved, finishedNoScore, abandoned;
    TextTemplate finished;  // shown
    // The words of a day's cell that shows no grade picture.
    std::string open, cellPlaying, cellSaved, cellAbandoned, cellMissed;
    std::string streakLabel, bestLabel, noBest;
    TextTemplate streak;    // current
    TextTemplate longest;   // longest
    TextTemplate bestShown;  // shown: the best day's figure
    TextTemplate practice;  // count: a day's practice lives, beside its official attempt
    TextTemplate loads;     // count: the loads the day's official attempt took
    TextTemplate tipFinished;  // date, shown, grade: a finished day's tip
    TextTemplate tipDay;       // date, state: another day's tip
    std::string legend, unavailable;
};

// The window's title is the caption of the tab on show.
struct LifeTexts {
    std::string chart, diary, tabs, close;
    std::string chartHint, diaryHint;  // beside the tabs, for the page on show
    std::string emptyDiary;            // the diary of a record without entries
    TextTemplate year;                 // year: the heading of a year of the diary, in words
};

// The game's message box.
struct MessageBoxTexts {
    std::string caption, ok;
};

// The popups keep an attribute with its change, and a number with one of these units, on one
// line.
struct PopupTexts {
    std::vector<std::string> units;
};

}  // namespace qingwu
