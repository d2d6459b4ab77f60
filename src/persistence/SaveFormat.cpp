/*
 * Maps the game's fields to the lines of a state file and loads a save from the bytes of its state
 * and check files. Both variants share one field list: the female file holds its first 17 entries,
 * and the male file holds all 23. loadFromFiles judges the state file, then the check file,
 * stopping at the first fault. Only after both pass does it compare check values and copy lines
 * into the game.
 */
#include "persistence/SaveFormat.h"

#include <array>
#include <optional>
#include <stdexcept>

#include "core/Enumerations.h"
#include "core/Numbers.h"
#include "persistence/CheckValue.h"
#include "persistence/GbkText.h"

namespace qingwu {

namespace {

constexpr std::array<std::string_view, 23> kSavedFields{
    "health",     "money",     "ability",    "experience", "happiness", "morality",
    "social",     "age",       "freeHours",  "monthsLeft", "jobTitle",  "workIncome",
    "car",        "house",     "partner",    "stockValue", "stockIndexLast",
    // The male file only:
    "nandu",      "jieju",     "aiqing",     "shiye",      "tamperFlag", "loadCount",
};
constexpr std::size_t kMaleLines = 23;
constexpr std::size_t kFemaleLines = 17;
// A male load whose check value did not match sets lines 1–21 only.
constexpr std::size_t kMaleTamperedLines = 21;

// The next count of loads: the old count rounded, plus one (and the loads not yet counted).
std::string countedOnce(std::string_view loadCount, long long uncounted = 0) {
    // A count of "4" with 2 loads not yet counted gives 4 + 1 + 2 = 7.
    return formatNumber(static_cast<double>(roundHalfEven(parseNumber(loadCount))) + 1.0 +
                        static_cast<double>(uncounted));
}

void setFields(GameState& state, std::span<const std::string> lines, std::size_t count) {
    // The caller guarantees at least `count` lines; lines past it are ignored.
    for (std::size_t i = 0; i < count; ++i) *state.field(kSavedFields[i]) = lines[i];
}

// The text of a save file: GBK decoded, no NUL (no text file of the game holds one).
std::optional<std::string> decodeText(std::string_view bytes) {
    // A NUL makes the file damaged, whatever the decoder would make of it.
    if (bytes.find('\0') != std::string_view::npos) return std::nullopt;
    return gbkToUtf8Strict(bytes);
}

}  // namespace

std::span<const std::string_view> savedFields(Variant variant) {
    return std::span<const std::string_view>(kSavedFields).first(savedLineCount(variant));
}

std::size_t savedLineCount(Variant variant) { return variant == Variant::Male ? kMaleLines : kFemaleLines; }

std::size_t savedLineOf(std::string_view field) {
    // Only the first 17 entries are searched, so a male-only field such as loadCount throws.
    for (std::size_t i = 0; i < kFemaleLines; ++i)
        if (kSavedFields[i] == field) return i;
    throw std::logic_error("not a field of both save files: " + std::string(field));
}

std::vector<std::string> saveLines(const GameState& state, Variant variant) {
    std::vector<std::string> lines;
    for (std::string_view field : savedFields(variant)) lines.push_back(*state.field(field));
    return lines;
}

std::string encodeLines(std::span<const std::string> lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return utf8ToGbk(text);
}

LoadResult loadFromFiles(const Enumerations& tables, GameState& state, Variant variant, const FileContents& stateFile,
                         const FileContents& checkFile, long long unwrittenLoads) {
    using State = FileContents::State;
    LoadResult result;
    result.linesNeeded = savedLineCount(variant);
    // Every female attempt counts, before anything is read.
    if (variant == Variant::Female) state.loadCount = countedOnce(state.loadCount);

    // The state file is judged in full before the check file is looked at, so with both files
    // missing the status is MissingState.
    switch (stateFile.state) {
        case State::Missing: result.status = LoadStatus::MissingState; return result;
        case State::Unreadable: result.status = LoadStatus::UnreadableState; return result;
        case State::TooLarge: result.status = LoadStatus::DamagedState; return result;
        case State::Read: break;
    }
    const std::optional<std::string> stateText = decodeText(stateFile.bytes);
    if (!stateText) {
        result.status = LoadStatus::DamagedState;
        return result;
    }
    const std::vector<std::string> lines = splitLines(*stateText);
    result.linesFound = lines.size();
    if (lines.empty()) {
        result.status = LoadStatus::EmptyState;
        return result;
    }
    if (lines.size() < result.linesNeeded) {
        result.status = LoadStatus::ShortState;
        return result;
    }

    switch (checkFile.state) {
        case State::Missing: result.status = LoadStatus::MissingCheck; return result;
        case State::Unreadable: result.status = LoadStatus::UnreadableCheck; return result;
        case State::TooLarge: result.status = LoadStatus::DamagedCheck; return result;
        case State::Read: break;
    }
    const std::optional<std::string> checkText = decodeText(checkFile.bytes);
    if (!checkText) {
        result.status = LoadStatus::DamagedCheck;
        return result;
    }
    const std::vector<std::string> checkLines = splitLines(*checkText);
    if (checkLines.empty()) {
        result.status = LoadStatus::EmptyCheck;
        return result;
    }

    // Compared as texts: the check file's first line against the value computed from the lines.
    const bool matched = checkLines.front() == checkValueOfLines(tables, lines);
    result.status = matched ? LoadStatus::Matched : LoadStatus::Tampered;
    if (variant == Variant::Male) {
        if (matched) {
            setFields(state, lines, kMaleLines);
            state.loadCount = countedOnce(state.loadCount, unwrittenLoads);
        } else {
            setFields(state, lines, kMaleTamperedLines);
            state.tamperFlag = "1";
        }
        // Matched or not, a male load asks for the state file to be written back from the fields
        // now held.
        result.rewriteStateFile = true;
    } else {
        // The female file carries neither tamperFlag nor loadCount, so both stay as they are in
        // memory unless a mismatch sets the flag.
        setFields(state, lines, kFemaleLines);
        if (!matched) state.tamperFlag = "1";
    }
    return result;
}

}  // namespace qingwu
