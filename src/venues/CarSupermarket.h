#pragma once
// The car supermarket's five offers and the purchase of a car.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "content/Tables.h"
#include "core/GameState.h"

namespace qingwu {

struct CarOffer;

// The rank (1–5) of the car owned; 0 without a car or for a text outside the ladder.
int ownedCarRank(std::span<const CarOffer> offers, std::string_view car);

// The message of a purchase.
std::string carPurchaseMessage(const Tables& tables, const CarOffer& offer);

struct CarPurchase {
    bool bought = false;
    std::string message;  // the purchase message, or the refusal
};

// Buys a car: charges the price, adds the bonus and replaces the old car, which brings nothing
// back.
CarPurchase buyCar(const Tables& tables, GameState& state, const CarOffer& offer);

}  // namespace qingwu
