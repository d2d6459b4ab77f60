#include "core/Activities.h"

#include "core/Numbers.h"

namespace qingwu {

ActivityResult doActivity(GameState& state, Variant variant, const Activity& activity, std::string_view storyPartner) {
    ActivityResult result;
    // The plan is locked even when the activity is then refused.
    state.planLocked = true;
    if (activity.needsMoney && state.money.number() <= 0) {
        result.refusal = ActivityRefusal::NoMoney;
        return result;
    }
    // Money is checked before hours, so with neither the refusal is NoMoney; nothing is spent on a
    // refusal.
    if (state.freeHours.number() < activity.hours) {
        result.refusal = ActivityRefusal::NoTime;
        return result;
    }
    state.freeHours.add(-activity.hours);
    applyEffects(state, activity.changes);
    if (variant == Variant::Male) {
        result.girlfriendStory = !activity.girlfriendStage.empty() && state.partner == storyPartner &&
                                 state.romanceStage == activity.girlfriendStage;
        if (Field* counter = activity.counterSlot < 0 ? nullptr : &state.fieldAt(static_cast<std::size_t>(activity.counterSlot))) {
            const double count = counter->number() + 1;
            counter->setNumber(count);
            // Only the exact count opens the opportunity: with threshold 3 the third time does,
            // and the fourth and later times do not.
            if (count == activity.threshold) {
                state.opportunityCode = activity.opportunityCode;
                result.opportunity = true;
            }
        }
    } else {
        // Holds in one month only, e.g. destinyMonthsLeft 6 when monthsLeft is exactly 6; a value
        // of 0 never opens it.
        result.destinyStory =
            activity.destinyMonthsLeft > 0 && state.monthsLeft.number() == activity.destinyMonthsLeft;
    }
    return result;
}

}  // namespace qingwu
