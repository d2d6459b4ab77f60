#pragma once
// The story screens (stories.toml).
#include <string>

namespace qingwu {

// A story screen: its id, its window's caption and the script it plays.
struct StoryEntry {
    std::string screen, caption, script;
};

}  // namespace qingwu
