#include "core/Activities.h"

#include "content/Tables.h"
#include "core/Numbers.h"

namespace qingwu {

std::span<const Activity> activities(Variant variant) {
    return Tables::get().activities[variant == Variant::Male ? 0 : 1];
}

const std::string& activityStoryPartner() { return Tables::get().activityStoryPartner; }

ActivityResult doActivity(GameState& state, Variant variant, const Activity& activity) {
    ActivityResult result;
    state.planLocked = true;
    if (activity.needsMoney && state.money.number() <= 0) {
        result.refusal = Tables::get().messages.noMoney;
        return result;
    }
    if (state.freeHours.number() < activity.hours) {
        result.refusal = Tables::get().messages.noTime;
        return result;
    }
    state.freeHours.add(-activity.hours);
    applyEffects(state, activity.changes);
    if (variant == Variant::Male) {
        result.girlfriendStory = !activity.girlfriendStage.empty() && state.partner == activityStoryPartner() &&
                                 state.romanceStage == activity.girlfriendStage;
        if (Field* counter = activity.counterSlot < 0 ? nullptr : &state.fieldAt(static_cast<std::size_t>(activity.counterSlot))) {
            const double count = counter->number() + 1;
            counter->setNumber(count);
            if (count == activity.threshold) {
                state.opportunityCode = activity.opportunityCode;
                result.opportunity = true;
            }
        }
    } else {
        result.destinyStory =
            activity.destinyMonthsLeft > 0 && state.monthsLeft.number() == activity.destinyMonthsLeft;
    }
    return result;
}

}  // namespace qingwu
