/*
 * Plays the month's random event on the game state. drawEventNumber picks the event, and
 * applyOnShow changes the stock trend as the event is shown. answerEvent applies the outcome
 * chosen for the answer. eventResultMessage then reads the state after that outcome to build the
 * text.
 */
#include "events/EventRules.h"

#include "core/Numbers.h"
#include "core/VariantProfile.h"

namespace qingwu {

int drawEventNumber(const VariantProfile& profile, const GameState& state, RandomSource& random) {
    random.reseed();
    const double u = random.randomUnit();
    // The pool is the profile's fixed size, unless the profile names a state field whose current
    // number is used instead.
    const double pool =
        profile.eventPoolField.empty() ? profile.eventPool : state.field(profile.eventPoolField)->number();
    // Example: a pool of 40 and a draw of 0.37 give floor(14.8), so event 14.
    return static_cast<int>(roundHalfEven(floorNumber(pool * u)));
}

void applyOnShow(GameState& state, const EventEntry& entry) {
    if (entry.onShow.kind == OnShow::Kind::None) return;
    // The trend is rounded to a whole number before it is added to or multiplied.
    const double trend = static_cast<double>(roundHalfEven(state.stockTrend.number()));
    double changed = entry.onShow.kind == OnShow::Kind::Add ? trend + entry.onShow.amount
                                                            : trend * entry.onShow.amount;
    if (entry.onShow.kind == OnShow::Kind::Multiply && entry.onShow.floor) {
        // Multiply by the whole percentage before dividing, so 0.8 × 90 stays 72.
        changed = floorNumber(trend * roundHalfEven(entry.onShow.amount * 100) / 100.0);
    }
    state.stockTrend.setNumber(changed);
}

const Outcome* answerEvent(GameState& state, const EventEntry* entry, bool accepted) {
    const Outcome* outcome =
        entry ? chooseOutcome(accepted ? entry->accept : entry->decline, state) : nullptr;
    if (!outcome) return nullptr;
    // The donated pay is the work income as it stands before the outcome's effects are applied.
    if (outcome->donatePay) state.money.add(-state.workIncome.number());
    applyEffects(state, outcome->effects);
    if (!outcome->job.empty()) state.jobTitle = outcome->job;
    // The event pool size is replaced only when the outcome names one.
    if (!outcome->eventPoolSize.empty()) state.eventPoolSize = outcome->eventPoolSize;
    return outcome;
}

std::string eventResultMessage(const Outcome& outcome, const GameState& state) {
    // The donated pay is written as an amount, without the field's leading blank.
    if (outcome.donatePay)
        return outcome.message + formatPlainNumber(state.workIncome.number());
    return outcome.message;
}

}  // namespace qingwu
