#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "content/Achievement.h"
#include "core/Activities.h"
#include "core/RandomSource.h"
#include "driver/ActivityRow.h"
#include "driver/BatchRunner.h"
#include "../TestTables.h"
#include "game/Game.h"
#include "driver/Planner.h"
#include "session/DifficultyScreen.h"
#include "CountingRandom.h"
#include "TestFiles.h"
#include "../TestTables.h"

using namespace qingwu;

namespace {


void expectSameState(const GameState& a, const GameState& b) {
    for (std::string_view name : GameState::fieldNames()) EXPECT_EQ(*a.field(name), *b.field(name)) << name;
    EXPECT_EQ(a.workDays, b.workDays);
    EXPECT_EQ(a.planLocked, b.planLocked);
}

// A new game without screens or record, as the new-game screens leave it.
Game headlessGame(Variant variant, const std::array<int, 5>& background = DifficultyScreen::kPreselected) {
    Game game(shippedTables(), variant, false);
    game.chooseBackground(background);
    return game;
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
            const BatchGame screens = playBatchGame(shippedTables(), options, g);
            options.throughScreens = false;
            const BatchGame headless = playBatchGame(shippedTables(), options, g);
            ASSERT_TRUE(screens.finalState && headless.finalState);
            EXPECT_EQ(screens.grade, headless.grade);
            EXPECT_EQ(screens.score, headless.score);
            EXPECT_EQ(screens.death, headless.death);
            expectSameState(*screens.finalState, *headless.finalState);
        }
    }
    EXPECT_TRUE(test::filesIn(home.path()).empty());
}

// The strategies name the activities by their row in the table: each row is the activity its
// name says, in both variants (the sport is each variant's own).
TEST(HeadlessBatch, ActivityRowsNameTheActivitiesOfTheTable) {
    using enum ActivityRow;
    const struct {
        ActivityRow row;
        const char* male;
        const char* female;
    } rows[] = {
        {ReadWorkBooks, "阅读专业书籍", "阅读专业书籍"}, {ReadOtherBooks, "阅读其他书籍", "阅读其他书籍"},
        {Party, "同事疯狂派对", "同事疯狂派对"},         {MeetFriends, "同学朋友聚会", "同学朋友聚会"},
        {Shopping, "逛街购物吃饭", "逛街购物吃饭"},      {Travel, "出门旅游度假", "出门旅游度假"},
        {Training, "参加学习培训", "参加学习培训"},      {Sleep, "在家睡觉休息", "在家睡觉休息"},
        {Overtime, "加班或做兼职", "加班或做兼职"},      {Internet, "上网休闲娱乐", "上网休闲娱乐"},
        {Sport, "体育健身运动", "塑身美体运动"},         {VisitParents, "回家看望父母", "回家看望父母"},
    };
    const auto& male = shippedTables().activities[0];
    const auto& female = shippedTables().activities[1];
    ASSERT_EQ(male.size(), kActivityRows);
    ASSERT_EQ(female.size(), kActivityRows);
    ASSERT_EQ(std::size(rows), kActivityRows);
    for (const auto& r : rows) {
        EXPECT_EQ(male[rowOf(r.row)].caption, r.male);
        EXPECT_EQ(female[rowOf(r.row)].caption, r.female);
    }
}

// The planner decides the same way for the same seed, and its look-ahead never touches the game's
// generator: replaying its actions without it draws the game's chances in the same count and order
// and ends in the same state. The games cover the venues: tickets and stock every month, and in the
// last month the car and the partner that the total counts.
TEST(Planner, IsDeterministicAndPlaysOnlyItsOwnDice) {
    using K = PlannerAction::Kind;
    const struct {
        Variant variant;
        int difficulty;
        std::vector<K> kinds;  // every one of them is played at least once
    } cases[] = {
        {Variant::Male, 0, {K::Plan, K::Activity, K::Post, K::Ticket, K::Stock, K::Answer}},
        {Variant::Female, 0, {K::Plan, K::Activity, K::Post, K::Ticket, K::Stock, K::Answer}},
        {Variant::Male, 3, {K::Ticket, K::Stock, K::Car, K::Meet}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.variant == Variant::Male ? "male " : "female ") + std::to_string(c.difficulty));
        std::array<int, 5> background = DifficultyScreen::kPreselected;
        background[4] = c.difficulty;
        std::vector<PlannerAction> first, second;
        CountingRandom random1(77), random2(77);
        Game game1 = headlessGame(c.variant, background), game2 = headlessGame(c.variant, background);
        Planner(shippedTables(), 9, 2, 3).play(game1, random1, &first);
        Planner(shippedTables(), 9, 2, 3).play(game2, random2, &second);
        EXPECT_EQ(first, second);
        expectSameState(game1.state(), game2.state());
        ASSERT_TRUE(game1.over());
        for (K kind : c.kinds)
            EXPECT_TRUE(std::any_of(first.begin(), first.end(), [&](const PlannerAction& a) { return a.kind == kind; }))
                << static_cast<int>(kind);

        CountingRandom replayRandom(77);
        Game replayed = headlessGame(c.variant, background);
        replayActions(replayed, replayRandom, first);
        EXPECT_EQ(replayRandom.draws, random1.draws);
        expectSameState(replayed.state(), game1.state());
        EXPECT_TRUE(replayed.over());
    }
}

// Over the same seeds the planner's total is well above the careful strategy's, and it dies less.
TEST(Planner, ScoresWellAboveTheCarefulStrategy) {
    test::TempFolder home("qingwu-batch");
    for (Variant variant : {Variant::Male, Variant::Female}) {
        double careful = 0, planner = 0;
        int carefulDeaths = 0, plannerDeaths = 0;
        BatchOptions options;
        options.variant = variant;
        options.seed = 3;
        options.home = home.path();
        for (int g = 0; g < 6; ++g) {
            options.strategy = "careful";
            const BatchGame a = playBatchGame(shippedTables(), options, g);
            options.strategy = "planner";
            const BatchGame b = playBatchGame(shippedTables(), options, g);
            careful += a.score;
            planner += b.score;
            carefulDeaths += !a.death.empty();
            plannerDeaths += !b.death.empty();
        }
        EXPECT_GT(planner, 1.5 * careful) << (variant == Variant::Male ? "male" : "female");
        EXPECT_LE(plannerDeaths, carefulDeaths);
    }
}

// What the planner reckons a month of cash brings: the events that move cash by a share of it,
// answered as it answers them. A top post with the whole pool (the listing of its company can
// multiply cash) beats the stock's average growth; without the listing in the pool, or for a junior
// post, or in the female game (no listing), cash grows less than stock.
TEST(Planner, ReckonsTheGrowthOfCash) {
    const struct {
        Variant variant;
        const char* job;
        const char* pool;
        double atLeast, below;
    } cases[] = {
        {Variant::Male, "海外驻华公司高层老总", "89", 1.04, 1.10},
        {Variant::Male, "海外驻华公司高层老总", "87", 1.0, 1.03},
        {Variant::Male, "国内中小公司基层员工", "89", 1.0, 1.03},
        {Variant::Female, "海外驻华公司高层老总", "89", 1.0, 1.03},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.job) + " " + c.pool);
        Game game = headlessGame(c.variant);
        game.overwriteFieldRaw("jobTitle", c.job);
        game.overwriteFieldRaw("huanwork", c.pool);
        const double growth = Planner(shippedTables(), 0).cashGrowth(game, 1000000);
        EXPECT_GE(growth, c.atLeast);
        EXPECT_LT(growth, c.below);
    }
}

// Answers go by what the prompt can hide: the listing is taken by a boss with cash, chasing a
// stock that rose 300 % is declined (one of its two outcomes halves the cash), a cheap stock below
// its net assets is bought (it may double the cash).
TEST(Planner, AnswersByTheEventsThePromptCanHide) {
    const struct {
        int number;
        bool accepted;
    } cases[] = {{87, true}, {88, true}, {33, false}, {34, false}, {35, true}, {36, true}};
    for (const auto& c : cases) {
        Game game = headlessGame(Variant::Male);
        game.overwriteFieldRaw("jobTitle", "海外驻华公司高层老总");
        game.overwriteFieldRaw("money", "1000000");
        EXPECT_EQ(Planner(shippedTables(), 0).accepts(game, c.number), c.accepted) << c.number;
    }
}

// Asked for, the batch lists every game after its summary, and the list agrees with the summary.
TEST(HeadlessBatch, ListsEveryGameWhenAsked) {
    test::TempFolder home("qingwu-batch");
    BatchOptions options;
    options.games = 5;
    options.seed = 2;
    options.home = home.path();
    std::ostringstream plain, listed;
    ASSERT_TRUE(runBatch(shippedTables(), options, plain));
    options.eachGame = true;
    ASSERT_TRUE(runBatch(shippedTables(), options, listed));
    std::istringstream lines(listed.str());
    std::string line;
    int games = 0, jj04 = 0;
    while (std::getline(lines, line)) {
        if (line.rfind("game ", 0) != 0) continue;
        EXPECT_EQ(line.rfind("game " + std::to_string(games) + " grade ", 0), 0u) << line;
        const BatchGame game = playBatchGame(shippedTables(), options, games);
        EXPECT_NE(line.find(" score " + std::to_string(static_cast<long long>(game.score)) + " death "), std::string::npos)
            << line;
        jj04 += line.find(" grade jj04 ") != std::string::npos;
        ++games;
    }
    EXPECT_EQ(games, 5);
    EXPECT_NE(listed.str().find("grade jj04 " + std::to_string(jj04) + "\n"), std::string::npos);
    EXPECT_EQ(plain.str().find("\ngame "), std::string::npos);
}

namespace {

// The lines of a batch's output without the one that tells the speed, and apart from the
// achievements' lines.
struct BatchLines {
    std::vector<std::string> summary;
    std::map<std::string, int> earned;  // by id
    std::vector<std::string> ids;       // in the order printed
};

BatchLines batchLines(const std::string& output) {
    BatchLines lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("games per second ", 0) == 0) continue;
        if (line.rfind("achievement ", 0) != 0) {
            lines.summary.push_back(line);
            continue;
        }
        std::istringstream words(line.substr(12));
        std::string id, share;
        int count = -1;
        words >> id >> count >> share;
        lines.ids.push_back(id);
        lines.earned[id] = count;
        EXPECT_EQ(share.back(), '%') << line;
    }
    return lines;
}

}  // namespace

// Asked for, the batch tells how many of its games earned each achievement, and plays the same
// games: its summary and its list of games stay as they are. The counts agree with the games
// themselves: a life to thirty earns 三十而立, a death 出师未捷, ten thousand points at thirty on the
// hardest difficulty 迎难而上; the dream difficulty earns nothing; the hall's achievements are
// earned once by a batch.
TEST(HeadlessBatch, CountsTheAchievementsOfItsGamesWhenAsked) {
    test::TempFolder home("qingwu-batch");
    const struct {
        const char* strategy;
        Variant variant;
        int difficulty;
        int games;
    } cases[] = {
        {"careful", Variant::Male, 0, 30},  {"careful", Variant::Female, 0, 12},
        {"reckless", Variant::Male, 0, 12}, {"random", Variant::Female, 0, 12},
        {"planner", Variant::Male, 0, 3},   {"careful", Variant::Male, 3, 12},
        {"planner", Variant::Male, 3, 2},
    };
    const AchievementTable& table = shippedTables().achievements;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.strategy) + (c.variant == Variant::Male ? " male " : " female ") +
                     std::to_string(c.difficulty));
        BatchOptions options;
        options.games = c.games;
        options.seed = 3;
        options.strategy = c.strategy;
        options.variant = c.variant;
        options.difficulty = c.difficulty;
        options.home = home.path();
        options.eachGame = true;
        std::ostringstream plain, counted;
        ASSERT_TRUE(runBatch(shippedTables(), options, plain));
        options.achievements = true;
        ASSERT_TRUE(runBatch(shippedTables(), options, counted));
        const BatchLines without = batchLines(plain.str()), with = batchLines(counted.str());
        EXPECT_EQ(with.summary, without.summary);
        EXPECT_TRUE(without.ids.empty());
        ASSERT_EQ(with.ids.size(), table.list.size());
        for (std::size_t i = 0; i < table.list.size(); ++i) EXPECT_EQ(with.ids[i], table.list[i].id);

        int survived = 0, died = 0, highScores = 0;
        for (const std::string& line : with.summary) {
            if (line.rfind("game ", 0) != 0) continue;
            const bool lived = line.ends_with(" death none");
            survived += lived ? 1 : 0;
            died += lived ? 0 : 1;
            const std::size_t at = line.find(" score ") + 7;
            highScores += lived && std::stoll(line.substr(at)) >= 10000 ? 1 : 0;
        }
        if (c.difficulty == 3) {
            // "梦幻 完美" shows 总分 0: none of its lives earns anything.
            for (const auto& [id, count] : with.earned) EXPECT_EQ(count, 0) << id;
            continue;
        }
        EXPECT_EQ(with.earned.at("thirty"), survived);
        EXPECT_EQ(with.earned.at("early_end"), died);
        EXPECT_EQ(with.earned.at(c.variant == Variant::Male ? "hard_mode" : "female_high_score"),
                  highScores);
        EXPECT_EQ(with.earned.at(c.variant == Variant::Male ? "female_high_score" : "hard_mode"), 0);
        EXPECT_EQ(with.earned.at("ten_lives"), survived >= 10 ? 1 : 0);
        EXPECT_EQ(with.earned.at("both_variants"), 0);
    }
}
