#include "venues/Lottery.h"

#include "core/Effect.h"
#include "core/Numbers.h"

namespace qingwu {

std::int64_t lotteryDraw(double r) {
    return roundHalfEven(floorNumber(r * 1000));
}

Prize prizeFor(std::int64_t draw, Variant variant) {
    if (draw == 994) return {5000000, 30, "恭喜你中了一等奖，奖金500万！"};
    if (draw >= 995 && draw <= 999)
        return {500000, 20,
                variant == Variant::Male ? "恭喜你中了二等奖！奖金50万"
                                         : "恭喜你中了二等奖，奖金50万！"};
    // The third prize covers eleven values, one more than the rules label promises.
    if (draw >= 0 && draw <= 10) return {50000, 10, "恭喜你中了三等奖，奖金5万！"};
    return {0, 0, "你没有中奖"};
}

Prize playTicket(GameState& state, Variant variant, std::int64_t draw) {
    Effect::add("money", -kTicketPrice, Effect::Rounding::HalfEven).apply(state);
    Prize prize = prizeFor(draw, variant);
    if (prize.amount > 0) {
        Effect::add("money", prize.amount, Effect::Rounding::HalfEven).apply(state);
        Effect::add("happiness", prize.happiness, Effect::Rounding::HalfEven).apply(state);
    }
    return prize;
}

}  // namespace qingwu
