#pragma once
#include <cstdint>
#include <string>

#include "session/Screen.h"
#include "session/VenueBanner.h"
#include "venues/StockMarket.h"

namespace qingwu {

// `stock` / `stockg`: the stock market. It revalues the holding when it opens, trades during the
// visit and writes cash, holding and index back when the player leaves.
class StockMarketScreen final : public Screen {
public:
    // The banner across the top of the venue's window.
    static constexpr VenueBanner kBanner{"📈", "股票市场", "股市有风险，入市需谨慎"};

    explicit StockMarketScreen(Variant variant);
    // The still picture of the picture area, shown offline and when the page fails to load.
    static constexpr const char* kStillPicture = "pict/sj16.p";
    // Opens the market, runs its opening steps and disables the main screen.
    static StockMarketScreen& openFor(Session& session, Variant variant);

    NamedValues values(const Session& session) const override;
    // Whether the picture area shows the web page (online) instead of the still picture.
    bool showsPage() const { return showsPage_; }

private:
    void openMarket(Session& session);
    // One purchase or sale with the amount in an input box; the rule refuses or books it.
    void trade(Session& session, int box, Portfolio (*rule)(const Messages&, double, double, double));
    void leave(Session& session);

    int buyBox_ = -1;
    int sellBox_ = -1;
    bool showsPage_ = false;
    std::int64_t index_ = 0;
    std::string cash_;  // the text of the cash, as it came from `money` until the first trade
    double holding_ = 0;
    std::string relativeGain_ = "0";
};

}  // namespace qingwu
