#include "session/StockMarketScreen.h"

#include "core/Numbers.h"
#include "core/Site.h"
#include "core/VariantProfile.h"
#include "session/Session.h"
#include "venues/StockMarket.h"

namespace qingwu {

namespace {

Control inputBox(std::string label) {
    Control box;
    box.caption = std::move(label);
    box.kind = ControlKind::Input;
    box.text = "0";
    return box;
}

}  // namespace

StockMarketScreen::StockMarketScreen(Variant variant)
    : Screen(screenId(variant, ScreenRole::StockMarket), variant, "股票市场", false) {
    buyBox_ = addControl(inputBox("买入股票金额："));
    controls()[static_cast<std::size_t>(buyBox_)].enterPresses =
        addButton("确定买入", [this](Session& s) { trade(s, buyBox_, buyStock); });
    sellBox_ = addControl(inputBox("卖出股票金额："));
    controls()[static_cast<std::size_t>(sellBox_)].enterPresses =
        addButton("确定卖出", [this](Session& s) { trade(s, sellBox_, sellStock); });
    addButton("离开", [this](Session& s) { leave(s); });
}

StockMarketScreen& StockMarketScreen::openFor(Session& session, Variant variant) {
    auto& market = session.openScreen<StockMarketScreen>(variant);
    market.openMarket(session);
    session.block(market.id());
    return market;
}

NamedValues StockMarketScreen::values(const Session&) const {
    return {
        {"stockIndex", formatNumber(static_cast<double>(index_))},
        {"cashShown", cash_},
        {"holdingShown", formatNumber(holding_)},
        {"relativeGain", relativeGain_},
    };
}

void StockMarketScreen::openMarket(Session& session) {
    GameState* game = session.game();
    if (!game) return;
    showsPage_ = session.online();
    if (showsPage_) {
        setPictureSilently({});
        session.loadPage(id(), site::stockPage());
    } else {
        session.showPicture(*this, kStillPicture);
    }
    session.random().reseed();
    const double r = session.random().randomUnit();
    index_ = stockIndexFor(game->stockTrend.number(), game->monthsLeft.number(), r);
    cash_ = game->money;
    const double stockValue = game->stockValue.number();
    holding_ = revaluedHolding(stockValue, index_, game->stockIndexLast.number());
    relativeGain_ = relativeGainText(holding_, stockValue);
}

void StockMarketScreen::trade(Session& session, int box,
                              Portfolio (*rule)(const Messages&, double, double, double)) {
    const double amount = parseNumber(controls()[static_cast<std::size_t>(box)].text);
    const Portfolio after = rule(session.tables().messages, parseNumber(cash_), holding_, amount);
    if (!after.refusal.empty()) {
        session.message(after.refusal);
        return;
    }
    cash_ = formatNumber(after.cash);
    holding_ = after.holding;
    session.lifeRecord().noteVenue((rule == buyStock ? "买股 " : "卖股 ") + formatPlainNumber(amount));
    session.playSound(id(), "sound/money.wav");
}

void StockMarketScreen::leave(Session& session) {
    if (GameState* game = session.game()) {
        game->stockIndexLast.setNumber(static_cast<double>(index_));
        game->stockValue.setNumber(holding_);
        game->money = cash_;
    }
    session.unblock(id());
    session.closeVenue(Venue::StockMarket);
    session.close(id());
}

}  // namespace qingwu
