/*
 * Builds a duel from a friend's life file by replaying it whole with LifeReplay. The friend's
 * monthly record and judged life are kept only when the replay reproduced the life. monthRows and
 * endRows pair the player's Game with the friend's entries one value at a time, reading both sides
 * through the member pointers of kShown under one key. The friend's side shows "-" wherever there
 * is no entry or no judged life.
 */
#include "game/Duel.h"

#include "core/Numbers.h"
#include "game/Game.h"

namespace qingwu {

namespace {

// Strips leading blanks only, such as the blank a field's text starts with; text made only of
// blanks becomes empty.
std::string trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

// The values a month shows, by their names: the state's and an entry's.
struct Shown {
    std::string_view key;
    const Field GameState::*field;
    std::string LifeEntry::*entry;
};

// The rows follow this order, after the month row.
constexpr Shown kShown[] = {
    {"health", &GameState::health, &LifeEntry::health},
    {"money", &GameState::money, &LifeEntry::money},
    {"ability", &GameState::ability, &LifeEntry::ability},
    {"experience", &GameState::experience, &LifeEntry::experience},
    {"happiness", &GameState::happiness, &LifeEntry::happiness},
    {"morality", &GameState::morality, &LifeEntry::morality},
    {"social", &GameState::social, &LifeEntry::social},
    {"jobTitle", &GameState::jobTitle, &LifeEntry::jobTitle},
    {"car", &GameState::car, &LifeEntry::car},
    {"house", &GameState::house, &LifeEntry::house},
    {"partner", &GameState::partner, &LifeEntry::partner},
};

// The month played is 96 minus the months left, rounded: 96 left is month 0 (the start), 90 left
// is month 6.
int monthOf(const GameState& state) { return static_cast<int>(roundHalfEven(96 - state.monthsLeft.number())); }

// The month and every value a month shows: the player's state beside the friend's entry (none: "-").
void appendValueRows(std::vector<Duel::Row>& rows, const GameState& mine, const LifeEntry* theirs) {
    rows.push_back({"month", std::to_string(monthOf(mine)), theirs ? std::to_string(theirs->month) : "-"});
    for (const Shown& shown : kShown)
        rows.push_back({std::string(shown.key), trimmed((mine.*shown.field).text()), theirs ? theirs->*shown.entry : "-"});
}

}  // namespace

std::optional<Duel> Duel::of(const Tables& tables, const LifeFile& file, std::string date,
                             LifeReplay::Outcome* outcome) {
    LifeReplay replay(tables, file);
    const LifeReplay::Outcome played = replay.playToEnd(std::move(date));
    // The outcome is reported before the check, so a caller learns why a replay was refused.
    if (outcome) *outcome = played;
    if (played != LifeReplay::Outcome::Reproduced) return std::nullopt;
    Duel duel;
    duel.file_ = file;
    duel.months_ = replay.game().record().entries();
    // life_ stays empty when the replayed game has no judged life.
    if (const FinishedLife* life = replay.game().judged()) duel.life_ = *life;
    return duel;
}

const LifeEntry* Duel::friendAt(int month) const {
    const LifeEntry* found = nullptr;
    // Keeps the last entry in record order whose month is not past the asked one; nullptr when
    // there are no entries or all of them come later.
    for (const LifeEntry& entry : months_)
        if (entry.month <= month) found = &entry;
    return found;
}

std::vector<Duel::Row> Duel::monthRows(const Game& mine) const {
    std::vector<Row> rows;
    appendValueRows(rows, mine.state(), friendAt(monthOf(mine.state())));
    return rows;
}

std::vector<Duel::Row> Duel::endRows(const Game& mine) const {
    std::vector<Row> rows;
    const FinishedLife* judged = mine.judged();
    auto of = [](const std::optional<FinishedLife>& life, std::string FinishedLife::*member) {
        return life ? (*life).*member : std::string("-");
    };
    // The player's judged life is copied into an optional so that one lambda reads both sides
    // alike.
    const std::optional<FinishedLife> my = judged ? std::optional(*judged) : std::nullopt;
    rows.push_back({"shown", of(my, &FinishedLife::shown), of(life_, &FinishedLife::shown)});
    rows.push_back({"grade", of(my, &FinishedLife::grade), of(life_, &FinishedLife::grade)});
    rows.push_back({"death", of(my, &FinishedLife::death), of(life_, &FinishedLife::death)});
    // The end compares the player's current state with the friend's last entry, whatever month
    // each life ended on.
    appendValueRows(rows, mine.state(), months_.empty() ? nullptr : &months_.back());
    return rows;
}

}  // namespace qingwu
