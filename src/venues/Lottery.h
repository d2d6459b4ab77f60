#pragma once
// The lottery ticket: its price, the draw and the prize table.
#include <cstdint>
#include <string>
#include <string_view>

#include "content/Tables.h"
#include "core/GameState.h"
#include "core/Variant.h"

namespace qingwu {

inline constexpr double kTicketPrice = 100;

struct Prize {
    double amount = 0;  // yuan; 0 for no prize
    int happiness = 0;
    std::string text;  // the result box's text
};

// The draw value, 0 to 999, of a random draw in [0, 1).
std::int64_t lotteryDraw(double r);
// What a draw value wins in a variant.
Prize prizeFor(const Tables& tables, std::int64_t draw, Variant variant);

// Sells a ticket (always, even without cash) and pays out the prize of the draw value.
Prize playTicket(const Tables& tables, GameState& state, Variant variant, std::int64_t draw);

}  // namespace qingwu
