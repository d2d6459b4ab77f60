#pragma once
// One entry of the life record, and the typed things a month holds: the visits to the venues,
// the answer to the month's event and the turns of the life. They become words only in the record
// file (RecordWords) and where the diary and the chart tell them.
#include <optional>
#include <string>
#include <vector>

namespace qingwu {

// What the player did at a venue.
enum class VenueKind {
    Hired,         // the talent market took the player on as `object` (a post)
    Refused,       // and turned the player down for `object`
    CarBought,     // the car `object` for `amount` (none: a price not noted)
    CarSold,       // the car `object` for `amount`
    HouseBought,   // the house `object` for `amount`, as for a car
    HouseSold,     // the house `object` for `amount`
    StockBought,   // shares worth `amount`
    StockSold,     // shares worth `amount`
    LotteryDrawn,  // a ticket whose draw is `object`, no prize noted
    LotteryWon,    // the prize `amount` (above nothing)
    LotteryLost,   // a prize of nothing noted
    Matched,       // the matchmaker's meeting with `object` went well
    Unmatched,     // and did not
    Other,         // a visit this game has no kind for, kept as `object`, the words it was noted in
};

struct VenueAction {
    VenueKind kind = VenueKind::Other;
    std::string object;
    std::optional<double> amount;

    bool operator==(const VenueAction&) const = default;
};

// The answer given to the month's event.
enum class EventAnswer {
    None,      // not answered (yet)
    Accepted,  // the event screen's yes
    Declined,  // and its no
    End,       // the button that ends the game, where the end took the event's place
    Other,     // an answer this game has no kind for: the entry keeps its caption
};

// A turn of the life.
enum class MilestoneKind {
    Partner,      // a new partner; `text` is the partner's text
    Marriage,     // the wedding
    Story,        // a story moved on; `text` is the screen that tells it ("gf", "jiyu", …)
    Opportunity,  // opportunity `number` and the caption of the reaction chosen, `text`
    Graduate,     // thirty years old
    Death,        // `text` is the attribute that ran out ("health", "happiness", "morality")
    Other,        // a turn this game has no kind for, kept as `text`, the words it was noted in
};

struct Milestone {
    MilestoneKind kind = MilestoneKind::Other;
    std::string text;
    int number = 0;

    bool operator==(const Milestone&) const = default;
};

struct LifeEntry {
    // Months played (96 minus the months left) when the entry was taken: 0 for the start.
    int month = 0;
    // The record restarts here: a load whose saved record did not belong to the save.
    bool restart = false;

    // The state right after the month advance, numbers without their leading blank.
    std::string health, money, ability, experience, happiness, morality, social, age, stockValue;
    std::string jobTitle, car, house, partner;

    // What the month that the advance closed held, in order. Activities are told by their
    // captions: the record file and the diary's words both name them so.
    std::vector<std::string> activities;
    std::vector<VenueAction> venues;
    std::vector<Milestone> milestones;

    // The event drawn at the advance (-1 when none), the first sentence the event screen showed,
    // the answer and its result message.
    int event = -1;
    std::string prompt;
    EventAnswer answer = EventAnswer::None;
    std::string answerCaption;  // the caption of an answer of the kind Other
    std::string result;

    bool operator==(const LifeEntry&) const = default;
};

}  // namespace qingwu
