/*
 * Prices houses from a monthly percent index and buys or resells them against the game state.
 * houseIndexFor draws the index, housePrice applies it to a type's base price, and buyHouse and
 * resellHouse both price through housePrice, so buying and reselling at the same index move the
 * same sum.
 */
#include "venues/RealEstate.h"

#include "content/HouseType.h"
#include "content/Messages.h"
#include "core/Effect.h"
#include "core/Enumerations.h"
#include "core/Numbers.h"

namespace qingwu {

const HouseType* houseTypeOf(std::span<const HouseType> types, std::string_view house) {
    for (const HouseType& type : types)
        if (type.house == house) return &type;
    return nullptr;
}

std::int64_t houseIndexFor(double monthsLeft, double r) {
    // Example: 40 months left and r = 0.5 give 20 + 65 + 120 = 205. With 100 months left the index
    // lies between 65 and just under 105, and it rises as the months run down.
    return roundHalfEven(floorNumber(40 * r + 65 + 2 * (100 - monthsLeft)));
}

double housePrice(const HouseType& type, std::int64_t index) {
    // The base prices are whole hundreds, so multiplying first keeps every price whole.
    return type.basePrice * static_cast<double>(index) / 100;
}

std::string purchaseLineText(const HouseType& type, std::int64_t index) {
    return std::string(type.purchaseLine) + formatNumber(housePrice(type, index));
}

std::string housePurchaseMessage(const Tables& tables, const HouseType& type) {
    return tables.messages.houseBought.fill({type.named, std::to_string(type.experience), std::to_string(type.ability),
                                            std::to_string(type.happiness),
                                            std::to_string(tables.enumerations.houseUpkeepOf(type.house))});
}

std::string houseResaleMessage(const Tables& tables, const HouseType& type) {
    return tables.messages.houseResold.fill({type.named});
}

Deal buyHouse(const Tables& tables, GameState& state, const HouseType& type, std::int64_t index) {
    const double price = housePrice(type, index);
    // Refused when the cash is below the price; nothing is charged then.
    if (state.money.number() < price) return {false, tables.messages.houseTooDear};
    Effect::add("money", -price).apply(state);
    Effect::add("ability", type.ability).apply(state);
    Effect::add("experience", type.experience).apply(state);
    Effect::add("happiness", type.happiness).apply(state);
    // Any house held before is replaced without paying anything back for it.
    state.house = type.house;
    return {true, housePurchaseMessage(tables, type)};
}

Deal resellHouse(const Tables& tables, GameState& state, std::int64_t index) {
    // done is true in every case, even when no house or an unknown house is held.
    Deal deal{true, {}};
    if (const HouseType* type = houseTypeOf(tables.houseOffers, state.house)) {
        Effect::add("money", housePrice(*type, index)).apply(state);
        deal.message = houseResaleMessage(tables, *type);
    }
    // The house is set to the no-house entry in every case, so an unrecognised house is dropped
    // without any payment.
    state.house = tables.enumerations.noHouse().text;
    return deal;
}

}  // namespace qingwu
