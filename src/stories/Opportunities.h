#pragma once
// The twelve opportunities of the male variant and the four reactions to each.
#include <array>
#include <span>
#include <string>
#include <string_view>

namespace qingwu {

struct Reaction {
    std::string_view caption;
    int love;    // added to `aiqing`
    int career;  // added to `shiye`
};

struct Opportunity {
    std::string_view picture;
    std::array<Reaction, 4> reactions;
};

// Opportunity n (1–12), or nullptr for any other number.
const Opportunity* opportunity(int number);
// The situation text of opportunity n (1–12).
const std::string& opportunitySituation(int number);
// The result message of a reaction's effect ("    你的爱情机遇指数增加两点！").
std::string_view opportunityResult(int love, int career);

}  // namespace qingwu
