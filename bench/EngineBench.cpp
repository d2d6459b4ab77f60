// Engine benchmarks: one month (advance, event draw and answer), one whole game, the evaluation,
// a save and a load.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "driver/BatchRunner.h"
#include "ending/Evaluation.h"
#include "persistence/SaveStore.h"
#include "session/Session.h"

using namespace qingwu;

namespace {

// A session with a male game on its main screen.
struct RunningGame {
    ScriptedRandom random{1};
    Session session{random, "."};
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

void OneMonth(benchmark::State& state) {
    RunningGame game;
    for (auto _ : state) {
        game.session.game()->monthsLeft = " 50";
        game.session.press("Form4", "在家睡觉休息");
        game.session.press("Form17", "点击关闭 1");
        game.session.press("Form4", "下个月");
        game.session.press("Form6", "放弃");
        benchmark::DoNotOptimize(game.session.press("msg", "知道了 1"));
    }
}
BENCHMARK(OneMonth);

void WholeGame(benchmark::State& state) {
    std::uint64_t seed = 0;
    for (auto _ : state) {
        std::ostringstream out;
        BatchOptions options;
        options.games = 1;
        options.seed = ++seed;
        options.strategy = "careful";
        runBatch(options, out);
        benchmark::DoNotOptimize(out.str());
    }
}
BENCHMARK(WholeGame)->Unit(benchmark::kMillisecond);

void Evaluate(benchmark::State& state) {
    GameState game(Variant::Male);
    game.money = " 12345678";
    game.partner = "你的女友是十娘";
    for (auto _ : state) benchmark::DoNotOptimize(evaluate(game, Variant::Male));
}
BENCHMARK(Evaluate);

void SaveAndLoad(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / ("qingwu-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const SaveStore store(folder);
    GameState game(Variant::Male);
    game.money = " 1234567";
    for (auto _ : state) {
        store.save(game, Variant::Male);
        GameState loaded(Variant::Male);
        benchmark::DoNotOptimize(store.load(loaded, Variant::Male));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(SaveAndLoad);

}  // namespace
