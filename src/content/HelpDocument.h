#pragma once
// The text of the help screen (help.toml) and the marks by which the screen lays it out.
#include <string>

#include "content/ContentSource.h"

namespace qingwu {

struct HelpDocument {
    std::string text;  // line breaks CR LF, the game's
    // A line between the heading marks is a section's title ("【游戏简介】"); a number followed
    // by `numbered` opens an item of a list ("1、"); a short line ending in `lead` leads in a list.
    std::string headingOpen, headingClose, numbered, lead;
};

// Reads help.toml; throws ContentError naming file, table and key.
HelpDocument readHelpDocument(const ContentSource& source);

}  // namespace qingwu
