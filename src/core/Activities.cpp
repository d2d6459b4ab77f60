#include "core/Activities.h"

#include "content/Catalogue.h"
#include "core/Numbers.h"

namespace qingwu {

std::span<const Activity> activities(Variant variant) {
    return Catalogue::get().activities[variant == Variant::Male ? 0 : 1];
}

const std::string& activityStoryPartner() { return Catalogue::get().activityStoryPartner; }

ActivityResult doActivity(GameState& state, Variant variant, const Activity& activity) {
    ActivityResult result;
    state.planLocked = true;
    if (activity.needsMoney && parseNumber(state.money) <= 0) {
        result.refusal = Catalogue::get().messages.noMoney;
        return result;
    }
    if (parseNumber(state.freeHours) < activity.hours) {
        result.refusal = Catalogue::get().messages.noTime;
        return result;
    }
    Effect::add("freeHours", -activity.hours).apply(state);
    applyEffects(state, activity.changes);
    if (variant == Variant::Male) {
        result.girlfriendStory = !activity.girlfriendStage.empty() && state.partner == activityStoryPartner() &&
                                 state.romanceStage == activity.girlfriendStage;
        if (std::string* counter = activity.counter.empty() ? nullptr : state.field(activity.counter)) {
            const double count = parseNumber(*counter) + 1;
            *counter = formatNumber(count);
            if (count == activity.threshold) {
                state.jiyu = activity.opportunityCode;
                result.opportunity = true;
            }
        }
    } else {
        result.destinyStory =
            activity.destinyMonthsLeft > 0 && parseNumber(state.monthsLeft) == activity.destinyMonthsLeft;
    }
    return result;
}

}  // namespace qingwu
