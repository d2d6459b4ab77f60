#include "core/ScoreShown.h"

namespace qingwu {

bool scoreWithheld(const VariantProfile& profile, const GameState& state) {
    const bool tampered =
        profile.tamperFlagAsNumber ? state.tamperFlag.number() > 0 : state.tamperFlag == "1";
    return tampered || state.loadCount.number() > profile.loadLimit;
}

bool scoreUnshown(const VariantProfile& profile, const GameState& state) {
    // Only a variant played at a chosen difficulty shows its total at the difficulty's share.
    return scoreWithheld(profile, state) ||
           (profile.difficulty && state.scorePercent.number() <= 0);
}

}  // namespace qingwu
