#pragma once
// What must hold for any pair of save files the loader is given, however odd: shared by the
// libFuzzer target and the unit test that replays the corpus.
//
// An input is one selector byte, then the state file's bytes, then (after the marker 1F 1F 1F)
// the check file's bytes. Selector bits: 1 female, 2 no state file, 4 no check file.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Enumerations.h"
#include "core/GameState.h"
#include "core/Numbers.h"
#include "persistence/CheckValue.h"
#include "persistence/GbkText.h"
#include "persistence/SaveFormat.h"
#include "../TestTables.h"

namespace qingwu::fuzz {

struct LoaderInput {
    Variant variant = Variant::Male;
    FileContents stateFile;
    FileContents checkFile;
};

inline LoaderInput splitInput(std::string_view data) {
    LoaderInput input;
    if (data.empty()) return input;
    const unsigned selector = static_cast<unsigned char>(data.front());
    data.remove_prefix(1);
    input.variant = selector & 1u ? Variant::Female : Variant::Male;
    const std::string_view marker("\x1f\x1f\x1f", 3);
    const auto split = data.find(marker);
    const std::string_view state = data.substr(0, split);
    const std::string_view check = split == std::string_view::npos ? std::string_view() : data.substr(split + 3);
    if (!(selector & 2u)) input.stateFile = FileContents::read(std::string(state));
    if (!(selector & 4u)) input.checkFile = FileContents::read(std::string(check));
    return input;
}

// A number read from any text is finite, and written back it reads as the same number.
inline std::string checkNumber(std::string_view text) {
    const double value = parseNumber(text);
    if (!std::isfinite(value)) return "parseNumber gave a non-finite value";
    const std::string written = formatNumber(value);
    if (written.empty() || (written.front() != ' ' && written.front() != '-')) return "formatNumber wrote " + written;
    const double back = parseNumber(written);
    if (value == std::floor(value) ? back != value : std::fabs(back - value) > 1e-14 * std::fabs(value))
        return "formatNumber(" + written + ") does not read back";
    return {};
}

// A game in memory whose fields all differ from what a load could leave by accident.
inline GameState gameInMemory(Variant variant) {
    GameState state(shippedTables().enumerations, variant);
    for (std::string_view name : GameState::fieldNames()) *state.field(name) = "mem-" + std::string(name);
    state.loadCount = " 4";
    state.tamperFlag = "0";
    state.workDays = 9;
    state.planLocked = true;
    return state;
}

inline bool isSaved(std::string_view field, Variant variant) {
    for (std::string_view saved : savedFields(variant))
        if (saved == field) return true;
    return false;
}

// Every property of one load; empty when all hold, else what failed.
inline std::string checkLoaderProperties(std::string_view data) {
    if (std::string failure = checkNumber(data); !failure.empty()) return failure;
    (void)gbkToUtf8(data);  // the lenient decoder takes anything

    const LoaderInput input = splitInput(data);
    const Variant variant = input.variant;
    const GameState before = gameInMemory(variant);
    GameState after = before;
    const LoadResult result = loadFromFiles(shippedTables().enumerations, after, variant, input.stateFile, input.checkFile);

    const std::string counted = variant == Variant::Female ? " 5" : " 4";
    if (variant == Variant::Female && after.loadCount != counted) return "the female attempt was not counted";
    if (after.workDays != before.workDays || after.planLocked != before.planLocked) return "the plan changed";
    for (std::string_view name : GameState::fieldNames()) {
        const bool mayChange = result.loaded() && (isSaved(name, variant) || name == "tamperFlag" || name == "loadCount");
        if (!mayChange && name != "loadCount" && *after.field(name) != *before.field(name))
            return "field " + std::string(name) + " changed";
    }
    if (!result.loaded()) {
        if (after.loadCount != counted) return "a failed load changed loadCount";
        if (result.rewriteStateFile) return "a failed load rewrites the state file";
        return {};
    }

    // Loaded: the fields hold the file's lines, and the marks follow the variant's rules.
    const std::vector<std::string> lines = splitLines(*gbkToUtf8Strict(input.stateFile.bytes));
    const bool matched = result.status == LoadStatus::Matched;
    const std::string checkValue = checkValueOfLines(shippedTables().enumerations, lines);
    if (checkValue.empty() || checkValue.find_first_not_of("-0123456789") != std::string::npos)
        return "malformed check value " + checkValue;
    // Male: lines 1–22 when matched (line 23 is counted on, below), 1–21 otherwise.
    const std::size_t set = variant == Variant::Female ? 17 : matched ? 22 : 21;
    for (std::size_t i = 0; i < set; ++i)
        if (*after.field(savedFields(variant)[i]) != lines[i]) return "line " + std::to_string(i + 1) + " not loaded";
    if (!matched && after.tamperFlag != "1") return "a mismatch did not mark the game";
    if (matched && variant == Variant::Female && after.tamperFlag != before.tamperFlag) return "a female match marked";
    if (variant == Variant::Male) {
        if (!result.rewriteStateFile) return "the male load does not rewrite its file";
        const std::string expected = matched ? formatNumber(static_cast<double>(roundHalfEven(parseNumber(lines[22]))) + 1)
                                             : before.loadCount.text();
        if (after.loadCount != expected) return "male loadCount " + after.loadCount + " instead of " + expected;
    }

    // Saved again, the game loads again to the same fields with a matching check value.
    const std::string checkLine[] = {checkValueOf(shippedTables().enumerations, after)};
    GameState again = after;
    const LoadResult second = loadFromFiles(shippedTables().enumerations, again, variant, FileContents::read(encodeLines(saveLines(after, variant))),
                                            FileContents::read(encodeLines(checkLine)));
    if (second.status != LoadStatus::Matched) return "a fresh save of a loaded game does not match";
    for (std::size_t i = 0; i < 17; ++i) {
        const std::string_view name = savedFields(variant)[i];
        if (*again.field(name) != *after.field(name)) return "field " + std::string(name) + " did not survive a save";
    }
    return {};
}

}  // namespace qingwu::fuzz
