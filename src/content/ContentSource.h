#pragma once
// Where content files come from, apart from the reader that parses them: the kinds of content
// name a source without pulling in the TOML parser.
#include <functional>
#include <string>
#include <string_view>

namespace qingwu {

// Where content files come from: the compiled-in files, a folder, or texts made by a test.
using ContentSource = std::function<std::string(std::string_view file)>;
// The compiled-in content files.
ContentSource embeddedContent();
// The files of a folder (the validator reads content/ from the source tree).
ContentSource contentFolder(std::string folder);

}  // namespace qingwu
