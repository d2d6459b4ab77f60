#pragma once
// The background and difficulty choices of a new male game and the bonuses they give.
#include <span>
#include <string_view>
#include <vector>

#include "core/GameState.h"

namespace qingwu {

struct FieldChange {
    std::string_view field;
    enum class Kind { Add, Set } kind;
    double amount;           // for Add
    std::string_view text;   // for Set: the literal text written
};

struct BackgroundOption {
    std::string_view caption;      // as the option shows it
    std::string_view description;  // shown in the group's description line once chosen
    std::vector<FieldChange> changes;
    std::string_view difficulty;   // the `nandu` name a difficulty option writes, else empty
};

struct BackgroundGroup {
    std::string_view heading;
    std::string_view valueName;  // the group's description line, as the driver names it
    std::vector<BackgroundOption> options;
};

// The five groups in the order of the screen, four options each.
std::span<const BackgroundGroup> backgroundGroups();

// Applies the chosen option of each group (-1: none chosen) to a fresh record, in table order.
void applyBackground(GameState& state, std::span<const int> chosenOptions);

}  // namespace qingwu
