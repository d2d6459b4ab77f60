#pragma once
// A challenge: the same life for everyone who types its code. The code fixes the variant, the
// new-game choices (the career path; in the male variant the background options and the
// difficulty) and the seed of the dice. It is ten symbols of Crockford's base 32 (nine of data,
// the last a check symbol), shown in groups "QW7K-3M9P-XR"; it is read back in either case, with
// or without the dashes, and with the look-alikes I, L (for 1) and O (for 0).
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Variant.h"

namespace qingwu {

struct ChallengeCode {
    // Why a typed code was refused.
    enum class Fault {
        None,
        Length,     // not ten symbols once the dashes are left out
        Symbol,     // a character that is no symbol of the code
        Check,      // the check symbol does not fit: a symbol mistyped or two swapped
        Choices,    // the data decode to choices no game offers
    };

    static constexpr int kSymbols = 10;
    static constexpr std::uint32_t kSeedBits = 28;
    // A background group left unchosen.
    static constexpr int kNoOption = -1;

    Variant variant = Variant::Male;
    int path = 0;                                                // the career path's row
    std::array<int, 4> background{kNoOption, kNoOption, kNoOption, kNoOption};  // male only
    int difficulty = 0;                                          // male only: 0 … 3
    std::uint32_t seed = 0;                                      // below 2^28

    // The code as the player sees it, grouped with dashes.
    std::string text() const;
    // The code's ten symbols without dashes.
    std::string symbols() const;
    // The seed of every dice stream of the game.
    std::uint64_t diceSeed() const;

    // Reads a typed code; on a refusal, `fault` says why and `symbol` holds the offending
    // character of a Symbol fault.
    // How many symbols of a code a typed text holds: the dashes, blanks and every other
    // character that is no symbol are not counted.
    static int symbolCount(std::string_view typed);
    static std::optional<ChallengeCode> read(std::string_view typed, Fault* fault = nullptr,
                                             std::string* symbol = nullptr);
    // The daily challenge of a calendar day ("YYYY-MM-DD"): the same for everyone on that day.
    // `path` is the row of the career path that leads into the game of the day's variant; a male
    // day draws its difficulty among `maleDifficulties` (none: among all four).
    static ChallengeCode ofDay(std::string_view date, int malePath, int femalePath,
                               std::span<const int> maleDifficulties = {});

    bool operator==(const ChallengeCode&) const = default;
};

class Tables;

// Whether the tables offer the code's choices: its career path leads into the game, and (male)
// each background option and the difficulty stand in their groups. A code from a version with
// other tables can decode well and still fix a start this game does not have.
bool offersChoices(const Tables& tables, const ChallengeCode& code);
// Reads a typed code as read() does, and refuses (Fault::Choices) one whose choices the tables do
// not offer: the code a game can start.
std::optional<ChallengeCode> readPlayable(const Tables& tables, std::string_view typed,
                                          ChallengeCode::Fault* fault = nullptr, std::string* symbol = nullptr);

// The row of the career path that leads into the game of a variant: the one no refusal answers.
int pathIntoGame(const Tables& tables, Variant variant);
// The difficulties a male daily may draw: those that leave the starting money as it is. A day that
// starts with a fortune is no day to compare lives on.
std::vector<int> dailyDifficulties(const Tables& tables);
// The daily challenge of a calendar day ("YYYY-MM-DD", the date in China Standard Time) on these
// tables.
ChallengeCode dailyChallenge(const Tables& tables, std::string_view date);

}  // namespace qingwu
