#pragma once
// The twelve free-time activities of each variant and what doing one changes.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Effect.h"
#include "core/GameState.h"

namespace qingwu {

struct Activity {
    std::string caption;
    std::string tooltip;
    int hours = 0;
    bool needsMoney = true;
    std::string sound;
    std::string picture;
    std::string icon;  // the small picture on the activity's button
    std::vector<Effect> changes;  // the changes the popup names, each rounded half-even
    std::string popupText;
    // Male only: the counter field, the count that opens the opportunity window, and its code.
    std::string counter;
    int counterSlot = -1;  // the counter's position in the record (GameState::indexOf)
    int threshold = 0;
    std::string opportunityCode;
    // Male only: the romanceStage at which, with the story partner, it opens her story (`gf`).
    std::string girlfriendStage;
    // Female only: the monthsLeft at which it opens the destiny story (`man`); 0 for none.
    int destinyMonthsLeft = 0;
};

// The partner whose story the male activities open.
const std::string& activityStoryPartner();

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
