#pragma once
#include <string_view>
#include "session/Screen.h"
#include "session/VenueBanner.h"

namespace qingwu {

// `Form7` / `Form7g`: the lottery centre, one ticket a month drawn at once.
class LotteryScreen final : public Screen {
public:
    // The fixed picture its window shows.
    static constexpr std::string_view kPicture = "pict/caipiao.p";
    // The banner across the top of the venue's window.
    static constexpr VenueBanner kBanner{"🎰", "彩票中心", "好运就在下一张"};

    explicit LotteryScreen(Variant variant);
    // Opens the lottery (or leaves it open) ready for a draw.
    static LotteryScreen& openFor(Session& session, Variant variant);

private:
    void buyTicket(Session& session);
};

}  // namespace qingwu
