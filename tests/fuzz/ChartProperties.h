#pragma once
// What must hold for the life chart's layout over any values a record can hold, checked by the
// chart's fuzz target and by the property test over random extreme records: every axis has a
// bounded count of finite, ascending ticks that take in every finite value, and every value —
// finite, infinite or NaN — lies at a finite place on the plot.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "record/ChartLayout.h"

namespace qingwu::fuzz {

// The values a chart is fed besides the record's: the ends of the doubles and the non-finite.
inline std::vector<double> chartEdgeValues() {
    const double largest = std::numeric_limits<double>::max();
    return {0.0,
            -0.0,
            largest,
            -largest,
            std::numeric_limits<double>::infinity(),
            -std::numeric_limits<double>::infinity(),
            std::numeric_limits<double>::quiet_NaN(),
            std::numeric_limits<double>::denorm_min(),
            -std::numeric_limits<double>::denorm_min(),
            1.6e308,
            -1.7e308,
            1.4e308};
}

// An empty string when the layout of these attribute values, amounts and months is sound;
// otherwise what is wrong.
inline std::string checkChartProperties(const std::vector<double>& values, const std::vector<double>& amounts,
                                        const std::vector<int>& months) {
    using namespace chart;
    auto inUnit = [](double fraction) { return std::isfinite(fraction) && fraction >= 0 && fraction <= 1; };
    std::vector<double> probes = values;
    for (double edge : chartEdgeValues()) probes.push_back(edge);

    const LinearAxis axis = attributeAxis(values);
    if (axis.steps < 1 || axis.steps > kMaxSteps) return "attribute axis has " + std::to_string(axis.steps) + " steps";
    if (!std::isfinite(axis.step) || axis.step <= 0) return "attribute axis step is not a positive number";
    for (int i = 0; i <= axis.steps; ++i) {
        if (!std::isfinite(axis.tick(i))) return "attribute tick " + std::to_string(i) + " is not finite";
        if (i > 0 && !(axis.tick(i) > axis.tick(i - 1))) return "attribute ticks do not ascend";
        if (axisNumberText(axis.tick(i)).size() > 24) return "attribute tick text too long";
    }
    if (axis.low() > 0 || axis.high() < 0) return "attribute axis leaves out zero";
    if (axis.high() - axis.low() < 100 && std::isfinite(axis.high() - axis.low())) return "attribute axis narrower than 100";
    for (double value : values)
        if (std::isfinite(value) && (value < axis.low() || value > axis.high()))
            return "attribute value " + std::to_string(value) + " off its axis";
    std::vector<double> sorted;
    for (double value : probes) {
        if (!inUnit(axis.fraction(value))) return "attribute value at no place on the plot";
        if (axisNumberText(value).size() > 24) return "attribute value text too long";
        if (!std::isnan(value)) sorted.push_back(value);
    }
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 1; i < sorted.size(); ++i)
        if (axis.fraction(sorted[i]) < axis.fraction(sorted[i - 1])) return "attribute places out of order";

    const MoneyAxis money = moneyAxis(amounts);
    if (money.decadeHigh < 4 || money.decadeHigh > 12) return "money axis top decade out of range";
    if (money.decadeLow != 0 && (money.decadeLow < 4 || money.decadeLow > 12)) return "money axis bottom decade out of range";
    for (double height : {0.0, 100.0, 10000.0}) {
        const std::vector<double> ticks = money.ticks(height, 20);
        if (ticks.empty() || ticks.size() > 21) return "money axis tick count out of range";
        for (double tick : ticks)
            if (!inUnit(money.fraction(tick))) return "money tick at no place on the plot";
    }
    for (double amount : amounts)
        if (amount < 0 && money.decadeLow == 0) return "a debt and no negative half of the money axis";
    for (double amount : probes) {
        if (!inUnit(money.fraction(amount))) return "amount at no place on the plot";
        if (!std::isfinite(symmetricLog(amount)) && !std::isinf(amount)) return "symmetric logarithm not finite";
    }

    const MonthAxis time = monthAxis(months);
    if (time.step < 1 || time.last < 12 || time.ticks() > kMaxSteps + 1) return "time axis out of bounds";
    for (int month : months) {
        if (month > time.last) return "month past the time axis";
        if (!inUnit(time.fraction(month))) return "month at no place on the plot";
    }
    for (double width : {1.0, 560.0, 760.0, 4000.0}) {
        const double slot = width / time.last;
        const double bar = eventBarWidth(time, width, 8);
        if (!(bar > 0) || bar > 8) return "event bar width out of range";
        if (slot >= 2 && bar >= slot) return "event bars of neighbouring months touch";
    }
    return {};
}

}  // namespace qingwu::fuzz
