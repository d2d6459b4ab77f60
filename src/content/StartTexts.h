#pragma once
// The splash screen's words (the start table of screens.toml): the one part of the tables the game
// reads before its first window is painted, so it stays this small.
#include <string>

#include "content/ContentSource.h"

namespace qingwu {

class ContentTable;
struct GameVersion;

struct StartTexts {
    std::string caption, start, errorHelp;
    std::string daily, challenge;  // the challenge buttons of ours
    std::string calendar;          // opens the calendar of the daily challenge
    // The title and the version line name the version the player sees (version.toml), filled in
    // as they are read.
    std::string title, line, versionLine, publisher;
};

// Reads the splash screen's words alone from screens.toml, leaving its other screens unread;
// throws ContentError naming file, table and key on a missing or unknown text.
StartTexts readStartTexts(const ContentSource& source);
// The splash screen's table of screens.toml, read from the file's top level; its title and version
// line name the version.
StartTexts readStartTable(ContentTable& root, const GameVersion& version);

}  // namespace qingwu
