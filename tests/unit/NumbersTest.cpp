#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/Numbers.h"
#include "core/RandomSource.h"

using namespace qingwu;

TEST(ParseNumber, ReadsTheLeadingNumberOfAText) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {" 95", 95},      {"95", 95},        {"", 0},          {"abc", 0},         {"1.5e3", 1500},
        {"-350", -350},   {" 60.6", 60.6},   {"12abc", 12},    {"12e", 12},        {"  -0", 0},
        {"1e999", 0},     {"nan", 0},        {"inf", 0},       {"-", 0},           {".5", 0.5},
        {"+7", 7},        {"2200元", 2200},  {"0x10", 0},      {"9007199254740993", 9007199254740992.0},
    };
    for (const auto& c : cases) EXPECT_EQ(parseNumber(c.text), c.value) << '"' << c.text << '"';
    EXPECT_FALSE(std::signbit(parseNumber("-0")));
}

TEST(FormatNumber, WritesFieldTexts) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {2200, " 2200"}, {0, " 0"},   {-0.0, " 0"}, {-350, "-350"},       {60.6, " 60.6"},
        {-3, "-3"},      {101 * 0.6, " 60.6"},      {4294967296.0, " 4294967296"},
        {9007199254740992.0, " 9007199254740992"},  {0.1 + 0.2, " 0.3"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatNumber(c.value), c.text) << c.value;
    EXPECT_EQ(formatNumber(std::numeric_limits<double>::quiet_NaN()), " 0");
    EXPECT_EQ(formatNumber(std::numeric_limits<double>::infinity()), " 0");
}

TEST(FormatNumber, FractionsReadBackToTheSameValue) {
    for (double value : {60.6, -12.25, 0.001, 123456.789, 1e-7, 2.5e-10}) {
        EXPECT_EQ(parseNumber(formatNumber(value)), value) << formatNumber(value);
    }
}

TEST(RoundHalfEven, TiesGoToTheEvenNeighbour) {
    const struct {
        double value;
        std::int64_t rounded;
    } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-0.5, 0}, {111.5, 112}, {112.5, 112},
        {2.4999, 2}, {-1.6, -2}, {4294967296.5, 4294967296}, {1e15 + 0.5, 1000000000000000},
    };
    for (const auto& c : cases) EXPECT_EQ(roundHalfEven(c.value), c.rounded) << c.value;
}

TEST(RoundHalfEven, KeepsMoneyBeyondThirtyTwoBitsAndSaturates) {
    // A lottery win on top of a fortune must not wrap or lose value.
    EXPECT_EQ(roundHalfEven(2147483647.0 + 5000000.0), 2152483647LL);
    EXPECT_EQ(formatNumber(static_cast<double>(roundHalfEven(3e9 + 0.5))), " 3000000000");
    EXPECT_EQ(roundHalfEven(1e300), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(roundHalfEven(-1e300), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(roundHalfEven(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(roundHalfEven(std::numeric_limits<double>::infinity()), std::numeric_limits<std::int64_t>::max());
}

TEST(FloorNumber, RoundsDown) {
    EXPECT_EQ(floorNumber(-0.5), -1);
    EXPECT_EQ(floorNumber(300.3), 300);
    EXPECT_EQ(floorNumber(7), 7);
    EXPECT_EQ(floorNumber(std::numeric_limits<double>::infinity()), 0);
}

TEST(AddRounded, ParsesAddsRoundsAndWrites) {
    EXPECT_EQ(addRounded(" 100", 11.5), " 112");
    EXPECT_EQ(addRounded("101", 11.5), " 112");
    EXPECT_EQ(addRounded("abc", -3), "-3");
}

TEST(RandomUnit, NeverReachesOne) {
    EXPECT_LT(unitFromBits(0xFFFFFFFFu), 1.0f);
    EXPECT_EQ(unitFromBits(0), 0.0f);
    ClockRandom clock;
    ScriptedRandom seeded(42);
    for (int i = 0; i < 10000; ++i) {
        const float a = clock.randomUnit();
        const float b = seeded.randomUnit();
        ASSERT_GE(a, 0.0f);
        ASSERT_LT(a, 1.0f);
        ASSERT_GE(b, 0.0f);
        ASSERT_LT(b, 1.0f);
    }
}

TEST(ScriptedRandom, ReturnsQueuedValuesFirstThenASeededSequence) {
    ScriptedRandom first(5), second(5);
    EXPECT_TRUE(first.queue(0.25));
    EXPECT_FALSE(first.queue(1.0));
    EXPECT_FALSE(first.queue(0.99999999));  // becomes 1.0 in single precision
    EXPECT_FALSE(first.queue(-0.1));
    first.reseed();  // keeps the queue
    EXPECT_EQ(first.randomUnit(), 0.25f);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(first.randomUnit(), second.randomUnit());
}
