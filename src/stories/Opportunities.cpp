/*
 * Looks up opportunities by their one-based number and finds the result text for a love and career
 * reaction.
 */
#include "stories/Opportunities.h"

#include "content/Opportunity.h"

namespace qingwu {

const OpportunityEndingScenes& opportunityEndingScenes(const Tables& tables) { return tables.opportunityEnding; }

const Opportunity* opportunity(const Tables& tables, int number) {
    const auto& all = tables.opportunities;
    // Numbers count from 1: number 1 is the first entry, and 0 or any number past the end gives
    // nullptr.
    if (number < 1 || number > static_cast<int>(all.size())) return nullptr;
    return &all[static_cast<std::size_t>(number - 1)];
}

const std::string& opportunitySituation(const Tables& tables, int number) {
    return opportunity(tables, number)->situation;
}

// The first row that matches both love and career wins.
std::string_view opportunityResult(const Tables& tables, int love, int career) {
    const auto& results = tables.opportunityResults;
    for (const OpportunityResult& result : results)
        if (result.love == love && result.career == career) return result.text;
    // The catalogue holds a result for every reaction; the last row is the unchanged one.
    return results.back().text;
}

}  // namespace qingwu
