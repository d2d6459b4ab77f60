#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/RandomSource.h"
#include "driver/BatchRunner.h"
#include "driver/HeadlessGame.h"
#include "driver/Planner.h"
#include "session/DifficultyScreen.h"
#include "TestFiles.h"

using namespace qingwu;

namespace {

// A random source that counts the draws made from it.
class CountingRandom final : public RandomSource {
public:
    explicit CountingRandom(std::uint64_t seed) : inner_(seed) {}
    float randomUnit() override {
        ++draws;
        return inner_.randomUnit();
    }
    void reseed() override {}
    int draws = 0;

private:
    ScriptedRandom inner_;
};

void expectSameState(const GameState& a, const GameState& b) {
    for (std::string_view name : GameState::fieldNames()) EXPECT_EQ(*a.field(name), *b.field(name)) << name;
    EXPECT_EQ(a.workDays, b.workDays);
    EXPECT_EQ(a.planLocked, b.planLocked);
}

}  // namespace

// The headless games are the games the screens play: the same seed ends in the same state, grade
// and death, for every strategy, variant and difficulty.
TEST(HeadlessBatch, PlaysTheGamesTheScreensPlay) {
    test::TempFolder home("qingwu-batch");
    const struct {
        const char* strategy;
        Variant variant;
        int difficulty;
    } cases[] = {
        {"careful", Variant::Male, 0},   {"careful", Variant::Female, 0}, {"reckless", Variant::Male, 0},
        {"reckless", Variant::Female, 0}, {"random", Variant::Male, 0},  {"random", Variant::Female, 0},
        {"careful", Variant::Male, 2},   {"random", Variant::Male, 3},
    };
    for (const auto& c : cases) {
        BatchOptions options;
        options.strategy = c.strategy;
        options.variant = c.variant;
        options.difficulty = c.difficulty;
        options.seed = 5;
        options.home = home.path();
        for (int g = 0; g < 12; ++g) {
            SCOPED_TRACE(std::string(c.strategy) + " game " + std::to_string(g));
            options.throughScreens = true;
            const BatchGame screens = playBatchGame(options, g);
            options.throughScreens = false;
            const BatchGame headless = playBatchGame(options, g);
            ASSERT_TRUE(screens.finalState && headless.finalState);
            EXPECT_EQ(screens.grade, headless.grade);
            EXPECT_EQ(screens.score, headless.score);
            EXPECT_EQ(screens.death, headless.death);
            expectSameState(*screens.finalState, *headless.finalState);
        }
    }
    EXPECT_TRUE(test::filesIn(home.path()).empty());
}

// The planner decides the same way for the same seed, and its look-ahead never touches the game's
// generator: replaying its actions without it draws the game's chances in the same count and order
// and ends in the same state.
TEST(Planner, IsDeterministicAndPlaysOnlyItsOwnDice) {
    for (Variant variant : {Variant::Male, Variant::Female}) {
        std::vector<PlannerAction> first, second;
        CountingRandom random1(77), random2(77);
        HeadlessGame game1(variant, DifficultyScreen::kPreselected), game2(variant, DifficultyScreen::kPreselected);
        Planner(9, 2, 3).play(game1, random1, &first);
        Planner(9, 2, 3).play(game2, random2, &second);
        EXPECT_EQ(first, second);
        expectSameState(game1.state(), game2.state());
        ASSERT_TRUE(game1.over());

        CountingRandom replayRandom(77);
        HeadlessGame replayed(variant, DifficultyScreen::kPreselected);
        replayActions(replayed, replayRandom, first);
        EXPECT_EQ(replayRandom.draws, random1.draws);
        expectSameState(replayed.state(), game1.state());
        EXPECT_TRUE(replayed.over());

    }
}

TEST(Planner, ScoresAboveTheCarefulStrategy) {
    test::TempFolder home("qingwu-batch");
    for (Variant variant : {Variant::Male, Variant::Female}) {
        double careful = 0, planner = 0;
        BatchOptions options;
        options.variant = variant;
        options.seed = 3;
        options.home = home.path();
        for (int g = 0; g < 6; ++g) {
            options.strategy = "careful";
            careful += playBatchGame(options, g).score;
            options.strategy = "planner";
            planner += playBatchGame(options, g).score;
        }
        EXPECT_GT(planner, careful) << (variant == Variant::Male ? "male" : "female");
    }
}
