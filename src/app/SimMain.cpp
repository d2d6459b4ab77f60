// qingwu-sim: plays the game from a script without windows and prints what a player would see.
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "driver/BatchRunner.h"
#include "driver/ScriptRunner.h"

namespace {

// Writes the reason and the usage to stderr and returns 2, so each check can end main with `return
// usage(...)`.
int usage(const char* reason) {
    std::cerr << "qingwu-sim: " << reason << "\n"
              << "usage: qingwu-sim [--home DIR] [--seed S] [SCRIPT]\n"
              << "       qingwu-sim --batch N [--seed S] [--strategy " << qingwu::batchStrategies()
              << "] [--variant male|female] [--difficulty 0-3] [--each] [--achievements]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path home;
    std::uint64_t seed = 0;
    std::string scriptPath;
    int batch = 0;
    qingwu::BatchOptions options;
    // Each option that takes a value needs one more argument after it. A trailing "--seed" with
    // nothing after it fails the `i + 1 < argc` test and falls through to the "unknown option"
    // branch.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--home" && i + 1 < argc) {
            home = argv[++i];
        } else if (argument == "--seed" && i + 1 < argc) {
            const std::string text = argv[++i];
            // The whole text must be digits. "12x" stops before the end and counts as a bad seed,
            // and "-1" cannot be read into the unsigned seed.
            const auto result = std::from_chars(text.data(), text.data() + text.size(), seed);
            if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return usage("bad seed");
        } else if (argument == "--batch" && i + 1 < argc) {
            const std::string text = argv[++i];
            const auto result = std::from_chars(text.data(), text.data() + text.size(), batch);
            // At least one game is required. Because zero is refused, `batch > 0` below means
            // exactly that --batch was given.
            if (result.ec != std::errc() || result.ptr != text.data() + text.size() || batch < 1)
                return usage("bad number of games");
        } else if (argument == "--each") {
            options.eachGame = true;
        } else if (argument == "--achievements") {
            options.achievements = true;
        } else if (argument == "--strategy" && i + 1 < argc) {
            // The strategy is not checked here; the list in the usage text is only shown to the
            // user.
            options.strategy = argv[++i];
        } else if (argument == "--variant" && i + 1 < argc) {
            const std::string variant = argv[++i];
            if (variant != "male" && variant != "female") return usage("the variant is male or female");
            options.variant = variant == "male" ? qingwu::Variant::Male : qingwu::Variant::Female;
        } else if (argument == "--difficulty" && i + 1 < argc) {
            const std::string text = argv[++i];
            const auto result = std::from_chars(text.data(), text.data() + text.size(), options.difficulty);
            if (result.ec != std::errc() || result.ptr != text.data() + text.size() || options.difficulty < 0 ||
                options.difficulty > 3)
                return usage("the difficulty is 0 to 3");
        } else if (!argument.empty() && argument[0] == '-' && argument != "-") {
            return usage("unknown option");
        } else if (scriptPath.empty()) {
            scriptPath = argument;
        } else {
            return usage("more than one script");
        }
    }
    // Without --home, the folder of the resolved executable is used; if /proc/self/exe cannot be
    // read, the current directory is used instead.
    if (home.empty()) {
        std::error_code error;
        const auto self = std::filesystem::canonical("/proc/self/exe", error);
        home = error ? std::filesystem::current_path() : self.parent_path();
    }
    if (batch > 0) {
        // Batch mode and a script cannot be used together.
        if (!scriptPath.empty()) return usage("a batch takes no script");
        options.games = batch;
        options.seed = seed;
        options.home = home;
        // A failed batch also exits with 2, the same code as a usage error.
        return qingwu::runBatch(qingwu::Tables::loadEmbedded(), options, std::cout) ? 0 : 2;
    }
    std::string script;
    // With no script path, or with "-", the script is read from standard input up to its end.
    if (scriptPath.empty() || scriptPath == "-") {
        script.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        std::ifstream file(scriptPath, std::ios::binary);
        if (!file) return usage("cannot read the script");
        script.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // Unties the C++ streams from C stdio before the runner writes its output to std::cout.
    std::ios::sync_with_stdio(false);
    const qingwu::Tables tables = qingwu::Tables::loadEmbedded();
    qingwu::ScriptRunner runner(tables, home, seed, std::cout);
    const bool ok = runner.runScript(script);
    std::cout.flush();
    // A script that fails exits with 1, which keeps it apart from the usage errors, which exit
    // with 2.
    return ok ? 0 : 1;
}
