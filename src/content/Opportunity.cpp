/*
 * Turns a reaction's amounts into two plain additions to aiqing and shiye. companyFor picks the
 * ending's company by scanning thresholds in rising order.
 */
#include "content/Opportunity.h"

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

}  // namespace qingwu
