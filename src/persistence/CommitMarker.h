#pragma once
// The commit marker of a replacement in a FileGroup, and the names of its temporaries.
//
// A marker is a text of lines: "qingwu commit", then one line per file of the replacement, the
// file's name and, after a blank, the temporary that holds its new content ("sav.ini
// .sav.ini.new.Ab12Cd"), or "-" for a file the replacement removes ("sav.chl -"). No temporary
// is ever named "-", so markers without removals read as they always did.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qingwu {

class CommitMarker {
public:
    // One file of a replacement: its new content waits in `temporary`, or, when that is empty,
    // the file goes.
    struct Entry {
        std::string target;
        std::string temporary;
        bool removal() const { return temporary.empty(); }
    };

    // A marker names a handful of files; anything larger is not one.
    static constexpr std::size_t kMaxSize = 4096;

    // The text of the marker of these entries.
    static std::string text(const std::vector<Entry>& entries);
    // The entries of a marker's text, when it is a marker the game could have written for a
    // group of the files `names`: every name one of the group's own, each once, every temporary
    // one of its target's, never a path.
    static std::optional<std::vector<Entry>> parse(const std::string& text,
                                                   const std::vector<std::string>& names);

    // The prefix of the temporaries of a file (".NAME.new.").
    static std::string temporaryPrefix(const std::string& name) { return "." + name + ".new."; }
    // A new temporary name with a prefix: the prefix and six random letters or digits.
    static std::string temporaryName(const std::string& prefix);
    // Whether `name` is one the game gives a temporary with that prefix, not just any name that
    // starts like one.
    static bool isTemporaryOf(std::string_view name, const std::string& prefix);
};

}  // namespace qingwu
