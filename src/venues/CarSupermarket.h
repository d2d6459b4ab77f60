#pragma once
// The car supermarket's five offers and the purchase of a car.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "content/CarOffer.h"
#include "core/GameState.h"

namespace qingwu {

// The five offers, rank 1 first.
std::span<const CarOffer> carOffers();

// The rank (1–5) of the car owned; 0 without a car or for a text outside the ladder.
int ownedCarRank(std::string_view car);


std::string carPurchaseMessage(const CarOffer& offer);

struct CarPurchase {
    bool bought = false;
    std::string message;  // the purchase message, or the refusal
};

// Buys a car: charges the price, adds the bonus and replaces the old car, which brings nothing
// back.
CarPurchase buyCar(GameState& state, const CarOffer& offer);

}  // namespace qingwu
