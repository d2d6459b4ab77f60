#pragma once
// The ten candidates of each variant's matchmaking agency (content/matchmaking.toml).
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameState.h"
#include "core/Variant.h"
#include "events/Condition.h"

namespace qingwu {

struct Candidate {
    std::string name;
    std::string tooltip;
    Condition requirement;  // a meeting succeeds when it holds
    std::string success;
    std::string failure;
    std::string partner;        // the partner text a success writes
    std::string romanceStage;   // male: the stage a success starts, or empty
    std::string hiddenAtStage;  // male: the break-up stage that hides her photo, or empty
    std::string photo;          // the picture on the candidate's photo button
};

// The agency of a variant: its texts and picture, and the fee of a meeting.
struct MatchmakingAgency {
    std::string introduction;    // line breaks as written
    std::string picture;
    std::string pictureTooltip;  // male: the picture tells the candidates' requirements
    std::string rules;
    int fee = 0;
    std::vector<Candidate> candidates;  // in the order of the photos (row 1, then row 2)
};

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
