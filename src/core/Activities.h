#pragma once
// The twelve free-time activities of each variant and what doing one changes.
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

// Why an activity was not done; the caller shows the matching message.
enum class ActivityRefusal { None, NoMoney, NoTime };

struct ActivityResult {
    // What stopped the activity, or None when it was done.
    ActivityRefusal refusal = ActivityRefusal::None;
    // Screens the activity leads to after its status popup.
    bool girlfriendStory = false;  // `gf`
    bool destinyStory = false;     // `man`
    bool opportunity = false;      // `jiyu`
};

// Does one activity: locks the plan, checks money then hours, spends the hours, applies the
// changes and (male) counts it. The caller shows the popup and opens the screens named.
// `storyPartner` is the partner whose story the male activities open.
ActivityResult doActivity(GameState& state, Variant variant, const Activity& activity, std::string_view storyPartner);

}  // namespace qingwu
