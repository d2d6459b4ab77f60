#pragma once
// The enumerations stored in the game state as exact display texts, each with its numbers.
#include <span>
#include <string_view>

#include "core/Variant.h"

namespace qingwu {

struct JobTitle {
    std::string_view text;
    int salaryFactor;
};

struct CarKind {
    std::string_view text;
    int upkeep;  // yuan per month
};

struct HouseKind {
    std::string_view text;
    int upkeep;  // yuan per month
};

struct PartnerKind {
    std::string_view text;
};

std::span<const JobTitle> jobTitles();
std::span<const CarKind> carKinds();
std::span<const HouseKind> houseKinds();
// Eleven texts per variant, in the order of the matchmaking agency's candidates ("none" first).
std::span<const PartnerKind> partnerKinds(Variant variant);

// Pay factor of a job text; 0 for a text outside the table (only an edited save brings one).
int salaryFactorOf(std::string_view jobTitle);
// Monthly upkeep of a car or house text; 0 for a text outside the table.
int carUpkeepOf(std::string_view car);
int houseUpkeepOf(std::string_view house);

}  // namespace qingwu
