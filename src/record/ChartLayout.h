#pragma once
// The arithmetic of the life chart, apart from its painting: the ranges and ticks of its axes and
// where a value, a month or an event's bar goes along them. A record may hold any number a
// double can (a hand-edited file, a `set` in the driver), so every function here takes any
// double, ±1.8e308, the infinities and NaN included, and gives finite positions and a bounded
// number of ticks: ticks are counted, never found by stepping until past an end.
#include <string>
#include <vector>

namespace qingwu::chart {

// The most steps between the ticks of an axis.
inline constexpr int kMaxSteps = 12;

// A linear axis: the ticks first·step, (first + 1)·step, … (first + steps)·step.
struct LinearAxis {
    double first = 0;  // a whole number
    double step = 200;
    int steps = 5;

    // The i-th tick (0 … steps), held within the finite doubles.
    double tick(int i) const;
    double low() const { return tick(0); }
    double high() const { return tick(steps); }
    // Where a value lies: 0 at the lowest tick, 1 at the highest. Values past the ends and the
    // infinities are held at the ends; NaN sits at zero, which every axis of ours shows.
    double fraction(double value) const;
};

// The attributes' axis for these values: zero and every finite value on it, at least 100 wide,
// in steps of 1, 2 or 5 times a power of ten, about five of them.
LinearAxis attributeAxis(const std::vector<double>& values);

// The money axis: sign(x)·log10(1 + |x|), from −10^decadeLow (0 when no value is negative) to
// 10^decadeHigh, with 10^4 ≤ 10^decadeHigh ≤ 10^12.
struct MoneyAxis {
    int decadeLow = 0, decadeHigh = 4;

    // Where an amount lies: 0 at the bottom, 1 at the top, amounts past the ends held there;
    // NaN sits at zero.
    double fraction(double money) const;
    // The amounts with a tick, 0 and the decades from a thousand on: every decade when each
    // has `room` pixels of `height`, otherwise every other one (the top one always).
    std::vector<double> ticks(double height, double room) const;
};
MoneyAxis moneyAxis(const std::vector<double>& amounts);

// The time axis: months 0 … last, a tick every `step` months.
struct MonthAxis {
    int last = 12;
    int step = 3;

    int ticks() const { return last / step + 1; }
    int tick(int i) const { return i * step; }
    // Where a month lies: 0 at the start, 1 at the last month, months outside held at the ends.
    double fraction(double month) const;
};
// The time axis for these months: whole years once past the first, at most kMaxSteps ticks.
MonthAxis monthAxis(const std::vector<int>& months);

// The width of an event's bar on a plot `width` pixels wide, at most `widest`: the bars of two
// neighbouring months never touch.
double eventBarWidth(const MonthAxis& axis, double width, double widest);

// sign(x)·log10(1 + |x|); NaN gives 0.
double symmetricLog(double money);
// A number as an axis or the hover panel writes it: whole numbers in full up to 10^15, others
// with up to three significant digits ("1.6e308", narrow enough for the axis); non-finite values as the game's fields do ("0").
std::string axisNumberText(double value);

}  // namespace qingwu::chart
