/*
 * Runs the stock market window. The constructor lays out a buy box and a sell box, each tied to
 * its trade button, and a leave button. openFor opens the screen and lets openMarket take the
 * visit from the game; only after that does it block the main screen. A trade reads the amount
 * from its box and passes it to the game together with the visit. Leave hands the visit back to
 * the game before unblocking and closing. values exposes the visit's index, cash and holding, and
 * the relative gain, for display.
 */
#include "session/StockMarketScreen.h"

#include "content/ScreenTexts.h"
#include "content/Tables.h"
#include "content/VenueTexts.h"
#include "core/Numbers.h"
#include "core/Site.h"
#include "core/ScreenRole.h"
#include "session/Session.h"
#include "venues/StockMarket.h"

namespace qingwu {

namespace {

// Input boxes start at "0", so a trade pressed before anything is typed parses that text rather
// than an empty one.
Control inputBox(std::string label) {
    Control box;
    box.caption = std::move(label);
    box.kind = ControlKind::Input;
    box.text = "0";
    return box;
}

}  // namespace

StockMarketScreen::StockMarketScreen(const Tables& tables, Variant variant)
    : Screen(ScreenRole::StockMarket, tables, variant, tables.screens.stockMarket.caption, false),
      texts_(tables.screens.stockMarket) {
    const ScreenTexts::StockMarket& texts = texts_;
    buyBox_ = addControl(inputBox(texts.buyAmount));
    // enterPresses holds the index addButton returns, so Enter in the box presses the button added
    // right after it. The lambda reads buyBox_ only when pressed, and by then it holds the box's
    // index.
    controls()[static_cast<std::size_t>(buyBox_)].enterPresses =
        addButton(texts.buy, [this](Session& s) { trade(s, buyBox_, StockTrade::Buy); });
    markLast(ControlRole::Buy);
    sellBox_ = addControl(inputBox(texts.sellAmount));
    controls()[static_cast<std::size_t>(sellBox_)].enterPresses =
        addButton(texts.sell, [this](Session& s) { trade(s, sellBox_, StockTrade::Sell); });
    markLast(ControlRole::Sell);
    addButton(texts.leave, [this](Session& s) { leave(s); });
    markLast(ControlRole::Leave);
}

StockMarketScreen& StockMarketScreen::openFor(Session& session, Variant variant) {
    auto& market =
        session.windows().openScreen<StockMarketScreen>(session.tables(), variant);
    market.openMarket(session);
    // Blocking comes after openMarket, so the main screen is disabled even when no game runs and
    // openMarket returns early.
    session.windows().block(market.id());
    return market;
}

NamedValues StockMarketScreen::values(const Session&) const {
    return {
        {"stockIndex", formatNumber(static_cast<double>(visit_.index))},
        {"cashShown", visit_.cash.text()},
        {"holdingShown", formatNumber(visit_.holding)},
        {"relativeGain", relativeGain_},
    };
}

void StockMarketScreen::openMarket(Session& session) {
    Game* game = session.currentGame();
    if (!game) return;
    // The online state is read once at opening, and the choice between page and still picture
    // holds for the whole visit.
    showsPage_ = session.online();
    if (showsPage_) {
        setPictureSilently({});
        session.report().loadPage(id(), site::stockPage());
    } else {
        session.report().showPicture(*this, kStillPicture);
    }
    // When the game yields no visit, visit_ keeps its earlier value, which is the default on a
    // freshly built screen. The relative gain below is computed from it either way.
    if (const std::optional<StockVisit> visit = game->openStockMarket(session.random())) visit_ = *visit;
    relativeGain_ = relativeGainText(visit_.holding, visit_.holdingBefore);
}

void StockMarketScreen::trade(Session& session, int box, StockTrade kind) {
    Game* game = session.currentGame();
    if (!game) return;
    // The box is the one the pressed button belongs to: buyBox_ for Buy, sellBox_ for Sell.
    const double amount = parseNumber(controls()[static_cast<std::size_t>(box)].text);
    const std::optional<Portfolio> after = game->tradeStock(visit_, kind, amount);
    // With no portfolio back there is no trade and no feedback. A refusal text is shown as a
    // message, and only a booked trade plays the money sound.
    if (!after) return;
    if (!after->refusal.empty()) {
        session.report().message(after->refusal);
        return;
    }
    session.report().playSound(id(), "sound/money.wav");
}

void StockMarketScreen::leave(Session& session) {
    // The visit goes back to the game before the screen closes, so the cash and holding from the
    // trades are kept. Without a game the screen still unblocks and closes.
    if (Game* game = session.currentGame()) game->leaveStockMarket(visit_);
    session.windows().unblock(id());
    session.windows().close(id());
}

}  // namespace qingwu
