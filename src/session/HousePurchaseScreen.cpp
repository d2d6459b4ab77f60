/*
 * Lists one purchase line per house offer type for the house index the agency passed in, and lets
 * the player buy one or walk away. The constructor adds a Buy button for each offer type, in table
 * order, followed by a cancel button. values() supplies the numbered price lines. A purchase goes
 * through the game and reports its message. A done deal plays the money sound on the main screen
 * and then leaves through walkAway, just as the walk-away button does.
 */
#include "session/HousePurchaseScreen.h"

#include "content/HouseType.h"
#include "core/ScreenRole.h"
#include "content/ScreenTexts.h"
#include "content/Tables.h"
#include "content/VenueTexts.h"
#include "core/Numbers.h"
#include "core/ScreenRole.h"
#include "session/EstateAgencyScreen.h"
#include "session/MainScreen.h"
#include "session/Session.h"
#include "venues/RealEstate.h"

namespace qingwu {

HousePurchaseScreen::HousePurchaseScreen(const Tables& tables, Variant variant,
                                         std::int64_t houseIndex)
    : Screen(ScreenRole::HousePurchase, tables, variant, tables.screens.housePurchase.caption, false),
      texts_(tables.screens.housePurchase),
      houseIndex_(houseIndex) {
    const ScreenTexts::HousePurchase& texts = texts_;
    // The button's role index is the offer type, and its press hands the same type to buy(), which
    // passes it to the game.
    for (std::size_t type = 0; type < tables.houseOffers.size(); ++type) {
        addButton(texts.buy, [this, type](Session& s) { buy(s, type); });
        markLast(ControlRole::Buy, static_cast<int>(type));
    }
    // The walk-away button is flagged as the window's cancel button and runs walkAway like a
    // press.
    controls()[static_cast<std::size_t>(addButton(texts.walkAway, [this](Session& s) {
        walkAway(s);
    }))].isCancel = true;
    markLast(ControlRole::Leave);
}

HousePurchaseScreen& HousePurchaseScreen::openFor(Session& session, Variant variant,
                                                  std::int64_t houseIndex) {
    return session.windows().openScreen<HousePurchaseScreen>(session.tables(), variant,
                                                   houseIndex);
}

NamedValues HousePurchaseScreen::values(const Session& session) const {
    NamedValues values;
    const auto& types = session.tables().houseOffers;
    // Keys are numbered from 1, so offer type 0 fills priceLine1 and type 7 fills priceLine8.
    for (std::size_t i = 0; i < types.size(); ++i)
        values.emplace_back("priceLine" + std::to_string(i + 1),
                            purchaseLineText(types[i], houseIndex_));
    return values;
}

void HousePurchaseScreen::buy(Session& session, std::size_t type) {
    Game* game = session.currentGame();
    if (!game) return;
    const Deal deal = game->buyHouse(type, houseIndex_);
    session.report().message(deal.message);
    // A refused deal shows its message and leaves the screen open. Only a done deal goes on to the
    // sound and the closing.
    if (!deal.done) return;
    session.report().playSound(session.screenId(variant(), ScreenRole::Main), "sound/money.wav");
    walkAway(session);
}

void HousePurchaseScreen::walkAway(Session& session) {
    // Walking away ends the agency's visit without carrying the conversation over.
    if (Game* game = session.currentGame()) game->leaveEstateAgency(false);
    session.windows().close(id());
    // This window closes first, then the agency window of the same variant.
    session.windows().close(session.screenId(variant(), ScreenRole::EstateAgency));
}

}  // namespace qingwu
