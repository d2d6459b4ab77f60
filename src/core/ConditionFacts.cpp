/*
 * Maps each Fact to the name conditions use for it and back again. kNames is indexed by the Fact's
 * value, and factOf finds a name by a linear scan.
 */
#include "core/ConditionFacts.h"

namespace qingwu {

namespace {

// The order must follow enum Fact entry by entry, because a misplaced name makes factOf return the
// wrong fact.
constexpr std::array<std::string_view, ConditionFacts::count> kNames{
    "carsBought",
    "housesBought",
    "lotteryPrizes",
    "biggestPrize",
    "partners",
    "married",
    "activitiesTried",
    "postsTaken",
    "matches",
    "opportunities",
    "romances",
    "moneyGained",
    "ended",
    "reachedThirty",
    "death",
    "grade",
    "score",
    "scored",
    "companyFounded",
    "variant",
    "challenge",
    "unscored",
    "hallLives",
    "hallMaleFinished",
    "hallFemaleFinished",
    "hallFinished",
    "hallGrades",
};

}  // namespace

const std::array<std::string_view, ConditionFacts::count>& ConditionFacts::names() {
    return kNames;
}

// A name that matches no entry exactly, such as one in different case, gives nullopt.
std::optional<Fact> ConditionFacts::factOf(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Fact>(i);
    return std::nullopt;
}

}  // namespace qingwu
