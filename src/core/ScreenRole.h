#pragma once
// The screens that exist once per variant; each variant's profile names their ids.
#include <array>
#include <cstddef>
#include <string_view>

namespace qingwu {

// The screens that exist once per variant, under an id of each.
enum class ScreenRole {
    Main,
    Path,
    PathConfirm,
    Event,
    Ending,
    TalentMarket,
    StockMarket,
    EstateAgency,
    HousePurchase,
    CarSupermarket,
    Lottery,
    Matchmaking,
};
inline constexpr std::size_t kScreenRoleCount = 12;
// The names of the roles in the profile's screens table, in the order of the enumeration.
inline constexpr std::array<std::string_view, kScreenRoleCount> kScreenRoleNames{
    "main",        "path",         "pathConfirm",   "event",          "ending",  "talentMarket",
    "stockMarket", "estateAgency", "housePurchase", "carSupermarket", "lottery", "matchmaking"};

}  // namespace qingwu
