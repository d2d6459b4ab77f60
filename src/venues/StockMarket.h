#pragma once
// The stock market's numbers: the visit's index, the revaluation of the holding and the trades.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Field.h"
#include "content/Tables.h"

namespace qingwu {

// This visit's index from the trend factor (percent), the months left and a random draw in [0, 1).
std::int64_t stockIndexFor(double trend, double monthsLeft, double r);

// The holding revalued from the last visit's index to this one, floored. A last index of zero
// or below (only an edited save brings one) leaves the holding as it was.
double revaluedHolding(double stockValue, std::int64_t index, double lastIndex);

// The relative gain since the last visit in whole percent, as the screen shows it ("0" when
// nothing is held).
std::string relativeGainText(double holding, double stockValue);

inline constexpr double kMinimumTrade = 100;
// The cost of each side of a trade: 0.5 %, i.e. 995 of each 1000 remain.
inline constexpr double kKeptPerMille = 995;

// Cash and holding during a visit, and the refusal of the last trade (empty when it went through).
struct Portfolio {
    double cash = 0;
    double holding = 0;
    std::string refusal;
};

// Buys stock for an amount of cash; each side of a trade costs 0.5 %.
Portfolio buyStock(const Messages& messages, double cash, double holding, double amount);
// Sells an amount of the holding for cash.
Portfolio sellStock(const Messages& messages, double cash, double holding, double amount);

// The stock market while it is open: the index of the visit, the cash and the holding as the
// trades leave them; leaving writes them back.
struct StockVisit {
    std::int64_t index = 0;
    Field cash;
    double holding = 0;
    double holdingBefore = 0;  // the holding as the last visit left it, before revaluing
};

enum class StockTrade { Buy, Sell };

}  // namespace qingwu
