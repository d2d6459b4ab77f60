#pragma once
// The life record of the running game: where the player stood at the start and after every month
// advance, and what the month held (activities, venue visits, the event and its answer, story
// milestones). It draws the chart and the diary; it is saved beside the save pair and never
// changes the game.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameState.h"
#include "record/LifeEntry.h"

namespace qingwu {

class LifeRecord {
public:
    // The start and one entry per month of an eight-year life.
    static constexpr std::size_t kMaxEntries = 97;
    // Items of one kind kept for one month, and the bytes of one item.
    static constexpr std::size_t kMaxItems = 64;
    static constexpr std::size_t kMaxItemBytes = 400;
    // The largest record file that is read, and the longest line.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;
    static constexpr std::size_t kMaxLineBytes = 64 * 1024;
    // The choices' words kept, within one line of the file; a life that makes more (thousands of
    // clicks on the receptionist) stops being whole.
    static constexpr std::size_t kMaxChoiceBytes = 60 * 1024;

    // A new game: the start entry (the choices made before it stay).
    void start(const GameState& state);
    // A load whose saved record did not belong to the save: the record restarts at its month, its
    // choices no longer whole.
    void restartAt(const GameState& state);

    // What happens during the month in progress: an activity done (by its caption), a visit to a
    // venue, a turn of the life.
    void noteActivity(std::string_view caption);
    void noteVenue(const VenueAction& action);
    void noteMilestone(const Milestone& milestone);
    // Follows the state after each action: a new partner is a milestone.
    void observe(const GameState& state);

    // A choice that steers the life (its word, see LifeChoice), in the order the player made them;
    // with the challenge's code they replay the life. A record that lost the beginning of its
    // choices (a load that could not carry them) keeps noting them but is no longer whole.
    void noteChoice(std::string_view word);
    // A choice whose newest value alone counts (the plan's slider): it takes the place of the
    // newest choice when that was of the same kind (the same first letter).
    void noteLatestChoice(std::string_view word);
    const std::vector<std::string>& choices() const { return choices_; }
    bool choicesWhole() const { return choicesWhole_; }

    // The month advance: a new entry with the state and the event drawn (its screen's text).
    void closeMonth(const GameState& state, int event, std::string_view shownText);
    // The month advance ended the game: "none" (thirty years old) or the cause of death shown last
    // ("health", "happiness", "morality"), a milestone of the newest entry.
    void noteEnd(std::string_view cause);
    // The answer to the newest entry's event, and the message it brought.
    void answer(EventAnswer given, std::string_view result);
    // The game is over: what happened after the last advance joins the last entry.
    void finish();

    const std::vector<LifeEntry>& entries() const { return entries_; }
    // What the month in progress holds so far; it joins an entry at the month advance.
    const std::vector<std::string>& pendingActivities() const { return activities_; }
    const std::vector<VenueAction>& pendingVenues() const { return venues_; }
    const std::vector<Milestone>& pendingMilestones() const { return milestones_; }
    bool empty() const { return entries_.empty(); }

    // The record file: a versioned header carrying the check value and the months left of the
    // save it belongs to, then one entry a line (UTF-8), then the choices. A file of the first
    // version, without choices, reads as a record whose choices are not whole.
    std::string toFile(std::string_view checkValue, std::string_view monthsLeft) const;
    // The record of a file when it is well formed and belongs to the save with this check value
    // and months left; nothing otherwise.
    static std::optional<LifeRecord> fromFile(std::string_view bytes, std::string_view checkValue,
                                              std::string_view monthsLeft);

    // The driver's lines, oldest first ("record 0 health=200 …", "record 12 读档").
    std::vector<std::string> driverLines() const;

private:
    LifeEntry entryFor(const GameState& state) const;
    void push(LifeEntry entry);

    std::vector<LifeEntry> entries_;
    // The month in progress.
    std::vector<std::string> activities_;
    std::vector<VenueAction> venues_;
    std::vector<Milestone> milestones_;
    std::string lastPartner_;
    std::vector<std::string> choices_;
    std::size_t choiceBytes_ = 0;
    bool choicesWhole_ = true;
};

// The first sentence of a shown text, without its leading blanks.
std::string firstSentence(std::string_view text);

}  // namespace qingwu
