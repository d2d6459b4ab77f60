#include <gtest/gtest.h>

#include "content/EventTable.h"
#include "content/Messages.h"
#include "core/Activities.h"
#include "core/Enumerations.h"
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include "core/Numbers.h"
#include "driver/NewGame.h"
#include "game/Game.h"
#include "record/SaveStore.h"
#include "session/EndingScreen.h"
#include "session/Session.h"
#include "CountingRandom.h"
#include "TestFiles.h"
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
        game.actionDone();
        const std::size_t index = firstActivityNeedingMoney(variant);
        ASSERT_LT(index, tables().activities[0].size());
        game.overwriteFieldRaw("money", " 0");
        const GameState before = game.state();
        const ActivityOutcome refused = game.doActivity(index);
        EXPECT_FALSE(refused.done());
        EXPECT_EQ(refused.refusal, tables().messages.noMoney);
        EXPECT_EQ(game.state().freeHours, before.freeHours);

        game.overwriteFieldRaw("money", " 5000");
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
    game.actionDone();
    game.overwriteFieldRaw("monthsLeft", " 1");
    game.overwriteFieldRaw("stockValue", " 5000");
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
    game.overwriteFieldRaw("money", " 10000");
    ScriptedRandom random;
    random.queue(0.5);
    StockVisit visit = *game.openStockMarket(random);
    const Portfolio bought = *game.tradeStock(visit, StockTrade::Buy, 4000);
    ASSERT_TRUE(bought.refusal.empty());
    EXPECT_EQ(visit.cash.number(), 6000);
    EXPECT_EQ(game.state().money, " 10000");  // nothing reaches the game before leaving

    const StockVisit before = visit;
    const Portfolio refused = *game.tradeStock(visit, StockTrade::Sell, visit.holding + 1000);
    EXPECT_FALSE(refused.refusal.empty());
    EXPECT_EQ(visit.cash, before.cash);
    EXPECT_EQ(visit.holding, before.holding);

    game.leaveStockMarket(visit);
    EXPECT_EQ(game.state().money, visit.cash);
    EXPECT_EQ(game.state().stockValue.number(), visit.holding);
    EXPECT_EQ(game.state().stockIndexLast.number(), static_cast<double>(visit.index));
}

namespace {

std::vector<std::string> fieldsOf(const GameState& state) {
    std::vector<std::string> fields;
    for (std::string_view name : GameState::fieldNames()) fields.push_back(*state.field(name));
    fields.push_back(std::to_string(state.workDays));
    fields.push_back(state.planLocked ? "locked" : "open");
    return fields;
}

// A player who takes every offer and writes down what the turn asks, in order.
class ListeningPlayer final : public TurnPlayer {
public:
    std::vector<std::string> asked;
    TurnActivities plan;
    void beforePlan(Game&, RandomSource&) override { asked.push_back("beforePlan"); }
    int workDays(const Game&) override {
        asked.push_back("workDays");
        return 22;
    }
    TurnActivities activities(const Game&) override {
        asked.push_back("activities");
        return plan;
    }
    void tried(std::size_t row, const ActivityOutcome& outcome) override {
        asked.push_back((outcome.done() ? "did " : "refused ") + std::to_string(row));
    }
    int reaction(const Game&) override {
        asked.push_back("reaction");
        return 0;
    }
    int destinyChoice(const Game&) override {
        asked.push_back("destiny");
        return 2;
    }
    void beforeAdvance(Game&, RandomSource&) override { asked.push_back("beforeAdvance"); }
    bool accepts(const Game&) override {
        asked.push_back("accepts");
        return true;
    }
};

constexpr std::size_t kSleep = 7;          // the activity table's row of the sleep
constexpr std::size_t kReadWorkBooks = 0;  // and of the professional reading

}  // namespace

// Each venue closes on the action that closes it and refuses that action, drawing nothing and
// changing nothing, until the month advance opens it again; the others stay open. The car
// supermarket never closes.
TEST(Game, AClosedVenueRefusesItsActionUntilTheMonthAdvance) {
    const struct {
        Venue venue;
        std::function<bool(Game&, RandomSource&)> act;  // true when the game took the action
    } cases[] = {
        {Venue::TalentMarket, [](Game& g, RandomSource&) { return g.applyForPost(0).has_value(); }},
        {Venue::StockMarket,
         [](Game& g, RandomSource& r) {
             std::optional<StockVisit> visit = g.openStockMarket(r);
             if (!visit) return false;
             EXPECT_TRUE(g.tradeStock(*visit, StockTrade::Buy, 1000));
             g.leaveStockMarket(*visit);
             return true;
         }},
        {Venue::EstateAgency, [](Game& g, RandomSource& r) { return g.openEstateAgency(r).has_value(); }},
        {Venue::Matchmaking, [](Game& g, RandomSource&) { return g.meet(0).has_value(); }},
        {Venue::Lottery, [](Game& g, RandomSource& r) { return g.buyTicket(r).has_value(); }},
    };
    constexpr Venue kAll[] = {Venue::StockMarket,    Venue::TalentMarket, Venue::EstateAgency,
                              Venue::CarSupermarket, Venue::Matchmaking,  Venue::Lottery};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.venue));
        Game game(tables(), Variant::Male);
        game.overwriteFieldRaw("money", " 100000");
        CountingRandom random;
        ASSERT_TRUE(c.act(game, random));
        for (Venue venue : kAll) EXPECT_EQ(game.venueOpen(venue), venue != c.venue);

        const std::vector<std::string> before = fieldsOf(game.state());
        const int draws = random.draws;
        EXPECT_FALSE(c.act(game, random));
        EXPECT_EQ(fieldsOf(game.state()), before);
        EXPECT_EQ(random.draws, draws);

        game.advanceMonth(random);
        for (Venue venue : kAll) EXPECT_TRUE(game.venueOpen(venue));
        EXPECT_TRUE(c.act(game, random));
    }
    Game game(tables(), Variant::Male);
    game.overwriteFieldRaw("money", " 10000000");
    EXPECT_TRUE(game.buyCar(0).bought);
    EXPECT_TRUE(game.buyCar(1).bought);
    EXPECT_TRUE(game.venueOpen(Venue::CarSupermarket));
}

// A load, whether it finds a save or not, closes the stock market, the talent market, the estate
// agency and the lottery for the month; the car supermarket and the matchmaking agency stay open.
TEST(Game, ALoadClosesTheVenuesItClosesEvenWithoutASave) {
    test::TempFolder home("qingwu-game");
    const SaveStore store(home.path() / "pict");
    for (bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "saved" : "no save");
        Game game(tables(), Variant::Female);
        if (saved) {
            ASSERT_TRUE(game.save(store, nullptr));
        }
        EXPECT_EQ(game.load(store, 0).result.loaded(), saved);
        for (Venue venue : {Venue::StockMarket, Venue::TalentMarket, Venue::EstateAgency, Venue::Lottery})
            EXPECT_FALSE(game.venueOpen(venue));
        EXPECT_TRUE(game.venueOpen(Venue::CarSupermarket));
        EXPECT_TRUE(game.venueOpen(Venue::Matchmaking));
        ScriptedRandom random;
        EXPECT_FALSE(game.buyTicket(random));
        EXPECT_FALSE(game.openEstateAgency(random));
    }
}

// The raw entry writes one field as it stands and nothing else: no rule recomputes what hangs on
// it and the record hears nothing; the work days and the plan's lock take their own forms; a name
// that is no field, or a value that does not fit, changes nothing.
TEST(Game, TheRawEntryWritesOneFieldAsItStandsAndNothingElse) {
    Game game(tables(), Variant::Male);
    game.actionDone();
    const GameState start = game.state();
    const std::vector<LifeEntry> record = game.record().entries();

    ASSERT_TRUE(game.overwriteFieldRaw("money", "abc"));
    EXPECT_EQ(game.state().money, "abc");
    EXPECT_EQ(game.state().money.number(), 0);
    ASSERT_TRUE(game.overwriteFieldRaw("workDays", "12"));
    EXPECT_EQ(game.state().workDays, 12);
    EXPECT_EQ(game.state().workIncome, start.workIncome) << "the plan's pay is not recomputed";
    for (std::string_view name : GameState::fieldNames()) {
        if (name != "money") {
            EXPECT_EQ(*game.state().field(name), *start.field(name)) << name;
        }
    }
    EXPECT_EQ(game.record().entries(), record);

    ASSERT_TRUE(game.overwriteFieldRaw("planLocked", "true"));
    EXPECT_EQ(game.plan(22), std::nullopt);
    ASSERT_TRUE(game.overwriteFieldRaw("planLocked", "false"));
    EXPECT_NE(game.plan(22), std::nullopt);

    const std::vector<std::string> before = fieldsOf(game.state());
    for (const auto& [name, value] : {std::pair{"noSuchField", "1"}, std::pair{"workDays", "12.5"},
                                      std::pair{"workDays", ""}, std::pair{"planLocked", "yes"}}) {
        EXPECT_FALSE(game.overwriteFieldRaw(name, value)) << name << '=' << value;
        EXPECT_EQ(fieldsOf(game.state()), before);
    }
}

// A turn asks its player in the order the screens ask: the venues before the plan, the plan, the
// activities one by one until the game refuses one (each window an activity opens answered at
// once), the venues after them, and the answer to the month's event unless the month ended the
// game.
TEST(Game, ATurnAsksItsPlayerInTheOrderOfTheScreens) {
    const std::size_t needsMoney = firstActivityNeedingMoney(Variant::Male);
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> fields;
        std::vector<std::size_t> plan;
        std::vector<std::string> asked;
    } cases[] = {
        {"refused",
         {{"money", " 0"}},
         {kSleep, needsMoney, kSleep},
         {"beforePlan", "workDays", "activities", "did 7", "refused " + std::to_string(needsMoney), "beforeAdvance",
          "accepts"}},
        {"opportunity",
         {{"money", " 100000"}, {"ydzysj", " 29"}},
         {kReadWorkBooks},
         {"beforePlan", "workDays", "activities", "did 0", "reaction", "beforeAdvance", "accepts"}},
        {"last month", {{"monthsLeft", " 1"}}, {kSleep}, {"beforePlan", "workDays", "activities", "did 7", "beforeAdvance"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game game(tables(), Variant::Male);
        game.actionDone();
        for (const auto& [field, value] : c.fields) ASSERT_TRUE(game.overwriteFieldRaw(field, value));
        ListeningPlayer player;
        for (std::size_t row : c.plan) player.plan.push(row);
        ScriptedRandom random;
        const MonthOutcome month = game.playTurn(player, random);
        EXPECT_EQ(player.asked, c.asked);
        EXPECT_EQ(month.over(), game.over());
        EXPECT_EQ(game.record().entries().size(), 2u) << "the month joined the record";
    }
}

// A copy of a game plays on by itself: its months, its record and its venues leave the original
// as it was, and the original played with the same draws ends where the copy did.
TEST(Game, ACopyPlaysOnWithoutTouchingTheOriginal) {
    Game game(tables(), Variant::Male);
    game.actionDone();
    ListeningPlayer player;
    player.plan.push(kSleep);
    ScriptedRandom random(3);
    for (int month = 0; month < 3; ++month) game.playTurn(player, random);
    const std::vector<std::string> before = fieldsOf(game.state());
    const std::size_t months = game.record().entries().size();

    Game copy = game;
    ScriptedRandom ahead(9);
    for (int month = 0; month < 5; ++month) copy.playTurn(player, ahead);
    const std::vector<std::string> played = fieldsOf(copy.state());
    EXPECT_NE(played, before);
    EXPECT_EQ(copy.record().entries().size(), months + 5);
    ASSERT_TRUE(copy.buyTicket(ahead));
    EXPECT_FALSE(copy.venueOpen(Venue::Lottery));

    EXPECT_EQ(fieldsOf(game.state()), before);
    EXPECT_EQ(game.record().entries().size(), months);
    EXPECT_TRUE(game.venueOpen(Venue::Lottery));

    ScriptedRandom same(9);
    for (int month = 0; month < 5; ++month) game.playTurn(player, same);
    EXPECT_EQ(fieldsOf(game.state()), played);
}

// What the game says of a finished life is what its ending shows and the hall keeps: the verdict,
// its grade (the grade's picture) and the cause of the end.
TEST(Game, TheEvaluationGradeAndEndCauseAreWhatTheEndingShows) {
    const struct {
        Variant variant;
        std::vector<std::pair<const char*, const char*>> fields;
        Grade grade;
        const char* cause;
    } cases[] = {
        {Variant::Male, {{"monthsLeft", " 1"}}, Grade::Feather, "none"},
        {Variant::Female, {{"health", "-5"}}, Grade::Feather, "health"},
        {Variant::Male, {{"monthsLeft", " 1"}, {"money", "25000000"}}, Grade::Chocolate, "none"},
        {Variant::Female, {{"monthsLeft", " 1"}, {"money", "32000000"}}, Grade::Imperfect, "none"},
        {Variant::Male,
         {{"monthsLeft", " 1"}, {"money", "60000000"}, {"health", "800"}, {"happiness", "800"}, {"morality", "800"}},
         Grade::Perfect,
         "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(gradeCode(c.grade));
        test::TempFolder home("qingwu-game");
        ScriptedRandom random;
        Session session(tables(), random, home.path());
        session.achievements().setEnabled(false);
        session.start();
        for (const RolePress& step : newGamePresses(tables(), c.variant))
            session.pressRole(step.screen, step.role, step.roleIndex);
        session.pressRole("Tip", ControlRole::Close);
        Game& game = *session.currentGame();
        for (const auto& [field, value] : c.fields) ASSERT_TRUE(game.overwriteFieldRaw(field, value));
        session.pressRole(session.screenId(c.variant, ScreenRole::Main), ControlRole::NextMonth);
        ASSERT_TRUE(game.over());
        session.pressRole(session.screenId(c.variant, ScreenRole::Event), ControlRole::End);
        // The male ending follows the opportunity's ending to its last scene.
        for (int guard = 0; guard < 10 && session.windows().find("jiyujieju"); ++guard) {
            const Screen& scenes = *session.windows().find("jiyujieju");
            int branch = 0;
            while (branch < 3 && !scenes.showsRole(ControlRole::Continue, branch)) ++branch;
            if (branch < 3) session.pressRole("jiyujieju", ControlRole::Continue, branch);
            else session.pressRole("jiyujieju", ControlRole::Leave);
        }
        session.wait(7);
        const auto* ending =
            dynamic_cast<const EndingScreen*>(session.windows().find(session.screenId(c.variant, ScreenRole::Ending)));
        ASSERT_NE(ending, nullptr);
        ASSERT_TRUE(ending->revealed());

        const Evaluation verdict = game.evaluation();
        EXPECT_EQ(ending->evaluation().picture, verdict.picture);
        EXPECT_EQ(ending->evaluation().totalScore, verdict.totalScore);
        EXPECT_EQ(ending->evaluation().resultText, verdict.resultText);
        EXPECT_EQ(game.grade(), c.grade);
        EXPECT_EQ(ending->grade(), gradeCode(c.grade));
        EXPECT_NE(verdict.picture.find(gradeCode(c.grade)), std::string::npos);
        EXPECT_STREQ(game.endCause(), c.cause);
        const FinishedLife* life = session.running().judged();
        ASSERT_NE(life, nullptr);
        EXPECT_EQ(life->grade, gradeCode(c.grade));
        EXPECT_EQ(life->death, c.cause);
    }
}
