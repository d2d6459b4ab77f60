#pragma once
// The facts the achievements' conditions ask (ConditionFacts), gathered from the running game:
// its record, how it ended, whether it is a challenge, and the hall of lives.
#include "content/Tables.h"
#include "core/ConditionFacts.h"
#include "core/GameState.h"
#include "record/HallOfLives.h"
#include "record/LifeRecord.h"

namespace qingwu {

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
    // The hall of lives; at the end of a life, the hall this life has just joined.
    const HallOfLives* hall = nullptr;
};

// The facts of a moment; `tables` tells which activities the variant has.
ConditionFacts achievementFacts(const Tables& tables, const AchievementMoment& moment);

}  // namespace qingwu
