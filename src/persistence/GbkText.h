#pragma once
// GBK text files with CR LF line ends, as the tip and save files are written.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qingwu {

// Converts GBK bytes to UTF-8; bytes that are not GBK become U+FFFD.
std::string gbkToUtf8(std::string_view gbk);
// Converts UTF-8 to GBK; characters GBK lacks become '?'.
std::string utf8ToGbk(std::string_view utf8);
// Converts GBK bytes to UTF-8 only when every byte sequence is GBK; nothing otherwise.
std::optional<std::string> gbkToUtf8Strict(std::string_view gbk);

// Splits a text into lines at LF, dropping one CR before it; a final line break adds no empty line.
std::vector<std::string> splitLines(std::string_view text);

// Reads a GBK file as UTF-8 lines (CR LF or LF ends; a final line break adds no empty line).
// Nothing when the file does not exist, is no regular file (readRegularFile), cannot be read or
// is larger than `maxBytes`.
std::optional<std::vector<std::string>> readGbkLines(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace qingwu
