#include "venues/CarSupermarket.h"

#include <array>

#include "core/Numbers.h"

namespace qingwu {

namespace {

constexpr std::array<CarOffer, 5> kOffers{{
    {"小型节油低档车 售价40000元   月花费600元", "小型节油低档车", 40000, 10,
     "你有一辆小型节油低档车"},
    {"经济实用中档车 售价120000元  月花费1000元", "经济实用中档车", 120000, 20,
     "你有一辆经济实用中档车"},
    {"豪华舒适中档车 售价350000元  月花费1500元", "豪华舒适中档车", 350000, 30,
     "你有一辆豪华舒适中档车"},
    {"超豪华享受高档车 售价1600000元  月花费3000元", "超豪华享受高档车", 1600000, 30,
     "你有一辆超豪华享受高档车"},
    {"时尚拉风跑车   售价2500000元  月花费4000元", "时尚拉风跑车", 2500000, 40,
     "你有一辆时尚拉风跑车"},
}};

}  // namespace

std::span<const CarOffer> carOffers() {
    return kOffers;
}

int ownedCarRank(std::string_view car) {
    for (std::size_t i = 0; i < kOffers.size(); ++i)
        if (kOffers[i].car == car) return static_cast<int>(i) + 1;
    return 0;
}

std::string carPurchaseMessage(const CarOffer& offer) {
    const std::string n = std::to_string(offer.bonus);
    return "你购买了一辆" + std::string(offer.model) + "，你成了有车一族。经验+" + n + "，能力+" +
           n + "，快乐+" + n + "。";
}

CarPurchase buyCar(GameState& state, const CarOffer& offer) {
    if (parseNumber(state.money) < offer.price) return {false, std::string(kCarTooDear)};
    state.money = formatNumber(parseNumber(state.money) - offer.price);
    state.ability = formatNumber(parseNumber(state.ability) + offer.bonus);
    state.experience = formatNumber(parseNumber(state.experience) + offer.bonus);
    state.happiness = formatNumber(parseNumber(state.happiness) + offer.bonus);
    state.car = std::string(offer.car);
    return {true, carPurchaseMessage(offer)};
}

}  // namespace qingwu
