#pragma once
// A variant's matchmaking agency and its candidates (content/matchmaking.toml).
#include <string>
#include <vector>

#include "core/Condition.h"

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

}  // namespace qingwu
