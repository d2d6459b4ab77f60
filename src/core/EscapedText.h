#pragma once
// Texts written on one line: the driver's output and the game's own line files.
#include <string>

namespace qingwu {

// Escapes CR, LF, tab and backslash so that a text stays on one output line, and writes NUL and
// every byte that is not part of valid UTF-8 as \xNN, so that the line is valid UTF-8.
std::string escapeText(const std::string& text);

}  // namespace qingwu
