#pragma once
// The event tables of both variants, read from their content files.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Variant.h"
#include "core/Condition.h"
#include "core/EffectList.h"

namespace qingwu {

// A value with two forms chosen by a condition when the screen opens.
template <typename T>
struct Chosen {
    Condition when;  // empty: always `then`
    T then{};
    T otherwise{};
    const T& pick(const GameState& state) const { return when.empty() || when.holds(state) ? then : otherwise; }
};

struct Outcome {
    Condition when;
    int face = 0;
    std::string message;
    std::vector<Effect> effects;  // parsed from the message
    std::string job;        // new jobTitle, or empty
    std::string eventPoolSize;  // new event-pool size, or empty
    bool donatePay = false; // the month's pay is given away and its text ends the message
};

struct OnShow {
    enum class Kind { None, Add, Multiply } kind = Kind::None;
    double amount = 0;
    bool floor = false;
};

struct EventEntry {
    int number = 0;
    Chosen<std::int64_t> picture;
    Chosen<std::string> prompt;
    OnShow onShow;
    std::vector<Outcome> accept;
    std::vector<Outcome> decline;
};

class EventTable {
public:
    // Parses a table from content text, its effect texts by `labels` and its conditions' `boss`
    // by `jobs` (which must outlive the table); throws std::runtime_error naming what is wrong.
    static EventTable parse(std::string_view toml, std::string_view sourceName, std::span<const FieldLabel> labels,
                            std::span<const JobTitle> jobs);

    const EventEntry* find(int number) const;
    const std::vector<EventEntry>& entries() const { return entries_; }

private:
    std::vector<EventEntry> entries_;
};

// The first outcome whose condition holds, or nullptr.
const Outcome* chooseOutcome(const std::vector<Outcome>& outcomes, const GameState& state);

}  // namespace qingwu
