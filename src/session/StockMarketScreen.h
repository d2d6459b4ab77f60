#pragma once
#include <cstdint>
#include <string>

#include "content/ScreenTexts.h"
#include "content/VenueTexts.h"
#include "session/Screen.h"
#include "venues/StockMarket.h"

namespace qingwu {

// `stock` / `stockg`: the stock market. It revalues the holding when it opens, trades during the
// visit and writes cash, holding and index back when the player leaves.
class StockMarketScreen final : public Screen {
public:
    // The banner across the top of the venue's window.
    const VenueBanner& banner() const { return texts_.banner; }

    StockMarketScreen(const Tables& tables, Variant variant);
    // The still picture of the picture area, shown offline and when the page fails to load.
    static constexpr const char* kStillPicture = "pict/sj16.p";
    // Opens the market, runs its opening steps and disables the main screen.
    static StockMarketScreen& openFor(Session& session, Variant variant);

    NamedValues values(const Session& session) const override;
    // Whether the picture area shows the web page (online) instead of the still picture.
    bool showsPage() const { return showsPage_; }

private:
    const ScreenTexts::StockMarket& texts_;
    void openMarket(Session& session);
    // One purchase or sale with the amount in an input box; the rule refuses or books it.
    void trade(Session& session, int box, StockTrade kind);
    void leave(Session& session);

    int buyBox_ = -1;
    int sellBox_ = -1;
    bool showsPage_ = false;
    // The visit: its index, and the cash (as it came from `money` until the first trade) and
    // the holding the trades leave.
    StockVisit visit_;
    std::string relativeGain_ = "0";
};

}  // namespace qingwu
