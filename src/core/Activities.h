#pragma once
// The twelve free-time activities of each variant and what doing one changes.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameState.h"

namespace qingwu {

struct AttributeChange {
    std::string_view field;
    int amount;
};

struct Activity {
    std::string_view caption;
    std::string_view tooltip;
    int hours;
    bool needsMoney;
    std::string_view sound;
    std::string_view picture;
    std::vector<AttributeChange> changes;
    std::string_view popupText;
    // Male only: the counter, the count that opens the opportunity window, and its code.
    std::string GameState::*counter = nullptr;
    int threshold = 0;
    std::string_view opportunityCode;
};

// The twelve activities in the order of the buttons (left column, then right).
std::span<const Activity> activities(Variant variant);

struct ActivityResult {
    // The refusal shown instead of the activity, or empty when it was done.
    std::string refusal;
    // Screens the activity leads to after its status popup.
    bool girlfriendStory = false;  // `gf`
    bool destinyStory = false;     // `man`
    bool opportunity = false;      // `jiyu`
};

// Does one activity: locks the plan, checks money then hours, spends the hours, applies the
// changes and (male) counts it. The caller shows the popup and opens the screens named.
ActivityResult doActivity(GameState& state, Variant variant, const Activity& activity);

}  // namespace qingwu
