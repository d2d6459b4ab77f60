#include "game/ChallengeCode.h"

#include <algorithm>

#include "content/Messages.h"
#include "content/Tables.h"
#include "core/Background.h"
#include "game/ChallengeDice.h"

namespace qingwu {

namespace {

constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int kDataSymbols = ChallengeCode::kSymbols - 1;

// The value of a typed character: Crockford's reading, where I and L are 1 and O is 0; -1 for
// a character that is no symbol.
int symbolValue(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == 'I' || c == 'L') c = '1';
    if (c == 'O') c = '0';
    const std::size_t at = kAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// A symbol times the generator of GF(32), the field of x^5 + x^2 + 1.
int timesGenerator(int symbol) {
    symbol <<= 1;
    return symbol & 32 ? symbol ^ 0x25 : symbol;
}

// The check symbol: with it, the ten symbols as the coefficients of a polynomial over GF(32)
// have the field's generator as a root. So every mistyped symbol, the check symbol too, and
// every swap of two neighbours leaves no root and is refused.
int checkOf(const std::array<int, ChallengeCode::kSymbols>& values) {
    int check = 0;
    for (int i = 0; i < kDataSymbols; ++i) check = timesGenerator(check) ^ values[static_cast<std::size_t>(i)];
    return timesGenerator(check);
}

// The 45 data bits, first field highest: variant 1, path 2, four background options 3 each
// (0 for none), difficulty 2, seed 28.
std::uint64_t packed(const ChallengeCode& code) {
    std::uint64_t bits = code.variant == Variant::Male ? 0 : 1;
    bits = (bits << 2) | static_cast<std::uint64_t>(code.path);
    for (int option : code.background) bits = (bits << 3) | static_cast<std::uint64_t>(option + 1);
    bits = (bits << 2) | static_cast<std::uint64_t>(code.difficulty);
    return (bits << ChallengeCode::kSeedBits) | code.seed;
}

}  // namespace

std::string ChallengeCode::symbols() const {
    std::array<int, kSymbols> values{};
    std::uint64_t bits = packed(*this);
    for (int i = kDataSymbols - 1; i >= 0; --i) {
        values[static_cast<std::size_t>(i)] = static_cast<int>(bits & 31);
        bits >>= 5;
    }
    values[kSymbols - 1] = checkOf(values);
    std::string out;
    for (int value : values) out += kAlphabet[static_cast<std::size_t>(value)];
    return out;
}

std::string ChallengeCode::text() const {
    const std::string plain = symbols();
    return plain.substr(0, 4) + "-" + plain.substr(4, 4) + "-" + plain.substr(8);
}

std::uint64_t ChallengeCode::diceSeed() const { return stirBits(packed(*this)); }

int ChallengeCode::symbolCount(std::string_view typed) {
    int count = 0;
    for (char c : typed) count += symbolValue(c) >= 0;
    return count;
}

std::optional<ChallengeCode> ChallengeCode::read(std::string_view typed, Fault* fault, std::string* symbol) {
    auto refuse = [&](Fault why) -> std::optional<ChallengeCode> {
        if (fault) *fault = why;
        return std::nullopt;
    };
    std::array<int, kSymbols> values{};
    int count = 0;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const char c = typed[i];
        if (c == '-' || c == ' ') continue;
        const int value = symbolValue(c);
        if (value < 0) {
            if (symbol) {
                // The whole character, also when it takes several bytes of UTF-8.
                std::size_t end = i + 1;
                while (end < typed.size() && (static_cast<unsigned char>(typed[end]) & 0xC0) == 0x80) ++end;
                *symbol = std::string(typed.substr(i, end - i));
            }
            return refuse(Fault::Symbol);
        }
        if (count < kSymbols) values[static_cast<std::size_t>(count)] = value;
        ++count;
    }
    if (count != kSymbols) return refuse(Fault::Length);
    if (checkOf(values) != values[kSymbols - 1]) return refuse(Fault::Check);

    std::uint64_t bits = 0;
    for (int i = 0; i < kDataSymbols; ++i) bits = (bits << 5) | static_cast<std::uint64_t>(values[static_cast<std::size_t>(i)]);
    ChallengeCode code;
    code.seed = static_cast<std::uint32_t>(bits & ((1u << kSeedBits) - 1));
    bits >>= kSeedBits;
    code.difficulty = static_cast<int>(bits & 3);
    bits >>= 2;
    for (int g = 3; g >= 0; --g) {
        code.background[static_cast<std::size_t>(g)] = static_cast<int>(bits & 7) - 1;
        bits >>= 3;
    }
    code.path = static_cast<int>(bits & 3);
    bits >>= 2;
    code.variant = (bits & 1) ? Variant::Female : Variant::Male;
    bool fits = true;
    for (int option : code.background) fits = fits && option >= kNoOption && option <= 3;
    // The female variant has no background screen: nothing of it may be set.
    if (code.variant == Variant::Female)
        for (int option : code.background) fits = fits && option == kNoOption;
    if (code.variant == Variant::Female) fits = fits && code.difficulty == 0;
    if (!fits) return refuse(Fault::Choices);
    if (fault) *fault = Fault::None;
    return code;
}

ChallengeCode ChallengeCode::ofDay(std::string_view date, int malePath, int femalePath,
                                   std::span<const int> maleDifficulties) {
    // FNV-1a of the date's text, stirred: the day alone decides every field.
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (char c : date) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    std::uint64_t bits = stirBits(hash);
    ChallengeCode code;
    code.variant = (bits & 1) ? Variant::Female : Variant::Male;
    bits >>= 1;
    code.path = code.variant == Variant::Male ? malePath : femalePath;
    if (code.variant == Variant::Male) {
        for (int& option : code.background) {
            option = static_cast<int>(bits % 5) - 1;
            bits /= 5;
        }
        code.difficulty = static_cast<int>(bits % 4);
        bits /= 4;
        // A difficulty the day may not draw gives way to one that it may, by the same draw: the
        // days that drew an allowed one keep their code, and the allowed ones stay equally likely
        // when their count divides four.
        const bool allowed = maleDifficulties.empty() ||
                             std::find(maleDifficulties.begin(), maleDifficulties.end(), code.difficulty) !=
                                 maleDifficulties.end();
        if (!allowed)
            code.difficulty = maleDifficulties[static_cast<std::size_t>(code.difficulty) % maleDifficulties.size()];
    }
    code.seed = static_cast<std::uint32_t>(stirBits(bits) & ((1u << kSeedBits) - 1));
    return code;
}

int pathIntoGame(const Tables& tables, Variant variant) {
    const auto& paths = tables.messages.paths;
    const std::size_t side = variant == Variant::Male ? 0 : 1;
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (paths[i].refusal[side].empty()) return static_cast<int>(i);
    return 0;
}

bool offersChoices(const Tables& tables, const ChallengeCode& code) {
    if (code.path != pathIntoGame(tables, code.variant)) return false;
    if (code.variant == Variant::Female) return true;
    const auto& groups = tables.background;
    if (groups.size() != code.background.size() + 1) return false;
    for (std::size_t g = 0; g < code.background.size(); ++g)
        if (code.background[g] >= static_cast<int>(groups[g].options.size())) return false;
    return code.difficulty < static_cast<int>(groups.back().options.size());
}

std::optional<ChallengeCode> readPlayable(const Tables& tables, std::string_view typed, ChallengeCode::Fault* fault,
                                          std::string* symbol) {
    std::optional<ChallengeCode> code = ChallengeCode::read(typed, fault, symbol);
    if (code && !offersChoices(tables, *code)) {
        if (fault) *fault = ChallengeCode::Fault::Choices;
        return std::nullopt;
    }
    return code;
}

std::vector<int> dailyDifficulties(const Tables& tables) {
    std::vector<int> allowed;
    if (tables.background.empty()) return allowed;
    const auto& options = tables.background.back().options;
    for (std::size_t i = 0; i < options.size() && i < 4; ++i) {
        const bool touchesMoney = std::any_of(options[i].changes.begin(), options[i].changes.end(),
                                              [](const Effect& change) { return change.field == "money"; });
        if (!touchesMoney) allowed.push_back(static_cast<int>(i));
    }
    return allowed;
}

ChallengeCode dailyChallenge(const Tables& tables, std::string_view date) {
    const std::vector<int> difficulties = dailyDifficulties(tables);
    return ChallengeCode::ofDay(date, pathIntoGame(tables, Variant::Male), pathIntoGame(tables, Variant::Female),
                                difficulties);
}

}  // namespace qingwu
