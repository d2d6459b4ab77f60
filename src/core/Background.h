#pragma once
// The background and difficulty choices of a new male game and the bonuses they give.
#include <span>
#include <string>
#include <vector>

#include "core/Effect.h"
#include "core/GameState.h"

namespace qingwu {

struct BackgroundOption {
    std::string caption;      // as the option shows it
    std::string description;  // shown in the group's description line once chosen
    std::vector<Effect> changes;
    std::string difficulty;   // the `nandu` name a difficulty option writes, else empty
};

struct BackgroundGroup {
    std::string heading;
    std::string valueName;  // the group's description line, as the driver names it
    std::vector<BackgroundOption> options;
};

// Applies the chosen option of each group (-1: none chosen) to a fresh record, in table order.
void applyBackground(GameState& state, std::span<const BackgroundGroup> groups, std::span<const int> chosenOptions);

}  // namespace qingwu
