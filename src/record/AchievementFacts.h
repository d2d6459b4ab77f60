#pragma once
// The facts the achievements' conditions ask (ConditionFacts), gathered from the running game:
// its record, how it ended, whether it is a challenge, and the hall of lives.
#include <span>

#include "content/Tables.h"
#include "core/ConditionFacts.h"
#include "core/GameState.h"
#include "record/HallOfLives.h"
#include "record/LifeRecord.h"

namespace qingwu {

struct Achievement;

// The holiday romance's window, as the record names the story it opened (a love story of the
// female game).
inline constexpr std::string_view kHolidayRomanceStory = "man";

// One moment of a game, as the achievements see it. Only the state and the variant are needed;
// what is missing counts as nothing (no purchase, no end, no life in the hall).
struct AchievementMoment {
    const GameState& state;
    Variant variant = Variant::Male;
    // The running life's record, with its month in progress.
    const LifeRecord* record = nullptr;
    // The life as it joins the hall (grade, score, death), once the ending has judged it; null
    // while the life goes on. The record's last milestone (thirty, or the cause of death) tells
    // that the life ended before the ending judges it.
    const FinishedLife* ending = nullptr;
    // The ending founded a company of the player's own.
    bool companyFounded = false;
    // The game is a challenge.
    bool challenge = false;
    // The lives of the hall; at the end of a life, the hall this life has just joined.
    std::span<const FinishedLife> hall = {};
};

// The facts of a moment; `tables` tells which activities the variant has.
ConditionFacts achievementFacts(const Tables& tables, const AchievementMoment& moment);

// Whether an achievement may be earned at a moment of these facts: its condition holds, the game
// is of its variant, and the game's ending would show a score (nothing is earned while the score
// is withheld or the dream difficulty shows 总分 0: what such a game reaches is no feat).
bool achievementHolds(const Achievement& achievement, const GameState& state,
                      const ConditionFacts& facts);

// Whether the condition of an achievement asks the hall of lives: such an achievement stands
// for the player's lives together rather than for one life.
bool asksHall(const Achievement& achievement);

}  // namespace qingwu
