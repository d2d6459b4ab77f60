#pragma once
// The venues' words (screens.toml): each venue's window and the band across its top.
#include <string>

namespace qingwu {

// The band across the top of a venue's window: an emblem, the venue's name and its motto.
struct VenueBanner {
    std::string emblem;
    std::string title;
    std::string motto;
};

struct TalentMarketTexts {
    std::string caption, apply;
    VenueBanner banner;
};

struct StockMarketTexts {
    std::string caption, buyAmount, buy, sellAmount, sell, leave;
    VenueBanner banner;
};

struct EstateAgencyTexts {
    std::string caption, buy, resell, leave;
    VenueBanner banner;
};

struct HousePurchaseTexts {
    std::string caption, buy, walkAway;
    VenueBanner banner;
};

struct CarSupermarketTexts {
    std::string caption, buy;
    VenueBanner banner;
};

struct LotteryTexts {
    std::string caption, buy, quit;
    VenueBanner banner;
};

struct MatchmakingTexts {
    std::string caption;
    VenueBanner banner;
};

}  // namespace qingwu
