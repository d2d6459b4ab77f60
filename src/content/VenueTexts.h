#pragma once
// The venues' words (screens.toml): each venue's window and the band across its top.
#include <string>
#include <vector>

#include "content/TextTemplate.h"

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
    std::string heading;             // over the posts
    std::vector<std::string> bands;  // the four levels' tags, from the first job up
};

struct StockMarketTexts {
    std::string caption, buyAmount, buy, sellAmount, sell, leave;
    VenueBanner banner;
    std::string index, cash, holding, gain;  // the board's captions
    std::string trades;                      // the trades' frame
    TextTemplate hint;                       // minimum, fee: the rules of a trade
    std::string gainNote;
};

struct EstateAgencyTexts {
    std::string caption, buy, resell, leave;
    VenueBanner banner;
    std::string receptionist;  // what a screen reader calls her picture
    std::string rule, prices;  // the rule of one house, the heading of the base prices
    TextTemplate price;        // price: a base price
    std::string houseIndex;    // before the month's house price index
};

struct HousePurchaseTexts {
    std::string caption, buy, walkAway;
    VenueBanner banner;
};

struct CarSupermarketTexts {
    std::string caption, buy;
    VenueBanner banner;
    TextTemplate rank;  // rank: what a screen reader calls an offer's number
};

struct LotteryTexts {
    std::string caption, buy, quit;
    VenueBanner banner;
    // The rules beside the picture: price, and each prize's odds (per thousand, in words) and
    // amount (in ten thousands), prizes from the largest; the third prize's odds may stand as
    // written.
    TextTemplate rules;  // price, firstOdds, firstPrize, secondOdds, secondPrize, thirdPrize; thirdOdds
};

struct MatchmakingTexts {
    std::string caption;
    VenueBanner banner;
    std::string matchmaker;  // what a screen reader calls her picture without its tip
};

}  // namespace qingwu
