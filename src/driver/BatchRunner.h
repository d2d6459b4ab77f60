#pragma once
// Plays many whole games with a built-in strategy and sums them up (the balance simulator).
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <optional>
#include <string>

#include "content/Tables.h"
#include "core/GameState.h"
#include "core/Variant.h"

namespace qingwu {

class AchievementTally;

struct BatchOptions {
    int games = 100;
    std::uint64_t seed = 0;
    std::string strategy = "careful";  // careful, reckless, random, planner
    Variant variant = Variant::Male;
    int difficulty = 0;  // male: the row of the difficulty (0, the hardest, to 3, the dream)
    std::filesystem::path home = ".";  // the program folder the games are played in
    // Plays careful, reckless and random through the screens (sessions and reports) instead of on
    // the state alone; both give the same games.
    bool throughScreens = false;
    // After the summary, one line per game: its grade, total score and death.
    bool eachGame = false;
    // At the end, one line per achievement: how many of the games earned it, and their share
    // (AchievementTally). The games are played alike, with their life records kept.
    bool achievements = false;
};

// One game of a batch as it ended.
struct BatchGame {
    std::string grade;  // jj01 … jj04
    double score = 0;
    bool scored = true;
    std::string death;  // empty when the game reached thirty
    std::optional<GameState> finalState;
};

// Plays game number `index` of a batch (reproducible from the seed and the number). With a tally,
// the game keeps its life record and the tally looks at it after every action and at its end, as
// the game's achievements do (not for a game played through the screens).
BatchGame playBatchGame(const Tables& tables, const BatchOptions& options, int index,
                        AchievementTally* tally = nullptr);

// Names of the built-in strategies, for the usage text.
const char* batchStrategies();
// Plays the games and prints the summary; false (with a message) for an unknown strategy or
// difficulty.
bool runBatch(const Tables& tables, const BatchOptions& options, std::ostream& out);

}  // namespace qingwu
