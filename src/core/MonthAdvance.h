#pragma once
// Closing a month: time passes, pay and upkeep are booked, the stock trend moves, the plan resets.
#include <string>
#include <vector>

#include "core/GameState.h"
#include "core/RandomSource.h"

namespace qingwu {

struct Enumerations;

// The picture and text of an end of the game.
struct GameOverScene {
    std::string picture, text;
};

// The four ends the checks can find.
struct GameOverScenes {
    GameOverScene graduated, diedOfHealth, diedOfHappiness, diedOfMorality;
};

// How the game ends, when it does, as the event screen shows it.
struct GameOver {
    std::string picture;
    std::string text;
    bool died = false;  // a death (the sad sound plays)
    const char* cause = "none";  // what ended it: "none" (thirty years old), "health", "happiness", "morality"
};

// Books the month (everything up to the reopening of the venues). Returns the pay factor.
int bookMonth(GameState& state, const Enumerations& tables, RandomSource& random);

// The end checks on the booked values that hold, in the order they are made: each one shows
// itself over the one before, so the last wins. Empty when play goes on.
std::vector<GameOver> checkGameOver(const GameState& state, const GameOverScenes& scenes);

// The game is over: the held stock is turned into cash, once.
void cashInStock(GameState& state);

}  // namespace qingwu
