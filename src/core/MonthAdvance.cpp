#include "core/MonthAdvance.h"

#include "content/Catalogue.h"
#include "core/Effect.h"
#include "core/Enumerations.h"
#include "core/MonthlyPlan.h"
#include "core/Numbers.h"

namespace qingwu {

namespace {

double rounded(double value) { return static_cast<double>(roundHalfEven(value)); }
double rounded(const std::string& field) { return rounded(parseNumber(field)); }

}  // namespace

int bookMonth(GameState& state, RandomSource& random) {
    state.monthsLeft = formatNumber(rounded(state.monthsLeft) - 1);
    state.health = formatNumber(rounded(state.health) - 2);
    state.happiness = formatNumber(rounded(state.happiness) - 2);
    const auto months = roundHalfEven(parseNumber(state.monthsLeft));
    if (months % 12 == 0) state.age = formatNumber(rounded(state.age) + 1);

    random.reseed();
    const double r = random.randomUnit();
    state.stockTrend = formatNumber(rounded(floorNumber(rounded(state.stockTrend) * (0.93 + r / 5))));

    const int factor = salaryFactorOf(state.jobTitle);
    state.money = formatNumber(rounded(parseNumber(state.money) + parseNumber(state.workIncome)));
    state.ability = formatNumber(rounded(parseNumber(state.ability) + state.workDays / 2.0));
    state.experience = formatNumber(rounded(parseNumber(state.experience) + state.workDays / 2.0));

    state.planLocked = false;
    state.workDays = kNormalWorkDays;
    state.freeHours = "230";
    state.workIncome = formatNumber(workIncomeFor(factor, kNormalWorkDays));

    Effect::add("money", -carUpkeepOf(state.car)).apply(state);
    Effect::add("money", -houseUpkeepOf(state.house)).apply(state);
    return factor;
}

std::vector<GameOver> checkGameOver(const GameState& state) {
    std::vector<GameOver> over;
    const Messages& texts = Catalogue::get().messages;
    auto end = [&](const GameOverScene& scene, bool died, const char* cause) {
        over.push_back(GameOver{scene.picture, scene.text, died, cause});
    };
    if (parseNumber(state.monthsLeft) == 0) end(texts.graduated, false, "none");
    if (parseNumber(state.health) <= 0) end(texts.diedOfHealth, true, "health");
    if (parseNumber(state.happiness) <= 0) end(texts.diedOfHappiness, true, "happiness");
    if (parseNumber(state.morality) <= 0) end(texts.diedOfMorality, true, "morality");
    return over;
}

void cashInStock(GameState& state) {
    Effect::add("money", parseNumber(state.stockValue)).apply(state);
}

}  // namespace qingwu
