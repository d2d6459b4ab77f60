#include "core/Numbers.h"
#include "core/VariantProfile.h"
#include "session/CarSupermarketScreen.h"

#include "session/MainScreen.h"
#include "session/Session.h"
#include "venues/CarSupermarket.h"

namespace qingwu {

CarSupermarketScreen::CarSupermarketScreen(const Tables& tables, Variant variant)
    : Screen(screenId(variant, ScreenRole::CarSupermarket), variant, "汽车超市", true) {
    for (std::size_t rank = 0; rank < tables.carOffers.size(); ++rank)
        addButton("购买", [this, rank](Session& s) { buy(s, rank); });
}

CarSupermarketScreen& CarSupermarketScreen::openFor(Session& session, Variant variant) {
    auto& market = session.openScreen<CarSupermarketScreen>(session.tables(), variant);
    // Only a move up the ladder can be bought.
    const int owned = session.game() ? ownedCarRank(session.tables().carOffers, session.game()->car) : 0;
    for (int rank = 1; rank <= static_cast<int>(session.tables().carOffers.size()); ++rank)
        market.control("购买", rank).enabled = rank > owned;
    return market;
}

void CarSupermarketScreen::buy(Session& session, std::size_t rank) {
    GameState* game = session.game();
    if (!game) return;
    const CarPurchase purchase = buyCar(session.tables(), *game, session.tables().carOffers[rank]);
    session.message(purchase.message);
    if (!purchase.bought) return;
    session.lifeRecord().noteVenue("买车 " + std::string(session.tables().carOffers[rank].model) + " " +
                                   formatPlainNumber(session.tables().carOffers[rank].price));
    session.playSound(screenId(variant(), ScreenRole::Main), "sound/money.wav");
    session.close(id());
}

}  // namespace qingwu
