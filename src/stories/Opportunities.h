#pragma once
// The twelve opportunities of the male variant and the four reactions to each
// (content/opportunities.toml).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "content/Opportunity.h"

namespace qingwu {

const OpportunityEndingScenes& opportunityEndingScenes();

// Opportunity n (1–12), or nullptr for any other number.
const Opportunity* opportunity(int number);
// The situation text of opportunity n (1–12).
const std::string& opportunitySituation(int number);
// The result message of a reaction's effect ("    你的爱情机遇指数增加两点！").
std::string_view opportunityResult(int love, int career);

}  // namespace qingwu
