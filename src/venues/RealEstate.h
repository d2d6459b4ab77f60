#pragma once
// The estate agency's house types, the month's price index, purchase and resale.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "content/Tables.h"
#include "core/GameState.h"

namespace qingwu {

struct HouseType;

// The type of an owned house among the offers, or nullptr for no house and for unknown texts.
const HouseType* houseTypeOf(std::span<const HouseType> types, std::string_view house);

// This month's house price index in percent from the months left and a random draw in [0, 1).
std::int64_t houseIndexFor(double monthsLeft, double r);
// Purchase and resale price of a type at an index.
double housePrice(const HouseType& type, std::int64_t index);
// The purchase screen's line of a type with its price.
std::string purchaseLineText(const HouseType& type, std::int64_t index);

// The message of a purchase, with the monthly upkeep of the house.
std::string housePurchaseMessage(const Tables& tables, const HouseType& type);
// The message of a resale.
std::string houseResaleMessage(const Tables& tables, const HouseType& type);

struct Deal {
    bool done = false;
    std::string message;  // the purchase or resale message, or the refusal
};

// Buys a house at an index: charges the price and adds the bonus; refused without the cash.
Deal buyHouse(const Tables& tables, GameState& state, const HouseType& type, std::int64_t index);
// Resells the house held at an index; the bonus stays. An unknown house text is given up for
// nothing.
Deal resellHouse(const Tables& tables, GameState& state, std::int64_t index);

}  // namespace qingwu
