#pragma once
// A game as the batch strategies and the planner play it: the same Game the screens play, without
// a life record, screens or reports, and with the choices a screen holds between two steps (the
// opportunity or destiny story the last activity opened) kept beside it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/Activities.h"
#include "core/GameState.h"
#include "core/RandomSource.h"
#include "ending/Evaluation.h"
#include "game/Game.h"

namespace qingwu {

class HeadlessGame {
public:
    // A new game of the variant as the new-game screens leave it (male: the background groups
    // chosen on `nandu`, -1 for none).
    HeadlessGame(const Tables& tables, Variant variant, const std::array<int, 5>& background);

    Variant variant() const { return game_.variant(); }
    // The tables the game plays on.
    const Tables& tables() const { return game_.tables(); }
    GameState& state() { return game_.state(); }
    const GameState& state() const { return game_.state(); }

    // The slider moved to `workDays` (4–30) while the plan is open.
    void plan(int workDays);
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
    int eventNumber() const { return game_.eventNumber(); }
    // Answers the event.
    void answer(bool accepted);
    // The game is over: the cause ("none" at thirty, "health", "happiness", "morality").
    bool over() const { return game_.over(); }
    const char* cause() const { return game_.endCause(); }
    // Venues, each as its screen plays it (the caller keeps to their once-a-month rules).
    // The talent market: applies for post `row` (0–11); true when hired.
    bool applyForPost(std::size_t row);
    // The stock market: the visit's index is drawn, the holding revalued; then `buy` yuan of
    // cash go into stock (0 for none) and `sell` yuan of the holding are sold (-1: all of it);
    // leaving books it.
    void tradeStock(RandomSource& random, double buy, double sell);
    // The car supermarket: buys offer `rank` (0–4); true when bought.
    bool buyCar(std::size_t rank);
    // The stock market in two steps: opening draws the visit's index and revalues the holding,
    // which the player sees before trading; `trade` then buys and sells and leaving books it.
    StockVisit openStockMarket(RandomSource& random) const;
    void tradeStock(StockVisit visit, double buy, double sell);
    // The estate agency in two steps: opening draws the visit's index; then the player buys
    // (`type` 0–7), resells the house held, or leaves (`type` -1).
    std::int64_t openEstateAgency(RandomSource& random) const;
    bool buyHouseAt(std::int64_t index, int type);
    bool resellHouse(std::int64_t index);
    // The lottery centre: one ticket, drawn at once; the prize won (0 for none).
    double buyTicket(RandomSource& random);
    // The matchmaking agency: meets candidate `index` (0–9) of the variant; true on success.
    bool meet(std::size_t index);

    // The ending's verdict on the state.
    Evaluation evaluation() const { return evaluate(game_.tables(), game_.state(), game_.variant()); }

private:
    Game game_;
    bool opportunityOpen_ = false;
    bool destinyOpen_ = false;
};

}  // namespace qingwu
