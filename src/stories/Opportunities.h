#pragma once
// The twelve opportunities of the male variant and the four reactions to each
// (content/opportunities.toml).
#include <string>
#include <string_view>

#include "content/Tables.h"

namespace qingwu {

struct Opportunity;
struct OpportunityEndingScenes;

// The opportunity ending's scenes.
const OpportunityEndingScenes& opportunityEndingScenes(const Tables& tables);

// Opportunity n (1–12), or nullptr for any other number.
const Opportunity* opportunity(const Tables& tables, int number);
// The situation text of opportunity n (1–12).
const std::string& opportunitySituation(const Tables& tables, int number);
// The result message of a reaction's effect ("    你的爱情机遇指数增加两点！").
std::string_view opportunityResult(const Tables& tables, int love, int career);

}  // namespace qingwu
