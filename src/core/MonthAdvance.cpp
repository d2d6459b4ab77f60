#include "core/MonthAdvance.h"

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
    formatNumberInto(state.monthsLeft, rounded(state.monthsLeft) - 1);
    formatNumberInto(state.health, rounded(state.health) - 2);
    formatNumberInto(state.happiness, rounded(state.happiness) - 2);
    const auto months = roundHalfEven(parseNumber(state.monthsLeft));
    if (months % 12 == 0) formatNumberInto(state.age, rounded(state.age) + 1);

    random.reseed();
    const double r = random.randomUnit();
    formatNumberInto(state.stockTrend, rounded(floorNumber(rounded(state.stockTrend) * (0.93 + r / 5))));

    const int factor = salaryFactorOf(state.jobTitle);
    formatNumberInto(state.money, rounded(parseNumber(state.money) + parseNumber(state.workIncome)));
    formatNumberInto(state.ability, rounded(parseNumber(state.ability) + state.workDays / 2.0));
    formatNumberInto(state.experience, rounded(parseNumber(state.experience) + state.workDays / 2.0));

    state.planLocked = false;
    state.workDays = kNormalWorkDays;
    state.freeHours = "230";
    formatNumberInto(state.workIncome, workIncomeFor(factor, kNormalWorkDays));

    addToField(state.money, -carUpkeepOf(state.car));
    addToField(state.money, -houseUpkeepOf(state.house));
    return factor;
}

std::vector<GameOver> checkGameOver(const GameState& state) {
    std::vector<GameOver> over;
    if (parseNumber(state.monthsLeft) == 0)
        over.push_back(GameOver{"pict/sj14.p", "    恭喜你从社会大学毕业！今天是你三十岁的生日了，看看你的成就吧。", false});
    if (parseNumber(state.health) <= 0)
        over.push_back(GameOver{"pict/sj13.p",
                        "    你太不爱惜自己的身体了，终于因劳累过度导致英年早逝。（要记得保持健康为正值啊！）", true, "health"});
    if (parseNumber(state.happiness) <= 0)
        over.push_back(GameOver{"pict/sj13.p",
                        "    你忧郁到了极点，整个世界都是灰色的，终于这一天，你从公司大厦顶楼跳下……（要记得保持快乐为正值啊！）",
                        true, "happiness"});
    if (parseNumber(state.morality) <= 0)
        over.push_back(GameOver{"pict/sj13.p",
                        "    道德沦丧的你已经臭名昭著，终于有一天走了犯罪的道路，最后在监狱中度过下半辈子。（要记得保持道德为正值啊！）",
                        true, "morality"});
    return over;
}

void cashInStock(GameState& state) {
    addToField(state.money, parseNumber(state.stockValue));
}

}  // namespace qingwu
