#pragma once
// Sharing a life: writing its file where the player chose, with the line to paste to a friend.
#include <filesystem>

#include "game/LifeFile.h"

namespace qingwu {

class Session;

// Writes a life file at a path the player chose and tells how it went: the line to paste goes on
// the clipboard with a notice naming the file, or a message says it could not be written.
void writeSharedLife(Session& session, const LifeFile& life, const std::filesystem::path& path);

}  // namespace qingwu
