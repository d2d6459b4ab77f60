#pragma once
// The words of the new game's screens (newgame.toml): the notice of terms, the introduction, the
// graduate's exclamation over the career paths and the error help.
#include <string>

#include "content/ContentSource.h"

namespace qingwu {

struct NewGameTexts {
    std::string notice;        // the notice of terms, which the help screen shows again at its end
    std::string introduction;  // beside the choice of gender
    std::string exclamation;   // over the career paths
    std::string errorHelp;     // the error help screen
};

// Reads newgame.toml; throws ContentError naming file and key. Line breaks are CR LF, the game's.
NewGameTexts readNewGameTexts(const ContentSource& source);

}  // namespace qingwu
