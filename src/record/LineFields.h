#pragma once
// The line format of the files of ours beside the saves: one record a line, fields "key=value"
// separated by tabs, lists separated by '|'. Backslash escapes keep tabs, line breaks, bars and
// backslashes inside a value.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qingwu::lines {

std::string escape(std::string_view text);
// The text of an escaped value; nothing when it holds an unknown escape.
std::optional<std::string> unescape(std::string_view text);

std::string joinList(const std::vector<std::string>& items);
// The items of a list value; nothing when one is badly escaped.
std::optional<std::vector<std::string>> splitList(std::string_view value);

// Splits bytes into lines (LF ends, a CR before it is dropped); nothing when a line is longer
// than maxLine or the text is not valid UTF-8.
std::optional<std::vector<std::string_view>> splitLines(std::string_view bytes, std::size_t maxLine);

using Fields = std::vector<std::pair<std::string_view, std::string_view>>;
// The key=value fields of a line; nothing when one has no '='.
std::optional<Fields> splitFields(std::string_view line);

bool validUtf8(std::string_view text);
// At most `limit` bytes of a text, cut before a character rather than through it.
std::string clip(std::string_view text, std::size_t limit);

// Calls `onLine` with each line of the bytes in turn, without its line end ("\n" or "\r\n").
template <typename OnLine>
void forEachLine(std::string_view bytes, OnLine&& onLine) {
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        onLine(line);
    }
}

// A line of a file kept whole across rewrites: its text, and whether it is one of the records the
// file's reader shows (the others, a newer version's, are carried over unchanged).
struct KeptLine {
    std::string text;
    bool shown = false;
};

// Drops the oldest lines until at most `maxLines` are left and the file (its header line and the
// lines, each with its line end) is within `maxBytes`; returns how many shown lines were dropped.
std::size_t dropOldest(std::vector<KeptLine>& lines, std::size_t headerBytes, std::size_t maxLines,
                       std::size_t maxBytes);

}  // namespace qingwu::lines
