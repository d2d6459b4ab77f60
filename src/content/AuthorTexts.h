#pragma once
// The author's words (author.toml): the letter of the author's message, the about box's lines and
// the version page, which name the version the player sees.
#include <string>

#include "content/ContentSource.h"
#include "content/GameVersion.h"

namespace qingwu {

struct AuthorTexts {
    std::string message;         // the letter; its signature after the last empty line
    std::string aboutLine;       // under the version in the about box
    std::string aboutVersion;    // the about box's version line
    std::string versionHeading;  // the heading of the version page
    // The version page when the game's web site cannot be reached: a title, then the paragraphs.
    std::string offlineTitle, offlinePage;
};

// Reads author.toml, with the version filled into the texts that show it; throws ContentError
// naming file, table and key. Line breaks are CR LF, the game's.
AuthorTexts readAuthorTexts(const ContentSource& source, const GameVersion& version);

}  // namespace qingwu
