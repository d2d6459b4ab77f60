#include "core/Numbers.h"
#include "core/VariantProfile.h"
#include "session/HousePurchaseScreen.h"

#include "session/EstateAgencyScreen.h"
#include "session/MainScreen.h"
#include "session/Session.h"
#include "venues/RealEstate.h"

namespace qingwu {

HousePurchaseScreen::HousePurchaseScreen(const Tables& tables, Variant variant, std::int64_t houseIndex)
    : Screen(screenId(variant, ScreenRole::HousePurchase), variant, "房产中介", false), houseIndex_(houseIndex) {
    for (std::size_t type = 0; type < tables.houseOffers.size(); ++type)
        addButton("购 买", [this, type](Session& s) { buy(s, type); });
    controls()[static_cast<std::size_t>(addButton("不买走人", [this](Session& s) { walkAway(s); }))].isCancel = true;
}

HousePurchaseScreen& HousePurchaseScreen::openFor(Session& session, Variant variant,
                                                  std::int64_t houseIndex) {
    return session.openScreen<HousePurchaseScreen>(session.tables(), variant, houseIndex);
}

NamedValues HousePurchaseScreen::values(const Session& session) const {
    NamedValues values;
    const auto& types = session.tables().houseOffers;
    for (std::size_t i = 0; i < types.size(); ++i)
        values.emplace_back("priceLine" + std::to_string(i + 1),
                            purchaseLineText(types[i], houseIndex_));
    return values;
}

void HousePurchaseScreen::buy(Session& session, std::size_t type) {
    GameState* game = session.game();
    if (!game) return;
    const Deal deal = buyHouse(session.tables(), *game, session.tables().houseOffers[type], houseIndex_);
    session.message(deal.message);
    if (!deal.done) return;
    session.lifeRecord().noteVenue("买房 " + std::string(session.tables().houseOffers[type].house) + " " +
                                   formatPlainNumber(housePrice(session.tables().houseOffers[type], houseIndex_)));
    session.playSound(screenId(variant(), ScreenRole::Main), "sound/money.wav");
    walkAway(session);
}

void HousePurchaseScreen::walkAway(Session& session) {
    session.close(id());
    session.close(screenId(variant(), ScreenRole::EstateAgency));
}

}  // namespace qingwu
