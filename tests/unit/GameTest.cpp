#include <gtest/gtest.h>

#include "content/EventTable.h"
#include "content/Messages.h"
#include "core/Activities.h"
#include "core/Enumerations.h"
#include "core/Numbers.h"
#include "game/Game.h"
#include "../TestTables.h"

using namespace qingwu;

namespace {

const Tables& tables() { return shippedTables(); }

std::size_t firstActivityNeedingMoney(Variant variant) {
    const auto& rows = tables().activities[variant == Variant::Male ? 0 : 1];
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].needsMoney) return i;
    return rows.size();
}

}  // namespace

TEST(Game, ARefusedActivityChangesNothingAndIsNotRecorded) {
    for (Variant variant : {Variant::Male, Variant::Female}) {
        Game game(tables(), variant);
        game.record().start(game.state());
        const std::size_t index = firstActivityNeedingMoney(variant);
        ASSERT_LT(index, tables().activities[0].size());
        game.state().money = " 0";
        const GameState before = game.state();
        const ActivityOutcome refused = game.doActivity(index);
        EXPECT_FALSE(refused.done());
        EXPECT_EQ(refused.refusal, tables().messages.noMoney);
        EXPECT_EQ(game.state().freeHours, before.freeHours);

        game.state().money = " 5000";
        const ActivityOutcome done = game.doActivity(index);
        EXPECT_TRUE(done.done());
        EXPECT_EQ(done.activity, &tables().activities[variant == Variant::Male ? 0 : 1][index]);
        EXPECT_NE(game.state().freeHours, before.freeHours);

        ScriptedRandom random;
        game.advanceMonth(random);
        const LifeEntry& month = game.record().entries().back();
        EXPECT_EQ(month.activities, std::vector<std::string>{done.activity->caption});
    }
}

TEST(Game, TheLastMonthEndsTheGameCashesInTheStockAndRecordsTheEnd) {
    Game game(tables(), Variant::Male);
    game.record().start(game.state());
    game.state().monthsLeft = " 1";
    game.state().stockValue = " 5000";
    ScriptedRandom random;
    const MonthOutcome month = game.advanceMonth(random);
    ASSERT_TRUE(month.over());
    EXPECT_TRUE(game.over());
    EXPECT_STREQ(game.endCause(), "none");
    EXPECT_EQ(month.ends.back().text, tables().messages.ends.graduated.text);
    // The month's entry holds the money as it stood before the stock was turned into cash.
    const LifeEntry& last = game.record().entries().back();
    EXPECT_EQ(last.stockValue, "5000");
    EXPECT_EQ(game.state().money.number(), parseNumber(last.money) + 5000);
    ASSERT_FALSE(last.milestones.empty());
    EXPECT_EQ(last.milestones.back().kind, MilestoneKind::Graduate);
}

TEST(Game, ThePromptIsChosenOnTheStateBeforeTheEventChangesIt) {
    Game game(tables(), Variant::Male);
    ScriptedRandom random;
    random.queue(15.5 / 89);  // event 15 raises the stock trend when it shows
    const MonthOutcome month = game.drawEvent(random);
    ASSERT_NE(month.event, nullptr);
    EXPECT_EQ(month.eventNumber, 15);
    EXPECT_EQ(month.prompt, &month.event->prompt.pick(GameState(tables().enumerations, Variant::Male)));
    EXPECT_EQ(game.state().stockTrend, " 120");
    EXPECT_EQ(game.promptText(month), "    " + *month.prompt);
}

TEST(Game, AHeadlessGameKeepsNoRecord) {
    Game game(tables(), Variant::Female, false);
    ScriptedRandom random;
    game.doActivity(0);
    game.advanceMonth(random);
    game.answer(true);
    EXPECT_TRUE(game.record().empty());
}

TEST(Game, TheStockMarketTradesOnTheVisitUntilTheGameLeavesIt) {
    Game game(tables(), Variant::Male);
    game.state().money = " 10000";
    ScriptedRandom random;
    random.queue(0.5);
    StockVisit visit = game.openStockMarket(random);
    const Portfolio bought = game.tradeStock(visit, StockTrade::Buy, 4000);
    ASSERT_TRUE(bought.refusal.empty());
    EXPECT_EQ(visit.cash.number(), 6000);
    EXPECT_EQ(game.state().money, " 10000");  // nothing reaches the game before leaving

    const StockVisit before = visit;
    const Portfolio refused = game.tradeStock(visit, StockTrade::Sell, visit.holding + 1000);
    EXPECT_FALSE(refused.refusal.empty());
    EXPECT_EQ(visit.cash, before.cash);
    EXPECT_EQ(visit.holding, before.holding);

    game.leaveStockMarket(visit);
    EXPECT_EQ(game.state().money, visit.cash);
    EXPECT_EQ(game.state().stockValue.number(), visit.holding);
    EXPECT_EQ(game.state().stockIndexLast.number(), static_cast<double>(visit.index));
}
