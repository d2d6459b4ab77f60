/*
 * Closes a month in steps the caller takes in turn: bookMonth writes the month's passage, pay,
 * stock trend, plan reset and upkeep into the state; checkGameOver then reads those booked values
 * for ends; cashInStock adds the held stock to money once the game is over. Each number is rounded
 * half-even before it is changed, so fractional text never carries into the arithmetic.
 */
#include "core/MonthAdvance.h"

#include "core/Effect.h"
#include "core/Enumerations.h"
#include "core/MonthlyPlan.h"
#include "core/Numbers.h"

namespace qingwu {

namespace {

// Half-even rounding returned as a double, so that setNumber receives a whole value.
double rounded(double value) { return static_cast<double>(roundHalfEven(value)); }
double rounded(const Field& field) { return rounded(field.number()); }

}  // namespace

int bookMonth(GameState& state, const Enumerations& tables, RandomSource& random) {
    state.monthsLeft.setNumber(rounded(state.monthsLeft) - 1);
    state.health.setNumber(rounded(state.health) - 2);
    state.happiness.setNumber(rounded(state.happiness) - 2);
    // Age rises whenever the remaining months reach a multiple of twelve: 85 becoming 84 adds a
    // year, 96 becoming 95 does not.
    const auto months = roundHalfEven(state.monthsLeft.number());
    if (months % 12 == 0) state.age.setNumber(rounded(state.age) + 1);

    random.reseed();
    const double r = random.randomUnit();
    // The trend is scaled by a factor in [0.93, 1.13): a trend of 100 with r = 0.5 becomes
    // floor(103) = 103.
    state.stockTrend.setWhole(roundHalfEven(floorNumber(rounded(state.stockTrend) * (0.93 + r / 5))));

    // Pay is booked from the workIncome the slider set for this month, before the reset below
    // rewrites it at the normal day count.
    const int factor = tables.salaryFactorOf(state.jobTitle);
    state.money.setWhole(roundHalfEven(state.money.number() + state.workIncome.number()));
    state.ability.setWhole(roundHalfEven(state.ability.number() + state.workDays / 2.0));
    state.experience.setWhole(roundHalfEven(state.experience.number() + state.workDays / 2.0));

    state.planLocked = false;
    state.workDays = kNormalWorkDays;
    // Assigned as a prepared field rather than set as a number, so the text is exactly "230".
    static const Field freshHours("230");  // the text as a new month has always written it
    state.freeHours = freshHours;
    state.workIncome.setNumber(workIncomeFor(factor, kNormalWorkDays));

    state.money.add(-tables.carUpkeepOf(state.car));
    state.money.add(-tables.houseUpkeepOf(state.house));
    return factor;
}

std::vector<GameOver> checkGameOver(const GameState& state, const GameOverScenes& texts) {
    std::vector<GameOver> over;
    auto end = [&](const GameOverScene& scene, bool died, const char* cause) {
        over.push_back(GameOver{scene.picture, scene.text, died, cause});
    };
    // The checks are independent, so several ends can be appended at once.
    if (state.monthsLeft.number() == 0) end(texts.graduated, false, "none");
    if (state.health.number() <= 0) end(texts.diedOfHealth, true, "health");
    if (state.happiness.number() <= 0) end(texts.diedOfHappiness, true, "happiness");
    if (state.morality.number() <= 0) end(texts.diedOfMorality, true, "morality");
    return over;
}

void cashInStock(GameState& state) {
    state.money.add(state.stockValue.number());
}

}  // namespace qingwu
