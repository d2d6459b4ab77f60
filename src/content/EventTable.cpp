/*
 * Parses a TOML list of events into EventEntry records. Each record holds a picture and a prompt,
 * each either fixed or chosen by a condition; an optional onShow adjustment; and non-empty accept
 * and decline outcome lists. Every error is thrown as ContentError, naming the source and, once
 * known, the event number. Lookups go through find, and chooseOutcome picks from an outcome list
 * against a GameState.
 */
#include "content/EventTable.h"

#include <toml++/toml.h>

#include "content/ContentError.h"
#include "core/Enumerations.h"
#include "core/VariantProfile.h"

namespace qingwu {

namespace {

// Gives messages such as "<source>: event 12: unknown key foo".
[[noreturn]] void fail(std::string_view source, int number, const std::string& reason) {
    throw ContentError(std::string(source) + ": event " + std::to_string(number) + ": " + reason);
}

// Every key of a table must be one the engine reads: a misspelt key would be lost silently.
void checkKeys(const toml::table& table, std::initializer_list<std::string_view> allowed, std::string_view source,
               int number) {
    for (const auto& [key, value] : table) {
        bool known = false;
        for (std::string_view name : allowed) known = known || key.str() == name;
        if (!known) fail(source, number, "unknown key " + std::string(key.str()));
    }
}

// value<T>() is empty both when the key is absent and when its type differs, so one message covers
// both.
template <typename T>
T required(const toml::table& table, std::string_view key, std::string_view source, int number) {
    auto value = table[key].value<T>();
    if (!value) fail(source, number, "missing or wrong " + std::string(key));
    return *value;
}

// A plain value fills only `then` and leaves `when` as constructed. A table must give "when",
// "then" and "else", and its condition is parsed against the job titles.
template <typename T>
Chosen<T> chosen(const toml::table& entry, std::string_view key, std::string_view source, int number,
                 std::span<const JobTitle> jobs) {
    Chosen<T> result;
    const toml::node_view node = entry[key];
    if (const auto* table = node.as_table()) {
        result.when = Condition::parse(required<std::string>(*table, "when", source, number), jobs);
        result.then = required<T>(*table, "then", source, number);
        result.otherwise = required<T>(*table, "else", source, number);
    } else {
        auto value = node.value<T>();
        if (!value) fail(source, number, "missing or wrong " + std::string(key));
        result.then = *value;
    }
    return result;
}

// The key must hold a non-empty array of tables, and each table may use only the listed keys.
// "when" is optional; the rest default when absent, except "face" and "message".
std::vector<Outcome> outcomes(const toml::table& entry, std::string_view key, std::string_view source,
                              int number, std::span<const FieldLabel> labels, std::span<const JobTitle> jobs) {
    const auto* array = entry[key].as_array();
    if (!array || array->empty()) fail(source, number, "no " + std::string(key) + " outcomes");
    std::vector<Outcome> result;
    for (const auto& item : *array) {
        const auto* table = item.as_table();
        if (!table) fail(source, number, "an outcome is not a table");
        checkKeys(*table, {"when", "face", "message", "rounded", "job", "huanwork", "donatePay"}, source, number);
        Outcome outcome;
        if (auto when = (*table)["when"].value<std::string>()) outcome.when = Condition::parse(*when, jobs);
        outcome.face = static_cast<int>(required<std::int64_t>(*table, "face", source, number));
        outcome.message = required<std::string>(*table, "message", source, number);
        // A rounded percentage is only rounded half-even; the usual one is floored first.
        const bool rounded = (*table)["rounded"].value_or(false);
        // The effects are parsed from the message text itself, so the message is both what is
        // shown and what is applied.
        outcome.effects = parseEffectList(outcome.message, labels, Effect::Rounding::None,
                                          rounded ? Effect::Rounding::HalfEven : Effect::Rounding::Floor);
        outcome.job = (*table)["job"].value_or(std::string());
        outcome.eventPoolSize = (*table)["huanwork"].value_or(std::string());
        outcome.donatePay = (*table)["donatePay"].value_or(false);
        result.push_back(std::move(outcome));
    }
    return result;
}

}  // namespace

EventTable EventTable::parse(std::string_view text, std::string_view sourceName, std::span<const FieldLabel> labels,
                             std::span<const JobTitle> jobs) {
    toml::table root;
    try {
        // toml++ parse errors are rethrown as ContentError, prefixed with the source name.
        root = toml::parse(text, sourceName);
    } catch (const toml::parse_error& error) {
        throw ContentError(std::string(sourceName) + ": " + std::string(error.description()));
    }
    EventTable table;
    const auto* events = root["event"].as_array();
    if (!events) throw ContentError(std::string(sourceName) + ": no events");
    for (const auto& node : *events) {
        const auto* entry = node.as_table();
        if (!entry) throw ContentError(std::string(sourceName) + ": an event is not a table");
        EventEntry event;
        // A missing or non-integer number defaults to -1 and is refused as having no number.
        event.number = static_cast<int>((*entry)["number"].value_or(std::int64_t{-1}));
        if (event.number < 0) throw ContentError(std::string(sourceName) + ": an event without number");
        // Checks against the entries already pushed, so the second of two equal numbers fails.
        if (table.find(event.number)) fail(sourceName, event.number, "appears twice");
        // An std::invalid_argument thrown while reading the entry is rethrown through fail, so its
        // message gains the event number.
        try {
            checkKeys(*entry, {"number", "picture", "prompt", "onShow", "accept", "decline"}, sourceName, event.number);
            event.picture = chosen<std::int64_t>(*entry, "picture", sourceName, event.number, jobs);
            event.prompt = chosen<std::string>(*entry, "prompt", sourceName, event.number, jobs);
            if (const auto* onShow = (*entry)["onShow"].as_table()) {
                // "add" wins when both keys are given. "floor" is read only with "multiply" and
                // defaults to true.
                if (auto add = (*onShow)["add"].value<double>()) {
                    event.onShow = {OnShow::Kind::Add, *add, false};
                } else if (auto factor = (*onShow)["multiply"].value<double>()) {
                    event.onShow = {OnShow::Kind::Multiply, *factor, (*onShow)["floor"].value_or(true)};
                } else {
                    fail(sourceName, event.number, "onShow needs add or multiply");
                }
            }
            event.accept = outcomes(*entry, "accept", sourceName, event.number, labels, jobs);
            event.decline = outcomes(*entry, "decline", sourceName, event.number, labels, jobs);
        } catch (const std::invalid_argument& error) {
            fail(sourceName, event.number, error.what());
        }
        table.entries_.push_back(std::move(event));
    }
    return table;
}

// For example, with events numbered 1 to N, event 5 sits at index 4 and the second probe finds it.
// With numbering from 0 it sits at index 5. Otherwise the lookup falls back to a linear scan that
// returns the first match, or null.
const EventEntry* EventTable::find(int number) const {
    // The tables number their events from 0 or 1 without gaps: try those places first.
    for (const int at : {number, number - 1})
        if (at >= 0 && static_cast<std::size_t>(at) < entries_.size() && entries_[static_cast<std::size_t>(at)].number == number)
            return &entries_[static_cast<std::size_t>(at)];
    for (const auto& entry : entries_)
        if (entry.number == number) return &entry;
    return nullptr;
}

// Outcomes are tried in file order, and the first whose condition holds wins. Returns null when
// none holds.
const Outcome* chooseOutcome(const std::vector<Outcome>& outcomes, const GameState& state) {
    for (const auto& outcome : outcomes)
        if (outcome.when.holds(state)) return &outcome;
    return nullptr;
}

}  // namespace qingwu
