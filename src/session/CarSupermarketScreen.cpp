#include "session/CarSupermarketScreen.h"

#include "content/Catalogue.h"
#include "core/Numbers.h"
#include "core/VariantProfile.h"
#include "session/MainScreen.h"
#include "session/Session.h"
#include "venues/CarSupermarket.h"

namespace qingwu {

CarSupermarketScreen::CarSupermarketScreen(const ScreenTexts::CarSupermarket& texts,
                                           Variant variant)
    : Screen(ScreenRole::CarSupermarket, variant, texts.caption, true),
      texts_(texts) {
    for (std::size_t rank = 0; rank < carOffers().size(); ++rank) {
        addButton(texts.buy, [this, rank](Session& s) { buy(s, rank); });
        markLast(ControlRole::Buy, static_cast<int>(rank));
    }
}

CarSupermarketScreen& CarSupermarketScreen::openFor(Session& session, Variant variant) {
    auto& market =
        session.openScreen<CarSupermarketScreen>(session.tables().screens.carSupermarket, variant);
    // Only a move up the ladder can be bought.
    const int owned = session.game() ? ownedCarRank(session.game()->car) : 0;
    for (int rank = 1; rank <= static_cast<int>(carOffers().size()); ++rank)
        market.control(market.texts_.buy, rank).enabled = rank > owned;
    return market;
}

void CarSupermarketScreen::buy(Session& session, std::size_t rank) {
    Game* game = session.currentGame();
    if (!game) return;
    const CarPurchase purchase = game->buyCar(rank);
    session.message(purchase.message);
    if (!purchase.bought) return;
    session.playSound(screenId(variant(), ScreenRole::Main), "sound/money.wav");
    session.close(id());
}

}  // namespace qingwu
