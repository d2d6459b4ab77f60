#pragma once
// The version the player sees (version.toml): the splash screen's title and version line, the about
// box, the version page and the line a finished life shares name it. The package's version (the
// build's) is apart from it.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentSource.h"
#include "content/TextTemplate.h"

namespace qingwu {

class ContentTable;

struct GameVersion {
    int major = 0, minor = 0, revision = 0;
    int build = 0;
    std::string released;  // the month it came out, as the version page names it

    // "2.3": the version as the player names it.
    std::string shown() const;
    // "2.3.0": with its revision.
    std::string full() const;
    // A text with the version's blanks filled in ({version}, {fullVersion}, {build}, {released});
    // every other blank stays as it is. `filled` gets the names of the blanks it filled.
    std::string fill(std::string_view text, std::vector<std::string>& filled) const;
};

// Reads version.toml; throws ContentError naming file, table and key.
GameVersion readGameVersion(const ContentSource& source);

// A text of a content table that shows the version: its version blanks filled in, each of
// `required` among them; no other blank may stand in it. Line breaks as written.
std::string versionText(ContentTable& table, std::string_view key, const GameVersion& version,
                        std::initializer_list<std::string_view> required);
// A template that also shows the version: the version blanks (each of `versionRequired` among
// them) are filled in as it is read, the template's own blanks are checked as textTemplate checks
// them. Line breaks become CR LF, the game's.
TextTemplate versionTemplate(ContentTable& table, std::string_view key, const GameVersion& version,
                             std::initializer_list<std::string_view> versionRequired,
                             std::initializer_list<std::string_view> required,
                             std::initializer_list<std::string_view> optional = {});

}  // namespace qingwu
