#include "stories/Candidates.h"

#include "content/Catalogue.h"

namespace qingwu {

const MatchmakingAgency& matchmakingAgency(Variant variant) {
    return Catalogue::get().agencies[variant == Variant::Male ? 0 : 1];
}

std::string_view matchmakingIntroduction(Variant variant) { return matchmakingAgency(variant).introduction; }

std::string_view matchmakingRules() { return matchmakingAgency(Variant::Male).rules; }

std::span<const Candidate> candidates(Variant variant) { return matchmakingAgency(variant).candidates; }

}  // namespace qingwu
