#pragma once
// The check value of a save: a weighted sum over the saved numbers plus a code for each of the
// four enumeration texts, written to the check file so that an edited save can be recognised.
#include <span>
#include <string>
#include <string_view>

#include "core/GameState.h"

namespace qingwu {

struct Enumerations;

// The code of a job, car, house or partner text (either variant's partner texts). A text outside
// the tables, which only an edited save brings, still gets a code of its own, never one of a
// listed text.
long jobCheckCode(const Enumerations& tables, std::string_view jobTitle);
long carCheckCode(const Enumerations& tables, std::string_view car);
long houseCheckCode(const Enumerations& tables, std::string_view house);
long partnerCheckCode(const Enumerations& tables, std::string_view partner);

// The check value of the first seventeen lines of a state file (both variants start with the
// same seventeen): whole, floored, and written in plain decimal without a leading blank. Empty
// when there are fewer lines.
std::string checkValueOfLines(const Enumerations& tables, std::span<const std::string> lines);
// The check value of a game in memory, as a save of it would carry.
std::string checkValueOf(const Enumerations& tables, const GameState& state);

}  // namespace qingwu
