#pragma once
// One game: its state, its life record, and every rule step of a turn. The screens of the session
// and the headless players (the batch, the planner) call the same steps and act on what each one
// returns: no step of a turn is written anywhere else.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/Tables.h"
#include "core/GameState.h"
#include "core/MonthAdvance.h"
#include "core/RandomSource.h"
#include "core/Variant.h"
#include "record/HallOfLives.h"
#include "record/SaveStore.h"
#include "game/LifeChoice.h"
#include "record/LifeRecord.h"
#include "ending/Evaluation.h"
#include "game/ChallengeCode.h"
#include "game/ChallengeDice.h"
#include "game/Venue.h"
#include "venues/CarSupermarket.h"
#include "venues/Lottery.h"
#include "venues/RealEstate.h"
#include "venues/Receptionist.h"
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

// The grade of a finished life: which of the ending's verdicts its total reached, best first.
enum class Grade { Perfect, Imperfect, Chocolate, Feather };
// The grade as the hall of lives keeps it and the batch prints it ("jj01" … "jj04").
std::string_view gradeCode(Grade grade);

// How the male opportunity's ending opens, by the partner and the love index.
enum class CourtshipEnd { NoPartner, Married, NotYetWon };

// What a click on the estate agency's receptionist brought.
struct ReceptionistAnswer {
    Remark remark;
    std::optional<std::string> line;  // her speech line, or none to leave it as it is
};

// The rows of the activity table a player tries in a month, in order, until the game refuses
// one: at most eight, kept in place so that planning a month allocates nothing.
struct TurnActivities {
    std::array<std::size_t, 8> rows{};
    std::size_t size = 0;
    void push(std::size_t row) { rows[size++] = row; }
    const std::size_t* begin() const { return rows.data(); }
    const std::size_t* end() const { return rows.data() + size; }
};

class Game;

// What a player decides in a month's turn, asked in the order the screens ask it: the batch's
// strategies and the planner play their months through Game::playTurn with one of these.
class TurnPlayer {
public:
    virtual ~TurnPlayer() = default;
    // Before the plan: the venues visited first.
    virtual void beforePlan(Game& /*game*/, RandomSource& /*random*/) {}
    // The work days of the month's plan (4–30).
    virtual int workDays(const Game& game) = 0;
    // The activities of the month, asked once the plan is set.
    virtual TurnActivities activities(const Game& game) = 0;
    // An activity was tried (before the windows it opened are answered).
    virtual void tried(std::size_t /*row*/, const ActivityOutcome& /*outcome*/) {}
    // The reaction (0–3) in the opportunity window an activity opened.
    virtual int reaction(const Game& game) = 0;
    // The choice (0–2) in the female destiny story an activity opened.
    virtual int destinyChoice(const Game& game) = 0;
    // After the activities, before the month advance: the venues visited then.
    virtual void beforeAdvance(Game& /*game*/, RandomSource& /*random*/) {}
    // Takes (true) or turns down the event the advance drew.
    virtual bool accepts(const Game& game) = 0;
};

class Game {
public:
    // A new game of the variant with the initial values; `keepsRecord` keeps its life record
    // (the headless players keep none).
    Game(const Tables& tables, Variant variant, bool keepsRecord = true);

    Variant variant() const { return variant_; }
    // The state and the life record, for reading: the game's commands below are their only
    // writers.
    const GameState& state() const { return state_; }
    const LifeRecord& record() const { return record_; }
    const Tables& tables() const { return *tables_; }

    // Overwrites one field of the state with a value as it stands, bypassing every rule: nothing
    // is recomputed and the record hears nothing of it. For the driver's `set`, the tests that
    // prepare a state and the planner's what-ifs on copies. `name` is a field of
    // GameState::fieldNames(), "workDays" (a whole number) or "planLocked" ("true" or "false");
    // false, with nothing changed, for any other name or a value that does not fit.
    bool overwriteFieldRaw(std::string_view name, const Field& value);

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
    // One month's turn as a player without screens plays it: the venues before the plan, the
    // plan, the activities until one is refused (the windows each opens answered at once, the
    // newest first), the venues after them, the month advance, and the answer to its event
    // unless the game ended. The screens take the player through the same steps one by one.
    MonthOutcome playTurn(TurnPlayer& player, RandomSource& random);

    // "下个月": books the month, draws the event and applies its on-show change, checks the ends
    // of the game and closes the month in the record; at an end the stock is cashed in. Every
    // venue opens again.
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
    // A player's action is over: the record starts with the state the first action of the game
    // leaves, and notes what the action changed that it follows (a new partner).
    void actionDone();
    // A story's window opened (the opportunity window "jiyu", the destiny story "man", a
    // girlfriend's or the receptionist's story by its screen): the record notes it.
    void noteStoryOpened(std::string_view story);
    // The male opportunity's ending opens: how, by the partner and the love index; a marriage
    // joins the record.
    CourtshipEnd openOpportunityEnding();
    // The ending opened: what happened after the last month advance (the marriage) joins the
    // record's last month.
    void closeRecord();
    // The ending's verdict on the state, and its grade (of a verdict worked out already).
    Evaluation evaluation() const;
    Grade grade() const { return gradeOf(evaluation()); }
    Grade gradeOf(const Evaluation& verdict) const;
    // The ending shows its verdict: the finished life is judged by it, dated `date` (YYYY-MM-DD),
    // and becomes what joins the hall. A life is judged once; the first judgement stands.
    const FinishedLife& judgeLife(const Evaluation& verdict, std::string date);
    // The program closes on a finished life before its ending showed the verdict: the record
    // hears what the ending's way would have told it (the male opportunity's ending, the
    // ending's opening), and the life is judged by the verdict on the state as it stands.
    const FinishedLife& judgeClosedLife(std::string date);
    // The judged life, or nullptr before the judgement; and whether it founded a company.
    const FinishedLife* judged() const { return judged_ ? &*judged_ : nullptr; }
    bool companyFounded() const { return companyFounded_; }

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

    // Whether a venue takes the player this month. The talent market closes on an application,
    // the stock market when it is left, the estate agency as soon as it is entered, the
    // matchmaking agency on a meeting and the lottery on a ticket; the car supermarket never
    // closes. Every venue opens again at the month advance, and a load closes all but the car
    // supermarket and the matchmaking agency. A venue's action refuses (none) while it is closed.
    bool venueOpen(Venue venue) const { return !venueClosed_[static_cast<std::size_t>(venue)]; }

    // The talent market: applies for post `row`; the record notes the application.
    std::optional<Application> applyForPost(std::size_t row);
    // The stock market: opening reseeds the dice, draws the visit's index and revalues the
    // holding; trades change the visit; leaving writes it back and closes the market.
    std::optional<StockVisit> openStockMarket(RandomSource& random);
    std::optional<Portfolio> tradeStock(StockVisit& visit, StockTrade trade, double amount);
    void leaveStockMarket(const StockVisit& visit);
    // The car supermarket: buys offer `rank`.
    CarPurchase buyCar(std::size_t rank);
    // The estate agency: entering reseeds the dice and draws the visit's index, and starts the
    // conversation with the receptionist where the last visit left it (male); the player then
    // buys house type `type`, resells the house held, or leaves.
    std::optional<std::int64_t> openEstateAgency(RandomSource& random);
    Deal buyHouse(std::size_t type, std::int64_t index);
    Deal resellHouse(std::int64_t index);
    // A click on the receptionist (male, while she answers): her remark, the counter moved on.
    std::optional<ReceptionistAnswer> talkToReceptionist();
    // Whether she answers a click now, and the visit's conversation counter.
    bool receptionistAnswers() const { return variant_ == Variant::Male && agency_.answering; }
    std::int64_t receptionistTalks() const { return agency_.talks; }
    // Turning her outing down keeps her later words in store: the counter goes on four further
    // when the agency is left.
    void turnDownOuting();
    int talkOffset() const { return agency_.offset; }
    // Leaving the agency: only "离开" (`carryConversation`) carries the conversation over (male);
    // walking away from the purchase screen ends the visit without.
    void leaveEstateAgency(bool carryConversation);
    // The lottery centre: one ticket, drawn at once.
    std::optional<TicketOutcome> buyTicket(RandomSource& random);
    // The matchmaking agency: meets candidate `index` of the variant; true on success.
    std::optional<bool> meet(std::size_t index);

    // Saves the state, the record and the challenge (code and dice) as the save pair of the
    // store's folder; false, with why, when nothing was saved.
    bool save(const SaveStore& store, SaveStore::SaveFailure* why) const;
    // Loads the variant's save pair over the state; a load goes on with the record saved beside
    // it, or restarts the record at the loaded month, and with the challenge, its dice and the
    // stock trend and event pool it saved beside it, or as a game without a challenge. Every
    // load, found or not, closes the venues a load closes for the month and ends a visit of the
    // estate agency.
    SaveStore::Loaded load(const SaveStore& store, long long unwrittenLoads);
    // A replay meets a load: the game goes on with the state and the dice the load left, the
    // venues closed as a load closes them. False, with nothing changed, for dice that do not
    // restore.
    bool replayLoad(const LoadChoice& load);

private:
    // The source of a draw: the challenge's stream for its purpose, else the game's own source.
    RandomSource& dice(RandomSource& random, DicePurpose purpose) const {
        return dice_ ? dice_->forDraw(random, purpose) : random;
    }
    void closeVenue(Venue venue) { venueClosed_[static_cast<std::size_t>(venue)] = true; }
    // The record keeps a choice the player made, for the life's replay (its word is only made
    // for a game that keeps a record).
    template <typename... Numbers>
    void choose(ChoiceKind kind, Numbers... numbers) {
        if (keepsRecord_) record_.noteChoice(choiceWord(kind, static_cast<std::int64_t>(numbers)...));
    }
    void chooseAmount(ChoiceKind kind, double amount) {
        if (keepsRecord_) record_.noteChoice(amountWord(kind, amount));
    }

    // A visit of the estate agency: the conversation with the receptionist while the agency is
    // open, kept until the visit ends.
    struct AgencyVisit {
        bool on = false;
        std::int64_t talks = 0;
        int offset = 0;
        bool answering = true;
    };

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
    // How far the way to the ending went: the male opportunity's ending opened, the record closed.
    bool courtshipEnded_ = false;
    bool recordClosed_ = false;
    std::optional<FinishedLife> judged_;
    bool companyFounded_ = false;
    std::array<bool, kVenueCount> venueClosed_{};
    AgencyVisit agency_;
};

}  // namespace qingwu
