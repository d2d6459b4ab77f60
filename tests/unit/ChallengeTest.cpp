// Challenge codes and their dice: a code read back gives the same challenge, a mistyped one is
// refused for the right reason, and a challenge's draws do not drift with the venues visited.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ChallengeCode.h"
#include "game/ChallengeDice.h"
#include "game/Game.h"
#include "../TestTables.h"

using namespace qingwu;

namespace {

// Builds a male code field by field; a background entry of -1 is among the values the read-back
// cases expect to survive, and the path defaults to 0.
ChallengeCode male(std::array<int, 4> background, int difficulty, std::uint32_t seed, int path = 0) {
    ChallengeCode code;
    code.variant = Variant::Male;
    code.path = path;
    code.background = background;
    code.difficulty = difficulty;
    code.seed = seed;
    return code;
}

// Builds a female code with the background and difficulty left at the ChallengeCode defaults; the
// choices test below spoils that background on purpose.
ChallengeCode female(std::uint32_t seed, int path = 0) {
    ChallengeCode code;
    code.variant = Variant::Female;
    code.path = path;
    code.seed = seed;
    return code;
}

// Each symbol the typo test substitutes: the ten digits and the letters without I, L, O and U, 32
// in all. Each must read as a symbol, so a wrong one can fail only the check.
constexpr std::string_view kSymbols = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

}  // namespace

TEST(ChallengeCode, EveryFieldReadsBack) {
    // The largest seed the code's seed bits hold; the cases use 0 and top to reach both ends of
    // the range.
    const std::uint32_t top = (1u << ChallengeCode::kSeedBits) - 1;
    const ChallengeCode codes[] = {
        male({-1, -1, -1, -1}, 0, 0),
        male({0, 1, 2, 3}, 3, top, 3),
        male({3, -1, 0, 2}, 1, 123456, 1),
        male({-1, 3, -1, 0}, 2, 1, 2),
        female(0),
        female(top, 3),
        female(98765, 2),
    };
    for (const ChallengeCode& code : codes) {
        const std::string text = code.text();
        SCOPED_TRACE(text);
        // Ten symbols with dashes after the fourth and the eighth, as in "0Q2J-EHKR-BV".
        ASSERT_EQ(text.size(), 12u);
        EXPECT_EQ(text[4], '-');
        EXPECT_EQ(text[9], '-');
        // The fault starts at a non-None value, so a read that never sets it fails the None
        // expectation.
        ChallengeCode::Fault fault = ChallengeCode::Fault::Check;
        const std::optional<ChallengeCode> read = ChallengeCode::read(text, &fault);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(fault, ChallengeCode::Fault::None);
        EXPECT_EQ(*read, code);
    }
    // Codes of different challenges differ, and so do their dice.
    EXPECT_NE(codes[0].symbols(), codes[4].symbols());
    // Seeds 0 and 1 differ by one only, yet the dice seeds drawn from them must still differ.
    EXPECT_NE(codes[0].diceSeed(), male({-1, -1, -1, -1}, 0, 1).diceSeed());
}

TEST(ChallengeCode, ReadsTheWaysPlayersTypeIt) {
    const ChallengeCode code = male({1, 0, 3, 2}, 2, 4242424);
    const std::string plain = code.symbols();
    std::string lower;
    // Only A to Z are lowered; digits pass unchanged.
    for (char c : plain) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    std::string lookAlikes = plain;
    for (char& c : lookAlikes) {
        if (c == '1') c = 'l';
        if (c == '0') c = 'O';
    }
    // The last form breaks the symbols after three and eight rather than at the printed places, so
    // the separators are dropped wherever they stand.
    for (const std::string& typed : {plain, lower, lookAlikes, " " + code.text() + " ",
                                      plain.substr(0, 3) + "-" + plain.substr(3, 5) + " " + plain.substr(8)}) {
        SCOPED_TRACE(typed);
        const std::optional<ChallengeCode> read = ChallengeCode::read(typed);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, code);
    }
}

// Length faults name no symbol; symbol faults name the whole offending character, so "挑" comes
// back as one character and not as one of its bytes.
TEST(ChallengeCode, RefusesMistypedCodesSayingWhy) {
    const std::string good = male({0, 1, 2, 3}, 1, 777).symbols();
    const struct {
        std::string typed;
        ChallengeCode::Fault fault;
        std::string symbol;
    } cases[] = {
        {"", ChallengeCode::Fault::Length, ""},
        {good.substr(0, 9), ChallengeCode::Fault::Length, ""},
        {good + "0", ChallengeCode::Fault::Length, ""},
        {good.substr(0, 4) + "U" + good.substr(5), ChallengeCode::Fault::Symbol, "U"},
        {good.substr(0, 4) + "*" + good.substr(5), ChallengeCode::Fault::Symbol, "*"},
        {good.substr(0, 4) + "挑" + good.substr(5), ChallengeCode::Fault::Symbol, "挑"},
        {good.substr(0, 4) + "_" + good.substr(4), ChallengeCode::Fault::Symbol, "_"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Starts at None so that each case must set the fault it expects.
        ChallengeCode::Fault fault = ChallengeCode::Fault::None;
        std::string symbol;
        EXPECT_FALSE(ChallengeCode::read(c.typed, &fault, &symbol).has_value());
        EXPECT_EQ(fault, c.fault);
        EXPECT_EQ(symbol, c.symbol);
    }
}

// For each of the two codes, every one-symbol typo (10 places times 31 other symbols, 310 in all)
// and every swap of unequal neighbours must be refused by the check, not read as another valid
// code.
TEST(ChallengeCode, EveryMistypedSymbolAndEverySwapFailsTheCheck) {
    for (const ChallengeCode& code : {male({2, -1, 1, 0}, 3, 31337), female(5)}) {
        const std::string good = code.symbols();
        for (std::size_t at = 0; at < good.size(); ++at) {
            for (char other : kSymbols) {
                if (other == good[at]) continue;
                std::string typo = good;
                typo[at] = other;
                ChallengeCode::Fault fault = ChallengeCode::Fault::None;
                EXPECT_FALSE(ChallengeCode::read(typo, &fault).has_value()) << typo;
                EXPECT_EQ(fault, ChallengeCode::Fault::Check) << typo;
            }
            // Equal neighbours are skipped, since swapping them would leave the code unchanged and
            // it would still read.
            if (at + 1 < good.size() && good[at] != good[at + 1]) {
                std::string swapped = good;
                std::swap(swapped[at], swapped[at + 1]);
                ChallengeCode::Fault fault = ChallengeCode::Fault::None;
                EXPECT_FALSE(ChallengeCode::read(swapped, &fault).has_value()) << swapped;
                EXPECT_EQ(fault, ChallengeCode::Fault::Check) << swapped;
            }
        }
    }
}

// The symbols come from the code's own text, so the check passes; the read fails only because a
// female game offers no background choice.
TEST(ChallengeCode, RefusesChoicesNoGameOffers) {
    // A well-checked code whose data set a background on the female variant.
    ChallengeCode code = female(12);
    code.background[0] = 1;
    ChallengeCode::Fault fault = ChallengeCode::Fault::None;
    EXPECT_FALSE(ChallengeCode::read(code.symbols(), &fault).has_value());
    EXPECT_EQ(fault, ChallengeCode::Fault::Choices);
}

TEST(ChallengeCode, TheDailyCodeComesFromTheDateAlone) {
    // The two numbers after the date are the paths a daily code takes for the male and the female
    // variant, as the check on path inside the loop shows.
    const ChallengeCode first = ChallengeCode::ofDay("2026-12-13", 1, 2);
    EXPECT_EQ(ChallengeCode::ofDay("2026-12-13", 1, 2), first);
    std::vector<std::string> week;
    for (const char* day : {"2026-12-13", "2026-12-14", "2026-12-15", "2026-12-16", "2026-12-17", "2000-01-01"}) {
        const ChallengeCode code = ChallengeCode::ofDay(day, 1, 2);
        SCOPED_TRACE(day);
        EXPECT_EQ(code.path, code.variant == Variant::Male ? 1 : 2);
        const std::optional<ChallengeCode> read = ChallengeCode::read(code.text());
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, code);
        // Each of the six dates must give a code unlike every earlier one.
        for (const std::string& earlier : week) EXPECT_NE(earlier, code.text());
        week.push_back(code.text());
    }
    // The codes of fixed days stay what they were: players of one day share them across versions.
    // (2000-01-01 drew 理想 容易, which a daily no longer starts with: its day plays 现实 最难.)
    EXPECT_EQ(dailyChallenge(shippedTables(), "2000-01-01").text(), "0Q22-EHKR-BA");
    EXPECT_EQ(dailyChallenge(shippedTables(), "2000-01-02").text(), "G000-5N5B-1W");
}

TEST(ChallengeDice, AQueuedValueComesFirstAndTheStreamsDoNotDrift) {
    ScriptedRandom random(3);
    ChallengeDice dice(99);
    ChallengeDice same(99);
    // A lottery draw in one month leaves the next month's event where it was.
    dice.forDraw(random, DicePurpose::Lottery).randomUnit();
    // Both dice move to the next month; only one drew a lottery value in the month before.
    dice.nextMonth();
    same.nextMonth();
    EXPECT_EQ(dice.forDraw(random, DicePurpose::Event).randomUnit(), same.forDraw(random, DicePurpose::Event).randomUnit());
    // Purposes and months draw apart.
    EXPECT_NE(same.forDraw(random, DicePurpose::Trend).randomUnit(), same.forDraw(random, DicePurpose::Stock).randomUnit());
    // The driver's queued value is used before the stream.
    ASSERT_TRUE(random.queue(0.25));
    EXPECT_EQ(dice.forDraw(random, DicePurpose::Trend).randomUnit(), 0.25f);
    // Where the dice stand reads back, and the draws go on from there.
    ChallengeDice restored(99);
    // A position written by one dice and restored into another must give the same next Stock draw.
    ASSERT_TRUE(restored.restore(dice.position()));
    EXPECT_EQ(restored.forDraw(random, DicePurpose::Stock).randomUnit(), dice.forDraw(random, DicePurpose::Stock).randomUnit());
    // Refused: the empty text, three fields, six fields with a non-number first, and seven fields.
    for (const char* broken : {"", "1 2 3", "x 0 0 0 0 0", "1 0 0 0 0 0 7"}) EXPECT_FALSE(restored.restore(broken)) << broken;
}

// Both games share one ScriptedRandom, so the visitor's extra draws would shift the homebody's
// events if the challenge dice did not keep each purpose's stream apart.
TEST(ChallengeGame, VenueVisitsDoNotChangeTheEventsOfLaterMonths) {
    for (const ChallengeCode& code : {male({1, 2, 0, 3}, 1, 20261213), female(424242)}) {
        Game visitor(shippedTables(), code.variant, false);
        Game homebody(shippedTables(), code.variant, false);
        visitor.startChallenge(code);
        homebody.startChallenge(code);
        EXPECT_EQ(visitor.state().money, homebody.state().money);
        ScriptedRandom random(7);
        // Stops after 30 months or when either game ends.
        for (int month = 0; month < 30 && !visitor.over() && !homebody.over(); ++month) {
            // One of them looks at the stock market, the estate agency and the lottery each month.
            const std::optional<StockVisit> visit = visitor.openStockMarket(random);
            // The stock market, the estate agency and the lottery must open in every month of both
            // variants' challenges.
            ASSERT_TRUE(visit);
            visitor.leaveStockMarket(*visit);
            ASSERT_TRUE(visitor.openEstateAgency(random));
            ASSERT_TRUE(visitor.buyTicket(random));
            const MonthOutcome a = visitor.advanceMonth(random);
            const MonthOutcome b = homebody.advanceMonth(random);
            SCOPED_TRACE(month);
            EXPECT_EQ(a.eventNumber, b.eventNumber);
            EXPECT_EQ(visitor.state().stockTrend, homebody.state().stockTrend);
        }
    }
}

TEST(ChallengeGame, AGameStartedTheUsualWayHasNoChallenge) {
    Game game(shippedTables(), Variant::Male, false);
    // Loads of saves without a challenge expect this state: no challenge and an empty dice
    // position.
    EXPECT_EQ(game.challenge(), nullptr);
    EXPECT_EQ(game.dicePosition(), "");
}
