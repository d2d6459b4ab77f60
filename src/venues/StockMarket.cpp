/*
 * Computes a visit's stock index, revalues the holding between visits and carries out buys and
 * sells. scaled keeps products exact where they fit and divides first only on overflow. bounded
 * turns infinities into the largest finite double and NaN into 0 before flooring, so an extreme
 * input never produces an infinite index, cash or holding.
 */
#include "venues/StockMarket.h"

#include <cmath>
#include <limits>

#include "content/Messages.h"
#include "core/Numbers.h"

namespace qingwu {

namespace {

// a × numerator / denominator, multiplied first so that exact results stay exact; divided
// first only where the product would leave the range of numbers.
double scaled(double a, double numerator, double denominator) {
    const double product = a * numerator;
    if (std::isfinite(product)) return product / denominator;
    // Dividing first loses exactness but avoids overflow, for example when a is near the largest
    // double.
    return a * (numerator / denominator);
}

// Sums of huge amounts stop at the largest number instead of becoming infinite.
double bounded(double value) {
    if (std::isnan(value)) return 0;
    if (std::isinf(value)) return std::copysign(std::numeric_limits<double>::max(), value);
    return value;
}

}  // namespace

std::int64_t stockIndexFor(double trend, double monthsLeft, double r) {
    const double index =
        scaled(1500, trend, 100) + (100 - monthsLeft) * 20 + (400 - 2 * monthsLeft) * r;
    return roundHalfEven(floorNumber(bounded(index)));
}

double revaluedHolding(double stockValue, std::int64_t index, double lastIndex) {
    // The negated test also catches a NaN last index.
    if (!(lastIndex > 0)) return stockValue;
    const double value = scaled(stockValue, static_cast<double>(index), lastIndex);
    // An overflowing result leaves the holding as it was instead of making it infinite.
    return std::isfinite(value) ? floorNumber(value) : stockValue;
}

std::string relativeGainText(double holding, double stockValue) {
    if (!(holding > 0) || stockValue == 0) return "0";
    const double ratio = scaled(holding, 100, stockValue);
    if (!std::isfinite(ratio)) return "0";
    // Example: a holding of 1100 against 1000 gives 110, shown as "10".
    return formatNumber(floorNumber(ratio) - 100);
}

Portfolio buyStock(const Messages& messages, double cash, double holding, double amount) {
    if (amount < kMinimumTrade) return {cash, holding, messages.buyTooSmall.fill({formatPlainNumber(kMinimumTrade)})};
    if (cash < amount) return {cash, holding, messages.buyTooMuch};
    // This check is reached only with cash ≥ amount ≥ 100, so it refuses just when the cash is
    // exactly the minimum.
    if (!(cash > kMinimumTrade)) return {cash, holding, messages.buyLastHundred.fill({formatPlainNumber(kMinimumTrade)})};
    // Example: buying for 1000 takes 1000 from the cash and adds 995 to the holding.
    return {floorNumber(bounded(cash - amount)),
            floorNumber(bounded(holding + scaled(amount, kKeptPerMille, 1000))),
            {}};
}

Portfolio sellStock(const Messages& messages, double cash, double holding, double amount) {
    if (amount < kMinimumTrade) return {cash, holding, messages.sellTooSmall.fill({formatPlainNumber(kMinimumTrade)})};
    if (holding < amount) return {cash, holding, messages.sellTooMuch};
    // Example: selling 1000 takes 1000 from the holding and adds 995 to the cash; selling has no
    // rule about the last hundred.
    return {floorNumber(bounded(cash + scaled(amount, kKeptPerMille, 1000))),
            floorNumber(bounded(holding - amount)),
            {}};
}

}  // namespace qingwu
