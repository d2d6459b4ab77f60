#include "venues/CarSupermarket.h"

#include "content/Tables.h"
#include "core/Effect.h"
#include "core/Numbers.h"

namespace qingwu {

std::span<const CarOffer> carOffers() { return Tables::get().carOffers; }

int ownedCarRank(std::string_view car) {
    const auto offers = carOffers();
    for (std::size_t i = 0; i < offers.size(); ++i)
        if (offers[i].car == car) return static_cast<int>(i) + 1;
    return 0;
}

std::string carPurchaseMessage(const CarOffer& offer) {
    return Tables::get().messages.carBought.fill({offer.model, std::to_string(offer.bonus)});
}

CarPurchase buyCar(GameState& state, const CarOffer& offer) {
    if (state.money.number() < offer.price) return {false, Tables::get().messages.carTooDear};
    Effect::add("money", -offer.price).apply(state);
    for (const char* field : {"ability", "experience", "happiness"}) Effect::add(field, offer.bonus).apply(state);
    state.car = offer.car;
    return {true, carPurchaseMessage(offer)};
}

}  // namespace qingwu
