#include "stories/Opportunities.h"

#include "content/Tables.h"

namespace qingwu {

const OpportunityEndingScenes& opportunityEndingScenes() { return Tables::get().opportunityEnding; }

const Opportunity* opportunity(int number) {
    const auto& all = Tables::get().opportunities;
    if (number < 1 || number > static_cast<int>(all.size())) return nullptr;
    return &all[static_cast<std::size_t>(number - 1)];
}

const std::string& opportunitySituation(int number) { return opportunity(number)->situation; }

std::string_view opportunityResult(int love, int career) {
    const auto& results = Tables::get().opportunityResults;
    for (const OpportunityResult& result : results)
        if (result.love == love && result.career == career) return result.text;
    // The catalogue holds a result for every reaction; the last row is the unchanged one.
    return results.back().text;
}

}  // namespace qingwu
