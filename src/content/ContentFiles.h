#pragma once
// The content files compiled into the program.
#include <string_view>
#include <vector>

namespace qingwu {

// The bytes of a content file by its name ("newgame.toml"); empty when there is none.
std::string_view contentFile(std::string_view name);
// The names of every compiled-in content file.
std::vector<std::string_view> contentFileNames();

}  // namespace qingwu
