#pragma once
// The save format: which fields a state file holds, line by line, how the files are encoded, and
// the load procedures of both variants on the files' bytes.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameState.h"
#include "core/Variant.h"
#include "persistence/FileContents.h"

namespace qingwu {

struct Enumerations;

// Save files larger than this are not the game's: they are treated as damaged, unread.
inline constexpr std::size_t kMaxSaveFileSize = 64 * 1024;

// The fields of a state file, line 1 first: 23 in the male file, the first 17 in the female one.
std::span<const std::string_view> savedFields(Variant variant);
std::size_t savedLineCount(Variant variant);
// The line index (0 for line 1) of a saved field; only for fields both files carry.
std::size_t savedLineOf(std::string_view field);

// The lines of a state file for a game in memory, each a field's text exactly as held.
std::vector<std::string> saveLines(const GameState& state, Variant variant);
// GBK bytes with CR LF after every line, the last one too.
std::string encodeLines(std::span<const std::string> lines);

enum class LoadStatus {
    Matched,          // loaded; the check value matched
    Tampered,         // loaded; the check value did not match, the game is marked
    MissingState,     // nothing loaded from here on
    UnreadableState,
    EmptyState,
    ShortState,
    DamagedState,     // not GBK text, or far too large for a save
    MissingCheck,
    UnreadableCheck,
    EmptyCheck,
    DamagedCheck,
};

struct LoadResult {
    LoadStatus status = LoadStatus::MissingState;
    std::size_t linesFound = 0;   // lines of the state file, when it could be read
    std::size_t linesNeeded = 0;  // lines the variant needs
    // Whether the fields were set from the file.
    bool loaded() const { return status == LoadStatus::Matched || status == LoadStatus::Tampered; }
    // Whether the state file is to be written again from memory (the male load does).
    bool rewriteStateFile = false;
};

// Loads a save into the game from the bytes of its state and check files. The female attempt is
// counted first, whatever follows. A file that is missing, unreadable, empty, short or not GBK
// text loads nothing and leaves every other field as it was; otherwise the fields the variant's
// file carries are set, the check value decides between the matched and the tampered load, and
// `loadCount` and `tamperFlag` follow the variant's rules. `unwrittenLoads` are earlier matched
// male loads whose count could not be written into the file: a matched male load adds them to
// the count it read from the file, so that they are not lost.
LoadResult loadFromFiles(const Enumerations& tables, GameState& state, Variant variant, const FileContents& stateFile,
                         const FileContents& checkFile, long long unwrittenLoads = 0);

}  // namespace qingwu
