/*
 * Pins down the number texts the game keeps in its fields and the tools behind them. parseNumber
 * reads the leading number of a text, and formatNumber writes a value with a leading space for
 * non-negatives. roundHalfEven and floorNumber turn doubles into 64-bit integers, and addRounded
 * chains parsing, rounding and writing. The fast whole-number paths are checked bit for bit
 * against the general conversions in detail, on a fixed table and on random inputs. The random
 * sources are checked to stay in [0, 1), ScriptedRandom to hand out queued values before its
 * seeded draws, and MersenneTwister64 to match std::mt19937_64.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "core/Numbers.h"
#include "core/RandomSource.h"

using namespace qingwu;

// Only a leading decimal number counts, and reading stops after it. Overflow, nan, inf, hex and a
// bare sign read as 0. An exponent without digits is dropped, so "12e" reads as 12.
// 9007199254740993 has no exact double and lands on 2^53.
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
    // A negative-zero text still yields positive zero.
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
    // A value with no finite number writes as zero.
    EXPECT_EQ(formatNumber(std::numeric_limits<double>::quiet_NaN()), " 0");
    EXPECT_EQ(formatNumber(std::numeric_limits<double>::infinity()), " 0");
}

// For these fractions, formatting keeps enough digits for parseNumber to get the exact double
// back.
TEST(FormatNumber, FractionsReadBackToTheSameValue) {
    for (double value : {60.6, -12.25, 0.001, 123456.789, 1e-7, 2.5e-10}) {
        EXPECT_EQ(parseNumber(formatNumber(value)), value) << formatNumber(value);
    }
}

// The whole-number shortcuts give exactly what the general conversions give, for every input.
namespace {

// parseNumber is the path the game uses, and parseNumberGeneral is the reference it must match.
void expectSameParse(const std::string& text) {
    const double fast = parseNumber(text);
    const double general = detail::parseNumberGeneral(text);
    // Compare the bits: the same value and the same sign of zero.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(fast), std::bit_cast<std::uint64_t>(general)) << '"' << text << '"';
}

// formatNumberGeneral is the reference text, and both formatNumber and formatNumberInto must give
// it exactly.
void expectSameFormat(double value) {
    const std::string general = detail::formatNumberGeneral(value);
    EXPECT_EQ(formatNumber(value), general) << value;
    // Writing over a field leaves nothing of what it held, whether longer, shorter or empty.
    for (const char* before : {"", " 0", "abc", "你还没有买房你还没有买房你还没有买房", "10000000"}) {
        std::string field = before;
        // formatNumberInto writes into an existing string, so each value is written over empty,
        // shorter, longer and multibyte contents.
        formatNumberInto(field, value);
        EXPECT_EQ(field, general) << value << " over \"" << before << '"';
    }
}

}  // namespace

// The table covers blanks and tabs before digits, doubled or stray signs, lone points and
// exponents, integers past 64 bits and past the double range, the largest and the smallest
// denormal doubles, and non-ASCII characters.
TEST(NumberShortcuts, AgreeWithTheGeneralConversionsOnATable) {
    const char* const texts[] = {
        "", " ", "\t", "0", "-0", "+0", " -0", "00", "007", "-007", "5", " 5", "\t5", " \t 5", "+5", "-5", "- 5",
        "+-5", "--5", "++5", "5 ", "5x", "5.", "5.0", "5.5", "-5.5", ".5", "-.5", "5e", "5e2", "5E2", "5e+2", "5e-2",
        "5e+", "5ee", "1e999", "-1e999", "nan", "inf", "-inf", "abc", "12abc", "2200元", "0x10", " 2200", "-350",
        "96", "10000000", "999999999999999999", "1000000000000000000", "9007199254740993", "-9007199254740993",
        "18446744073709551615", "18446744073709551616", "123456789012345678901234567890", "1.7976931348623157e308",
        "4.9e-324", " 60.6", "-", "+", ".", "-.", "e5", " 1 2", "1,000", "１２", "\xe4\xb8\x80",
    };
    for (const char* text : texts) expectSameParse(text);

    // Values at the edges of the shortcuts: halves, 2^53 and the integer after it, powers of ten
    // around 2^64, 2^64 itself, the extremes, the infinities and NaN.
    const double values[] = {
        0.0, -0.0, 1, -1, 0.5, -0.5, 1.5, 2.5, -2.5, 60.6, 101 * 0.6, 0.1 + 0.2, 2200, -350, 1e15, 1e15 + 0.5,
        999999999999999.0, 1e16, 9007199254740992.0, 9007199254740993.0, 1e18, 1e19, 18446744073709549568.0,
        18446744073709551616.0, -18446744073709551616.0, 1e20, 1e300, -1e300, 1e-300, 4.9e-324,
        std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(), 4294967296.0, -4294967296.5, 2147483647.0 + 5000000.0,
    };
    for (double value : values) expectSameFormat(value);
}

// A fixed seed keeps the 200000 rounds repeatable, and the loop stops at the first failure so the
// log stays short.
TEST(NumberShortcuts, AgreeWithTheGeneralConversionsOnRandomInputs) {
    std::mt19937_64 dice(20240517);
    const std::string alphabet = " \t+-.eE0123456789x元";
    for (int i = 0; i < 200000; ++i) {
        // Whole numbers of every size, halves, fractions, any bit pattern, and their negatives.
        double value = 0;
        // Case 0 gives integers of every width by shifting a 64-bit draw right by 0 to 63 bits.
        // Case 1 gives halves from −500000 to 500000. Case 2 scales a 53-bit mantissa by 2^−70 to
        // 2^69. Case 3 takes raw bits, NaN and infinities included. The default gives tenths from
        // 0 to 9999.9.
        switch (dice() % 5) {
            case 0: value = static_cast<double>(static_cast<std::int64_t>(dice()) >> (dice() % 64)); break;
            case 1: value = static_cast<double>(static_cast<std::int64_t>(dice() % 2000001) - 1000000) / 2; break;
            case 2: value = std::ldexp(static_cast<double>(dice() >> 11), static_cast<int>(dice() % 140) - 70); break;
            case 3: value = std::bit_cast<double>(dice()); break;
            default: value = static_cast<double>(dice() % 100000) * 0.1; break;
        }
        if (dice() % 2) value = -value;
        expectSameFormat(value);
        // Below 9e18 the value fits std::int64_t, where nearbyint in the default rounding mode
        // also sends ties to even. Above that bound, roundHalfEven saturates instead.
        if (std::fabs(value) < 9e18) {
            EXPECT_EQ(roundHalfEven(value), static_cast<std::int64_t>(std::nearbyint(value))) << value;
        }
        // The fast text and the general text must each parse identically through both paths.
        expectSameParse(formatNumber(value));
        expectSameParse(detail::formatNumberGeneral(value));

        // Texts built from digits, blanks, signs, points, exponents and garbage.
        std::string text;
        const std::size_t length = dice() % 24;
        for (std::size_t c = 0; c < length; ++c) {
            // Ten extra picks map to digits, so digits come up more often. The alphabet's size
            // counts bytes, so any single byte of its multibyte character can appear alone.
            const std::size_t pick = dice() % (alphabet.size() + 10);
            text += pick < alphabet.size() ? alphabet[pick] : static_cast<char>('0' + pick % 10);
        }
        expectSameParse(text);
        if (HasFailure()) break;
    }
}

// Ties go to the even neighbour for both signs. 4503599627370495.5 is still a tie just below 2^52
// and goes up to the even 4503599627370496, while 4503599627370497.0 is exact and stays as it is.
TEST(RoundHalfEven, TiesGoToTheEvenNeighbour) {
    const struct {
        double value;
        std::int64_t rounded;
    } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-0.5, 0}, {111.5, 112}, {112.5, 112},
        {2.4999, 2}, {-1.6, -2}, {4294967296.5, 4294967296}, {1e15 + 0.5, 1000000000000000},
        {4503599627370495.5, 4503599627370496}, {-4503599627370494.5, -4503599627370494},
        {4503599627370497.0, 4503599627370497}, {-0.0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(roundHalfEven(c.value), c.rounded) << c.value;
}

// Results are 64-bit, so 2147483647 + 5000000 = 2152483647 passes the 32-bit limit intact. Values
// out of range clamp to the int64 limits, and NaN gives 0.
TEST(RoundHalfEven, KeepsMoneyBeyondThirtyTwoBitsAndSaturates) {
    // A lottery win on top of a fortune must not wrap or lose value.
    EXPECT_EQ(roundHalfEven(2147483647.0 + 5000000.0), 2152483647LL);
    EXPECT_EQ(formatNumber(static_cast<double>(roundHalfEven(3e9 + 0.5))), " 3000000000");
    EXPECT_EQ(roundHalfEven(1e300), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(roundHalfEven(-1e300), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(roundHalfEven(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(roundHalfEven(std::numeric_limits<double>::infinity()), std::numeric_limits<std::int64_t>::max());
}

// Negatives floor away from zero, and infinity gives 0 where roundHalfEven saturates.
TEST(FloorNumber, RoundsDown) {
    EXPECT_EQ(floorNumber(-0.5), -1);
    EXPECT_EQ(floorNumber(300.3), 300);
    EXPECT_EQ(floorNumber(7), 7);
    EXPECT_EQ(floorNumber(std::numeric_limits<double>::infinity()), 0);
}

// Parse, add, round half to even, then format: 100 + 11.5 = 111.5 → 112 and 101 + 11.5 = 112.5 →
// 112. A text with no number counts as 0.
TEST(AddRounded, ParsesAddsRoundsAndWrites) {
    EXPECT_EQ(addRounded(" 100", 11.5), " 112");
    EXPECT_EQ(addRounded("101", 11.5), " 112");
    EXPECT_EQ(addRounded("abc", -3), "-3");
}

// All 32 bits set still map below 1.0f, and zero bits map to 0. Both live sources stay in [0, 1)
// over 10000 draws.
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
    // queue accepts only values that stay in [0, 1) once narrowed to float, and reports each
    // reject.
    EXPECT_TRUE(first.queue(0.25));
    EXPECT_FALSE(first.queue(1.0));
    EXPECT_FALSE(first.queue(0.99999999));  // becomes 1.0 in single precision
    EXPECT_FALSE(first.queue(-0.1));
    first.reseed();  // keeps the queue
    EXPECT_EQ(first.randomUnit(), 0.25f);
    // The queued value uses up no seeded draw: after it, first yields the same sequence as a fresh
    // generator with the same seed.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(first.randomUnit(), second.randomUnit());
}

// The 1000 draws and then 700 more cross several 312-word twists of the state. The copy is taken
// at draw 1000, in the middle of a twist, and must go on exactly as a copy of the standard engine
// does.
TEST(MersenneTwister64, DrawsWhatTheStandardGeneratorDraws) {
    // Across the first rounds of twisting, and for a copy taken in the middle of a round.
    for (std::uint64_t seed : {0ULL, 1ULL, 5489ULL, 7000021ULL, ~0ULL, 0x9e3779b97f4a7c15ULL}) {
        std::mt19937_64 standard(seed);
        MersenneTwister64 ours(seed);
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(ours(), standard()) << "seed " << seed << " draw " << i;
        MersenneTwister64 copy = ours;
        std::mt19937_64 standardCopy = standard;
        for (int i = 0; i < 700; ++i) {
            ASSERT_EQ(ours(), standard()) << "seed " << seed << " draw " << 1000 + i;
            ASSERT_EQ(copy(), standardCopy()) << "copy of seed " << seed << " draw " << 1000 + i;
        }
    }
    // A fresh generator that draws only a few numbers, as a game's dice do.
    std::mt19937_64 standard(123);
    MersenneTwister64 ours(123);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ours(), standard());
}
