#include "core/Background.h"

namespace qingwu {

void applyBackground(GameState& state, std::span<const BackgroundGroup> table, std::span<const int> chosenOptions) {
    // Groups without a choice, or with one out of range, are skipped; since groups apply in order,
    // a later difficulty option overwrites an earlier one's.
    for (std::size_t g = 0; g < table.size() && g < chosenOptions.size(); ++g) {
        const int chosen = chosenOptions[g];
        if (chosen < 0 || chosen >= static_cast<int>(table[g].options.size())) continue;
        const BackgroundOption& option = table[g].options[static_cast<std::size_t>(chosen)];
        applyEffects(state, option.changes);
        if (!option.difficulty.empty()) state.difficulty = option.difficulty;
    }
}

}  // namespace qingwu
