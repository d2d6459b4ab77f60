#pragma once
// The ten candidates of each variant's matchmaking agency (content/matchmaking.toml).
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameState.h"
#include "core/Variant.h"
#include "content/MatchmakingAgency.h"

namespace qingwu {

const MatchmakingAgency& matchmakingAgency(Variant variant);

// The introduction at the top of the agency, and the male agency's rules behind its picture.
std::string_view matchmakingIntroduction(Variant variant);
std::string_view matchmakingRules();

// The candidates in the order of the photos (row 1, then row 2).
std::span<const Candidate> candidates(Variant variant);

// A meeting at the agency: the fee is paid, and when the requirement holds the candidate becomes
// the partner (and her story's stage starts). Returns whether it succeeded.
bool meetCandidate(GameState& state, Variant variant, const Candidate& person);

}  // namespace qingwu
