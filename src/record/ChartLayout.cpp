#include "record/ChartLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "core/Numbers.h"

namespace qingwu::chart {

namespace {

constexpr double kLargest = std::numeric_limits<double>::max();

double finiteOr(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

// 1, 2 or 5 times a power of ten, at least `raw` (a positive finite number below 10^308).
double niceStep(double raw) {
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double fraction = raw / power;
    const double nice = (fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10) * power;
    return std::isfinite(nice) ? nice : kLargest;
}

// The largest decade (4 … 12) needed to reach a size.
int decadeAtLeast(double size) {
    int decade = 4;  // the axis shows at least ten thousand yuan
    while (decade < 12 && std::pow(10.0, decade) < size) ++decade;
    return decade;
}

}  // namespace

double LinearAxis::tick(int i) const {
    // The product may pass the largest double at the top end: the tick is held there.
    return std::clamp((first + i) * step, -kLargest, kLargest);
}

double LinearAxis::fraction(double value) const {
    if (std::isnan(value)) value = 0;
    const double lo = low(), hi = high();
    if (value <= lo) return 0;
    if (value >= hi) return 1;
    // Halves: the width of an axis from −1.8e308 to 1.8e308 is not a double, its half is.
    return std::clamp((value / 2 - lo / 2) / (hi / 2 - lo / 2), 0.0, 1.0);
}

LinearAxis attributeAxis(const std::vector<double>& values) {
    double low = 0, high = 0;
    for (double value : values) {
        if (!std::isfinite(value)) continue;
        low = std::min(low, value);
        high = std::max(high, value);
    }
    // Zero lies between low and high, so the half width below is a finite double.
    double halfWidth = high / 2 - low / 2;
    if (halfWidth < 50) {
        high = low + 100;
        halfWidth = 50;
    }
    LinearAxis axis;
    axis.step = niceStep(halfWidth / 2.5);
    axis.first = std::floor(low / axis.step);
    double last = std::ceil(high / axis.step);
    // A quotient that underflows to zero (a value of 1e-320) would leave its value just outside.
    if (axis.first * axis.step > low) axis.first -= 1;
    if (last * axis.step < high) last += 1;
    axis.steps = static_cast<int>(std::clamp(last - axis.first, 1.0, static_cast<double>(kMaxSteps)));
    return axis;
}

double MoneyAxis::fraction(double money) const {
    const double low = decadeLow > 0 ? -symmetricLog(std::pow(10.0, decadeLow)) : 0.0;
    const double high = symmetricLog(std::pow(10.0, decadeHigh));
    const double value = std::clamp(symmetricLog(money), low, high);
    return (value - low) / (high - low);
}

std::vector<double> MoneyAxis::ticks(double height, double room) const {
    const int decades = decadeHigh - 2 + (decadeLow ? decadeLow - 2 : 0);
    const bool crowded = height / std::max(1, decades) < room;
    std::vector<double> out{0};
    for (int d = 3; d <= decadeHigh; ++d)
        if (!crowded || d % 2 == 0 || d == decadeHigh) out.push_back(std::pow(10.0, d));
    for (int d = 3; d <= decadeLow; ++d)
        if (!crowded || d % 2 == 0) out.push_back(-std::pow(10.0, d));
    return out;
}

MoneyAxis moneyAxis(const std::vector<double>& amounts) {
    double richest = 0, poorest = 0;
    for (double money : amounts) {
        if (std::isnan(money)) continue;
        richest = std::max(richest, money);
        poorest = std::min(poorest, money);
    }
    MoneyAxis axis;
    axis.decadeHigh = decadeAtLeast(richest);
    axis.decadeLow = poorest < 0 ? decadeAtLeast(-poorest) : 0;
    return axis;
}

double MonthAxis::fraction(double month) const {
    if (std::isnan(month)) return 0;
    return std::clamp(month / last, 0.0, 1.0);
}

MonthAxis monthAxis(const std::vector<int>& months) {
    const int latest = months.empty() ? 0 : *std::max_element(months.begin(), months.end());
    MonthAxis axis;
    axis.last = latest <= 12 ? 12 : (latest + 11) / 12 * 12;
    axis.step = axis.last <= 12 ? 3 : axis.last <= 24 ? 6 : 12;
    // A record longer than a life (a hand-edited one) keeps its labels apart: whole years.
    while (axis.last / axis.step > kMaxSteps) axis.step += 12;
    return axis;
}

double eventBarWidth(const MonthAxis& axis, double width, double widest) {
    const double slot = width / axis.last;
    return std::clamp(slot * 0.6, std::min(1.0, widest), widest);
}

double symmetricLog(double money) {
    if (std::isnan(money)) return 0;
    return std::copysign(std::log10(1 + std::fabs(money)), money);
}

std::string axisNumberText(double value) {
    if (!std::isfinite(value) || std::fabs(value) < 1e15) return formatPlainNumber(finiteOr(value, 0));
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", value);
    std::string out = text;
    // "1.6e+308" reads as "1.6e308".
    if (const std::size_t plus = out.find("e+"); plus != std::string::npos) out.erase(plus + 1, 1);
    return out;
}

}  // namespace qingwu::chart
