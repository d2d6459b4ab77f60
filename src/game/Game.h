#pragma once
// One game: its state, its life record, and every rule step of a turn. The screens of the session
// and the headless players (the batch, the planner) call the same steps and act on what each one
// returns: no step of a turn is written anywhere else.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/Tables.h"
#include "core/GameState.h"
#include "core/MonthAdvance.h"
#include "core/RandomSource.h"
#include "core/Variant.h"
#include "record/SaveStore.h"
#include "record/LifeRecord.h"
#include "game/ChallengeCode.h"
#include "game/ChallengeDice.h"
#include "venues/CarSupermarket.h"
#include "venues/Lottery.h"
#include "venues/RealEstate.h"
#include "venues/StockMarket.h"
#include "venues/TalentMarket.h"

namespace qingwu {

struct Activity;
struct EventEntry;
struct Girlfriend;
struct Outcome;
struct StoryEnd;
struct StoryPart;

// What doing an activity came to.
struct ActivityOutcome {
    const Activity* activity = nullptr;
    // The refusal shown instead of the activity, or empty when it was done.
    std::string refusal;
    // The screens it leads to after its status popup.
    bool girlfriendStory = false;
    bool destinyStory = false;
    bool opportunity = false;
    bool done() const { return refusal.empty(); }
};

// What the month advance came to.
struct MonthOutcome {
    int payFactor = 0;
    // The event drawn; `event` is null when an edited pool reaches past the table (nothing shows).
    int eventNumber = -1;
    const EventEntry* event = nullptr;
    // The prompt and the number of the picture as they were chosen on the state before the
    // event's on-show change.
    const std::string* prompt = nullptr;
    std::int64_t picture = 0;
    // The ends of the game the booked month reached, in the order they show; empty while play
    // goes on.
    std::vector<GameOver> ends;
    bool over() const { return !ends.empty(); }
};

// What answering the month's event came to.
struct AnswerOutcome {
    const Outcome* outcome = nullptr;  // null when no outcome holds
    std::string message;
    int face = 0;
};

// What a lottery ticket came to.
struct TicketOutcome {
    std::int64_t draw = 0;
    Prize prize;
};

class Game {
public:
    // A new game of the variant with the initial values; `keepsRecord` keeps its life record
    // (the headless players keep none).
    Game(const Tables& tables, Variant variant, bool keepsRecord = true);

    Variant variant() const { return variant_; }
    GameState& state() { return state_; }
    const GameState& state() const { return state_; }
    LifeRecord& record() { return record_; }
    const LifeRecord& record() const { return record_; }
    const Tables& tables() const { return *tables_; }

    // The male new-game choices (one option per background group, -1 for none).
    void chooseBackground(const std::array<int, 5>& chosen);
    // Plays the challenge of a code: its background choices and difficulty (male) are applied as
    // if chosen, and every draw from now on comes from the challenge's dice.
    void startChallenge(const ChallengeCode& code);
    // The challenge the game plays, or nullptr for a game started the usual way.
    const ChallengeCode* challenge() const { return challenge_ ? &*challenge_ : nullptr; }
    // Where the challenge's dice stand (empty without a challenge), and back after a load.
    std::string dicePosition() const { return dice_ ? dice_->position() : std::string(); }
    bool restoreDice(const ChallengeCode& code, const std::string& position);

    // The slider of the plan moved: the pay factor of the new plan, or none while the plan is
    // locked.
    std::optional<int> plan(int workDays);
    // Does activity `index` of the variant.
    ActivityOutcome doActivity(std::size_t index);

    // "下个月": books the month, draws the event and applies its on-show change, checks the ends
    // of the game and closes the month in the record; at an end the stock is cashed in.
    MonthOutcome advanceMonth(RandomSource& random);
    // The month's event alone, as the advance draws it after booking the month: the draw and the
    // event's on-show change.
    MonthOutcome drawEvent(RandomSource& random);
    // The event screen's text for the month: the prompt with the indent of its event.
    std::string promptText(const MonthOutcome& month) const;
    // The event the last advance drew (-1 before the first).
    int eventNumber() const { return eventNumber_; }
    // The game ended at the last advance: what ended it ("none" at thirty, or the cause of death).
    bool over() const { return over_; }
    const char* endCause() const { return endCause_; }
    // Answers the month's event.
    AnswerOutcome answer(bool accepted);
    // The end button of the event screen: the record notes it.
    void finish();

    // The opportunity window: the opportunity its activity opened.
    int opportunityNumber() const;
    // A confirmed reaction (0–3) to opportunity `number`: the love and career points given.
    std::pair<int, int> reactToOpportunity(int number, int option);
    // The female destiny story's choice (0–2): its message.
    const std::string& chooseDestiny(int choice);
    // A story's steps: the changes of the cues of line `line` (from 1) of a part, the end of a
    // part that has no choice, the choice (0–1) at the end of a part whose choice sets the stage.
    void storyLine(const StoryPart& part, int line);
    void endStoryPart(const StoryEnd& end);
    void chooseStoryStage(const StoryEnd& end, int choice);
    // Leaving a girlfriend's story: what the stage it reached brings.
    enum class StoryLeave { Nothing, BrokenUp, Deepened };
    StoryLeave leaveStory(const Girlfriend& girl);

    // The talent market: applies for post `row`; the record notes the application.
    Application applyForPost(std::size_t row);
    // The stock market: opening reseeds the dice, draws the visit's index and revalues the
    // holding; trades change the visit; leaving writes it back.
    StockVisit openStockMarket(RandomSource& random) const;
    Portfolio tradeStock(StockVisit& visit, StockTrade trade, double amount);
    void leaveStockMarket(const StockVisit& visit);
    // The car supermarket: buys offer `rank`.
    CarPurchase buyCar(std::size_t rank);
    // The estate agency: opening reseeds the dice and draws the visit's index; the player then
    // buys house type `type`, resells the house held, or leaves.
    std::int64_t openEstateAgency(RandomSource& random) const;
    Deal buyHouse(std::size_t type, std::int64_t index);
    Deal resellHouse(std::int64_t index);
    // Leaving the agency by "离开" carries the conversation with the receptionist over (male).
    void leaveEstateAgency(double talks);
    // The lottery centre: one ticket, drawn at once.
    TicketOutcome buyTicket(RandomSource& random);
    // The matchmaking agency: meets candidate `index` of the variant; true on success.
    bool meet(std::size_t index);

    // Saves the state, the record and the challenge (code and dice) as the save pair of the
    // store's folder; false, with why, when nothing was saved.
    bool save(const SaveStore& store, SaveStore::SaveFailure* why) const;
    // Loads the variant's save pair over the state; a load goes on with the record saved beside
    // it, or restarts the record at the loaded month, and with the challenge and its dice saved
    // beside it, or as a game without a challenge.
    SaveStore::Loaded load(const SaveStore& store, long long unwrittenLoads);

private:
    // The source of a draw: the challenge's stream for its purpose, else the game's own source.
    RandomSource& dice(RandomSource& random, DicePurpose purpose) const {
        return dice_ ? dice_->forDraw(random, purpose) : random;
    }

    const Tables* tables_;
    Variant variant_;
    GameState state_;
    LifeRecord record_;
    bool keepsRecord_;
    int eventNumber_ = -1;
    std::optional<ChallengeCode> challenge_;
    mutable std::optional<ChallengeDice> dice_;  // draws count as they are made, also in queries
    bool over_ = false;
    const char* endCause_ = "none";
};

}  // namespace qingwu
