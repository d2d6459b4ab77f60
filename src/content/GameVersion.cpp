/*
 * Formats the player-facing version, fills its four blanks into content texts, and reads it from
 * version.toml. readGameVersion fills a GameVersion. versionText and versionTemplate then pass a
 * table's text through fill by way of filledIn, which checks that each required version blank was
 * found. Only after that is the result checked or turned into a TextTemplate. Version blanks are
 * therefore gone before the template sees the text, so a template's own blanks must use other
 * names.
 */
#include "content/GameVersion.h"

#include <algorithm>
#include <stdexcept>

#include "content/ContentReader.h"

namespace qingwu {

std::string GameVersion::shown() const {
    return std::to_string(major) + "." + std::to_string(minor);
}

std::string GameVersion::full() const {
    return shown() + "." + std::to_string(revision);
}

// Scans left to right for each "{...}" pair and copies the text between pairs as it is. For
// example, with major 2 and minor 3, "v{version} {x}" gives "v2.3 {x}" and adds "version" to
// `filled`. A name filled twice is added twice.
std::string GameVersion::fill(std::string_view text, std::vector<std::string>& filled) const {
    const std::pair<std::string_view, std::string> blanks[] = {{"version", shown()},
                                                               {"fullVersion", full()},
                                                               {"build", std::to_string(build)},
                                                               {"released", released}};
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('{', at);
        // When no '{' is left, close is npos too, so the loop ends and the tail is appended after
        // it. A second '{' inside a pair stays part of the name, so "{a{b}" is one unknown name
        // and is copied whole.
        const std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
        // A brace without its partner is the template's to report.
        if (close == std::string_view::npos) break;
        // The name lies strictly between the braces, so "{}" gives an empty name, which matches no
        // blank and is kept.
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const auto blank = std::find_if(std::begin(blanks), std::end(blanks),
                                        [&](const auto& b) { return b.first == name; });
        out += text.substr(at, open - at);
        if (blank == std::end(blanks)) {
            out += text.substr(open, close - open + 1);
        } else {
            out += blank->second;
            filled.emplace_back(name);
        }
        at = close + 1;
    }
    if (at < text.size()) out += text.substr(at);
    return out;
}

GameVersion readGameVersion(const ContentSource& source) {
    ContentDocument file(source, "version.toml");
    ContentTable root = file.root();
    ContentTable table = root.table("version");
    GameVersion version;
    for (auto [key, number] :
         {std::pair{"major", &version.major}, std::pair{"minor", &version.minor},
          std::pair{"revision", &version.revision}, std::pair{"build", &version.build}}) {
        // The range check keeps each part within int before the cast.
        const std::int64_t value = table.integer(key);
        if (value < 0 || value > 99999) table.fail(key, "must lie between 0 and 99999");
        *number = static_cast<int>(value);
    }
    version.released = table.text("released");
    if (version.released.empty()) table.fail("released", "must not be empty");
    table.done();
    root.done();
    return version;
}

namespace {

// The version's blanks of a text filled in, each required one checked.
std::string filledIn(ContentTable& table, std::string_view key, std::string_view text,
                     const GameVersion& version, std::initializer_list<std::string_view> required) {
    std::vector<std::string> filled;
    // Each required name must be among the names fill reports. A blank that is filled more than
    // once still counts once.
    std::string out = version.fill(text, filled);
    for (std::string_view name : required)
        if (std::find(filled.begin(), filled.end(), name) == filled.end())
            table.fail(key, "missing placeholder {" + std::string(name) + "}");
    return out;
}

}  // namespace

std::string versionText(ContentTable& table, std::string_view key, const GameVersion& version,
                        std::initializer_list<std::string_view> required) {
    // Building a template that allows no blanks only checks that none remain after the version's
    // are filled. Its complaint is reported against this key.
    std::string text = filledIn(table, key, table.text(key), version, required);
    try {
        TextTemplate(text, {});  // no other blank
    } catch (const std::invalid_argument& error) {
        table.fail(key, error.what());
    }
    return text;
}

TextTemplate versionTemplate(ContentTable& table, std::string_view key, const GameVersion& version,
                             std::initializer_list<std::string_view> versionRequired,
                             std::initializer_list<std::string_view> required,
                             std::initializer_list<std::string_view> optional) {
    // Line breaks become CR LF before filling, unlike versionText, which keeps them as written.
    const std::string text =
        filledIn(table, key, withCrLf(table.text(key)), version, versionRequired);
    try {
        // The template's own required and optional blanks are checked only on the text with the
        // version already filled in.
        return TextTemplate(text, required, optional);
    } catch (const std::invalid_argument& error) {
        table.fail(key, error.what());
    }
}

}  // namespace qingwu
