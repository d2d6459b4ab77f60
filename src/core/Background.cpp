#include "core/Background.h"

#include "content/Tables.h"

namespace qingwu {

std::span<const BackgroundGroup> backgroundGroups() { return Tables::get().background; }

void applyBackground(GameState& state, std::span<const int> chosenOptions) {
    const auto table = backgroundGroups();
    for (std::size_t g = 0; g < table.size() && g < chosenOptions.size(); ++g) {
        const int chosen = chosenOptions[g];
        if (chosen < 0 || chosen >= static_cast<int>(table[g].options.size())) continue;
        const BackgroundOption& option = table[g].options[static_cast<std::size_t>(chosen)];
        applyEffects(state, option.changes);
        if (!option.difficulty.empty()) state.difficulty = option.difficulty;
    }
}

}  // namespace qingwu
