#pragma once
// The choices that steer a life, as the life record keeps them: one short word each ("w22" a plan
// of 22 work days, "a3" the fourth activity, "n" the month advance, …). With the challenge's code
// they replay the life: the challenge's dice give every draw, the choices everything else.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/GameState.h"

namespace qingwu {

class Tables;
struct StoryPart;
struct StoryEnd;
struct Girlfriend;

// Each kind is the first letter of its word; the numbers follow, separated by ':'.
enum class ChoiceKind : char {
    Plan = 'w',         // work days
    Activity = 'a',     // activity row
    NextMonth = 'n',
    Accept = 'y',
    Decline = 'x',
    Finish = 'f',       // the end button of the last month
    Opportunity = 'o',  // opportunity number, reaction
    Destiny = 'd',      // choice
    StoryLine = 'g',    // story, part, line
    StoryEnd = 'e',     // story, part
    StoryChoice = 'q',  // story, part, choice
    StoryLeave = 'v',   // story
    Post = 'p',         // post row
    StockOpen = 'M',
    StockBuy = 'b',     // amount
    StockSell = 's',    // amount
    StockLeave = 'L',
    Car = 'c',          // offer rank
    AgencyOpen = 'H',
    Talk = 't',
    TurnDown = 'T',
    House = 'h',        // house type, the visit's index
    Resell = 'r',       // the visit's index
    AgencyLeave = 'l',  // 1 when the conversation is carried over
    Ticket = 'k',
    Meet = 'j',         // candidate
    Load = 'R',         // the whole state after it (see LoadChoice)
};

// What a load left: every field of the state (in GameState::fieldNames() order), the plan and
// where the challenge's dice stand. A load keeps the fields its save file does not hold as the
// game in memory had them, so a replay takes the whole state from here.
struct LoadChoice {
    std::array<std::string, GameState::fieldCount> fields;
    int workDays = 0;
    bool planLocked = false;
    std::string dicePosition;
};

struct Choice {
    ChoiceKind kind = ChoiceKind::NextMonth;
    std::array<std::int64_t, 3> numbers{};
    double amount = 0;  // a stock trade's
    std::optional<LoadChoice> load;
};

// The word of a choice with its whole numbers, and of a stock trade with its amount.
std::string choiceWord(ChoiceKind kind);
std::string choiceWord(ChoiceKind kind, std::int64_t a);
std::string choiceWord(ChoiceKind kind, std::int64_t a, std::int64_t b);
std::string choiceWord(ChoiceKind kind, std::int64_t a, std::int64_t b, std::int64_t c);
std::string amountWord(ChoiceKind kind, double amount);
std::string loadWord(const GameState& state, std::string_view dicePosition);

// The choice a word names; nothing for a word of no kind, or with the wrong numbers.
std::optional<Choice> readChoice(std::string_view word);

// Where a story's part stands among the tables' stories: the story's position (-1: none) and the
// part's position in its script.
struct StoryPlace {
    int story = -1;
    int part = -1;
};
StoryPlace storyPlace(const Tables& tables, const StoryPart& part);
StoryPlace storyPlaceOfEnd(const Tables& tables, const StoryEnd& end);
int storyOfGirlfriend(const Tables& tables, const Girlfriend& girl);
// The part at a place, or nullptr.
const StoryPart* storyPartAt(const Tables& tables, int story, int part);
const Girlfriend* girlfriendOf(const Tables& tables, int story);

}  // namespace qingwu
