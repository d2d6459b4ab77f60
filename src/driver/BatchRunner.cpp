/*
 * Plays whole games of a batch with a built-in strategy and sums up their grades, score
 * percentiles, deaths and speed. Strategy turns a shared 64-bit Mersenne Twister into work days,
 * activity plans and answers. The same strategy plays either through a Session's screens (playGame
 * and settle), or straight on a Game as a TurnPlayer (StrategyTurn). WatchedTurn wraps any
 * TurnPlayer so that an AchievementTally looks at the game after each action. playBatchGame seeds
 * each game from the batch seed and the game's number and picks the way to play it. runBatch
 * checks the options, plays the games in order and prints the summary.
 */
#include "driver/BatchRunner.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ScreenRole.h"
#include "core/Activities.h"
#include "core/Background.h"
#include "core/Numbers.h"
#include "core/ScreenRole.h"
#include "driver/AchievementTally.h"
#include "driver/ActivityRow.h"
#include "content/Tables.h"
#include "game/Game.h"
#include "driver/NewGame.h"
#include "driver/Planner.h"
#include "session/DifficultyScreen.h"
#include "session/EndingScreen.h"
#include "session/Session.h"
#include "session/StoryScreen.h"

namespace qingwu {

namespace {

// How a strategy plays a month and answers what the game asks.
class Strategy {
public:
    // Only the names careful and reckless set a flag; any other name plays every choice with the
    // dice.
    Strategy(std::string name, MersenneTwister64& dice)
        : name_(std::move(name)), careful_(name_ == "careful"), reckless_(name_ == "reckless"), dice_(dice) {}

    int workDays() {
        if (careful_) return 22;
        if (reckless_) return 30;
        // The random strategy works 4 + (0 to 26) days, from 4 to 30.
        return 4 + static_cast<int>(dice_() % 27);
    }

    // The activities of a month, tried in order until the game refuses: at most eight rows of
    // the activity table, kept in place so that planning a month allocates nothing.
    struct Plan {
        // No plan has more than seven rows: careful pushes five plus at most two at the front,
        // reckless pushes six, and random pushes at most seven. Eight slots are therefore enough.
        std::array<ActivityRow, 8> rows{};
        std::size_t size = 0;
        void push(ActivityRow row) { rows[size++] = row; }
        void pushFront(ActivityRow row) {
            // Shifts the rows already held one place to the right, from the end backwards so none
            // is overwritten: [Sleep, VisitParents] becomes [row, Sleep, VisitParents].
            std::copy_backward(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(size),
                               rows.begin() + static_cast<std::ptrdiff_t>(size) + 1);
            rows[0] = row;
            ++size;
        }
        const ActivityRow* begin() const { return rows.data(); }
        const ActivityRow* end() const { return rows.data() + size; }
    };

    Plan activities(const GameState& game) {
        using enum ActivityRow;
        Plan plan;
        if (careful_) {
            for (ActivityRow row : {Sleep, VisitParents, Sport, ReadWorkBooks, Training})
                plan.push(row);
            // Travel goes in front first and Overtime in front of it, so a careful player short of
            // both money and happiness tries Overtime, then Travel, then Sleep and the rest.
            if (game.happiness.number() < 150) plan.pushFront(Travel);
            if (game.money.number() < 3000) plan.pushFront(Overtime);
            return plan;
        }
        if (reckless_) {
            for (ActivityRow row : {Party, Internet, Shopping, Party, Overtime, Travel})
                plan.push(row);
            return plan;
        }
        // Every activity but the sport.
        static constexpr ActivityRow all[] = {
            ReadWorkBooks, ReadOtherBooks, Party,    MeetFriends, Shopping,    Travel,
            Training,      Sleep,          Overtime, Internet,    VisitParents};
        // The count is drawn before the rows, and a row may repeat. A count of 0 gives an empty
        // plan, so the month has no activity.
        for (int i = 0, n = static_cast<int>(dice_() % 8); i < n; ++i)
            plan.push(all[dice_() % std::size(all)]);
        return plan;
    }

    bool accepts() {
        if (reckless_) return true;
        // Careful accepts when the draw modulo 3 is 1 or 2, two times in three. Random accepts on
        // even draws, half the time.
        if (careful_) return dice_() % 3 != 0;
        return dice_() % 2 == 0;
    }

    // An index from 0 to options - 1, drawn by the remainder of the next draw.
    int choice(int options) { return static_cast<int>(dice_() % static_cast<unsigned>(options)); }

private:
    std::string name_;
    bool careful_;
    bool reckless_;
    MersenneTwister64& dice_;
};

using GameResult = BatchGame;

// A strategy's month as a turn of the game: the same questions in the same order as the screens
// ask them, so that the strategy draws its dice in the same order either way.
class StrategyTurn final : public TurnPlayer {
public:
    explicit StrategyTurn(Strategy& strategy) : strategy_(strategy) {}
    int workDays(const Game&) override { return strategy_.workDays(); }
    // Each strategy row becomes its index in the activity table, which is the index the game's
    // turn takes.
    TurnActivities activities(const Game& game) override {
        TurnActivities rows;
        for (ActivityRow activity : strategy_.activities(game.state())) rows.push(rowOf(activity));
        return rows;
    }
    // Four reactions for an opportunity and three choices for a destiny story, as the game offers
    // them.
    int reaction(const Game&) override { return strategy_.choice(4); }
    int destinyChoice(const Game&) override { return strategy_.choice(3); }
    bool accepts(const Game&) override { return strategy_.accepts(); }

private:
    Strategy& strategy_;
};

// A player's turn watched by the achievements: the tally looks at the game after each action of
// the turn as the screens would take them.
class WatchedTurn final : public TurnPlayer {
public:
    // game_ is the same game the hooks receive as const. It is kept here because the tally's look
    // needs a non-const Game.
    WatchedTurn(TurnPlayer& player, Game& game, AchievementTally& tally)
        : player_(player), game_(game), tally_(tally) {}
    // The wrapped player acts first and the tally looks after it, so the look sees the game as the
    // player's step left it.
    void beforePlan(Game& game, RandomSource& random) override {
        player_.beforePlan(game, random);
        tally_.look(game_);
    }
    int workDays(const Game& game) override { return player_.workDays(game); }
    TurnActivities activities(const Game& game) override {
        // The plan is set.
        tally_.look(game_);
        return player_.activities(game);
    }
    void tried(std::size_t row, const ActivityOutcome& outcome) override {
        player_.tried(row, outcome);
        // The outcome goes to the tally so that a holiday romance the activity opened joins the
        // record.
        tally_.look(game_, &outcome);
    }
    int reaction(const Game& game) override { return player_.reaction(game); }
    int destinyChoice(const Game& game) override { return player_.destinyChoice(game); }
    void beforeAdvance(Game& game, RandomSource& random) override {
        player_.beforeAdvance(game, random);
        tally_.look(game_);
    }
    bool accepts(const Game& game) override {
        // The month advance is done.
        tally_.look(game_);
        return player_.accepts(game);
    }

private:
    TurnPlayer& player_;
    Game& game_;
    AchievementTally& tally_;
};

// Answers every screen that waits for the player, until only the main screen (or the ending) is left.
void settle(Session& session, Strategy& strategy, Variant variant) {
    // The screen ids of main, ending and event depend on the variant, so they are read from the
    // session for it.
    const std::string& main = session.screenId(variant, ScreenRole::Main);
    const std::string& ending = session.screenId(variant, ScreenRole::Ending);
    const std::string& event = session.screenId(variant, ScreenRole::Event);
    // At most 500 presses. Each round answers the last open screen that is not main, Tip, an
    // ending or ad, and the loop returns once no such screen is left.
    for (int guard = 0; guard < 500; ++guard) {
        Screen* waiting = nullptr;
        for (Screen* screen : session.windows().openScreens())
            if (screen->id() != main && screen->id() != "Tip" && screen->id() != ending && screen->id() != "ad")
                waiting = screen;
        if (!waiting) return;
        const std::string id = waiting->id();
        const auto shows = [&](ControlRole role, int index = 0) {
            return waiting->showsRole(role, index);
        };
        const auto press = [&](ControlRole role, int index = 0) {
            session.pressRole(id, role, index);
        };
        // One of the choices of the screen, drawn by the strategy.
        const auto choose = [&] {
            // The number of choices is read from the screen before the strategy draws one of them.
            press(ControlRole::Choice, strategy.choice(waiting->countRole(ControlRole::Choice)));
        };
        if (id == "Form17" || id == "msg") {
            press(ControlRole::Dismiss);
        } else if (id == "work" || id == "Form11" || id == "Form11g") {
            session.closeBox(id);
        } else if (id == "jiyu") {
            if (shows(ControlRole::Close))
                press(ControlRole::Close);
            else if (shows(ControlRole::Confirm))
                press(ControlRole::Confirm);
            else
                choose();
        } else if (dynamic_cast<const StoryScreen*>(waiting)) {
            if (shows(ControlRole::Continue))
                press(ControlRole::Continue);
            else if (shows(ControlRole::Choice))
                choose();
            else
                press(ControlRole::Leave);
        } else if (id == "man") {
            if (shows(ControlRole::Confirm))
                press(ControlRole::Confirm);
            else
                choose();
        } else if (id == event) {
            // At the end of the game the event window is left open for playGame, which reads the
            // cause of death before pressing End.
            if (shows(ControlRole::End))
                return;  // the end of the game: the caller takes it from here
            press(strategy.accepts() ? ControlRole::Accept : ControlRole::Decline);
        } else if (id == "jiyujieju") {
            // Presses the first of the three continue branches that is shown. Leave is pressed as
            // well if the screen shows it.
            for (int branch = 0; branch < 3; ++branch)
                if (shows(ControlRole::Continue, branch)) {
                    press(ControlRole::Continue, branch);
                    break;
                }
            if (shows(ControlRole::Leave)) press(ControlRole::Leave);
        } else {
            session.closeBox(id);  // a venue or any other window with a close box
            // If closing the box left the same window open, settle stops, since more rounds would
            // find the same screen again.
            if (session.windows().find(id) == waiting) return;
        }
    }
}

GameResult playGame(Session& session, Strategy& strategy, Variant variant, int difficulty) {
    session.start();
    // Replays the new-game screens' presses. On nandu the difficulty is pressed before the
    // confirm, and only when it differs from the preselected one.
    for (const RolePress& step : newGamePresses(session.tables(), variant)) {
        // The difficulty asked for is chosen just before the background screen is confirmed.
        if (step.screen == "nandu" &&
            difficulty != DifficultyScreen::kPreselected[DifficultyScreen::kDifficultyGroup])
            session.pressRole(step.screen, ControlRole::Difficulty, difficulty);
        session.pressRole(step.screen, step.role, step.roleIndex);
    }
    session.pressRole("Tip", ControlRole::Close);
    const std::string& main = session.screenId(variant, ScreenRole::Main);
    const std::string& event = session.screenId(variant, ScreenRole::Event);
    GameResult result;
    // At most 200 months. The loop also stops early when no game is running or the main screen is
    // gone.
    for (int month = 0; month < 200; ++month) {
        const GameState* game = session.game();
        if (!game || !session.windows().find(main)) break;
        session.slide(main, strategy.workDays());
        settle(session, strategy, variant);
        for (ActivityRow activity : strategy.activities(*game)) {
            const Report report =
                session.pressRole(main, ControlRole::Activity, static_cast<int>(rowOf(activity)));
            settle(session, strategy, variant);
            // The game refuses an activity by showing a message. The first refusal ends the
            // month's plan, and the rows after it are not tried.
            const bool refused = std::any_of(report.begin(), report.end(),
                                             [](const Seen& seen) { return seen.kind == SeenKind::Message; });
            if (refused) break;
        }
        session.pressRole(main, ControlRole::NextMonth);
        settle(session, strategy, variant);
        Screen* screen = session.windows().find(event);
        // An event window that shows End means the month ended the game.
        if (screen && screen->showsRole(ControlRole::End)) {
            // The month that ended the game names its cause.
            if (const Game* ended = session.currentGame(); ended && std::string_view(ended->endCause()) != "none")
                result.death = ended->endCause();
            session.pressRole(event, ControlRole::End);
            settle(session, strategy, variant);
            break;
        }
    }
    // Grade and score are filled only when the ending screen is open; otherwise they keep their
    // defaults.
    if (auto* ending = dynamic_cast<EndingScreen*>(session.windows().find(session.screenId(variant, ScreenRole::Ending)))) {
        const Evaluation& e = ending->evaluation();
        result.grade = ending->grade();
        result.score = parseNumber(e.totalScore);
        result.scored = e.scored;
    }
    if (const GameState* game = session.game()) result.finalState = *game;
    return result;
}

// The background a batch game starts from: the screen's preselection with the difficulty asked.
std::array<int, 5> backgroundFor(const BatchOptions& options) {
    // Example: with difficulty 2, the preselected choices are kept and only the difficulty group
    // is set to 2.
    std::array<int, 5> chosen = DifficultyScreen::kPreselected;
    chosen[DifficultyScreen::kDifficultyGroup] = options.difficulty;
    return chosen;
}

// A new game without screens as the new-game screens leave it; its record kept only when asked.
Game newGame(const Tables& tables, const BatchOptions& options, bool keepsRecord = false) {
    // keepsRecord is true only for the games an achievement tally watches.
    Game game(tables, options.variant, keepsRecord);
    game.chooseBackground(backgroundFor(options));
    return game;
}

GameResult resultOf(const Game& game) {
    GameResult result;
    const Evaluation e = game.evaluation();
    result.grade = gradeCode(game.gradeOf(e));
    result.score = parseNumber(e.totalScore);
    result.scored = e.scored;
    // A game that ran to its end has the cause "none", which is left as an empty death.
    if (std::string_view(game.endCause()) != "none") result.death = game.endCause();
    result.finalState = game.state();
    return result;
}

// The same game as playGame, without the screens: month after month a turn of the game.
GameResult playHeadless(Game& game, Strategy& strategy, RandomSource& random) {
    StrategyTurn player(strategy);
    // The same 200-month cap as playGame. The loop also stops as soon as the game is over.
    for (int month = 0; month < 200 && !game.over(); ++month) game.playTurn(player, random);
    return resultOf(game);
}

// The same, watched by the achievements from the first look (the new-game screens' last click)
// to the ending.
GameResult playWatched(Game& game, Strategy& strategy, RandomSource& random, AchievementTally& tally) {
    StrategyTurn strategyTurn(strategy);
    WatchedTurn player(strategyTurn, game, tally);
    // The first look stands for the new-game screens' last click, before the first month.
    tally.startLife();
    tally.look(game);
    for (int month = 0; month < 200 && !game.over(); ++month) {
        game.playTurn(player, random);
        // The event is answered.
        tally.look(game);
    }
    // The result is read from the game before endLife judges it and adds it to the hall.
    GameResult result = resultOf(game);
    tally.endLife(game);
    return result;
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // Rounds to the nearest rank. With 10 scores, p90 gives 0.9 * 9 + 0.5 = 8.6, so index 8; p50
    // gives 5.0, so index 5. The min keeps p above 100 inside the vector.
    const auto index = static_cast<std::size_t>(p / 100.0 * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

}  // namespace

const char* batchStrategies() { return "careful, reckless, random, planner"; }

BatchGame playBatchGame(const Tables& tables, const BatchOptions& options, int index,
                        AchievementTally* tally) {
    // Every game is reproducible on its own from the seed and its number.
    MersenneTwister64 dice(options.seed * 1000003u + static_cast<std::uint64_t>(index));
    const std::uint64_t gameSeed = dice();
    ScriptedRandom random(gameSeed);
    if (options.strategy == "planner") {
        Game game = newGame(tables, options);
        Planner planner(tables, dice());
        std::vector<PlannerAction> log;
        // The planner writes its action log only when a tally will need it.
        planner.play(game, random, tally ? &log : nullptr);
        if (!tally) return resultOf(game);
        // The planner's copies are cheaper without a record: the watched game with its record
        // plays the planner's actions again, throw for throw.
        Game watched = newGame(tables, options, true);
        // A fresh random source on the same seed makes the replay draw the same numbers as the
        // planner's game did.
        ScriptedRandom again(gameSeed);
        tally->startLife();
        tally->look(watched);
        // The tally looks after each replayed action, with the activity's outcome when the action
        // was an activity.
        replayActions(watched, again, log,
                      [&](const ActivityOutcome* activity) { tally->look(watched, activity); });
        GameResult result = resultOf(watched);
        tally->endLife(watched);
        return result;
    }
    // Careful, reckless and random draw their choices from the same dice that gave the game's
    // seed, after that first draw.
    Strategy strategy(options.strategy, dice);
    if (options.throughScreens) {
        Session session(tables, random, options.home);
        // A batch plays for the numbers: it earns no achievement and writes nothing of them.
        session.achievements().setEnabled(false);
        return playGame(session, strategy, options.variant, options.difficulty);
    }
    if (tally) {
        Game game = newGame(tables, options, true);
        return playWatched(game, strategy, random, *tally);
    }
    Game game = newGame(tables, options);
    return playHeadless(game, strategy, random);
}

bool runBatch(const Tables& tables, const BatchOptions& options, std::ostream& out) {
    // The strategy is checked here, before any game is played, so a misspelt strategy ends with a
    // message and false.
    if (options.strategy != "careful" && options.strategy != "reckless" && options.strategy != "random" &&
        options.strategy != "planner") {
        out << "unknown strategy " << options.strategy << " (" << batchStrategies() << ")\n";
        return false;
    }
    const std::size_t difficulties =
        tables.background[DifficultyScreen::kDifficultyGroup].options.size();
    // The allowed range is the options of the background's difficulty group: 0 to their count
    // minus one.
    if (options.difficulty < 0 || options.difficulty >= static_cast<int>(difficulties)) {
        out << "unknown difficulty " << options.difficulty << " (0 to " << difficulties - 1
            << ")\n";
        return false;
    }
    const auto started = std::chrono::steady_clock::now();
    std::map<std::string, int> grades, deaths;
    std::vector<double> scores;
    std::vector<std::string> each;
    std::optional<AchievementTally> tally;
    // The tally exists only when the achievements are asked for; otherwise every game is played
    // without a record.
    if (options.achievements) tally.emplace(tables);
    for (int g = 0; g < options.games; ++g) {
        const GameResult result = playBatchGame(tables, options, g, tally ? &*tally : nullptr);
        if (options.eachGame)
            each.push_back("game " + std::to_string(g) + " grade " + (result.grade.empty() ? "none" : result.grade) +
                           " score " + std::to_string(static_cast<long long>(result.score)) + " death " +
                           (result.death.empty() ? "none" : result.death));
        // An empty grade is counted as none, and an empty death as survived.
        ++grades[result.grade.empty() ? "none" : result.grade];
        ++deaths[result.death.empty() ? "survived" : result.death];
        scores.push_back(result.score);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    out << "games " << options.games << " variant " << (options.variant == Variant::Male ? "male" : "female")
        << " strategy " << options.strategy << " seed " << options.seed << '\n';
    // Only these grade codes are printed. The map's [] gives 0 for a code no game reached.
    for (const char* grade : {"jj01", "jj02", "jj03", "jj04", "none"})
        out << "grade " << grade << ' ' << grades[grade] << '\n';
    for (const char* p : {"10", "50", "90"})
        out << "score p" << p << ' ' << static_cast<long long>(percentile(scores, std::stod(p))) << '\n';
    for (const char* cause : {"survived", "health", "happiness", "morality"})
        out << "death " << cause << ' ' << deaths[cause] << '\n';
    // Whole games per second, rounded down; 0 when the clock measured no time.
    out << "games per second " << (seconds > 0 ? static_cast<long long>(options.games / seconds) : 0) << '\n';
    for (const std::string& line : each) out << line << '\n';
    // The achievement lines come last, after the per-game lines.
    if (tally) tally->print(out);
    return true;
}

}  // namespace qingwu
