#pragma once
// The planning strategy of the batch: each month it tries its candidate plans on copies of the
// game, plays each copy some months ahead with a cheap policy, and takes the plan whose copies
// fared best. The copies draw from the planner's own generator, never from the game's: it cannot
// see what the game will draw.
#include <cstdint>
#include <random>
#include <vector>

#include "core/RandomSource.h"
#include "driver/HeadlessGame.h"

namespace qingwu {

// One thing the planner did to the game, so that a game can be replayed without the planner.
struct PlannerAction {
    enum class Kind { Plan, Activity, Opportunity, Destiny, Post, Stock, Car, House, Advance, Answer } kind;
    double first = 0;   // work days, activity, option, post, car, house type, bought stock, accepted
    double second = 0;  // sold stock
    bool operator==(const PlannerAction&) const = default;
};

class Planner {
public:
    // `seed` seeds the planner's own generator; `rollouts` copies are played per candidate plan
    // for `horizon` months.
    explicit Planner(std::uint64_t seed, int rollouts = 6, int horizon = 6);
    // Plays the game to its end, drawing the game's own chances from `random`; every action
    // goes into `log` when one is given.
    void play(HeadlessGame& game, RandomSource& random, std::vector<PlannerAction>* log = nullptr);

private:
    struct Candidate {
        int workDays;
        int bundle;
    };
    void playMonth(HeadlessGame& game, RandomSource& random, const Candidate& plan, std::vector<PlannerAction>* log);
    bool answerFor(const HeadlessGame& game) const;
    Candidate cheapPlan(const HeadlessGame& game) const;
    double rollout(const HeadlessGame& game, const Candidate& first);

    std::mt19937_64 dice_;
    int rollouts_;
    int horizon_;
};

// Plays logged actions again on a game, with the game's own random source.
void replayActions(HeadlessGame& game, RandomSource& random, const std::vector<PlannerAction>& log);

// How good a state looks: the ending's total as it would stand, what the job still pays, and
// ruin for a death.
double plannerValue(const HeadlessGame& game);

}  // namespace qingwu
