/*
 * Ranks the owned car by its position among the offers, and sells a car by charging its price,
 * adding its bonus to three attributes and replacing the car text.
 */
#include "venues/CarSupermarket.h"

#include "content/CarOffer.h"
#include "content/Messages.h"
#include "core/Effect.h"
#include "core/Numbers.h"

namespace qingwu {

// Rank counts from 1 in the order of the offers; a text that matches no offer gives 0.
int ownedCarRank(std::span<const CarOffer> offers, std::string_view car) {
    for (std::size_t i = 0; i < offers.size(); ++i)
        if (offers[i].car == car) return static_cast<int>(i) + 1;
    return 0;
}

std::string carPurchaseMessage(const Tables& tables, const CarOffer& offer) {
    return tables.messages.carBought.fill({offer.model, std::to_string(offer.bonus)});
}

CarPurchase buyCar(const Tables& tables, GameState& state, const CarOffer& offer) {
    // When the cash is short the purchase is refused and the state stays untouched.
    if (state.money.number() < offer.price) return {false, tables.messages.carTooDear};
    Effect::add("money", -offer.price).apply(state);
    for (const char* field : {"ability", "experience", "happiness"}) Effect::add(field, offer.bonus).apply(state);
    state.car = offer.car;
    return {true, carPurchaseMessage(tables, offer)};
}

}  // namespace qingwu
