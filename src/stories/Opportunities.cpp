#include "stories/Opportunities.h"

#include "content/Catalogue.h"

namespace qingwu {

std::array<Effect, 2> Reaction::effects() const {
    Effect toLove = Effect::add("aiqing", love);
    Effect toCareer = Effect::add("shiye", career);
    toLove.plain = toCareer.plain = true;
    return {toLove, toCareer};
}

const OpportunityEndingScenes::Company* OpportunityEndingScenes::companyFor(double money) const {
    const Company* found = nullptr;
    for (const Company& company : companies)
        if (money > company.above) found = &company;
    return found;
}

const OpportunityEndingScenes& opportunityEndingScenes() { return Catalogue::get().opportunityEnding; }

const Opportunity* opportunity(int number) {
    const auto& all = Catalogue::get().opportunities;
    if (number < 1 || number > static_cast<int>(all.size())) return nullptr;
    return &all[static_cast<std::size_t>(number - 1)];
}

const std::string& opportunitySituation(int number) { return opportunity(number)->situation; }

std::string_view opportunityResult(int love, int career) {
    const auto& results = Catalogue::get().opportunityResults;
    for (const OpportunityResult& result : results)
        if (result.love == love && result.career == career) return result.text;
    // The catalogue holds a result for every reaction; the last row is the unchanged one.
    return results.back().text;
}

}  // namespace qingwu
