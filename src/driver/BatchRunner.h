#pragma once
// Plays many whole games with a built-in strategy and sums them up (the balance simulator).
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>

#include "core/Variant.h"

namespace qingwu {

struct BatchOptions {
    int games = 100;
    std::uint64_t seed = 0;
    std::string strategy = "careful";  // careful, reckless, random
    Variant variant = Variant::Male;
    std::filesystem::path home = ".";  // the program folder the games are played in
};

// Names of the built-in strategies, for the usage text.
const char* batchStrategies();
// Plays the games and prints the summary; false (with a message) for an unknown strategy.
bool runBatch(const BatchOptions& options, std::ostream& out);

}  // namespace qingwu
