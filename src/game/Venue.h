#pragma once
#include <cstddef>

namespace qingwu {

// The six venues of the main screen's venue bar, in the order of the buttons.
enum class Venue { StockMarket, TalentMarket, EstateAgency, CarSupermarket, Matchmaking, Lottery };
inline constexpr std::size_t kVenueCount = 6;

}  // namespace qingwu
