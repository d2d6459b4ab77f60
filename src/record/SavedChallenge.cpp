#include "record/SavedChallenge.h"

#include <algorithm>
#include <vector>

#include "core/Numbers.h"

namespace qingwu {

namespace {

// The first line of every challenge file; a later format names another number. Format 2 added
// the values that steer the draws.
constexpr std::string_view kFormat1 = "qingwu-challenge 1";
constexpr std::string_view kFormat2 = "qingwu-challenge 2";

// The names of the carried values, as the driver's `state` names the fields.
constexpr std::string_view kStockTrend = "stockTrend ";
constexpr std::string_view kEventPoolSize = "huanwork ";

// The line naming the save a file belongs to.
std::string saveLine(unsigned long long order, std::string_view checkValue) {
    return "save " + std::to_string(order) + " " + std::string(checkValue);
}

// Printable text without line breaks.
bool printable(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

// A line of a code or a position: printable, not empty.
bool plainLine(std::string_view line) {
    return !line.empty() && printable(line);
}

// A value's text as a line carries it: as it stands when it is short and printable (the texts the
// rules write always are), else its number as the rules would write it.
std::string carried(const std::string& value) {
    if (!value.empty() && value.size() <= SavedChallenge::kMaxValueBytes && printable(value))
        return value;
    return formatNumber(parseNumber(value));
}

// The value of a line "NAME TEXT", or nothing for a line of another name or with a text no save
// writes.
std::optional<std::string> valueOf(std::string_view line, std::string_view name) {
    if (!line.starts_with(name)) return std::nullopt;
    line.remove_prefix(name.size());
    if (line.empty() || line.size() > SavedChallenge::kMaxValueBytes || !printable(line))
        return std::nullopt;
    return std::string(line);
}

}  // namespace

std::string SavedChallenge::toFile(unsigned long long order, std::string_view checkValue) const {
    // Without the values (the game always gives them), the file is one of format 1.
    std::string text =
        std::string(steering ? kFormat2 : kFormat1) + "\n" + code + "\n" + dicePosition + "\n";
    if (steering) {
        text += std::string(kStockTrend) + carried(steering->stockTrend) + "\n";
        text += std::string(kEventPoolSize) + carried(steering->eventPoolSize) + "\n";
    }
    return text + saveLine(order, checkValue) + "\n";
}

std::optional<SavedChallenge> SavedChallenge::fromFile(std::string_view bytes,
                                                       unsigned long long order,
                                                       std::string_view checkValue) {
    if (bytes.size() > kMaxFileBytes || !bytes.ends_with('\n')) return std::nullopt;
    std::vector<std::string_view> lines;
    for (std::size_t begin = 0; begin < bytes.size();) {
        const std::size_t end = bytes.find('\n', begin);
        std::string_view line = bytes.substr(begin, end - begin);
        // A line end turned into CR LF on the way.
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        begin = end + 1;
    }
    const bool format1 = lines.size() == 4 && lines[0] == kFormat1;
    const bool format2 = lines.size() == 6 && lines[0] == kFormat2;
    if ((!format1 && !format2) || lines.back() != saveLine(order, checkValue)) return std::nullopt;
    if (!plainLine(lines[1]) || !plainLine(lines[2])) return std::nullopt;
    SavedChallenge challenge{std::string(lines[1]), std::string(lines[2]), std::nullopt};
    if (format2) {
        std::optional<std::string> trend = valueOf(lines[3], kStockTrend);
        std::optional<std::string> pool = valueOf(lines[4], kEventPoolSize);
        if (!trend || !pool) return std::nullopt;
        challenge.steering = Steering{std::move(*trend), std::move(*pool)};
    }
    return challenge;
}

}  // namespace qingwu
