// The venues' rules: posts and applications, stock index and trades, house index and deals, cars,
// the lottery's prize table and the receptionist's remarks.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "content/CarOffer.h"
#include "content/HouseType.h"
#include "content/Messages.h"
#include "content/Post.h"
#include "content/ReceptionistTexts.h"
#include "core/Enumerations.h"
#include "core/Numbers.h"
#include "venues/CarSupermarket.h"
#include "venues/Lottery.h"
#include "venues/RealEstate.h"
#include "venues/Receptionist.h"
#include "venues/StockMarket.h"
#include "venues/TalentMarket.h"
#include "../TestTables.h"

using namespace qingwu;

namespace {

// Used as the top end of the draw range: cases with it show the highest value each formula can
// reach, for example draw 999 in the lottery.
constexpr float kAlmostOne = 0.99999994f;  // the largest single-precision draw below 1

}  // namespace

// ------------------------------------------------------------------ talent market

TEST(TalentMarket, EveryPostListsThePayOfItsJob) {
    // Twelve posts, each tied to a job title that has a positive salary factor.
    ASSERT_EQ(shippedTables().posts.size(), 12u);
    std::set<std::string> jobs;
    for (const Post& post : shippedTables().posts) {
        const std::string job = postJobTitle(post);
        const int factor = shippedTables().enumerations.salaryFactorOf(job);
        ASSERT_GT(factor, 0) << job;
        jobs.insert(job);
        // The list text is company, two spaces, level, then " 月收入" and the factor × 1100; a factor
        // of 3, for instance, would show 3300.
        const std::string expected = std::string(post.company) + "  " + std::string(post.level) +
                                     " 月收入" + std::to_string(factor * 1100);
        EXPECT_EQ(post.listText, expected);
    }
    // Twelve distinct titles across twelve posts means no two posts share a job.
    EXPECT_EQ(jobs.size(), 12u);  // every job but "你现在没有工作" once
}

// Each case applies for one post from a fresh default state and checks the result, the money left,
// the happiness and the message.
TEST(TalentMarket, ApplicationsChargeRewardAndRefuse) {
    const struct {
        const char* name;
        Variant variant;
        // The table's rows count from 1, hence the row − 1 index into posts below.
        std::size_t row;  // 1-based
        const char* ability;
        const char* experience;
        const char* money;
        bool hired;
        const char* moneyAfter;
        // The default state starts happiness at 200, so " 201" is a gain of 1; a refusal leaves
        // the text exactly as it was.
        const char* gainedField;  // happiness after, from 200
        const char* text;
    } cases[] = {
        {"the entry post at exactly its requirement", Variant::Male, 1, "100", "100", "2000", true,
         " 1500", " 201",
         "你换到国内中小公司做基层员工！花费500元，快乐+1，经验+1，能力+1，交际+1。"},
        {"ability one short", Variant::Male, 1, "99", "5000", "2000", false, "2000", "200",
         "应聘失败，因为你的经验能力还不够。"},
        {"experience one short", Variant::Female, 3, "9000", "799", "2000", false, "2000", "200",
         "应聘失败，因为你的经验能力还不够。"},
        {"row 5 is a leader's post", Variant::Male, 5, "1500", "1500", "2500", true, " 0", " 204",
         "你换到国内知名公司做基层主管领导！花费2500元，快乐+4，经验+4，能力+4，交际+4。"},
        {"male row 11 costs less than row 10", Variant::Male, 11, "4500", "4500", "10000", true,
         " 5500", " 208",
         "你换到国内知名公司做高层老总！花费4500元，快乐+8，经验+8，能力+8，交际+8。"},
        {"female row 11 costs 5500 and says charm", Variant::Female, 11, "4500", "4500", "10000",
         true, " 4500", " 208",
         "你换到国内知名公司做高层老总！花费5500元，快乐+8，经验+8，能力+8，魅力+8。"},
        {"the top post", Variant::Female, 12, "5000", "5000", "6000", true, " 0", " 209",
         "你换到海外驻华公司做高层老总！花费6000元，快乐+9，经验+9，能力+9，魅力+9。"},
        {"cash is not checked", Variant::Male, 1, "100", "100", "300", true, "-200", " 201",
         nullptr},
        {"male cash is rounded", Variant::Male, 1, "100", "100", "1000.5", true, " 500", " 201",
         nullptr},
        {"female cash is written as it comes", Variant::Female, 1, "100", "100", "1000.5", true,
         " 500.5", " 201", nullptr},
        {"beyond 32 bits", Variant::Male, 2, "500", "500", "5000000000", true, " 4999999000",
         " 202", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only ability, experience and money are set; every other field keeps the default for the
        // variant.
        GameState state(shippedTables().enumerations, c.variant);
        state.ability = c.ability;
        state.experience = c.experience;
        state.money = c.money;
        const Post& post = shippedTables().posts[c.row - 1];
        const Application application = applyForPost(shippedTables(), state, c.variant, post);
        EXPECT_EQ(application.hired, c.hired);
        // A successful application rewrites the money in the number format, with a leading space
        // when it is not negative (" 1500", "-200"); a refusal leaves "2000" untouched.
        EXPECT_EQ(state.money, c.moneyAfter);
        EXPECT_EQ(state.happiness, c.gainedField);
        if (c.text) {
            EXPECT_EQ(application.text, c.text);
        }
        if (c.hired) {
            EXPECT_EQ(state.jobTitle, postJobTitle(post));
            // Both variants are expected to reach 100 + the post's gain in social, and to add the
            // same gain to ability and experience.
            EXPECT_EQ(state.social, formatNumber(100 + post.gain));
            EXPECT_EQ(state.ability, formatNumber(parseNumber(c.ability) + post.gain));
            EXPECT_EQ(state.experience, formatNumber(parseNumber(c.experience) + post.gain));
        } else {
            // A refusal keeps the default job title and the ability text unchanged.
            EXPECT_EQ(state.jobTitle, "国内中小公司基层员工");
            EXPECT_EQ(state.ability, c.ability);
        }
    }
}

// Runs each variant through a hire and then a refusal, resetting the pool size to 60 before each.
TEST(TalentMarket, AMaleJobChangeRefillsTheEventPool) {
    for (Variant variant : {Variant::Male, Variant::Female}) {
        GameState state(shippedTables().enumerations, variant);
        state.eventPoolSize = "60";
        applyForPost(shippedTables(), state, variant, shippedTables().posts[0]);
        // Only a male hire resets the pool, to 89; the female hire leaves it at 60.
        EXPECT_EQ(state.eventPoolSize, variant == Variant::Male ? "89" : "60");
        state.eventPoolSize = "60";
        state.ability = "5";
        // Ability 5 is below the first post's requirement, so this second application is refused
        // and must not touch the pool.
        applyForPost(shippedTables(), state, variant, shippedTables().posts[0]);
        EXPECT_EQ(state.eventPoolSize, "60") << "a failed application changes nothing";
    }
}

// ------------------------------------------------------------------ stock market

TEST(StockMarket, IndexFollowsTrendMonthsAndChance) {
    // Each case gives a trend, the months left and a draw r in [0, 1).
    const struct {
        double trend;
        double monthsLeft;
        float r;
        std::int64_t index;
    } cases[] = {
        {100, 96, 0.0f, 1580},      {100, 96, kAlmostOne, 1787},  // the first month's range
        {100, 96, 0.5f, 1684},      {100, 1, 0.0f, 3480},         // 1500 + 99 × 20
        {100, 1, kAlmostOne, 3877}, {120, 50, 0.25f, 2875},       // 1800 + 1000 + 300 × 0.25
        {93, 95, 0.0f, 1495},  // 1395 + 100: 1500 × 93 / 100 stays whole
        {0, 96, 0.0f, 80},          {-40, 96, 0.0f, -520},
    };
    // The expected values fix how far r moves the index: at trend 100 with 96 months left, r = 0.5
    // adds 104 over r = 0, and kAlmostOne adds 207. A negative trend can give a negative index,
    // such as −520.
    for (const auto& c : cases)
        EXPECT_EQ(stockIndexFor(c.trend, c.monthsLeft, c.r), c.index)
            << c.trend << ' ' << c.monthsLeft << ' ' << c.r;
}

// Each case revalues a holding for the new index against the last one, then derives the gain text
// from the old and new values.
TEST(StockMarket, RevaluationAndRelativeGain) {
    const struct {
        const char* name;
        double stockValue;
        std::int64_t index;
        double lastIndex;
        double holding;
        const char* gain;
    } cases[] = {
        {"nothing held", 0, 2200, 2000, 0, "0"},
        {"ten percent up", 10000, 2200, 2000, 11000, " 10"},
        {"down a little", 10000, 1900, 2000, 9500, "-5"},
        {"multiplied before dividing", 10000, 1608, 1600, 10050, " 0"},
        {"the design's 29 percent", 10000, 2900, 10000, 2900, "-71"},
        {"last index zero keeps the holding", 10000, 1700, 0, 10000, " 0"},
        {"last index below zero keeps the holding", 10000, 1700, -5, 10000, " 0"},
        {"a negative index empties the holding", 10000, -100, 2000, -500, "0"},
        {"beyond 32 bits", 5000000000, 2200, 2000, 5500000000, " 10"},
        {"a huge holding stays finite", 1e307, 2000, 1000, 2e307, " 100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The values scale by index / lastIndex, for example 10000 × 2200 / 2000 = 11000. With
        // lastIndex 0 or below, the holding is left as it was.
        const double holding = revaluedHolding(c.stockValue, c.index, c.lastIndex);
        // 1e307 × 2000 would exceed the largest double, so a finite 2e307 is possible only if that
        // overflowing product is never formed.
        EXPECT_TRUE(std::isfinite(holding));
        EXPECT_DOUBLE_EQ(holding, c.holding);
        // The gain is a whole percent: 10050 against 10000 gives " 0". An empty or negative result
        // gives "0", with no leading space.
        EXPECT_EQ(relativeGainText(holding, c.stockValue), c.gain);
    }
}

// Every trade loses 0.5%: buying 1000 adds 995 to the holding, and selling 995 returns 990.025,
// which lands on 4990 cash.
TEST(StockMarket, TradesCostHalfAPercentEachSide) {
    const struct {
        const char* name;
        bool buying;
        double cash;
        double holding;
        double amount;
        double cashAfter;
        double holdingAfter;
        // An empty refusal means the trade went through. When a text is given, cash and holding
        // are expected to stay as they came.
        std::string_view refusal;
    } cases[] = {
        {"buy 1000 of 5000", true, 5000, 0, 1000, 4000, 995, {}},
        {"sell 1000 of the holding", false, 4000, 995, 995, 4990, 0, {}},
        {"sell a round 1000", false, 0, 5000, 1000, 995, 4000, {}},
        {"buy a fraction", true, 1000, 0, 150.7, 849, 149, {}},
        {"buy with 101 leaves 1", true, 101, 0, 100, 1, 99, {}},
        {"buy with exactly 100", true, 100, 0, 100, 100, 0, "你的现金不足100元，还是留着当生活费吧！"},
        {"buy below the minimum", true, 5000, 0, 99.99, 5000, 0, "对不起，最小交易金额为100元，请输入正确的数字"},
        {"buy nothing", true, 5000, 0, 0, 5000, 0, "对不起，最小交易金额为100元，请输入正确的数字"},
        {"buy a negative amount", true, 5000, 0, -500, 5000, 0, "对不起，最小交易金额为100元，请输入正确的数字"},
        {"buy more than the cash", true, 5000, 0, 5000.5, 5000, 0, "对不起，你没有这么多钱。"},
        {"buy with negative cash", true, -50, 0, 100, -50, 0, "对不起，你没有这么多钱。"},
        {"sell below the minimum", false, 0, 5000, 50, 0, 5000, "输入有误，最小交易金额100元，请输入正确的数字"},
        {"sell more than held", false, 0, 5000, 5001, 0, 5000, "对不起，你没有这么多的股票。"},
        {"buy beyond 32 bits", true, 6e9, 0, 5e9, 1e9, 4975000000, {}},
        {"buy a huge amount stays finite",
         true,
         1.7e308,
         1e308,
         1.7e308,
         0,
         1.7976931348623157e308,
         {}},
    };
    // Buying and selling go through different functions but use the same expectations: refusal
    // text, then cash, then holding.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Portfolio after = c.buying ? buyStock(shippedTables().messages, c.cash, c.holding, c.amount)
                                         : sellStock(shippedTables().messages, c.cash, c.holding, c.amount);
        // Fractional results are expected to be whole. Buying 150.7 with 1000 cash leaves 849 cash
        // and 149 held, and buying 100 with 101 cash leaves 1 cash and 99 held.
        EXPECT_EQ(after.refusal, c.refusal);
        EXPECT_DOUBLE_EQ(after.cash, c.cashAfter);
        // For the last buy, 1e308 + 1.7e308 × 0.995 is above the largest double. The expected
        // holding is that largest value, not infinity.
        EXPECT_DOUBLE_EQ(after.holding, c.holdingAfter);
    }
}

// ------------------------------------------------------------------ real estate

TEST(RealEstate, IndexRisesTwoAMonth) {
    // House index cases: months left and a draw r.
    const struct {
        double monthsLeft;
        float r;
        std::int64_t index;
    } cases[] = {
        {96, 0.0f, 73}, {96, kAlmostOne, 112}, {96, 0.5f, 93},
        {1, 0.0f, 263}, {1, kAlmostOne, 302},  {50, 0.1f, 169},
    };
    // The expected values fit 73 plus 2 for each month gone from 96, plus up to 39 from r. For
    // example, 73 + 2 × 46 + 4 = 169 for 50 months and r = 0.1.
    for (const auto& c : cases)
        EXPECT_EQ(houseIndexFor(c.monthsLeft, c.r), c.index) << c.monthsLeft << ' ' << c.r;
}

TEST(RealEstate, PricesLinesAndMessages) {
    const auto& types = shippedTables().houseOffers;
    ASSERT_EQ(types.size(), 8u);
    // The price is the index times a fixed amount per type. Type 0 uses 800, so 73 × 800 = 58400
    // and 112 × 800 = 89600. Type 7 uses 30000, so 302 × 30000 = 9060000.
    EXPECT_EQ(purchaseLineText(types[0], 73), "1室1厅 30平方米 总价 58400");
    EXPECT_EQ(purchaseLineText(types[0], 112), "1室1厅 30平方米 总价 89600");
    EXPECT_EQ(purchaseLineText(types[7], 302), "城区超豪华别墅 总价 9060000");
    EXPECT_EQ(housePurchaseMessage(shippedTables(), types[0]),
              "你购买了1室1厅的房子。经验+5，能力+5，快乐+5。每月增加花费200");
    EXPECT_EQ(housePurchaseMessage(shippedTables(), types[4]),
              "你购买了3室2厅的房子。经验+10，能力+10，快乐+8。每月增加花费450");
    EXPECT_EQ(housePurchaseMessage(shippedTables(), types[7]),
              "你购买了城区超豪华别墅。经验+15，能力+15，快乐+20。每月增加花费4000");
    EXPECT_EQ(houseResaleMessage(shippedTables(), types[0]), "你转售了1室1厅的房子");
    EXPECT_EQ(houseResaleMessage(shippedTables(), types[7]), "你转售了城区超豪华别墅");
    // Every type ends in a house of the enumeration, none twice.
    std::set<std::string_view> houses;
    for (const HouseType& type : types) {
        EXPECT_GT(shippedTables().enumerations.houseUpkeepOf(type.house), 0) << type.house;
        // houseTypeOf must find each type from its own house text and return that same element,
        // not a copy; the no-house text finds none.
        EXPECT_EQ(houseTypeOf(shippedTables().houseOffers, type.house), &type);
        houses.insert(type.house);
    }
    EXPECT_EQ(houses.size(), 8u);
    EXPECT_EQ(houseTypeOf(shippedTables().houseOffers, shippedTables().enumerations.noHouse().text), nullptr);
}

// One state is carried through a purchase, a resale, a refusal, a zero-price purchase and an
// unknown house, so each step starts where the last one ended.
TEST(RealEstate, BuyingAndReselling) {
    const auto& types = shippedTables().houseOffers;
    GameState state(shippedTables().enumerations, Variant::Male);
    state.money = "192000";
    // At index 80 the price is exactly 192000, so all the cash is spent and " 0" is left. The
    // bonus adds 8 to ability, experience and happiness.
    Deal deal = buyHouse(shippedTables(), state, types[3], 80);  // 3室1厅 at 80 %
    EXPECT_TRUE(deal.done);
    EXPECT_EQ(deal.message, "你购买了3室1厅的房子。经验+8，能力+8，快乐+8。每月增加花费400");
    EXPECT_EQ(state.money, " 0");  // exactly the price in cash
    EXPECT_EQ(state.ability, " 108");
    EXPECT_EQ(state.experience, " 108");
    EXPECT_EQ(state.happiness, " 208");
    EXPECT_EQ(state.house, "你有3室1厅的房子");

    // At index 250 the same type resells for 600000. The bonuses from buying are kept.
    deal = resellHouse(shippedTables(), state, 250);
    EXPECT_EQ(deal.message, "你转售了3室1厅的房子");
    EXPECT_EQ(state.money, " 600000");
    EXPECT_EQ(state.house, "你还没有买房");
    EXPECT_EQ(state.ability, " 108") << "the bonus stays";

    // One below the 58400 price: the purchase is refused, and the money text and house stay
    // untouched.
    state.money = "58399";
    deal = buyHouse(shippedTables(), state, types[0], 73);
    EXPECT_FALSE(deal.done);
    EXPECT_EQ(deal.message, "对不起，你的钱不够买这套房子。");
    EXPECT_EQ(state.money, "58399");
    EXPECT_EQ(state.house, "你还没有买房");

    // At index 0 the price is 0, so the purchase goes through with 1.5 in cash. The fields are
    // then rewritten with their fractions kept.
    state.money = "1.5";  // attributes and cash are written unrounded
    state.ability = "0.25";
    deal = buyHouse(shippedTables(), state, types[0], 0);
    EXPECT_TRUE(deal.done);
    EXPECT_EQ(state.money, " 1.5");
    EXPECT_EQ(state.ability, " 5.25");

    // A house text outside the offers resells for nothing. The house is still cleared to the
    // no-house text, and the message is empty.
    state.house = "你有一座城堡";  // a text from an edited save is given up for nothing
    deal = resellHouse(shippedTables(), state, 100);
    EXPECT_TRUE(deal.message.empty());
    EXPECT_EQ(state.money, " 1.5");
    EXPECT_EQ(state.house, "你还没有买房");
}

// ------------------------------------------------------------------ car supermarket

TEST(CarSupermarket, OffersMatchTheCarLadder) {
    // Offers are expected in ladder order, so offer i has rank i + 1.
    const auto& offers = shippedTables().carOffers;
    ASSERT_EQ(offers.size(), 5u);
    for (std::size_t i = 0; i < offers.size(); ++i) {
        const CarOffer& offer = offers[i];
        EXPECT_EQ(ownedCarRank(shippedTables().carOffers, offer.car), static_cast<int>(i) + 1);
        // The caption names the model first and the car's monthly upkeep last.
        EXPECT_TRUE(offer.caption.starts_with(offer.model)) << offer.caption;
        EXPECT_TRUE(
            offer.caption.ends_with("月花费" + std::to_string(shippedTables().enumerations.carUpkeepOf(offer.car)) + "元"))
            << offer.caption;
        // substr(1) drops the leading space that formatNumber puts before a non-negative number,
        // so the caption holds the bare price.
        EXPECT_NE(offer.caption.find("售价" + formatNumber(offer.price).substr(1) + "元"),
                  std::string_view::npos);
    }
    // Rank 0 covers both having no car and a car text that matches no offer.
    EXPECT_EQ(ownedCarRank(shippedTables().carOffers, "你还没有买车"), 0);
    EXPECT_EQ(ownedCarRank(shippedTables().carOffers, "你有一辆马车"), 0);
}

TEST(CarSupermarket, Purchases) {
    const auto& offers = shippedTables().carOffers;
    GameState state(shippedTables().enumerations, Variant::Female);
    state.money = "40000";
    // 40000 is exactly the price of the cheapest offer, so the cash goes to " 0" and happiness
    // rises by 10, from 200 to 210.
    CarPurchase purchase = buyCar(shippedTables(), state, offers[0]);
    EXPECT_TRUE(purchase.bought);
    EXPECT_EQ(purchase.message,
              "你购买了一辆小型节油低档车，你成了有车一族。经验+10，能力+10，快乐+10。");
    EXPECT_EQ(state.money, " 0");
    EXPECT_EQ(state.car, "你有一辆小型节油低档车");
    EXPECT_EQ(state.happiness, " 210");

    // With no cash left, the next offer is refused, and both the old car and the money text are
    // kept.
    purchase = buyCar(shippedTables(), state, offers[1]);
    EXPECT_FALSE(purchase.bought);
    EXPECT_EQ(purchase.message, "对不起，你的钱不够买这款车。");
    EXPECT_EQ(state.car, "你有一辆小型节油低档车");
    EXPECT_EQ(state.money, " 0");

    // Buying the top car for exactly 2500000 leaves 0. The old car is not credited, and ability
    // becomes 100 + 10 + 40 = 150.
    state.money = "2500000";
    purchase = buyCar(shippedTables(), state, offers[4]);
    EXPECT_EQ(purchase.message,
              "你购买了一辆时尚拉风跑车，你成了有车一族。经验+40，能力+40，快乐+40。");
    EXPECT_EQ(state.money, " 0") << "the old car brings nothing back";
    EXPECT_EQ(state.ability, " 150");
    EXPECT_EQ(state.car, "你有一辆时尚拉风跑车");
}

// ------------------------------------------------------------------ lottery

TEST(Lottery, PrizeTableEdges) {
    // Draws 0 to 999 are mapped to prizes; the male and female texts differ only in the second
    // prize's punctuation.
    const struct {
        std::int64_t draw;
        double amount;
        int happiness;
        const char* male;
        const char* female;
    } cases[] = {
        {0, 50000, 10, "恭喜你中了三等奖，奖金5万！", "恭喜你中了三等奖，奖金5万！"},
        {10, 50000, 10, "恭喜你中了三等奖，奖金5万！", "恭喜你中了三等奖，奖金5万！"},
        {11, 0, 0, "你没有中奖", "你没有中奖"},
        {500, 0, 0, "你没有中奖", "你没有中奖"},
        {993, 0, 0, "你没有中奖", "你没有中奖"},
        {994, 5000000, 30, "恭喜你中了一等奖，奖金500万！", "恭喜你中了一等奖，奖金500万！"},
        {995, 500000, 20, "恭喜你中了二等奖！奖金50万", "恭喜你中了二等奖，奖金50万！"},
        {999, 500000, 20, "恭喜你中了二等奖！奖金50万", "恭喜你中了二等奖，奖金50万！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.draw);
        for (Variant variant : {Variant::Male, Variant::Female}) {
            const Prize prize = prizeFor(shippedTables(), c.draw, variant);
            EXPECT_EQ(prize.amount, c.amount);
            EXPECT_EQ(prize.happiness, c.happiness);
            EXPECT_EQ(prize.text, variant == Variant::Male ? c.male : c.female);
        }
    }
    // Eleven values win the third prize, five the second and one the first.
    int third = 0, second = 0, first = 0;
    // Every draw in 0 to 999 is tried: 0 to 10 give the third prize, 994 gives the first, and 995
    // to 999 give the second.
    for (std::int64_t draw = 0; draw < 1000; ++draw) {
        const double amount = prizeFor(shippedTables(), draw, Variant::Male).amount;
        third += amount == 50000;
        second += amount == 500000;
        first += amount == 5000000;
    }
    EXPECT_EQ(third, 11);
    EXPECT_EQ(second, 5);
    EXPECT_EQ(first, 1);
}

TEST(Lottery, DrawsAndTickets) {
    // The expected draws equal r × 1000 rounded down: 0.9945 gives 994, and kAlmostOne gives 999,
    // never 1000.
    EXPECT_EQ(lotteryDraw(0.0f), 0);
    EXPECT_EQ(lotteryDraw(0.9945f), 994);
    EXPECT_EQ(lotteryDraw(kAlmostOne), 999);
    EXPECT_EQ(lotteryDraw(0.5f), 500);

    GameState state(shippedTables().enumerations, Variant::Male);
    state.money = "50";
    // The ticket costs 100 and is charged even with only 50 in cash. A losing draw leaves the
    // happiness text as it was.
    Prize prize = playTicket(shippedTables(), state, Variant::Male, 500);
    EXPECT_EQ(state.money, "-50");
    EXPECT_EQ(state.happiness, "200");
    // −50 − 100 + 5000000 = 4999850, and the first prize adds 30 happiness.
    prize = playTicket(shippedTables(), state, Variant::Male, 994);
    EXPECT_EQ(prize.amount, 5000000);
    EXPECT_EQ(state.money, " 4999850");
    EXPECT_EQ(state.happiness, " 230");
    // 4294967296 − 100 + 500000 = 4295467196: the money is kept past 2^32 instead of wrapping.
    state.money = "4294967296";  // beyond 32 bits nothing wraps
    playTicket(shippedTables(), state, Variant::Female, 995);
    EXPECT_EQ(state.money, " 4295467196");
}

// ------------------------------------------------------------------ receptionist

TEST(Receptionist, VisitsEndAtTheirLastRemark) {
    // The numbers at which a visit ends. From 99 on, every remark ends one.
    const std::set<std::int64_t> ends{4,  8,  10, 13, 16, 18, 20, 23, 25, 27, 30, 32, 35,
                                      37, 40, 42, 45, 47, 50, 52, 54, 56, 58, 60, 62, 64,
                                      66, 68, 70, 72, 75, 79, 83, 87, 88, 90, 92, 95, 98};
    for (std::int64_t number = 1; number <= 130; ++number) {
        const Remark remark = receptionistRemark(shippedTables().receptionist, number);
        // Remark 88 is the only one that opens the story, and it plays no sound. Sound is
        // otherwise played only below 99, and only remark 92 sets a count to jump to afterwards.
        EXPECT_EQ(remark.endsVisit, ends.count(number) == 1 || number >= 99) << number;
        EXPECT_EQ(remark.opensStory, number == 88) << number;
        EXPECT_EQ(remark.sound, number != 88 && number < 99) << number;
        EXPECT_EQ(remark.countAfter.has_value(), number == 92) << number;
    }
    EXPECT_EQ(receptionistRemark(shippedTables().receptionist, 92).countAfter, kStandingRemark);
}

TEST(Receptionist, MoodPictures) {
    const struct {
        std::int64_t number;
        const char* picture;
    } cases[] = {
        {1, "pict/xy04.p"},
        {4, "pict/xy04.p"},
        {9, "pict/xy05.p"},
        {15, "pict/xy05.p"},
        {17, "pict/xy03.p"},
        {40, "pict/xy05.p"},
        {57, "pict/xy04.p"},
        {58, "pict/xy03.p"},
        {69, "pict/xy05.p"},
        {70, "pict/xy03.p"},
        {72, "pict/xy04.p"},
        {79, "pict/xy03.p"},
        {80, "pict/xy05.p"},
        {82, "pict/xy04.p"},
        {86, "pict/xy04.p"},
        {87, "pict/xy05.p"},
        {88, ""},
        {89, "pict/xy99.p"},
        {98, "pict/xy99.p"},
        {150, "pict/xy99.p"},
        {0, "pict/xy04.p"},
        {-3, "pict/xy04.p"},
    };
    // Remark 88 has no picture, and 89 and above all use one picture. Zero and negative numbers
    // get the same picture as remark 1.
    for (const auto& c : cases)
        EXPECT_EQ(receptionistRemark(shippedTables().receptionist, c.number).picture, c.picture) << c.number;
    // A negative number is not treated as a visit's end.
    EXPECT_FALSE(receptionistRemark(shippedTables().receptionist, -3).endsVisit);
}

TEST(Receptionist, GreetingAndPictureFollowTheCounter) {
    EXPECT_EQ(agencyGreeting(shippedTables().receptionist, 0), "您好！我是房产中介客服小樱，愿意为您服务。");
    EXPECT_EQ(agencyGreeting(shippedTables().receptionist, 87), "您好！我是房产中介客服小樱，愿意为您服务。");
    // The greeting and picture change at 88, and every higher count keeps the later ones, as the
    // check at 1000 shows.
    EXPECT_EQ(agencyGreeting(shippedTables().receptionist, 88), "您好，我是房产中介客户小莎，愿意为你服务。");
    EXPECT_EQ(agencyPicture(shippedTables().receptionist, 87), "pict/fc.p");
    EXPECT_EQ(agencyPicture(shippedTables().receptionist, 88), "pict/xy99.p");
    EXPECT_EQ(agencyPicture(shippedTables().receptionist, 1000), "pict/xy99.p");
}

TEST(Receptionist, SpeechLines) {
    // 小樱's lines are content; the quoted ones must be hers word for word.
    EXPECT_EQ(receptionistLine(shippedTables().receptionist, 15), "您真是我们的忠实客户，给您一张VIP贵宾卡。");
    EXPECT_EQ(receptionistLine(shippedTables().receptionist, 86), "哥，我想出去走走，下个月带我去郊游好吗？");
    EXPECT_EQ(receptionistLine(shippedTables().receptionist, 87), "嗯，谢谢哥，要记得到时候来叫我哦！");
    // Every number from 1 up to the story remark must have a non-empty line.
    for (std::int64_t number = 1; number < kStoryRemark; ++number) {
        const auto line = receptionistLine(shippedTables().receptionist, number);
        ASSERT_TRUE(line.has_value()) << number;
        EXPECT_FALSE(line->empty()) << number;
    }
    // Remark 88 and count 0 have no line.
    EXPECT_EQ(receptionistLine(shippedTables().receptionist, 88), std::nullopt) << "the outing begins instead";
    EXPECT_EQ(receptionistLine(shippedTables().receptionist, 0), std::nullopt);
    // After the story, 89 to 98 follow their own lines, with 93 repeating 89. Remark 92 and
    // everything from 99 up give the standing service line.
    EXPECT_EQ(receptionistLine(shippedTables().receptionist, 89), "你找小樱？对不起，她已经辞职离开公司了。");
    EXPECT_EQ(receptionistLine(shippedTables().receptionist, 90), "她没有留下任何联系方式。");
    EXPECT_EQ(receptionistLine(shippedTables().receptionist, 91), "对不起，我说过了我不知道小樱的消息。");
    EXPECT_EQ(receptionistLine(shippedTables().receptionist, 92), "先生，我能为您提供什么服务吗？");
    EXPECT_EQ(receptionistLine(shippedTables().receptionist, 93), "你找小樱？对不起，她已经辞职离开公司了。");
    EXPECT_EQ(receptionistLine(shippedTables().receptionist, 95), "她还说她配不上你，要你以后忘记她。");
    EXPECT_EQ(receptionistLine(shippedTables().receptionist, 98), "相见不如怀念。但如果有缘，也许还可再见。");
    EXPECT_EQ(receptionistLine(shippedTables().receptionist, 99), "先生，我能为您提供什么服务吗？");
    EXPECT_EQ(receptionistLine(shippedTables().receptionist, 5000), "先生，我能为您提供什么服务吗？");
}
