#pragma once
// How a line of a script is cut into words and numbers.
#include <string_view>

namespace qingwu::script {

// Splits off the first blank-separated word of rest.
std::string_view firstWord(std::string_view& rest);
// The whole of text as a decimal number; false when anything else is in it.
bool parseInt(std::string_view text, int& value);

}  // namespace qingwu::script
