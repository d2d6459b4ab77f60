/*
 * Looks up each variant's matchmaking agency in the tables and runs a meeting with one of its
 * candidates against the game state.
 */
#include "stories/Candidates.h"

#include "content/MatchmakingAgency.h"
#include "core/Effect.h"

namespace qingwu {

const MatchmakingAgency& matchmakingAgency(const Tables& tables, Variant variant) { return tables.agency(variant); }

std::string_view matchmakingIntroduction(const Tables& tables, Variant variant) {
    return matchmakingAgency(tables, variant).introduction;
}

// The rules always come from the male agency, whatever the variant.
std::string_view matchmakingRules(const Tables& tables) { return matchmakingAgency(tables, Variant::Male).rules; }

std::span<const Candidate> candidates(const Tables& tables, Variant variant) {
    return matchmakingAgency(tables, variant).candidates;
}

bool meetCandidate(const Tables& tables, GameState& state, Variant variant, const Candidate& person) {
    // The requirement is checked before the fee is taken, so paying the fee cannot make the
    // meeting fail. The fee is charged on failure too. An empty romance stage on the candidate
    // leaves the current stage unchanged.
    const bool success = person.requirement.holds(state);
    if (success) {
        state.partner = person.partner;
        if (!person.romanceStage.empty()) state.romanceStage = person.romanceStage;
    }
    Effect::add("money", -matchmakingAgency(tables, variant).fee).apply(state);
    return success;
}

}  // namespace qingwu
