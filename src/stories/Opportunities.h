#pragma once
// The twelve opportunities of the male variant and the four reactions to each
// (content/opportunities.toml).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/Effect.h"

namespace qingwu {

struct Reaction {
    std::string caption;
    int love = 0;    // added to `aiqing`
    int career = 0;  // added to `shiye`
    // The two additions, written without the leading blank.
    std::array<Effect, 2> effects() const;
};

struct Opportunity {
    std::string picture;
    std::string situation;
    std::array<Reaction, 4> reactions;
};

struct OpportunityResult {
    int love = 0;
    int career = 0;
    std::string text;
};

// Opportunity n (1–12), or nullptr for any other number.
const Opportunity* opportunity(int number);
// The situation text of opportunity n (1–12).
const std::string& opportunitySituation(int number);
// The result message of a reaction's effect ("    你的爱情机遇指数增加两点！").
std::string_view opportunityResult(int love, int career);

}  // namespace qingwu
