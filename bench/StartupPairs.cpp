// Start-up of the game against a bare Qt window: runs the two programs in turn, A B A B …, each
// until its first window is painted (QINGWU_QUIT_WHEN_SHOWN), timing each run on the monotonic
// clock and taking its peak resident memory from the kernel's account of the child. Prints the
// median of the pairwise ratios, so that a slow moment of the machine weighs on both sides of a
// pair rather than on one program.
//
// Usage: qingwu_startup_pairs PAIRS BARE GAME [GAME ARGS...]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Run {
    double milliseconds = 0;
    long peakKiB = 0;
    bool ok = false;
};

Run runOnce(const std::vector<char*>& argv) {
    Run run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child < 0) return run;
    if (child == 0) {
        ::setenv("QINGWU_QUIT_WHEN_SHOWN", "1", 1);
        // Quiet: the programs' own chatter is not part of the measurement.
        if (std::freopen("/dev/null", "w", stdout) == nullptr || std::freopen("/dev/null", "w", stderr) == nullptr) _exit(126);
        ::execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child) return run;
    run.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    run.peakKiB = usage.ru_maxrss;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s PAIRS BARE GAME [GAME ARGS...]\n", argv[0]);
        return 2;
    }
    const int pairs = std::atoi(argv[1]);
    if (pairs < 1) {
        std::fprintf(stderr, "PAIRS must be a positive number\n");
        return 2;
    }
    std::vector<char*> bare{argv[2], nullptr};
    std::vector<char*> game(argv + 3, argv + argc);
    game.push_back(nullptr);

    // One unmeasured run of each fills the disk cache.
    runOnce(bare);
    runOnce(game);

    std::vector<double> timeRatios, memoryRatios, bareTimes, gameTimes, bareKiB, gameKiB;
    for (int i = 0; i < pairs; ++i) {
        const Run a = runOnce(bare);
        const Run b = runOnce(game);
        if (!a.ok || !b.ok) {
            std::fprintf(stderr, "run %d failed (%s)\n", i + 1, a.ok ? "game" : "bare window");
            return 1;
        }
        timeRatios.push_back(b.milliseconds / a.milliseconds);
        memoryRatios.push_back(static_cast<double>(b.peakKiB) / static_cast<double>(a.peakKiB));
        bareTimes.push_back(a.milliseconds);
        gameTimes.push_back(b.milliseconds);
        bareKiB.push_back(static_cast<double>(a.peakKiB));
        gameKiB.push_back(static_cast<double>(b.peakKiB));
    }
    std::printf("pairs          %d\n", pairs);
    std::printf("bare window    %.1f ms, %.0f KiB peak (medians)\n", median(bareTimes), median(bareKiB));
    std::printf("game           %.1f ms, %.0f KiB peak (medians)\n", median(gameTimes), median(gameKiB));
    std::printf("start-up ratio %.3f (median of the pairwise ratios; goal 1.10)\n", median(timeRatios));
    std::printf("memory ratio   %.3f (median of the pairwise ratios; goal 1.25)\n", median(memoryRatios));
    return 0;
}
