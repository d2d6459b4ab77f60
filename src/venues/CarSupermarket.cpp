#include "venues/CarSupermarket.h"

#include "content/Catalogue.h"
#include "core/Effect.h"
#include "core/Numbers.h"

namespace qingwu {

std::span<const CarOffer> carOffers() { return Catalogue::get().carOffers; }

int ownedCarRank(std::string_view car) {
    const auto offers = carOffers();
    for (std::size_t i = 0; i < offers.size(); ++i)
        if (offers[i].car == car) return static_cast<int>(i) + 1;
    return 0;
}

std::string carPurchaseMessage(const CarOffer& offer) {
    const std::string n = std::to_string(offer.bonus);
    return "你购买了一辆" + std::string(offer.model) + "，你成了有车一族。经验+" + n + "，能力+" +
           n + "，快乐+" + n + "。";
}

CarPurchase buyCar(GameState& state, const CarOffer& offer) {
    if (parseNumber(state.money) < offer.price) return {false, std::string(kCarTooDear)};
    Effect::add("money", -offer.price).apply(state);
    for (const char* field : {"ability", "experience", "happiness"}) Effect::add(field, offer.bonus).apply(state);
    state.car = offer.car;
    return {true, carPurchaseMessage(offer)};
}

}  // namespace qingwu
