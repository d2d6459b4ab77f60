#pragma once
// Narrative texts from the compiled-in content files, parsed when first needed.
#include <string>
#include <string_view>
#include <vector>

namespace qingwu {

// A text with every line break made CR LF, the game's line break.
std::string withCrLf(std::string_view text);

// The string at a dotted key ("notice", "paths.exclamation") of a content file ("newgame.toml").
// Line breaks come back as CR LF, the game's line break. Throws when the key is missing, which
// the content tests rule out.
const std::string& contentText(std::string_view file, std::string_view key);
// The list of strings at a dotted key; throws when it is missing or not a list of strings.
const std::vector<std::string>& contentList(std::string_view file, std::string_view key);

}  // namespace qingwu
