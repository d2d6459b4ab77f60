/*
 * Checks evaluate(), which turns a GameState and its variant into an Evaluation: health, money,
 * job, house, car and partner parts, money points, gold content, total and shown scores, a picture
 * band, sentences, labels, the share line and whether the life is scored. Each test builds states
 * from the shipped tables' enumerations and changes only the fields under test. The rest of the
 * total comes from the variant's default state. The thresholds, rounding and text layout below are
 * pinned by exact expected values.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/Enumerations.h"
#include "ending/Evaluation.h"
#include "../TestTables.h"

using namespace qingwu;

namespace {

// Each call starts from a fresh default state of the variant and applies one change, so no case
// sees another's edits. The state is returned by value for evaluate() to read.
GameState with(Variant variant, const std::function<void(GameState&)>& change) {
    GameState state(shippedTables().enumerations, variant);
    change(state);
    return state;
}

}  // namespace

// Each case pairs one state change with an accessor for one Evaluation part. Health 800 gives a
// full 10 and 5000 is held at 10, while −400 goes below zero to −5. Money 100000000 gives 100000
// points, and 200000000 gives only 110000 points with a money part of 20. Money 2500 gives 2
// points for a male but 2.5 for a female, so only the male variant rounds. A partner text from the
// other variant's table, or a job text outside the table, counts 0.
TEST(Evaluation, GoldContentParts) {
    const struct {
        const char* name;
        Variant variant;
        std::function<void(GameState&)> change;
        std::function<int(const Evaluation&)> part;
        int expected;
    } cases[] = {
        {"health 0", Variant::Male, [](GameState& s) { s.health = " 0"; }, [](auto& e) { return e.healthPct; }, 0},
        {"health 200 ties to even", Variant::Male, [](GameState&) {}, [](auto& e) { return e.healthPct; }, 2},
        {"health 800 is full", Variant::Male, [](GameState& s) { s.health = "800"; }, [](auto& e) { return e.healthPct; }, 10},
        {"health above full", Variant::Male, [](GameState& s) { s.health = "5000"; }, [](auto& e) { return e.healthPct; }, 10},
        {"negative health", Variant::Male, [](GameState& s) { s.health = "-400"; }, [](auto& e) { return e.healthPct; }, -5},
        {"money 100000000", Variant::Male, [](GameState& s) { s.money = "100000000"; },
         [](auto& e) { return static_cast<int>(e.moneyPoints); }, 100000},
        {"money 200000000 points", Variant::Male, [](GameState& s) { s.money = "200000000"; },
         [](auto& e) { return static_cast<int>(e.moneyPoints); }, 110000},
        {"money 200000000 part", Variant::Male, [](GameState& s) { s.money = "200000000"; },
         [](auto& e) { return e.moneyPct; }, 20},
        {"male money 2500 rounds", Variant::Male, [](GameState& s) { s.money = "2500"; },
         [](auto& e) { return static_cast<int>(e.moneyPoints * 10); }, 20},
        {"female money 2500 keeps the half", Variant::Female, [](GameState& s) { s.money = "2500"; },
         [](auto& e) { return static_cast<int>(e.moneyPoints * 10); }, 25},
        {"job", Variant::Male, [](GameState& s) { s.jobTitle = "国内知名公司中层经理"; }, [](auto& e) { return e.jobPct; }, 5},
        {"unknown job counts 0", Variant::Male, [](GameState& s) { s.jobTitle = "？"; }, [](auto& e) { return e.jobPct; }, 0},
        {"villa", Variant::Male, [](GameState& s) { s.house = "你有城区超豪华别墅"; }, [](auto& e) { return e.housePct; }, 10},
        {"sports car", Variant::Female, [](GameState& s) { s.car = "你有一辆时尚拉风跑车"; }, [](auto& e) { return e.carPct; }, 5},
        {"partner", Variant::Female, [](GameState& s) { s.partner = "你的男友是木真"; }, [](auto& e) { return e.partnerPct; }, 5},
        {"male partner in the female table", Variant::Female, [](GameState& s) { s.partner = "你的女友是十娘"; },
         [](auto& e) { return e.partnerPct; }, 0},
        {"death sums below zero", Variant::Male,
         [](GameState& s) { s.health = "-2000"; s.happiness = "-2000"; s.morality = "-2000"; s.money = "-90000"; },
         [](auto& e) { return e.goldContent < 0 ? 1 : 0; }, 1},
    };
    // The same variant is passed to the state and to evaluate(), and the case name is printed on
    // failure.
    for (const auto& c : cases) EXPECT_EQ(c.part(evaluate(shippedTables(), with(c.variant, c.change), c.variant)), c.expected) << c.name;
}

// Picture bands by total: male 50000 gives jj01, 35000–49999 jj02, 20001 jj03 and 20000 jj04.
// Female reaches jj01 at 40000, jj02 at 30000 and jj03 at 29999. The top picture also needs health
// and happiness above 750: 751 passes, 750 falls back to jj02.
TEST(Evaluation, BandsPicturesAndThresholds) {
    auto score = [](Variant variant, double target, double attributes) {
        // Only morality moves the total here: 2 points per morality point over a fixed rest.
        GameState state(shippedTables().enumerations, variant);
        state.health = std::to_string(static_cast<int>(attributes));
        state.happiness = state.health;
        state.money = "0";
        state.ability = "0";
        state.experience = "0";
        state.social = "0";
        state.jobTitle = "？";
        // Health counts 1.5 and happiness 1 in this total. For a target of 20000 with attributes
        // at 751, rest is 1126.5 + 751 = 1877.5, so morality is set to 9061.25.
        const double rest = 1.5 * attributes + attributes;
        state.morality = std::to_string((target - rest) / 2);
        return state;
    };
    const struct {
        const char* name;
        Variant variant;
        double total;
        double attributes;
        double morality;  // overrides when not 0
        const char* picture;
    } cases[] = {
        {"male perfect", Variant::Male, 50000, 751, 0, "pict/jj01.p"},
        {"male 20000", Variant::Male, 20000, 751, 0, "pict/jj04.p"},
        {"male 20001", Variant::Male, 20001, 751, 0, "pict/jj03.p"},
        {"male 35000", Variant::Male, 35000, 751, 0, "pict/jj02.p"},
        {"male 49999", Variant::Male, 49999, 751, 0, "pict/jj02.p"},
        {"female perfect at 40000", Variant::Female, 40000, 751, 0, "pict/jj01.p"},
        {"female 30000", Variant::Female, 30000, 751, 0, "pict/jj02.p"},
        {"female 29999", Variant::Female, 29999, 751, 0, "pict/jj03.p"},
        {"male top without the attributes", Variant::Male, 50000, 750, 0, "pict/jj02.p"},
    };
    for (const auto& c : cases) {
        const GameState state = score(c.variant, c.total, c.attributes);
        const Evaluation e = evaluate(shippedTables(), state, c.variant);
        EXPECT_EQ(e.totalScore, std::to_string(static_cast<long long>(c.total))) << c.name;
        EXPECT_EQ(e.picture, c.picture) << c.name;
    }
    // A total far above the top still gives jj02 when morality is exactly 750, so morality must
    // also pass 750 for jj01.
    GameState moralityAt750 = score(Variant::Male, 50000, 751);
    moralityAt750.health = "40000";  // total well above the top; morality stays at 750
    moralityAt750.morality = "750";
    EXPECT_EQ(evaluate(shippedTables(), moralityAt750, Variant::Male).picture, "pict/jj02.p");

    const Evaluation zero = evaluate(shippedTables(), with(Variant::Male, [](GameState& s) { s.health = "0"; }), Variant::Male);
    // rfind at position 0 is a prefix test: the health sentence must begin with the poor-health
    // phrase.
    EXPECT_EQ(zero.healthSentence.rfind("你的健康程度很差", 0), 0u);
    const Evaluation top = evaluate(shippedTables(), with(Variant::Male, [](GameState& s) { s.money = "100000000"; }), Variant::Male);
    EXPECT_NE(top.moneySentence.find("亿万富翁"), std::string::npos);
}

// Marriage and career labels come from the partner, love chance and money together. This state
// yields a successful marriage with no business started.
TEST(Evaluation, VerdictsScoreAndShareLines) {
    const Evaluation married = evaluate(shippedTables(), with(Variant::Male, [](GameState& s) {
        s.partner = "你的女友是施施";
        s.loveChance = "10";
        s.money = "4000000";
    }), Variant::Male);
    EXPECT_EQ(married.marriageLabel, "婚姻成功");
    EXPECT_EQ(married.careerLabel, "尚未创业");

    GameState jieju(shippedTables().enumerations, Variant::Male);
    jieju.scorePercent = " 80";
    // 1.5*200 + 2 + 25 + 25 + 200 + 400 + 150 + 100 = 1202
    EXPECT_EQ(evaluate(shippedTables(), jieju, Variant::Male).totalScore, "1202");
    jieju.health = "7640";  // +11160 → 12362
    jieju.morality = "-8.5";  // −417 → 11945
    const Evaluation d = evaluate(shippedTables(), jieju, Variant::Male);
    EXPECT_EQ(d.totalScore, "11945");
    // The shown score is the total scaled by scorePercent: 11945 × 80% = 9556. Like other
    // non-negative fields, it keeps a leading blank.
    EXPECT_EQ(d.shownScore, " 9556");
    jieju.scorePercent = "0";
    EXPECT_EQ(evaluate(shippedTables(), jieju, Variant::Male).shownScore, " 0");

    // The male share line lists every attribute, the total, the 8% gold content, the difficulty
    // and the version, each separated by a single blank.
    GameState male(shippedTables().enumerations, Variant::Male);
    male.difficulty = "现实最难";
    EXPECT_EQ(evaluate(shippedTables(), male, Variant::Male).shareLine,
              "健康200 金钱+股票市值2000 能力100 经验100 快乐200 道德200 交际100 国内中小公司基层员工 你还没有买车 "
              "你还没有买房 你还没有女朋友 尚未结婚 尚未创业 总分 1202 岁月含金量 8% 游戏难度：现实最难 游戏版本V2.3");
    // The load limit differs by variant: a male stays scored at 9 loads and loses the score at 10.
    // A female stays scored at 10 and loses it at 11.
    male.loadCount = " 9";
    EXPECT_TRUE(evaluate(shippedTables(), male, Variant::Male).scored);
    male.loadCount = " 10";
    const Evaluation withheld = evaluate(shippedTables(), male, Variant::Male);
    EXPECT_FALSE(withheld.scored);
    // Once the score is withheld, the partner, marriage and career texts run together without
    // blanks. The no-score sentence then takes the place of the total, gold content and
    // difficulty.
    EXPECT_EQ(withheld.shareLine,
              "健康200 金钱+股票市值2000 能力100 经验100 快乐200 道德200 交际100 国内中小公司基层员工 你还没有买车 "
              "你还没有买房 你还没有女朋友尚未结婚尚未创业 因修改存档或过多次存取档而无分数");
    EXPECT_NE(withheld.resultText.find("当然，这只是游戏而已"), std::string::npos);
    EXPECT_EQ(withheld.resultText.find("综合成就总分"), std::string::npos);

    GameState female(shippedTables().enumerations, Variant::Female);
    // The female line starts with a blank, writes the total without a blank after its label, and
    // has no difficulty part.
    EXPECT_EQ(evaluate(shippedTables(), female, Variant::Female).shareLine,
              " 健康200 金钱+股票市值2000 能力100 经验100 快乐200 道德200 魅力100 国内中小公司基层员工 你还没有买车 "
              "你还没有买房 你还没有男朋友 总分1202 岁月含金量 8% 游戏版本V2.3");
    female.loadCount = " 10";
    EXPECT_TRUE(evaluate(shippedTables(), female, Variant::Female).scored);
    female.loadCount = " 11";
    EXPECT_FALSE(evaluate(shippedTables(), female, Variant::Female).scored);
    GameState tampered(shippedTables().enumerations, Variant::Female);
    // A set tamper flag withholds the score even with no loads.
    tampered.tamperFlag = "1";
    const std::string line = evaluate(shippedTables(), tampered, Variant::Female).shareLine;
    const std::string tail = " 你还没有男朋友 因修改存档或过多次存取档而无分数";
    // Guards the substr below from running past the start of a short line.
    ASSERT_GE(line.size(), tail.size());
    EXPECT_EQ(line.substr(line.size() - tail.size()), tail);
}
