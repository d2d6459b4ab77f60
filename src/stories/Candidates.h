#pragma once
// The ten candidates of each variant's matchmaking agency (content/matchmaking.toml).
#include <span>
#include <string>
#include <string_view>

#include "content/Tables.h"
#include "core/GameState.h"
#include "core/Variant.h"

namespace qingwu {

struct Candidate;
struct MatchmakingAgency;

// The agency of a variant.
const MatchmakingAgency& matchmakingAgency(const Tables& tables, Variant variant);

// The introduction at the top of the agency, and the male agency's rules behind its picture.
std::string_view matchmakingIntroduction(const Tables& tables, Variant variant);
std::string_view matchmakingRules(const Tables& tables);

// The candidates in the order of the photos (row 1, then row 2).
std::span<const Candidate> candidates(const Tables& tables, Variant variant);

// A meeting at the agency: the fee is paid, and when the requirement holds the candidate becomes
// the partner (and her story's stage starts). Returns whether it succeeded.
bool meetCandidate(const Tables& tables, GameState& state, Variant variant, const Candidate& person);

}  // namespace qingwu
