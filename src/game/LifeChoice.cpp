/*
 * Turns each player choice into a short word and back, so a life record can store choices as text
 * and a replay can rebuild them. The writers put the kind's letter first, followed by
 * colon-separated integers, one decimal amount, or a whole packed state for a load. readChoice
 * reverses them and refuses any word whose letter is unknown or whose numbers differ from what
 * numbersOf gives for the kind. The story lookups map parts and girlfriends held in Tables to and
 * from story and part positions, which is how story choices are named by number.
 */
#include "game/LifeChoice.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "content/StoryEntry.h"
#include "content/StoryScript.h"
#include "content/Tables.h"

namespace qingwu {

namespace {

// How many whole numbers each kind carries (-1: an amount).
int numbersOf(ChoiceKind kind) {
    // readChoice branches on this count: 0 to 3 fixed integers, -1 for one decimal amount, -3 for
    // the comma-separated load layout. The final -2 is reached only for a value outside the listed
    // kinds.
    switch (kind) {
        case ChoiceKind::NextMonth:
        case ChoiceKind::Accept:
        case ChoiceKind::Decline:
        case ChoiceKind::Finish:
        case ChoiceKind::StockOpen:
        case ChoiceKind::StockLeave:
        case ChoiceKind::AgencyOpen:
        case ChoiceKind::Talk:
        case ChoiceKind::TurnDown:
        case ChoiceKind::Ticket: return 0;
        case ChoiceKind::Plan:
        case ChoiceKind::Activity:
        case ChoiceKind::Destiny:
        case ChoiceKind::StoryLeave:
        case ChoiceKind::Post:
        case ChoiceKind::Car:
        case ChoiceKind::Resell:
        case ChoiceKind::AgencyLeave:
        case ChoiceKind::Meet: return 1;
        case ChoiceKind::Opportunity:
        case ChoiceKind::StoryEnd:
        case ChoiceKind::House: return 2;
        case ChoiceKind::StoryLine:
        case ChoiceKind::StoryChoice: return 3;
        case ChoiceKind::StockBuy:
        case ChoiceKind::StockSell: return -1;
        case ChoiceKind::Load: return -3;
    }
    return -2;
}

// A text inside a word: bytes other than letters, digits and ".-_+" as %XX.
std::string encoded(std::string_view text) {
    // Each escaped byte becomes a percent sign and two upper-case hex digits, high nibble first; a
    // comma, for instance, becomes %2C, which leaves commas free to separate load parts.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // Casting to unsigned char keeps bytes above 127, such as UTF-8 bytes, from going negative
        // before the shift and mask.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
            byte == '.' || byte == '-' || byte == '_' || byte == '+') {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

// Reverses encoded: each % must be followed by two upper-case hex digits, the only kind encoded
// writes. A % with fewer than two digits after it, or with a lower-case digit, makes the whole
// text unreadable.
std::optional<std::string> decoded(std::string_view text) {
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        const int high = i + 1 < text.size() ? digit(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? digit(text[i + 2]) : -1;
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// Splits at every comma, decodes each part, and expects the state's fields followed by work days,
// the plan lock flag and the dice position, in loadWord's order. A wrong part count, a day count
// that is not wholly numeric, or a lock flag other than 0 or 1 refuses the word.
std::optional<LoadChoice> readLoad(std::string_view rest) {
    LoadChoice load;
    std::vector<std::string> parts;
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::optional<std::string> part = decoded(rest.substr(0, comma));
        if (!part) return std::nullopt;
        parts.push_back(*part);
        // The last part has no comma after it, so a word ending in a comma still yields one more,
        // empty part.
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    if (parts.size() != GameState::fieldCount + 3) return std::nullopt;
    for (std::size_t i = 0; i < GameState::fieldCount; ++i) load.fields[i] = std::move(parts[i]);
    const std::string& days = parts[GameState::fieldCount];
    const auto read = std::from_chars(days.data(), days.data() + days.size(), load.workDays);
    if (days.empty() || read.ec != std::errc() || read.ptr != days.data() + days.size()) return std::nullopt;
    const std::string& locked = parts[GameState::fieldCount + 1];
    if (locked != "0" && locked != "1") return std::nullopt;
    load.planLocked = locked == "1";
    load.dicePosition = std::move(parts[GameState::fieldCount + 2]);
    return load;
}

constexpr char kKinds[] = "wanyxfodgeqvpMbsLcHTthrlkjR";

// For example, StoryLine with 2, 5 and 1 gives g2:5:1, and a kind with no numbers is its letter
// alone.
std::string word(ChoiceKind kind, std::initializer_list<std::int64_t> numbers) {
    std::string out(1, static_cast<char>(kind));
    bool first = true;
    for (std::int64_t number : numbers) {
        if (!first) out += ':';
        first = false;
        out += std::to_string(number);
    }
    return out;
}

template <typename Match>
StoryPlace findPart(const Tables& tables, Match match) {
    for (std::size_t story = 0; story < tables.stories.size(); ++story) {
        const std::vector<StoryPart>& parts = tables.script(tables.stories[story].script).parts();
        for (std::size_t part = 0; part < parts.size(); ++part)
            if (match(parts[part])) return {static_cast<int>(story), static_cast<int>(part)};
    }
    return {};
}

}  // namespace

// Each overload must be given exactly as many numbers as numbersOf gives for the kind, or
// readChoice refuses the word it makes.
std::string choiceWord(ChoiceKind kind) { return word(kind, {}); }
std::string choiceWord(ChoiceKind kind, std::int64_t a) { return word(kind, {a}); }
std::string choiceWord(ChoiceKind kind, std::int64_t a, std::int64_t b) { return word(kind, {a, b}); }
std::string choiceWord(ChoiceKind kind, std::int64_t a, std::int64_t b, std::int64_t c) { return word(kind, {a, b, c}); }

// to_chars without a precision writes the shortest text that reads back to the same double, so the
// amount returns exactly; 1500.5 with StockBuy gives b1500.5.
std::string amountWord(ChoiceKind kind, double amount) {
    char text[40];
    const auto written = std::to_chars(text, text + sizeof text, amount);
    return std::string(1, static_cast<char>(kind)) + std::string(text, written.ptr);
}

std::string loadWord(const GameState& state, std::string_view dicePosition) {
    std::string out(1, static_cast<char>(ChoiceKind::Load));
    for (std::size_t i = 0; i < GameState::fieldCount; ++i) out += encoded(state.fieldAt(i).text()) + ',';
    out += std::to_string(state.workDays) + ',' + (state.planLocked ? "1," : "0,") + encoded(dicePosition);
    return out;
}

std::optional<Choice> readChoice(std::string_view word) {
    if (word.empty() || std::string_view(kKinds).find(word.front()) == std::string_view::npos) return std::nullopt;
    Choice choice;
    choice.kind = static_cast<ChoiceKind>(word.front());
    std::string_view rest = word.substr(1);
    const int count = numbersOf(choice.kind);
    if (count == -3) {
        choice.load = readLoad(rest);
        if (!choice.load) return std::nullopt;
        return choice;
    }
    // Infinities, NaN and any text left after the number are refused.
    if (count < 0) {
        const auto read = std::from_chars(rest.data(), rest.data() + rest.size(), choice.amount);
        if (rest.empty() || read.ec != std::errc() || read.ptr != rest.data() + rest.size() || !std::isfinite(choice.amount))
            return std::nullopt;
        return choice;
    }
    // A colon must come before each number after the first. For o3:1 the loop reads 3, takes the
    // colon, reads 1 and leaves nothing, so the word is accepted; o3 fails for want of the second
    // number, and o3:1x fails on the trailing x.
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            if (rest.empty() || rest.front() != ':') return std::nullopt;
            rest.remove_prefix(1);
        }
        std::int64_t& number = choice.numbers[static_cast<std::size_t>(i)];
        const auto read = std::from_chars(rest.data(), rest.data() + rest.size(), number);
        if (read.ec != std::errc() || read.ptr == rest.data()) return std::nullopt;
        rest.remove_prefix(static_cast<std::size_t>(read.ptr - rest.data()));
    }
    if (!rest.empty()) return std::nullopt;
    return choice;
}

StoryPlace storyPlace(const Tables& tables, const StoryPart& part) {
    // Matches by address, so part must refer into the tables' own script parts; an equal copy kept
    // elsewhere yields -1 and -1.
    return findPart(tables, [&](const StoryPart& candidate) { return &candidate == &part; });
}

StoryPlace storyPlaceOfEnd(const Tables& tables, const StoryEnd& end) {
    return findPart(tables, [&](const StoryPart& candidate) { return &candidate.end == &end; });
}

int storyOfGirlfriend(const Tables& tables, const Girlfriend& girl) {
    for (std::size_t story = 0; story < tables.stories.size(); ++story)
        if (tables.script(tables.stories[story].script).girlfriend() == &girl) return static_cast<int>(story);
    return -1;
}

// A negative or out-of-range story or part gives nullptr, which lets a replay reject story choices
// that name nothing.
const StoryPart* storyPartAt(const Tables& tables, int story, int part) {
    if (story < 0 || static_cast<std::size_t>(story) >= tables.stories.size() || part < 0) return nullptr;
    const std::vector<StoryPart>& parts = tables.script(tables.stories[static_cast<std::size_t>(story)].script).parts();
    return static_cast<std::size_t>(part) < parts.size() ? &parts[static_cast<std::size_t>(part)] : nullptr;
}

const Girlfriend* girlfriendOf(const Tables& tables, int story) {
    if (story < 0 || static_cast<std::size_t>(story) >= tables.stories.size()) return nullptr;
    return tables.script(tables.stories[static_cast<std::size_t>(story)].script).girlfriend();
}

}  // namespace qingwu
