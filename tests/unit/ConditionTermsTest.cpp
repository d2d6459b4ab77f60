// The record's terms of the condition language: the further fields of the state and the facts of
// the life and of the hall, which only conditions read with the record's terms may name; the
// event tables' conditions read exactly as before.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "../TestTables.h"
#include "core/Condition.h"
#include "core/ConditionFacts.h"
#include "core/Enumerations.h"
#include "core/GameState.h"

using namespace qingwu;

namespace {

using Terms = Condition::Terms;

Condition recordCondition(const std::string& text) {
    return Condition::parse(text, shippedTables().enumerations.jobs, Terms::Record);
}

std::string parseFailure(const std::string& text, Terms terms) {
    try {
        Condition::parse(text, shippedTables().enumerations.jobs, terms);
    } catch (const std::invalid_argument& error) {
        return error.what();
    }
    return "parsed";
}

}  // namespace

TEST(ConditionTerms, FactsAndRecordFieldsAreAskedOfTheLifeAndTheState) {
    GameState state(shippedTables().enumerations, Variant::Male);
    state.stockValue = " 120000";
    state.loadCount = " 2";
    state.difficulty = "现实最难";
    state.money = " 1000000";
    ConditionFacts facts;
    facts.set(Fact::CarsBought, 2);
    facts.set(Fact::HousesBought, 0);
    facts.set(Fact::Married, true);
    facts.set(Fact::Ended, false);
    facts.set(Fact::Grade, "jj01");
    facts.set(Fact::Variant, "male");
    facts.set(Fact::HallLives, 10);
    facts.set(Fact::BiggestPrize, 500000);
    const struct {
        const char* text;
        bool holds;
    } cases[] = {
        // Counts compare as numbers.
        {"carsBought >= 1", true},
        {"carsBought >= 3", false},
        {"housesBought >= 1", false},
        {"hallLives >= 10", true},
        {"hallLives > 10", false},
        {"biggestPrize == 500000", true},
        // A fact alone is a flag, and not turns it round.
        {"married", true},
        {"not married", false},
        {"ended", false},
        {"not ended", true},
        {"married and not ended", true},
        {"ended or married", true},
        {"(ended or housesBought >= 1) and married", false},
        // Texts compare as texts, alone or in a list.
        {"grade == 'jj01'", true},
        {"grade != 'jj01'", false},
        {"grade in ['jj02', 'jj01']", true},
        {"grade not in ['jj01']", false},
        {"variant == 'female'", false},
        {"death == ''", true},
        // Facts mix with the fields of the state and with boss.
        {"married and money >= 1000000", true},
        {"married and boss", false},
        {"not married or not boss", true},
        // The further fields of the state, difficulty under its plain name.
        {"stockValue >= 100000", true},
        {"loadCount == 0", false},
        {"difficulty == '现实最难'", true},
        {"monthsLeft == 96 and workIncome == 2200", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(recordCondition(c.text).holds(state, facts), c.holds);
    }
}

TEST(ConditionTerms, WithoutFactsEveryFactIsZeroAndEmpty) {
    const GameState state(shippedTables().enumerations, Variant::Female);
    const ConditionFacts none;
    const struct {
        const char* text;
        bool holds;
    } cases[] = {
        {"married", false},    {"not married", true},        {"carsBought == 0", true},
        {"grade == ''", true}, {"grade in ['jj01']", false}, {"hallLives < 1 and money > 0", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Condition condition = recordCondition(c.text);
        EXPECT_EQ(condition.holds(state), c.holds);
        EXPECT_EQ(condition.holds(state, none), c.holds);
    }
}

TEST(ConditionTerms, EachTermIsKnownOnlyWhereItBelongs) {
    const struct {
        const char* text;
        Terms terms;
        const char* failure;
    } cases[] = {
        // The event tables know no fact and no further field: their conditions stay as they were.
        {"carsBought >= 1", Terms::Events,
         "condition 'carsBought >= 1': unknown field 'carsBought'"},
        {"married", Terms::Events, "condition 'married': unknown field 'married'"},
        {"not married", Terms::Events,
         "condition 'not married': only 'not boss' may start with not"},
        {"stockValue > 0", Terms::Events, "condition 'stockValue > 0': unknown field 'stockValue'"},
        {"difficulty == 'x'", Terms::Events,
         "condition 'difficulty == 'x'': unknown field 'difficulty'"},
        // The record's terms: misspelt terms, a state field used as a flag, not before a field,
        // the pinyin name of a field, a fact compared wrongly.
        {"carsBougth >= 1", Terms::Record,
         "condition 'carsBougth >= 1': unknown term 'carsBougth'"},
        {"nandu == 'x'", Terms::Record, "condition 'nandu == 'x'': unknown term 'nandu'"},
        {"money", Terms::Record, "condition 'money': expected a comparison"},
        {"not money > 0", Terms::Record,
         "condition 'not money > 0': not may stand only before boss or a fact"},
        {"grade < 'jj01'", Terms::Record,
         "condition 'grade < 'jj01'': texts compare only with == or !="},
        {"married not jj01", Terms::Record, "condition 'married not jj01': expected in after not"},
        {"not hallLives >= 3", Terms::Record, "condition 'not hallLives >= 3': unexpected text"},
        {"married and", Terms::Record, "condition 'married and': unknown term ''"},
        // What both read.
        {"money > 0 and boss", Terms::Events, "parsed"},
        {"money > 0 and boss", Terms::Record, "parsed"},
        {"not boss", Terms::Record, "parsed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseFailure(c.text, c.terms), c.failure);
    }
}

TEST(ConditionTerms, EveryFactHasOneNameAndIsFoundByIt) {
    const auto& names = ConditionFacts::names();
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(std::string(names[i]));
        ASSERT_FALSE(names[i].empty());
        EXPECT_EQ(ConditionFacts::factOf(names[i]), static_cast<Fact>(i));
        // No fact hides a field of the state.
        EXPECT_EQ(GameState::indexOf(names[i]), -1);
    }
    EXPECT_EQ(ConditionFacts::factOf("Married"), std::nullopt);
    EXPECT_EQ(ConditionFacts::factOf(""), std::nullopt);
}
