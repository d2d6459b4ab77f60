#pragma once
// The planning strategy of the batch: each month it tries its candidate plans on copies of the
// game, plays each copy some months ahead with a cheap policy, and takes the plan whose copies
// fared best. The copies draw from the planner's own generator, never from the game's: it cannot
// see what the game will draw. Every month, the game's and the copies', is a turn of the game
// (Game::playTurn).
#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "core/Condition.h"
#include "core/RandomSource.h"
#include "game/Game.h"

namespace qingwu {

struct EventEntry;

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
    // A planner for games on `tables` (which must outlive it); `seed` seeds its own generator;
    // `rollouts` copies are played per candidate plan for `horizon` months.
    Planner(const Tables& tables, std::uint64_t seed, int rollouts = 6, int horizon = 6);
    // Plays the game to its end, drawing the game's own chances from `random`; every action
    // goes into `log` when one is given.
    void play(Game& game, RandomSource& random, std::vector<PlannerAction>* log = nullptr);

    // What the planner expects of a month's money, worked out once a month on copies of the game:
    // the growth of a yuan held in stock and of a yuan held in cash (the events that move cash by
    // a share of it, answered as the planner answers them), and whether applying again for the
    // post held pays for its fee (a new post restores the whole pool of events).
    struct Outlook {
        double stockGrowth = 1.03;
        double cashGrowth = 1.0;
        bool applyAgain = false;
    };

    // Accept (true) or decline event `number` drawn on `game`, by the average of every event that
    // shows the same prompt and picture: the player sees those, not the number.
    bool accepts(const Game& game, int number) const;
    // The expected growth over one month of a yuan of cash held through the month's event.
    double cashGrowth(const Game& game, double cash) const;
    // How good a game looks: the ending's total as it would stand, what the job still pays, and
    // ruin for a death.
    double value(const Game& game) const;

private:
    struct Candidate {
        int workDays;
        int bundle;
    };
    // A candidate of the matchmaking agency with the requirement parsed once and the points the
    // ending gives for her or him, read from the ending itself.
    struct Suitor {
        Condition requirement;
        double points;
        bool story;  // a success starts her story: met only when no month is left for it
    };
    // What the planner works out once from the tables, for each variant: the suitors, the events
    // that move cash by a share of it (the only ones where cash and stock differ), and what a
    // lottery ticket is worth beyond its price.
    struct Knowledge {
        std::vector<Suitor> suitors;
        std::vector<const EventEntry*> shareEvents;
        double ticketEdge = 0;
    };
    class Month;

    const Knowledge& knowledge(const Game& game) const;
    // The rules above on a state of the game's that is not its own (an answer tried, a month
    // earlier): the game gives the tables, the variant and whether it died.
    bool acceptsOn(const Game& game, const GameState& state, int number) const;
    double cashGrowthOn(const Game& game, const GameState& state, double cash) const;
    double valueOf(const Game& game, const GameState& state) const;

    // One month of the game as a turn of it; `outlook` is worked out for the real month and
    // reused unchanged in the look-ahead.
    void playMonth(Game& game, RandomSource& random, const Candidate& plan, const Outlook& outlook,
                   std::vector<PlannerAction>* log) const;
    void lastMonthVenues(Game& game, RandomSource& random, std::vector<PlannerAction>* log) const;
    Outlook outlookFor(const Game& game) const;
    Candidate cheapPlan(const Game& game) const;
    double rollout(const Game& game, const Candidate& first, const Outlook& outlook, std::uint64_t seed) const;

    std::array<Knowledge, 2> knowledge_;
    std::mt19937_64 dice_;
    int rollouts_;
    int horizon_;
};

// Plays logged actions again on a game, month by month as turns of it, with the game's own
// random source. `look`, when given, is called after each of the player's actions as the screens
// would take them (a venue's, the plan's, an activity's, the month advance's and the answer's),
// with what the activity came to after an activity and null after the others.
using ActionLook = std::function<void(const ActivityOutcome* activity)>;
void replayActions(Game& game, RandomSource& random, const std::vector<PlannerAction>& log,
                   const ActionLook& look = {});

}  // namespace qingwu
