#pragma once
// What a condition may ask beyond the game state: the facts of the running life (what its record
// holds, how it ended) and of the hall of lives ("carsBought >= 1", "grade == 'jj01'",
// "hallLives >= 10"). Only conditions read with the record's terms name them (the achievements);
// the event tables know none of them. Each fact is a Field, so it compares as a number or as a
// text exactly as the state's fields do.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "core/Field.h"

namespace qingwu {

enum class Fact : std::size_t {
    // This life, from its record.
    CarsBought,       // cars bought
    HousesBought,     // houses bought
    LotteryPrizes,    // lottery tickets that won a prize
    BiggestPrize,     // the largest prize won
    Partners,         // partners found
    Married,          // 1 after the wedding
    ActivitiesTried,  // different free-time activities done
    PostsTaken,       // posts the talent market hired the player for
    Matches,          // matchmaker's meetings that went well
    Opportunities,    // opportunities answered
    Romances,         // love stories lived: a girlfriend's, the receptionist's, a holiday romance
    MoneyGained,      // money in hand now less money and stock held when the record began
    // How the life ended (all 0 or empty while it goes on).
    Ended,           // 1 once the life is over
    ReachedThirty,   // 1 when it lasted to thirty
    Death,           // what ran out: "health", "happiness", "morality"; empty otherwise
    Grade,           // the ending's grade, "jj01" … "jj04"
    Score,           // the total score
    Scored,          // 1 when the score counts
    CompanyFounded,  // 1 when the ending founded a company of the player's own
    // The game.
    Variant,    // "male" or "female"
    Challenge,  // 1 in a challenge game
    Unscored,   // 1 while its ending would show no score: withheld, or shown at a share of 0
    // The hall of lives.
    HallLives,           // lives in the hall
    HallMaleFinished,    // male lives in it that reached thirty with a score shown
    HallFemaleFinished,  // and female ones
    HallFinished,        // lives in it of either variant that reached thirty
    HallGrades,          // different grades among its lives
    Count
};

class ConditionFacts {
public:
    static constexpr std::size_t count = static_cast<std::size_t>(Fact::Count);

    // The names conditions call the facts by, in the order of Fact.
    static const std::array<std::string_view, count>& names();
    // The fact of a name, or nothing.
    static std::optional<Fact> factOf(std::string_view name);

    // A fact's value: 0 and empty until it is set.
    Field& operator[](Fact fact) { return values_[static_cast<std::size_t>(fact)]; }
    const Field& operator[](Fact fact) const { return values_[static_cast<std::size_t>(fact)]; }

    // Sets a count, an amount or a flag (true as 1, false as 0).
    void set(Fact fact, double value) { (*this)[fact].setNumber(value); }
    void set(Fact fact, std::string_view text) { (*this)[fact] = text; }

private:
    std::array<Field, count> values_{};
};

}  // namespace qingwu
