#include "stories/Candidates.h"

#include "content/Tables.h"
#include "core/Effect.h"

namespace qingwu {

const MatchmakingAgency& matchmakingAgency(Variant variant) {
    return Tables::get().agencies[variant == Variant::Male ? 0 : 1];
}

std::string_view matchmakingIntroduction(Variant variant) { return matchmakingAgency(variant).introduction; }

std::string_view matchmakingRules() { return matchmakingAgency(Variant::Male).rules; }

std::span<const Candidate> candidates(Variant variant) { return matchmakingAgency(variant).candidates; }

bool meetCandidate(GameState& state, Variant variant, const Candidate& person) {
    const bool success = person.requirement.holds(state);
    if (success) {
        state.partner = person.partner;
        if (!person.romanceStage.empty()) state.romanceStage = person.romanceStage;
    }
    Effect::add("money", -matchmakingAgency(variant).fee).apply(state);
    return success;
}

}  // namespace qingwu
