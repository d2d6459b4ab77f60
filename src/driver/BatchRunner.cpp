#include "driver/BatchRunner.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Background.h"
#include "core/Numbers.h"
#include "core/VariantProfile.h"
#include "driver/HeadlessGame.h"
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
    Strategy(std::string name, MersenneTwister64& dice)
        : name_(std::move(name)), careful_(name_ == "careful"), reckless_(name_ == "reckless"), dice_(dice) {}

    int workDays() {
        if (careful_) return 22;
        if (reckless_) return 30;
        return 4 + static_cast<int>(dice_() % 27);
    }

    // The activities of a month, tried in order until the game refuses: at most eight captions,
    // kept in place so that planning a month allocates nothing.
    struct Plan {
        std::array<std::string_view, 8> captions{};
        std::size_t size = 0;
        void push(std::string_view caption) { captions[size++] = caption; }
        void pushFront(std::string_view caption) {
            std::copy_backward(captions.begin(), captions.begin() + static_cast<std::ptrdiff_t>(size),
                               captions.begin() + static_cast<std::ptrdiff_t>(size) + 1);
            captions[0] = caption;
            ++size;
        }
        const std::string_view* begin() const { return captions.data(); }
        const std::string_view* end() const { return captions.data() + size; }
    };

    Plan activities(const GameState& game, Variant variant) {
        Plan plan;
        if (careful_) {
            for (std::string_view caption : {std::string_view("在家睡觉休息"), std::string_view("回家看望父母"),
                                             variant == Variant::Male ? std::string_view("体育健身运动")
                                                                      : std::string_view("塑身美体运动"),
                                             std::string_view("阅读专业书籍"), std::string_view("参加学习培训")})
                plan.push(caption);
            if (game.happiness.number() < 150) plan.pushFront("出门旅游度假");
            if (game.money.number() < 3000) plan.pushFront("加班或做兼职");
            return plan;
        }
        if (reckless_) {
            for (std::string_view caption : {"同事疯狂派对", "上网休闲娱乐", "逛街购物吃饭", "同事疯狂派对", "加班或做兼职",
                                             "出门旅游度假"})
                plan.push(caption);
            return plan;
        }
        static const char* const all[] = {"阅读专业书籍", "阅读其他书籍", "同事疯狂派对", "同学朋友聚会",
                                          "逛街购物吃饭", "出门旅游度假", "参加学习培训", "在家睡觉休息",
                                          "加班或做兼职", "上网休闲娱乐", "回家看望父母"};
        for (int i = 0, n = static_cast<int>(dice_() % 8); i < n; ++i) plan.push(all[dice_() % 11]);
        return plan;
    }

    bool accepts() {
        if (reckless_) return true;
        if (careful_) return dice_() % 3 != 0;
        return dice_() % 2 == 0;
    }

    int choice(int options) { return static_cast<int>(dice_() % static_cast<unsigned>(options)); }

private:
    std::string name_;
    bool careful_;
    bool reckless_;
    MersenneTwister64& dice_;
};

using GameResult = BatchGame;

// Answers every screen that waits for the player, until only the main screen (or the ending) is left.
void settle(Session& session, Strategy& strategy, Variant variant) {
    const std::string& main = screenId(variant, ScreenRole::Main);
    const std::string& ending = screenId(variant, ScreenRole::Ending);
    for (int guard = 0; guard < 500; ++guard) {
        Screen* waiting = nullptr;
        for (Screen* screen : session.openScreens())
            if (screen->id() != main && screen->id() != "Tip" && screen->id() != ending && screen->id() != "ad")
                waiting = screen;
        if (!waiting) return;
        const std::string id = waiting->id();
        auto visible = [&](const char* caption, int nth = 1) {
            const int index = waiting->indexOf(caption, nth);
            return index >= 0 && waiting->controls()[static_cast<std::size_t>(index)].visible;
        };
        const bool male = variant == Variant::Male;
        if (id == "Form17") {
            session.press(id, male ? "点击关闭 1" : "点击关闭 2");
        } else if (id == "msg") {
            session.press(id, male ? "知道了 1" : "知道了 2");
        } else if (id == "work" || id == "Form11" || id == "Form11g") {
            session.closeBox(id);
        } else if (id == "jiyu") {
            if (visible("关闭")) {
                session.press(id, "关闭");
            } else if (visible("确定")) {
                session.press(id, "确定");
            } else {
                session.pressAt(id, strategy.choice(4));
            }
        } else if (dynamic_cast<const StoryScreen*>(waiting)) {
            if (visible("继续")) session.press(id, "继续");
            else if (visible("选择 1")) session.press(id, strategy.choice(2) == 0 ? "选择 1" : "选择 2");
            else session.press(id, "离开");
        } else if (id == "man") {
            if (visible("走吧")) session.press(id, "走吧");
            else session.pressAt(id, strategy.choice(3));
        } else if (id == "Form6" || id == "Form16") {
            if (visible("确定", 2)) return;  // the end of the game: the caller takes it from here
            session.press(id, strategy.accepts() ? "确定 1" : "放弃");
        } else if (id == "jiyujieju") {
            for (int nth = 1; nth <= 3; ++nth)
                if (visible("继续", nth)) {
                    session.press(id, "继续 " + std::to_string(nth));
                    break;
                }
            if (visible("离开")) session.press(id, "离开");
        } else {
            session.closeBox(id);  // a venue or any other window with a close box
            if (session.find(id) == waiting) return;
        }
    }
}

GameResult playGame(Session& session, Strategy& strategy, Variant variant, int difficulty) {
    const bool male = variant == Variant::Male;
    session.start();
    session.press("start", "开始游戏");
    session.press("Form1", "同意");
    session.press("Form1", male ? "男生" : "女生");
    session.press(screenId(variant, ScreenRole::Path), "找工作");
    session.press(screenId(variant, ScreenRole::PathConfirm), "确定");
    if (male && difficulty != DifficultyScreen::kPreselected[4])
        session.press("nandu", std::string(session.tables().background[4].options[static_cast<std::size_t>(difficulty)].caption));
    if (male) session.press("nandu", "确定");
    session.press("Tip", "关闭");
    const std::string& main = screenId(variant, ScreenRole::Main);
    const std::string& event = screenId(variant, ScreenRole::Event);
    GameResult result;
    for (int month = 0; month < 200; ++month) {
        GameState* game = session.game();
        if (!game || !session.find(main)) break;
        session.slide(main, strategy.workDays());
        settle(session, strategy, variant);
        for (std::string_view activity : strategy.activities(*game, variant)) {
            const Report report = session.press(main, activity);
            settle(session, strategy, variant);
            const bool refused = std::any_of(report.begin(), report.end(),
                                             [](const Seen& seen) { return seen.kind == SeenKind::Message; });
            if (refused) break;
        }
        session.press(main, "下个月");
        settle(session, strategy, variant);
        Screen* screen = session.find(event);
        if (screen && screen->control("确定", 2).visible) {
            // The month that ended the game names its cause in the life record.
            if (const LifeRecord* record = std::as_const(session).lifeRecord(); record && !record->empty())
                for (const std::string& milestone : record->entries().back().milestones)
                    if (milestone.starts_with("death ")) result.death = milestone.substr(6);
            session.press(event, "确定 2");
            settle(session, strategy, variant);
            break;
        }
    }
    if (auto* ending = dynamic_cast<EndingScreen*>(session.find(screenId(variant, ScreenRole::Ending)))) {
        const Evaluation& e = ending->evaluation();
        result.grade = e.picture.substr(5, 4);
        result.score = parseNumber(e.totalScore);
        result.scored = e.scored;
    }
    if (const GameState* game = session.game()) result.finalState = *game;
    return result;
}

// The background a batch game starts from: the screen's preselection with the difficulty asked.
std::array<int, 5> backgroundFor(const BatchOptions& options) {
    std::array<int, 5> chosen = DifficultyScreen::kPreselected;
    chosen[4] = options.difficulty;
    return chosen;
}

GameResult resultOf(const HeadlessGame& game) {
    GameResult result;
    const Evaluation e = game.evaluation();
    result.grade = e.picture.substr(5, 4);
    result.score = parseNumber(e.totalScore);
    result.scored = e.scored;
    if (std::string_view(game.cause()) != "none") result.death = game.cause();
    result.finalState = game.state();
    return result;
}

// The same game as playGame, on the state alone: the strategy is asked in the same order, so it
// draws its dice in the same order, and the game's rules run in the order the screens run them.
GameResult playHeadless(HeadlessGame& game, Strategy& strategy, RandomSource& random) {
    const Variant variant = game.variant();
    // The strategies name a dozen captions at most: each is looked up among the buttons once.
    std::array<std::pair<const char*, int>, 16> known{};
    std::size_t knownCount = 0;
    const auto indexOf = [&](std::string_view caption) {
        for (std::size_t i = 0; i < knownCount; ++i)
            if (known[i].first == caption.data()) return known[i].second;
        const int index = game.activityIndex(caption);
        if (knownCount < known.size()) known[knownCount++] = {caption.data(), index};
        return index;
    };
    for (int month = 0; month < 200 && !game.over(); ++month) {
        game.plan(strategy.workDays());
        for (std::string_view caption : strategy.activities(game.state(), variant)) {
            const int index = indexOf(caption);
            if (index < 0) continue;  // no such button: the press fails and the plan goes on
            const bool done = game.activity(static_cast<std::size_t>(index));
            // The newest window is answered first: the opportunity or the story above the popup.
            if (game.opportunityOpen()) game.reactToOpportunity(strategy.choice(4));
            if (game.destinyOpen()) game.chooseDestiny(strategy.choice(3));
            if (!done) break;
        }
        game.advance(random);
        if (game.over()) break;
        game.answer(strategy.accepts());
    }
    return resultOf(game);
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p / 100.0 * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

}  // namespace

const char* batchStrategies() { return "careful, reckless, random, planner"; }

BatchGame playBatchGame(const Tables& tables, const BatchOptions& options, int index) {
    // Every game is reproducible on its own from the seed and its number.
    MersenneTwister64 dice(options.seed * 1000003u + static_cast<std::uint64_t>(index));
    ScriptedRandom random(dice());
    if (options.strategy == "planner") {
        HeadlessGame game(tables, options.variant, backgroundFor(options));
        Planner planner(dice());
        planner.play(game, random);
        return resultOf(game);
    }
    Strategy strategy(options.strategy, dice);
    if (options.throughScreens) {
        Session session(tables, random, options.home);
        return playGame(session, strategy, options.variant, options.difficulty);
    }
    HeadlessGame game(tables, options.variant, backgroundFor(options));
    return playHeadless(game, strategy, random);
}

bool runBatch(const Tables& tables, const BatchOptions& options, std::ostream& out) {
    if (options.strategy != "careful" && options.strategy != "reckless" && options.strategy != "random" &&
        options.strategy != "planner") {
        out << "unknown strategy " << options.strategy << " (" << batchStrategies() << ")\n";
        return false;
    }
    if (options.difficulty < 0 || options.difficulty >= static_cast<int>(tables.background[4].options.size())) {
        out << "unknown difficulty " << options.difficulty << " (0 to "
            << tables.background[4].options.size() - 1 << ")\n";
        return false;
    }
    const auto started = std::chrono::steady_clock::now();
    std::map<std::string, int> grades, deaths;
    std::vector<double> scores;
    std::vector<std::string> each;
    for (int g = 0; g < options.games; ++g) {
        const GameResult result = playBatchGame(tables, options, g);
        if (options.eachGame)
            each.push_back("game " + std::to_string(g) + " grade " + (result.grade.empty() ? "none" : result.grade) +
                           " score " + std::to_string(static_cast<long long>(result.score)) + " death " +
                           (result.death.empty() ? "none" : result.death));
        ++grades[result.grade.empty() ? "none" : result.grade];
        ++deaths[result.death.empty() ? "survived" : result.death];
        scores.push_back(result.score);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    out << "games " << options.games << " variant " << (options.variant == Variant::Male ? "male" : "female")
        << " strategy " << options.strategy << " seed " << options.seed << '\n';
    for (const char* grade : {"jj01", "jj02", "jj03", "jj04", "none"})
        out << "grade " << grade << ' ' << grades[grade] << '\n';
    for (const char* p : {"10", "50", "90"})
        out << "score p" << p << ' ' << static_cast<long long>(percentile(scores, std::stod(p))) << '\n';
    for (const char* cause : {"survived", "health", "happiness", "morality"})
        out << "death " << cause << ' ' << deaths[cause] << '\n';
    out << "games per second " << (seconds > 0 ? static_cast<long long>(options.games / seconds) : 0) << '\n';
    for (const std::string& line : each) out << line << '\n';
    return true;
}

}  // namespace qingwu
