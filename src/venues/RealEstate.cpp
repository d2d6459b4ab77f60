#include "venues/RealEstate.h"

#include <array>

#include "core/Enumerations.h"
#include "core/Numbers.h"

namespace qingwu {

namespace {

constexpr std::array<HouseType, 8> kHouses{{
    {"1室1厅", 80000, "1室1厅 30平方米 总价", 5, 5, 5, "你有1室1厅的房子", "1室1厅的房子"},
    {"2室1厅", 100000, "2室1厅 50平方米 总价", 5, 5, 5, "你有2室1厅的房子", "2室1厅的房子"},
    {"2室2厅", 200000, "2室2厅 80平方米 总价", 8, 8, 8, "你有2室2厅的房子", "2室2厅的房子"},
    {"3室1厅", 240000, "3室1厅 100平方米 总价", 8, 8, 8, "你有3室1厅的房子", "3室1厅的房子"},
    {"3室2厅", 300000, "3室2厅 120平方米 总价", 10, 10, 8, "你有3室2厅的房子", "3室2厅的房子"},
    {"4室2厅", 360000, "4室2厅 150平方米 总价", 10, 10, 10, "你有4室2厅的房子", "4室2厅的房子"},
    {"市郊别墅", 1500000, "市郊豪华小别墅 总价", 15, 15, 15, "你有市郊豪华小别墅",
     "市郊豪华小别墅"},
    {"城区别墅", 3000000, "城区超豪华别墅 总价", 15, 15, 20, "你有城区超豪华别墅",
     "城区超豪华别墅"},
}};

}  // namespace

std::span<const HouseType> houseTypes() {
    return kHouses;
}

const HouseType* houseTypeOf(std::string_view house) {
    for (const HouseType& type : kHouses)
        if (type.house == house) return &type;
    return nullptr;
}

std::int64_t houseIndexFor(double monthsLeft, double r) {
    return roundHalfEven(floorNumber(40 * r + 65 + 2 * (100 - monthsLeft)));
}

double housePrice(const HouseType& type, std::int64_t index) {
    // The base prices are whole hundreds, so multiplying first keeps every price whole.
    return type.basePrice * static_cast<double>(index) / 100;
}

std::string purchaseLineText(const HouseType& type, std::int64_t index) {
    return std::string(type.purchaseLine) + formatNumber(housePrice(type, index));
}

std::string housePurchaseMessage(const HouseType& type) {
    return "你购买了" + std::string(type.named) + "。经验+" + std::to_string(type.experience) +
           "，能力+" + std::to_string(type.ability) + "，快乐+" + std::to_string(type.happiness) +
           "。每月增加花费" + std::to_string(houseUpkeepOf(type.house));
}

std::string houseResaleMessage(const HouseType& type) {
    return "你转售了" + std::string(type.named);
}

Deal buyHouse(GameState& state, const HouseType& type, std::int64_t index) {
    const double price = housePrice(type, index);
    if (parseNumber(state.money) < price) return {false, std::string(kHouseTooDear)};
    state.money = formatNumber(parseNumber(state.money) - price);
    state.ability = formatNumber(parseNumber(state.ability) + type.ability);
    state.experience = formatNumber(parseNumber(state.experience) + type.experience);
    state.happiness = formatNumber(parseNumber(state.happiness) + type.happiness);
    state.house = std::string(type.house);
    return {true, housePurchaseMessage(type)};
}

Deal resellHouse(GameState& state, std::int64_t index) {
    Deal deal{true, {}};
    if (const HouseType* type = houseTypeOf(state.house)) {
        state.money = formatNumber(parseNumber(state.money) + housePrice(*type, index));
        deal.message = houseResaleMessage(*type);
    }
    state.house = std::string(kNoHouse);
    return deal;
}

}  // namespace qingwu
