#pragma once
// The ten candidates of each variant's matchmaking agency.
#include <span>
#include <string_view>

#include "core/Variant.h"

namespace qingwu {

struct Candidate {
    std::string_view name;
    std::string_view tooltip;
    std::string_view requirement;  // a condition on the game state
    std::string_view success;
    std::string_view failure;
    std::string_view partner;       // the partner text a success writes
    std::string_view romanceStage;  // male: the stage a success starts, or empty
    std::string_view photo;         // the picture on the candidate's photo button
};

// The introduction at the top of the agency, and the male agency's rules behind its picture.
std::string_view matchmakingIntroduction(Variant variant);
std::string_view matchmakingRules();

// The candidates in the order of the photos (row 1, then row 2).
std::span<const Candidate> candidates(Variant variant);

}  // namespace qingwu
