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
    enum class Kind {
        Plan, Activity, Opportunity, Destiny, Post, Stock, Car, Advance, Answer, Ticket, Agency, Meet
    } kind;
    // work days, activity, option, post, car, bought stock, accepted, candidate met;
    // Agency: the house type bought (-1 none, -2 the house held resold)
    double first = 0;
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

    // What the planner expects of a month's money, worked out once a month on copies of the game:
    // the growth of a yuan held in stock and of a yuan held in cash (the events that move cash by
    // a share of it, answered as the planner answers them), and whether applying again for the
    // post held pays for its fee (a new post restores the whole pool of events).
    struct Outlook {
        double stockGrowth = 1.03;
        double cashGrowth = 1.0;
        bool applyAgain = false;
    };

private:
    struct Candidate {
        int workDays;
        int bundle;
    };
    // `outlook` is worked out for the real month and reused unchanged in the look-ahead.
    void playMonth(HeadlessGame& game, RandomSource& random, const Candidate& plan, const Outlook& outlook,
                   std::vector<PlannerAction>* log);
    void lastMonthVenues(HeadlessGame& game, RandomSource& random, std::vector<PlannerAction>* log);
    Outlook outlookFor(const HeadlessGame& game) const;
    Candidate cheapPlan(const HeadlessGame& game) const;
    double rollout(const HeadlessGame& game, const Candidate& first, const Outlook& outlook, std::uint64_t seed);

    std::mt19937_64 dice_;
    int rollouts_;
    int horizon_;
};

// Plays logged actions again on a game, with the game's own random source.
void replayActions(HeadlessGame& game, RandomSource& random, const std::vector<PlannerAction>& log);

// Accept (true) or decline event `number` drawn on `game`, by the average of every event that
// shows the same prompt and picture: the player sees those, not the number.
bool plannerAccepts(const HeadlessGame& game, int number);

// The expected growth over one month of a yuan of cash held through the month's event.
double cashGrowthFor(const HeadlessGame& game, double cash);

// How good a state looks: the ending's total as it would stand, what the job still pays, and
// ruin for a death.
double plannerValue(const HeadlessGame& game);

}  // namespace qingwu
