// The life chart's layout over every value a record can hold: the values that once froze the
// chart's axis, random extreme records, and the numbers it writes beside its axes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "../fuzz/ChartProperties.h"
#include "record/ChartLayout.h"
#include "record/LifeDiary.h"
#include "../TestTables.h"

using namespace qingwu;
using namespace qingwu::chart;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST(ChartLayout, ValuesNearTheLargestDoubleGiveACountedAxis) {
    // One value among ordinary ones; the axis must take it in with a handful of finite ticks.
    const struct {
        double value;
        double low, high;  // the axis's ends
    } cases[] = {
        {1.6e308, 0, 1.6e308},
        {1.7976931348623157e308, 0, 1.7976931348623157e308},
        {-1.7e308, -1.7e308, 1000},
        {1.4e308, 0, 1.4e308},
        // So small that its quotient by the step underflows to zero.
        {-std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::denorm_min(), 1000},
        // The non-finite take no part in the range: the ordinary values decide it.
        {kInf, 0, 1000},
        {-kInf, 0, 1000},
        {kNaN, 0, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const std::vector<double> values{200, 800, c.value, 1000};
        EXPECT_EQ(fuzz::checkChartProperties(values, values, {0, 1, 2, 96}), "");
        const LinearAxis axis = attributeAxis(values);
        EXPECT_LE(axis.low(), c.low);
        EXPECT_GE(axis.high(), c.high);
        EXPECT_LE(axis.steps, kMaxSteps);
        // The value's place: the top end for the largest and +∞, the bottom for the lowest and
        // −∞, zero's place for NaN.
        const double place = axis.fraction(c.value);
        const double expected = std::isnan(c.value) ? axis.fraction(0) : c.value == kInf ? 1 : c.value == -kInf ? 0 : -1;
        if (expected >= 0) {
            EXPECT_DOUBLE_EQ(place, expected);
        } else {
            EXPECT_EQ(place < 0.5, c.value < 0);
        }
    }
    // An ordinary life keeps the axis it always had.
    const LinearAxis ordinary = attributeAxis({120, 340, 560, 910});
    EXPECT_EQ(ordinary.low(), 0);
    EXPECT_EQ(ordinary.high(), 1000);
    EXPECT_EQ(ordinary.step, 200);
    EXPECT_EQ(ordinary.steps, 5);
    EXPECT_DOUBLE_EQ(ordinary.fraction(500), 0.5);
    const LinearAxis flat = attributeAxis({});
    EXPECT_EQ(flat.low(), 0);
    EXPECT_EQ(flat.high(), 100);
}

TEST(ChartLayout, RandomExtremeRecordsKeepEveryPropertyOfTheLayout) {
    // Records of 1 to 97 entries whose numbers come from every corner of the doubles: ordinary
    // game values, values near the ends, tiny ones, random bit patterns (NaNs and infinities
    // among them) and the values at the edges.
    std::mt19937_64 random(20261213);
    auto anyDouble = [&random]() {
        switch (random() % 6) {
            case 0: return std::uniform_real_distribution<double>(-2000, 2000)(random);
            case 1: return std::uniform_real_distribution<double>(-1, 1)(random) * std::numeric_limits<double>::max();
            case 2: return std::ldexp(std::uniform_real_distribution<double>(-1, 1)(random), static_cast<int>(random() % 2100) - 1074);
            case 3: {
                const std::uint64_t bits = random();
                double value;
                std::memcpy(&value, &bits, sizeof value);
                return value;
            }
            case 4: {
                const std::vector<double> edges = fuzz::chartEdgeValues();
                return edges[random() % edges.size()];
            }
            default: return std::uniform_real_distribution<double>(-1e13, 1e13)(random);
        }
    };
    for (int record = 0; record < 3000; ++record) {
        const std::size_t entries = 1 + random() % 97;
        std::vector<double> values, amounts;
        std::vector<int> months;
        for (std::size_t i = 0; i < entries; ++i) {
            for (int a = 0; a < 6; ++a) values.push_back(anyDouble());
            amounts.push_back(anyDouble());
            months.push_back(static_cast<int>(random() % 2001) - 1000);
        }
        const std::string failure = fuzz::checkChartProperties(values, amounts, months);
        ASSERT_EQ(failure, "") << "record " << record;
    }
}

TEST(ChartLayout, TimeAndMoneyAxesStayReadable) {
    const struct {
        std::vector<int> months;
        int last, step;
    } times[] = {
        {{}, 12, 3}, {{0, 5}, 12, 3}, {{0, 13}, 24, 6}, {{0, 96}, 96, 12}, {{0, 1000}, 1008, 84}, {{-1000, 3}, 12, 3},
    };
    for (const auto& t : times) {
        const MonthAxis axis = monthAxis(t.months);
        EXPECT_EQ(axis.last, t.last);
        EXPECT_EQ(axis.step, t.step);
        EXPECT_LE(axis.ticks(), kMaxSteps + 1);
    }
    // At the default size the bars of 96 months leave room between them; at any size, a bar
    // is at most 8 pixels wide.
    const MonthAxis life = monthAxis({0, 96});
    EXPECT_LT(eventBarWidth(life, 768, 8), 768.0 / 96);
    EXPECT_EQ(eventBarWidth(monthAxis({0, 3}), 768, 8), 8);

    const MoneyAxis poor = moneyAxis({-50000, 2000});
    EXPECT_EQ(poor.decadeLow, 5);
    EXPECT_EQ(poor.decadeHigh, 4);
    EXPECT_EQ(poor.ticks(400, 20), (std::vector<double>{0, 1e3, 1e4, -1e3, -1e4, -1e5}));
    const MoneyAxis rich = moneyAxis({1.7976931348623157e308, kNaN, -kInf});
    EXPECT_EQ(rich.decadeHigh, 12);
    EXPECT_EQ(rich.decadeLow, 12);
    EXPECT_EQ(rich.fraction(kInf), 1);
    EXPECT_EQ(rich.fraction(-kInf), 0);
    EXPECT_DOUBLE_EQ(rich.fraction(kNaN), 0.5);
    // Crowded, every other decade goes, the top one stays.
    EXPECT_EQ(moneyAxis({1e9}).ticks(100, 20), (std::vector<double>{0, 1e4, 1e6, 1e8, 1e9}));
}

TEST(ChartLayout, NumbersBesideTheAxesAndInThePanelAreShort) {
    const struct {
        double value;
        const char* axis;
        const char* yuan;
    } cases[] = {
        {0, "0", "0元"},
        {1200, "1200", "1200元"},
        {-350, "-350", "-350元"},
        {2.5, "2.5", "3元"},
        {123456789012345, "123456789012345", "1234567.89亿元"},
        {1.6e308, "1.6e308", "1.6e300亿元"},
        {1.7976931348623157e308, "1.8e308", "1.798e300亿元"},
        {-1.7e308, "-1.7e308", "-1.7e300亿元"},
        {kInf, "0", "0元"},
        {kNaN, "0", "0元"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(axisNumberText(c.value), c.axis) << c.value;
        EXPECT_EQ(yuanText(c.value, shippedTables().diary), c.yuan) << c.value;
    }
}
