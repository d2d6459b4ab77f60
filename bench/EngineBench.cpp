// Engine benchmarks: one month (advance, event draw and answer), one whole game, the evaluation,
// a save and a load.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "core/Enumerations.h"
#include "driver/ActivityRow.h"
#include "driver/BatchRunner.h"
#include "game/Game.h"
#include "session/DifficultyScreen.h"
#include "ending/Evaluation.h"
#include "record/SaveStore.h"
#include "session/Session.h"
#include "../tests/TestTables.h"

using namespace qingwu;

namespace {

// The program folder of the benchmarks: a fresh temporary folder, removed at the end, so that no
// benchmark reads or writes the files of the folder it is started in.
class BenchHome {
public:
    BenchHome() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qingwu-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BenchHome() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

const std::filesystem::path& benchHome() {
    static const BenchHome home;
    return home.path();
}

// A session with a male game on its main screen.
struct RunningGame {
    ScriptedRandom random{1};
    Session session{shippedTables(), random, benchHome()};
    RunningGame() {
        session.start();
        session.press("start", "开始游戏");
        session.press("Form1", "同意");
        session.press("Form1", "男生");
        session.press("Form2", "找工作");
        session.press("Form3", "确定");
        session.press("nandu", "确定");
        session.press("Tip", "关闭");
    }
};

// One month of a game that goes on: a game that has ended (at thirty, or worn out by months of
// sleeping through the events) is replaced by a new one outside the timing, and a month whose
// presses fail stops the benchmark instead of timing error paths.
void OneMonth(benchmark::State& state) {
    auto game = std::make_unique<RunningGame>();
    const auto failed = [](const Report& report) {
        return std::any_of(report.begin(), report.end(), [](const Seen& seen) { return seen.kind == SeenKind::Error; });
    };
    for (auto _ : state) {
        const Screen* main = game->session.windows().mainScreen();
        if (!main || !main->enabled() || game->session.game()->monthsLeft == " 1") {
            state.PauseTiming();
            game = std::make_unique<RunningGame>();
            state.ResumeTiming();
        }
        bool ok = !failed(game->session.press("Form4", "在家睡觉休息"));
        ok = ok && !failed(game->session.press("Form17", "点击关闭 1"));
        ok = ok && !failed(game->session.press("Form4", "下个月"));
        if (game->session.windows().find("Form6") && game->session.windows().find("Form6")->indexOf("放弃") >= 0)
            ok = ok && !failed(game->session.press("Form6", "放弃"));
        else if (game->session.windows().find("Form6"))
            ok = ok && !failed(game->session.press("Form6", "确定"));
        if (game->session.windows().find("msg")) ok = ok && !failed(game->session.press("msg", "知道了 1"));
        if (!ok) {
            state.SkipWithError("a press of the month failed");
            break;
        }
    }
}
BENCHMARK(OneMonth);

// One month of a game on its state alone, as the headless batch plays it: a turn of the plan, an
// activity, the advance and the answer. A game that has ended is replaced outside the timing; a
// refused activity stops the benchmark.
class SleepingMonth final : public TurnPlayer {
public:
    int workDays(const Game&) override { return 22; }
    TurnActivities activities(const Game&) override {
        TurnActivities rows;
        rows.push(rowOf(ActivityRow::Sleep));
        return rows;
    }
    void tried(std::size_t, const ActivityOutcome& outcome) override { refused = !outcome.done(); }
    int reaction(const Game&) override { return 0; }
    int destinyChoice(const Game&) override { return 0; }
    bool accepts(const Game&) override { return false; }
    bool refused = false;
};

std::unique_ptr<Game> headlessGame() {
    auto game = std::make_unique<Game>(shippedTables(), Variant::Male, false);
    game->chooseBackground(DifficultyScreen::kPreselected);
    return game;
}

void HeadlessMonth(benchmark::State& state) {
    ScriptedRandom random(1);
    auto game = headlessGame();
    SleepingMonth month;
    for (auto _ : state) {
        if (game->over()) {
            state.PauseTiming();
            game = headlessGame();
            state.ResumeTiming();
        }
        game->playTurn(month, random);
        if (month.refused) {
            state.SkipWithError("the activity was refused");
            break;
        }
    }
}
BENCHMARK(HeadlessMonth);

// One careful game from its first month to its grade, as `--batch` plays each of its games.
void WholeGame(benchmark::State& state) {
    BatchOptions options;
    options.seed = 7;
    options.strategy = "careful";
    options.home = benchHome();
    int index = 0;
    for (auto _ : state) benchmark::DoNotOptimize(playBatchGame(shippedTables(), options, index++));
    state.SetItemsProcessed(index);
}
BENCHMARK(WholeGame)->Unit(benchmark::kMillisecond);

void Evaluate(benchmark::State& state) {
    GameState game(shippedTables().enumerations, Variant::Male);
    game.money = " 12345678";
    game.partner = "你的女友是十娘";
    for (auto _ : state) benchmark::DoNotOptimize(evaluate(shippedTables(), game, Variant::Male));
}
BENCHMARK(Evaluate);

void SaveAndLoad(benchmark::State& state) {
    const auto folder = benchHome() / "pict";
    std::filesystem::create_directories(folder);
    const SaveStore store(folder);
    GameState game(shippedTables().enumerations, Variant::Male);
    game.money = " 1234567";
    for (auto _ : state) {
        store.save(shippedTables().enumerations, game, Variant::Male);
        GameState loaded(shippedTables().enumerations, Variant::Male);
        benchmark::DoNotOptimize(store.load(shippedTables().enumerations, loaded, Variant::Male));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(SaveAndLoad);

}  // namespace
