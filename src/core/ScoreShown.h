#pragma once
// Whether the ending of a game in a given state shows its score: the rule the ending's verdict and
// the achievements share, so that both read a game's score alike.
#include "core/GameState.h"
#include "core/VariantProfile.h"

namespace qingwu {

// The ending withholds the score ("无分数"): the save was tampered with, or the game was loaded
// more often than the variant allows.
bool scoreWithheld(const VariantProfile& profile, const GameState& state);
// The ending shows no score worth the name: withheld, or shown at the difficulty's share when
// that share is nothing (the dream difficulty shows 总分 0 whatever the total).
bool scoreUnshown(const VariantProfile& profile, const GameState& state);

}  // namespace qingwu
