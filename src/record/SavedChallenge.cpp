#include "record/SavedChallenge.h"

#include <algorithm>
#include <vector>

namespace qingwu {

namespace {

// The first line of every challenge file; a later format names another number.
constexpr std::string_view kFormat = "qingwu-challenge 1";

// The line naming the save a file belongs to.
std::string saveLine(unsigned long long order, std::string_view checkValue) {
    return "save " + std::to_string(order) + " " + std::string(checkValue);
}

// A line of a code or a position: printable text without line breaks.
bool plainLine(std::string_view line) {
    return !line.empty() &&
           std::all_of(line.begin(), line.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

}  // namespace

std::string SavedChallenge::toFile(unsigned long long order, std::string_view checkValue) const {
    return std::string(kFormat) + "\n" + code + "\n" + dicePosition + "\n" +
           saveLine(order, checkValue) + "\n";
}

std::optional<SavedChallenge> SavedChallenge::fromFile(std::string_view bytes,
                                                       unsigned long long order,
                                                       std::string_view checkValue) {
    if (bytes.size() > kMaxFileBytes || !bytes.ends_with('\n')) return std::nullopt;
    std::vector<std::string_view> lines;
    for (std::size_t begin = 0; begin < bytes.size();) {
        const std::size_t end = bytes.find('\n', begin);
        lines.push_back(bytes.substr(begin, end - begin));
        begin = end + 1;
    }
    if (lines.size() != 4 || lines[0] != kFormat || lines[3] != saveLine(order, checkValue))
        return std::nullopt;
    if (!plainLine(lines[1]) || !plainLine(lines[2])) return std::nullopt;
    return SavedChallenge{std::string(lines[1]), std::string(lines[2])};
}

}  // namespace qingwu
