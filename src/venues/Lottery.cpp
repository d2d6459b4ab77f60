/*
 * Turns a random draw into a value from 0 to 999, finds it in the content's prize ranges, and
 * applies the ticket price and any prize to the game state.
 */
#include "venues/Lottery.h"

#include "content/Messages.h"
#include "core/Effect.h"
#include "core/Numbers.h"

namespace qingwu {

// Scaled by 1000 and floored: r = 0.4567 gives 456.
std::int64_t lotteryDraw(double r) {
    return roundHalfEven(floorNumber(r * 1000));
}

Prize prizeFor(const Tables& tables, std::int64_t draw, Variant variant) {
    const Messages& texts = tables.messages;
    // The first range holding the draw wins, with both bounds inclusive. The text index is 0 for
    // the male variant and 1 otherwise; a draw outside every range wins nothing.
    for (const LotteryPrize& prize : texts.prizes)
        if (draw >= prize.from && draw <= prize.to)
            return {prize.amount, prize.happiness, prize.text[variant == Variant::Male ? 0 : 1]};
    return {0, 0, texts.noPrize};
}

Prize playTicket(const Tables& tables, GameState& state, Variant variant, std::int64_t draw) {
    // The price is charged before the draw is looked up, whatever cash is held.
    Effect::add("money", -kTicketPrice, Effect::Rounding::HalfEven).apply(state);
    Prize prize = prizeFor(tables, draw, variant);
    if (prize.amount > 0) {
        Effect::add("money", prize.amount, Effect::Rounding::HalfEven).apply(state);
        Effect::add("happiness", prize.happiness, Effect::Rounding::HalfEven).apply(state);
    }
    return prize;
}

}  // namespace qingwu
