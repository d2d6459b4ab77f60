/*
 * Builds and reads back the text of a commit marker, and makes and recognises temporary names. The
 * text is a heading line followed by one "target temporary" line per entry, with "-" standing for
 * a removal. Parsing accepts only text the game could have written: it must end in a newline and
 * carry the heading, and every target must belong to the group, appear once and have a temporary
 * of its own exact shape. Generated names and the shape check share one suffix length and one
 * character set.
 */
#include "persistence/CommitMarker.h"

#include <algorithm>
#include <random>

namespace qingwu {

namespace {

// The first line of every commit marker.
constexpr std::string_view kHeading = "qingwu commit";
// What stands in a temporary's place for a file the replacement removes.
constexpr std::string_view kRemoved = "-";
constexpr std::size_t kSuffixLength = 6;
// The set holds no blank, so a marker line still splits at its first blank.
constexpr std::string_view kSuffixCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

}  // namespace

std::string CommitMarker::text(const std::vector<Entry>& entries) {
    std::string text = std::string(kHeading) + "\n";
    for (const Entry& entry : entries)
        text +=
            entry.target + " " + (entry.removal() ? std::string(kRemoved) : entry.temporary) + "\n";
    return text;
}

std::optional<std::vector<CommitMarker::Entry>> CommitMarker::parse(
    const std::string& text, const std::vector<std::string>& names) {
    // The marker is outside input like any file.
    if (!text.ends_with('\n')) return std::nullopt;
    // The trailing newline was checked above, so find never fails here; "h\na b\n" gives the lines
    // "h" and "a b".
    std::vector<std::string> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        const std::size_t end = text.find('\n', begin);
        lines.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    // A heading with no entries is not a marker.
    if (lines.size() < 2 || lines.front() != kHeading) return std::nullopt;
    std::vector<Entry> named;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::size_t blank = line.find(' ');
        if (blank == std::string::npos) return std::nullopt;
        Entry entry{line.substr(0, blank), line.substr(blank + 1)};
        if (std::find(names.begin(), names.end(), entry.target) == names.end()) return std::nullopt;
        // "-" turns back into an empty temporary, so removal() holds after parsing exactly as it
        // did before text().
        if (entry.temporary == kRemoved)
            entry.temporary.clear();
        else if (!isTemporaryOf(entry.temporary, temporaryPrefix(entry.target)))
            return std::nullopt;
        for (const Entry& earlier : named)
            if (earlier.target == entry.target) return std::nullopt;
        named.push_back(std::move(entry));
    }
    return named;
}

std::string CommitMarker::temporaryName(const std::string& prefix) {
    static thread_local std::random_device device;
    std::string name = prefix;
    for (std::size_t i = 0; i < kSuffixLength; ++i)
        name += kSuffixCharacters[device() % kSuffixCharacters.size()];
    return name;
}

bool CommitMarker::isTemporaryOf(std::string_view name, const std::string& prefix) {
    // For "sav.ini" the prefix ".sav.ini.new." has 13 characters, so only a name of 19 whose last
    // six all come from the set is accepted.
    if (!name.starts_with(prefix) || name.size() != prefix.size() + kSuffixLength) return false;
    return name.substr(prefix.size()).find_first_not_of(kSuffixCharacters) ==
           std::string_view::npos;
}

}  // namespace qingwu
