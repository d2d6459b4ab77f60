#pragma once
// Sharing a life: writing its file where the player chose, with the line to paste to a friend.
#include <filesystem>
#include <string>

#include "game/LifeFile.h"

namespace qingwu {

class Session;
struct SharedLifeTexts;

// A life file's figure as the player reads it: the ending's, or the word for a life shared before
// its end.
std::string shownOf(const SharedLifeTexts& texts, const LifeFile& life);

// Writes a life file at a path the player chose and tells how it went: the line to paste goes on
// the clipboard with a notice naming the file, or a message says it could not be written.
void writeSharedLife(Session& session, const LifeFile& life, const std::filesystem::path& path);

}  // namespace qingwu
