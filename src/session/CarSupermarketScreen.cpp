/*
 * Sets up the car supermarket window with one buy button per car offer, enables only the cars
 * ranked above the one the running game owns, and hands a purchase to the game, closing the window
 * when it succeeds.
 */
#include "session/CarSupermarketScreen.h"

#include "content/CarOffer.h"
#include "core/ScreenRole.h"
#include "content/ScreenTexts.h"
#include "content/Tables.h"
#include "content/VenueTexts.h"
#include "core/Numbers.h"
#include "core/ScreenRole.h"
#include "session/MainScreen.h"
#include "session/Session.h"
#include "venues/CarSupermarket.h"

namespace qingwu {

CarSupermarketScreen::CarSupermarketScreen(const Tables& tables, Variant variant)
    : Screen(ScreenRole::CarSupermarket, tables, variant, tables.screens.carSupermarket.caption, true),
      texts_(tables.screens.carSupermarket) {
    for (std::size_t rank = 0; rank < tables.carOffers.size(); ++rank) {
        addButton(texts_.buy, [this, rank](Session& s) { buy(s, rank); });
        markLast(ControlRole::Buy, static_cast<int>(rank));
    }
}

CarSupermarketScreen& CarSupermarketScreen::openFor(Session& session, Variant variant) {
    auto& market =
        session.windows().openScreen<CarSupermarketScreen>(session.tables(), variant);
    // Only a move up the ladder can be bought.
    const int owned = session.game() ? ownedCarRank(session.tables().carOffers, session.game()->car) : 0;
    // Owning rank 2 disables the buttons for ranks 1 and 2 and leaves the higher ones enabled;
    // with no game, every button is enabled.
    for (int rank = 1; rank <= static_cast<int>(session.tables().carOffers.size()); ++rank)
        market.control(market.texts_.buy, rank).enabled = rank > owned;
    return market;
}

void CarSupermarketScreen::buy(Session& session, std::size_t rank) {
    Game* game = session.currentGame();
    if (!game) return;
    const CarPurchase purchase = game->buyCar(rank);
    // The game's message is shown whether or not the car was bought; the sound and the closing
    // follow only a purchase.
    session.report().message(purchase.message);
    if (!purchase.bought) return;
    // The money sound is played on this variant's main window rather than on the supermarket,
    // which closes next.
    session.report().playSound(session.screenId(variant(), ScreenRole::Main), "sound/money.wav");
    session.windows().close(id());
}

}  // namespace qingwu
