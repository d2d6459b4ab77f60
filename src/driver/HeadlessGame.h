#pragma once
// A game played on its state alone: the batch and the planner call the rule functions that the
// screens call, in the order the screens call them, without building screens or reports.
#include <array>
#include <cstddef>
#include <string_view>

#include "core/Activities.h"
#include "core/GameState.h"
#include "core/RandomSource.h"
#include "ending/Evaluation.h"

namespace qingwu {

class HeadlessGame {
public:
    // A new game of the variant as the new-game screens leave it (male: the background groups
    // chosen on `nandu`, -1 for none).
    HeadlessGame(Variant variant, const std::array<int, 5>& background);

    Variant variant() const { return variant_; }
    GameState& state() { return state_; }
    const GameState& state() const { return state_; }

    // The slider moved to `workDays` (4–30) while the plan is open.
    void plan(int workDays);
    // Index of an activity of the variant by its caption, or -1.
    int activityIndex(std::string_view caption) const;
    // Does activity `index`; false when the game refuses it. What it opens waits below.
    bool activity(std::size_t index);
    // The opportunity window the last activity opened, and the reaction chosen in it (0–3).
    bool opportunityOpen() const { return opportunityOpen_; }
    void reactToOpportunity(int option);
    // The female destiny story the last activity opened, and the choice made in it (0–2).
    bool destinyOpen() const { return destinyOpen_; }
    void chooseDestiny(int choice);

    // "下个月": books the month, draws the event and checks the end of the game.
    void advance(RandomSource& random);
    // The event drawn by the last advance (-1 before the first).
    int eventNumber() const { return eventNumber_; }
    // Answers the event.
    void answer(bool accepted);
    // The game is over: the cause ("none" at thirty, "health", "happiness", "morality").
    bool over() const { return over_; }
    const char* cause() const { return cause_; }
    // Venues, each as its screen plays it (the caller keeps to their once-a-month rules).
    // The talent market: applies for post `row` (0–11); true when hired.
    bool applyForPost(std::size_t row);
    // The stock market: the visit's index is drawn, the holding revalued; then `buy` yuan of
    // cash go into stock (0 for none) and `sell` yuan of the holding are sold (-1: all of it);
    // leaving books it.
    void tradeStock(RandomSource& random, double buy, double sell);
    // The car supermarket: buys offer `rank` (0–4); true when bought.
    bool buyCar(std::size_t rank);
    // The estate agency: this visit's index is drawn, then house type `type` (0–7) is bought
    // when none is owned; true when bought.
    bool buyHouse(RandomSource& random, std::size_t type);

    // The ending's verdict on the state.
    Evaluation evaluation() const { return evaluate(state_, variant_); }

private:
    Variant variant_;
    GameState state_;
    int eventNumber_ = -1;
    bool opportunityOpen_ = false;
    bool destinyOpen_ = false;
    bool over_ = false;
    const char* cause_ = "none";
};

}  // namespace qingwu
