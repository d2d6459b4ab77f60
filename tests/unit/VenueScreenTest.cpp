// The venue screens in a running session: opening from the main screen, blocking it, the monthly
// closing and reopening, input boxes, purchases and the receptionist's counting.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "../TestTables.h"
#include "core/VariantProfile.h"
#include "core/Numbers.h"
#include "core/Site.h"
#include "session/EstateAgencyScreen.h"
#include "session/MainScreen.h"
#include "session/Session.h"
#include "session/StockMarketScreen.h"

#include "TestFiles.h"

using namespace qingwu;

namespace {

// Fixture that drives one Session through the same press-level calls a player makes, with a
// ScriptedRandom so that every random draw a test depends on is queued in advance. Tests may
// restart it many times through exitProgram and newGame, and variant_ records which variant's
// screen ids the helpers must use.
class VenueSession : public ::testing::Test {
protected:
    // The members are built in declaration order, so home_ and random_ exist before session_ is
    // given the random source and the folder path.
    VenueSession() : session_(shippedTables(), random_, home_.path()) {}

    // Starts a fresh game from the start screen through the intro screens and returns it. The male
    // path has one extra screen ("nandu") and different form ids, so the sequence must match the
    // variant or a press lands on a closed screen and fails.
    Game& newGame(Variant variant) {
        // Set before any press so that main() and id() already resolve to this variant's screens.
        variant_ = variant;
        const bool male = variant == Variant::Male;
        session_.start();
        press("start", "开始游戏");
        press("Form1", "同意");
        press("Form1", male ? "男生" : "女生");
        press(male ? "Form2" : "Form2g", "找工作");
        press(male ? "Form3" : "Form14", "确定");
        if (male) press("nandu", "确定");
        // A missing game makes the dereference below undefined, so this check at least reports the
        // failure first.
        EXPECT_NE(session_.currentGame(), nullptr);
        return *session_.currentGame();
    }

    // Presses a control that must be there and must answer; returns what the player saw.
    Report press(std::string_view screen, std::string_view control) {
        // Every Seen is checked for an Error entry. Tests that expect a refusal call
        // session_.press directly so that the refusal does not count as a failure.
        Report report = session_.press(screen, control);
        for (const Seen& seen : report)
            EXPECT_NE(seen.kind, SeenKind::Error) << screen << ' ' << control << ": " << seen.text;
        return report;
    }

    // The main screen id comes from the shipped variant profile, not from a literal. Some tests
    // still use "Form4" or "Form15" directly, which only holds for the male and female variant
    // respectively.
    const std::string& main() const { return shippedTables().profile(variant_).screen(ScreenRole::Main); }
    const char* id(const char* male, const char* female) const {
        return variant_ == Variant::Male ? male : female;
    }
    // The cast throws std::bad_cast if the main window is not a MainScreen, and that throw shows
    // up as a test error.
    MainScreen& mainScreen() { return dynamic_cast<MainScreen&>(*session_.windows().mainScreen()); }
    bool mainEnabled() { return session_.windows().mainScreen()->enabled(); }

    // Types into an input box as the player would.
    void type(std::string_view screen, std::string_view label, std::string text) {
        // Both assertions return from this helper only, so a caller goes on after a failed type.
        Screen* model = session_.windows().find(screen);
        ASSERT_NE(model, nullptr);
        ASSERT_TRUE(model->typeInto(model->inputIndex(label), std::move(text)));
    }

    std::string value(std::string_view screen, std::string_view name) {
        Screen* model = session_.windows().find(screen);
        if (!model) return "<closed>";
        for (const auto& [key, text] : model->values(session_))
            if (key == name) return text;
        return "<none>";
    }

    // The month advance with its event answered, back to an enabled main screen.
    void nextMonth() {
        // The queue order matters: the month advance draws the trend first and the event second.
        // Both are 0.5 so that later tests can compute index values from a known trend.
        random_.queue(0.5);  // trend
        random_.queue(0.5);  // event
        press(main(), "下个月");
        // The month's event screen must be dismissed, and its acknowledgement box uses a
        // per-variant caption, before the main screen becomes usable again.
        press(id("Form6", "Form16"), "放弃");
        press("msg", variant_ == Variant::Male ? "知道了 1" : "知道了 2");
        ASSERT_TRUE(mainEnabled());
    }

    // Matches on kind, screen and text together. The order inside the report is ignored, and any
    // one match is enough.
    static bool saw(const Report& report, SeenKind kind, std::string_view screen,
                    std::string_view text) {
        return std::any_of(report.begin(), report.end(), [&](const Seen& seen) {
            return seen.kind == kind && seen.screen == screen && seen.text == text;
        });
    }
    // Collects only Message texts in report order, so tests can compare the player's dialog lines
    // while ignoring sounds and closes.
    static std::vector<std::string> messages(const Report& report) {
        std::vector<std::string> texts;
        for (const Seen& seen : report)
            if (seen.kind == SeenKind::Message) texts.push_back(seen.text);
        return texts;
    }

    // The temporary folder holds the session's home directory for this fixture's lifetime.
    test::TempFolder home_{"qingwu-venue"};
    ScriptedRandom random_;
    Session session_;
    Variant variant_ = Variant::Male;
};

}  // namespace

// Each row pairs a venue button with the screen it must open, whether that screen blocks the main
// screen, and whether the venue is marked closed as soon as it opens.
TEST_F(VenueSession, VenueButtonsOpenTheirScreens) {
    const struct {
        Variant variant;
        const char* button;
        const char* screen;
        bool blocksMain;
        bool closedAtOnce;
    } cases[] = {
        {Variant::Male, "股票市场", "stock", true, false},
        {Variant::Female, "股票市场", "stockg", true, false},
        {Variant::Male, "人才市场", "Form10", false, false},
        {Variant::Female, "人才市场", "Form10g", false, false},
        {Variant::Male, "房产中介", "Form13", true, true},
        {Variant::Female, "房产中介", "Form13g", true, true},
        {Variant::Male, "汽车超市", "Form8", false, false},
        {Variant::Female, "汽车超市", "Form8g", false, false},
        {Variant::Male, "彩票中心", "Form7", false, false},
        {Variant::Female, "彩票中心", "Form7g", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        // exitProgram resets the session, so every row starts from a new game of its own variant.
        session_.exitProgram();
        newGame(c.variant);
        const Report report = press(main(), c.button);
        ASSERT_FALSE(report.empty());
        // The click sound is always the first thing reported, before the screen opens.
        EXPECT_EQ(report.front(), (Seen{SeenKind::Sound, main(), "sound/button1.wav"}));
        EXPECT_TRUE(saw(report, SeenKind::Open, c.screen, ""));
        ASSERT_NE(session_.windows().find(c.screen), nullptr);
        // A blocking venue both disables the main screen and reports a Disable entry; a
        // non-blocking one does neither.
        EXPECT_EQ(mainEnabled(), !c.blocksMain);
        EXPECT_EQ(saw(report, SeenKind::Disable, main(), ""), c.blocksMain);
        // Only the estate agency row uses the venue value, because only that row has closedAtOnce
        // set. The stock market fallback is never checked in the closedAtOnce branch.
        const Venue venue =
            c.button == std::string_view("房产中介") ? Venue::EstateAgency : Venue::StockMarket;
        if (c.closedAtOnce) {
            EXPECT_FALSE(mainScreen().venueOpen(venue));
        }
        // A blocked main screen ignores its buttons.
        if (c.blocksMain) {
            // Pressed through the session directly: a disabled main screen answers with an Error,
            // which the press helper would report as a failure.
            EXPECT_EQ(session_.press(main(), "汽车超市").front().kind, SeenKind::Error);
        }
    }
}

// kAll lists the six venues. kClosing is all of them except the car supermarket, the one venue a
// purchase does not close.
TEST_F(VenueSession, TheVenueBarFollowsTheGamesClosedVenues) {
    constexpr Venue kAll[] = {Venue::StockMarket,    Venue::TalentMarket, Venue::EstateAgency,
                              Venue::CarSupermarket, Venue::Matchmaking,  Venue::Lottery};
    constexpr Venue kClosing[] = {Venue::StockMarket, Venue::TalentMarket, Venue::EstateAgency, Venue::Matchmaking,
                                  Venue::Lottery};
    Game& game = newGame(Variant::Male);
    // Each venue's own action closes it for the month; the car supermarket never closes.
    const std::optional<StockVisit> visit = game.openStockMarket(random_);
    ASSERT_TRUE(visit);
    game.leaveStockMarket(*visit);
    ASSERT_TRUE(game.applyForPost(0));
    ASSERT_TRUE(game.openEstateAgency(random_));
    game.leaveEstateAgency(false);
    ASSERT_TRUE(game.meet(0));
    ASSERT_TRUE(game.buyTicket(random_));
    // Buying a car is included to show that even a completed purchase leaves the car supermarket
    // open.
    game.buyCar(0);
    session_.syncScreens();
    for (Venue venue : kClosing) {
        EXPECT_FALSE(game.venueOpen(venue));
        EXPECT_FALSE(mainScreen().venueOpen(venue));
    }
    EXPECT_TRUE(game.venueOpen(Venue::CarSupermarket));
    EXPECT_TRUE(mainScreen().venueOpen(Venue::CarSupermarket));
    // Three venues show a disabled twin in their place, the others a disabled button.
    for (const char* twinned : {"人才市场", "房产中介", "彩票中心"}) {
        SCOPED_TRACE(twinned);
        EXPECT_FALSE(mainScreen().control(twinned, 1).visible);
        EXPECT_TRUE(mainScreen().control(twinned, 2).visible);
        EXPECT_FALSE(mainScreen().control(twinned, 2).enabled);
    }
    for (const char* single : {"股票市场", "红娘婚介"}) {
        EXPECT_TRUE(mainScreen().control(single).visible);
        EXPECT_FALSE(mainScreen().control(single).enabled);
    }
    // A closed venue's button refuses a press with an Error, just as a blocked main screen does.
    EXPECT_EQ(session_.press(main(), "股票市场").front().kind, SeenKind::Error);

    // A new game starts with every venue open.
    session_.exitProgram();
    newGame(Variant::Female);
    for (Venue venue : kAll) {
        EXPECT_TRUE(session_.currentGame()->venueOpen(venue));
        EXPECT_TRUE(mainScreen().venueOpen(venue));
    }
}

// Counts controls by role on both variants. Only activity and venue controls carry an icon under
// "pict/icon/", and every activity has a tooltip.
TEST_F(VenueSession, MainScreenControlsCarryTheirRoleAndIcon) {
    for (Variant variant : {Variant::Male, Variant::Female}) {
        session_.exitProgram();
        newGame(variant);
        std::map<ControlRole, int> counts;
        for (const Control& control : mainScreen().controls()) {
            SCOPED_TRACE(control.caption);
            ++counts[control.role];
            const bool placed = control.role == ControlRole::Activity || control.role == ControlRole::Venue;
            EXPECT_EQ(control.icon.starts_with("pict/icon/"), placed);
            if (control.role == ControlRole::NextMonth) {
                EXPECT_EQ(control.caption, "下个月");
            }
            if (control.role == ControlRole::Activity) {
                EXPECT_FALSE(control.tooltip.empty());
            }
        }
        EXPECT_EQ(counts[ControlRole::Activity], 12);
        // Nine venue controls are the six venues plus the three disabled twins seen in the
        // previous test.
        EXPECT_EQ(counts[ControlRole::Venue], 9) << "six venues and three twins";
        EXPECT_EQ(counts[ControlRole::NextMonth], 1);
    }
    // Runs after the loop, so this checks the female variant's main screen, the last one started.
    EXPECT_EQ(mainScreen().control("同事疯狂派对").icon, "pict/icon/party_female.png");
}

// Applying for any post closes the talent market for the month, whether the application fails or
// succeeds. Closing the box without applying does not.
TEST_F(VenueSession, TalentMarketClosesForTheMonthAfterAnyApplication) {
    for (Variant variant : {Variant::Male, Variant::Female}) {
        session_.exitProgram();
        Game& game = newGame(variant);
        const char* market = id("Form10", "Form10g");
        press(main(), "人才市场");
        // Closing by the box's own close action reports only the Close and leaves the venue open.
        EXPECT_EQ(session_.closeBox(market), (Report{{SeenKind::Close, market, ""}}));
        EXPECT_EQ(session_.windows().find(market), nullptr);
        EXPECT_TRUE(mainScreen().venueOpen(Venue::TalentMarket))
            << "closing without applying keeps the chance";

        press(main(), "人才市场");
        // Post 12 fails with the starting experience and ability, but the market still closes and
        // the main screen stays enabled.
        Report report = press(market, "应聘 12");
        EXPECT_EQ(messages(report), std::vector<std::string>{"应聘失败，因为你的经验能力还不够。"});
        EXPECT_EQ(session_.windows().find(market), nullptr);
        EXPECT_FALSE(mainScreen().venueOpen(Venue::TalentMarket));
        EXPECT_TRUE(mainEnabled());
        EXPECT_EQ(session_.press(main(), "人才市场 1").front().kind, SeenKind::Error);

        nextMonth();
        EXPECT_TRUE(mainScreen().venueOpen(Venue::TalentMarket));
        // With 300 money, post 1 leaves -200, so 500 is taken even when that drives money below
        // zero.
        game.overwriteFieldRaw("money", Field("300"));
        press(main(), "人才市场");
        report = press(market, "应聘 1");
        EXPECT_TRUE(saw(report, SeenKind::Sound, main(), "sound/shengzhi.wav"));
        EXPECT_TRUE(saw(report, SeenKind::Picture, "Form17", "pict/sz01.p"));
        EXPECT_TRUE(saw(report, SeenKind::Close, market, ""));
        EXPECT_EQ(game.state().money, "-200");
        // The status popup Form17 is what blocks the main screen here, not the talent market,
        // which is already closed.
        EXPECT_FALSE(mainEnabled()) << "the status popup blocks the main screen";
        press("Form17", variant == Variant::Male ? "点击关闭 1" : "点击关闭 2");
        EXPECT_TRUE(mainEnabled());
        EXPECT_FALSE(mainScreen().venueOpen(Venue::TalentMarket));
    }
}

// Traces a female stock visit. The index is drawn once on opening, trades change only the visit's
// own figures, and leaving writes cash, holding and index back to the game.
TEST_F(VenueSession, StockVisitRevaluesTradesAndWritesBack) {
    Game& game = newGame(Variant::Female);
    game.overwriteFieldRaw("money", Field("5000"));
    game.overwriteFieldRaw("stockValue", Field("10000"));
    game.overwriteFieldRaw("stockIndexLast", Field("1264"));
    // With a draw of 0.0 the first month's index is 1580. Against the saved 1264 that is a ratio
    // of 1.25, so the 10000 holding shows as 12500 and the gain as 25.
    random_.queue(0.0);  // index 1580 with the starting trend in the first month
    Report report = press("Form15", "股票市场");
    EXPECT_TRUE(saw(report, SeenKind::Picture, "stockg", "pict/sj16.p"))
        << "the driver and the tests are offline";
    // Several shown values start with a space and others do not, so each comparison must match
    // that formatting exactly.
    EXPECT_EQ(value("stockg", "stockIndex"), " 1580");
    EXPECT_EQ(value("stockg", "cashShown"), "5000");
    EXPECT_EQ(value("stockg", "holdingShown"), " 12500");
    EXPECT_EQ(value("stockg", "relativeGain"), " 25");

    // Buying 1000 takes 1000 cash and adds 995 to the holding. Selling 2000 below then removes
    // 2000 from the holding and adds 1990 to cash. So cash goes 5000 to 4000 to 5990, and the
    // holding goes 12500 to 13495 to 11495.
    type("stockg", "买入股票金额", "1000");
    report = press("stockg", "确定买入");
    EXPECT_EQ(report, (Report{{SeenKind::Sound, "stockg", "sound/money.wav"}}));
    type("stockg", "卖出股票金额：", "2000");
    press("stockg", "确定卖出");
    EXPECT_EQ(value("stockg", "cashShown"), " 5990");
    EXPECT_EQ(value("stockg", "holdingShown"), " 11495");
    EXPECT_EQ(value("stockg", "relativeGain"), " 25")
        << "the gain is the visit's, fixed at opening";
    EXPECT_EQ(game.state().money, "5000") << "nothing is written back before leaving";

    report = press("stockg", "离开");
    // Leaving re-enables the main screen before closing the stock screen, and the stock market
    // stays closed until the next month.
    EXPECT_EQ(report, (Report{{SeenKind::Enable, "Form15", ""}, {SeenKind::Close, "stockg", ""}}));
    EXPECT_EQ(game.state().money, " 5990");
    EXPECT_EQ(game.state().stockValue, " 11495");
    EXPECT_EQ(game.state().stockIndexLast, " 1580");
    EXPECT_FALSE(mainScreen().venueOpen(Venue::StockMarket));
    nextMonth();
    EXPECT_TRUE(mainScreen().venueOpen(Venue::StockMarket));
}

// Feeds each input box malformed, out-of-range and odd text. The trade must either be refused with
// a single message or go through with only the money sound.
TEST_F(VenueSession, StockInputBoxesTakeAnyText) {
    Game& game = newGame(Variant::Male);
    game.overwriteFieldRaw("money", Field("5000"));
    game.overwriteFieldRaw("stockValue", Field("300"));
    // With a saved index of 0 there is no ratio to apply, so the holding stays at 300 and the gain
    // shows 0.
    game.overwriteFieldRaw("stockIndexLast", Field("0"));  // an edited save: the holding keeps its value
    random_.queue(0.5);         // index 1684
    press("Form4", "股票市场");
    EXPECT_EQ(value("stock", "holdingShown"), " 300");
    EXPECT_EQ(value("stock", "relativeGain"), " 0");
    // Rows run in order on the same visit, so the accepted buy of " 150.7元" changes the holding
    // that the later sell rows are measured against.
    const struct {
        const char* label;
        const char* button;
        const char* text;
        const char* message;  // nullptr: the trade goes through
    } cases[] = {
        {"买入股票金额", "确定买入", "", "对不起，最小交易金额为100元，请输入正确的数字"},
        {"买入股票金额", "确定买入", "abc", "对不起，最小交易金额为100元，请输入正确的数字"},
        {"买入股票金额", "确定买入", "-500", "对不起，最小交易金额为100元，请输入正确的数字"},
        {"买入股票金额", "确定买入", "1e999", "对不起，最小交易金额为100元，请输入正确的数字"},
        {"买入股票金额", "确定买入", "nan", "对不起，最小交易金额为100元，请输入正确的数字"},
        {"买入股票金额", "确定买入", "99.99", "对不起，最小交易金额为100元，请输入正确的数字"},
        {"买入股票金额", "确定买入", "１０００", "对不起，最小交易金额为100元，请输入正确的数字"},
        {"买入股票金额", "确定买入", "99999999999999999999999", "对不起，你没有这么多钱。"},
        {"买入股票金额", "确定买入", "1e6", "对不起，你没有这么多钱。"},
        {"买入股票金额", "确定买入", " 150.7元", nullptr},
        {"卖出股票金额", "确定卖出", "", "输入有误，最小交易金额100元，请输入正确的数字"},
        {"卖出股票金额", "确定卖出", "x100", "输入有误，最小交易金额100元，请输入正确的数字"},
        {"卖出股票金额", "确定卖出", "-1e308", "输入有误，最小交易金额100元，请输入正确的数字"},
        {"卖出股票金额", "确定卖出", "1e308", "对不起，你没有这么多的股票。"},
        {"卖出股票金额", "确定卖出", "449.5", "对不起，你没有这么多的股票。"},
        {"卖出股票金额", "确定卖出", "449", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        type("stock", c.label, c.text);
        const Report report = press("stock", c.button);
        // A refusal is reported as exactly one Message with no screen and no sound. A successful
        // trade reports exactly one money sound.
        if (c.message) {
            EXPECT_EQ(report, (Report{{SeenKind::Message, "", c.message}}));
        } else {
            EXPECT_EQ(report, (Report{{SeenKind::Sound, "stock", "sound/money.wav"}}));
        }
        // The box text is checked after the press, so neither a refused nor an accepted trade
        // clears or rewrites what was typed.
        EXPECT_EQ(
            session_.windows().find("stock")
                ->controls()[static_cast<std::size_t>(session_.windows().find("stock")->inputIndex(c.label))]
                .text,
            c.text)
            << "the box keeps its text";
    }
    // 5000 − 150.7 floors to 4849 and 300 + 149.9465 to 449; selling all 449 brings 446.755.
    EXPECT_EQ(value("stock", "cashShown"), " 5295");
    EXPECT_EQ(value("stock", "holdingShown"), " 0");
    // Leaving writes back the visit's index 1684 along with the emptied holding.
    press("stock", "离开");
    EXPECT_EQ(game.state().money, " 5295");
    EXPECT_EQ(game.state().stockValue, " 0");
    EXPECT_EQ(game.state().stockIndexLast, " 1684");
}

// Runs once per variant in the same session. The achievement notice is therefore expected only the
// first time, on the male run.
TEST_F(VenueSession, EstateAgencyBuysResellsAndClosesAtOnce) {
    for (Variant variant : {Variant::Male, Variant::Female}) {
        session_.exitProgram();
        Game& game = newGame(variant);
        const char* agency = id("Form13", "Form13g");
        const char* purchase = id("Form9", "Form9g");
        game.overwriteFieldRaw("money", Field("58400"));
        // Index 73 prices the cheapest house at 58400 (800 per index point), exactly the money
        // given, so buying it leaves " 0". The top line is 2190000, which is 30000 times 73.
        random_.queue(0.0);  // index 73 in the first month
        press(main(), "房产中介");
        EXPECT_FALSE(mainEnabled());
        EXPECT_FALSE(mainScreen().venueOpen(Venue::EstateAgency));
        EXPECT_EQ(value(agency, "houseIndexShown"), "73");
        EXPECT_EQ(value(agency, "houseLine"), "你还没有买房，你想：");
        // With no house the resale button refuses, so the error is taken through session_.press to
        // avoid the helper's check.
        EXPECT_EQ(session_.press(agency, "转售").front().kind, SeenKind::Error)
            << "nothing to resell";

        Report report = press(agency, "购买");
        // Buying re-enables the main screen and opens the purchase screen while the agency stays
        // open behind it. Both close only when the purchase completes.
        EXPECT_EQ(report, (Report{{SeenKind::Sound, agency, "sound/button2.mp3"},
                                  {SeenKind::Enable, main(), ""},
                                  {SeenKind::Open, purchase, ""}}));
        EXPECT_NE(session_.windows().find(agency), nullptr) << "the agency stays open behind";
        EXPECT_EQ(value(purchase, "priceLine1"), "1室1厅 30平方米 总价 58400");
        EXPECT_EQ(value(purchase, "priceLine8"), "城区超豪华别墅 总价 2190000");

        // House 2 costs more than the 58400 held, so only a message comes back and both screens
        // stay open.
        report = press(purchase, "购 买 2");
        EXPECT_EQ(report, (Report{{SeenKind::Message, "", "对不起，你的钱不够买这套房子。"}}));
        report = press(purchase, "购 买 1");
        Report bought{{SeenKind::Message, "", "你购买了1室1厅的房子。经验+5，能力+5，快乐+5。每月增加花费200"},
                      {SeenKind::Sound, main(), "sound/money.wav"},
                      {SeenKind::Close, purchase, ""},
                      {SeenKind::Close, agency, ""}};
        // The first house of the player's lives is an achievement; the second life's is not.
        if (variant == Variant::Male) bought.push_back({SeenKind::Notice, "", "获得成就：安家落户"});
        EXPECT_EQ(report, bought);
        EXPECT_EQ(game.state().money, " 0");
        EXPECT_EQ(game.state().house, "你有1室1厅的房子");
        EXPECT_FALSE(mainScreen().venueOpen(Venue::EstateAgency));

        // The draw of 0.5 in nextMonth and the one queued below give an index of 95 on the next
        // visit.
        nextMonth();  // the next month's index: 2 more a month
        EXPECT_TRUE(mainScreen().venueOpen(Venue::EstateAgency));
        random_.queue(0.5);
        press(main(), "房产中介");
        EXPECT_EQ(value(agency, "houseIndexShown"), "95");
        EXPECT_EQ(session_.press(agency, "购买").front().kind, SeenKind::Error)
            << "one house at a time";
        // Resale pays the purchase price scaled by the index: 58400 × 95 / 73 = 76000. The bonuses
        // from buying are not taken back.
        const double before = parseNumber(game.state().money);
        const std::string ability = game.state().ability;
        report = press(agency, "转售");
        EXPECT_EQ(report, (Report{{SeenKind::Sound, agency, "sound/money.wav"},
                                  {SeenKind::Enable, main(), ""},
                                  {SeenKind::Message, "", "你转售了1室1厅的房子"},
                                  {SeenKind::Close, agency, ""}}));
        EXPECT_DOUBLE_EQ(parseNumber(game.state().money) - before, 76000);
        EXPECT_EQ(game.state().house, "你还没有买房");
        EXPECT_EQ(game.state().ability, ability) << "the bonus stays";

        nextMonth();
        press(main(), "房产中介");
        press(agency, "购买");
        // Leaving the purchase screen without buying closes both screens but still uses up the
        // agency's visit for this month.
        report = press(purchase, "不买走人");
        EXPECT_EQ(report, (Report{{SeenKind::Close, purchase, ""}, {SeenKind::Close, agency, ""}}));
        EXPECT_TRUE(mainEnabled());
        EXPECT_FALSE(mainScreen().venueOpen(Venue::EstateAgency));
    }
}

// The receptionist's remark count is written back to agentTalks only when the agency is left with
// its own exit button.
TEST_F(VenueSession, ReceptionistCountsOnlyVisitsLeftThroughTheDoor) {
    Game& game = newGame(Variant::Male);
    press("Form4", "房产中介");
    EXPECT_EQ(value("Form13", "talkCount"), "0");
    EXPECT_EQ(value("Form13", "talkOffset"), "0");
    for (int remark = 1; remark <= 4; ++remark) {
        const Report report = press("Form13", "picture");
        EXPECT_TRUE(saw(report, SeenKind::Picture, "Form13", "pict/xy04.p")) << remark;
        EXPECT_TRUE(saw(report, SeenKind::Sound, "Form13", "sound/button2.mp3")) << remark;
    }
    // From a count of 0, four clicks are answered and the fifth gives an empty report.
    EXPECT_TRUE(press("Form13", "picture").empty()) << "the fifth click is not answered";
    EXPECT_EQ(value("Form13", "talkCount"), "4");
    press("Form13", "离开");
    EXPECT_EQ(game.state().agentTalks, " 4");

    // A visit that ends with a purchase or a resale forgets what was said.
    nextMonth();
    // Enough money for the most expensive house, so the purchase of house 8 goes through.
    game.overwriteFieldRaw("money", Field("10000000"));
    press("Form4", "房产中介");
    press("Form13", "picture");
    EXPECT_EQ(value("Form13", "talkCount"), "5");
    press("Form13", "购买");
    press("Form9", "购 买 8");
    // The visit's count went from 4 to 5, but the visit ended with a purchase, so agentTalks keeps
    // 4. The same holds for the resale visit that follows.
    EXPECT_EQ(game.state().agentTalks, " 4");
    nextMonth();
    press("Form4", "房产中介");
    press("Form13", "picture");
    press("Form13", "转售");
    EXPECT_EQ(game.state().agentTalks, " 4");

    // The 88th remark ends her visits; the story's second choice adds 4 when the agency is left.
    nextMonth();
    // At 87 the next click is remark 88. It opens the "gfxy" screen, keeps the greeting and
    // picture unchanged, and stops the receptionist answering.
    game.overwriteFieldRaw("agentTalks", Field("87"));
    Report report = press("Form4", "房产中介");
    EXPECT_TRUE(saw(report, SeenKind::Picture, "Form13", "pict/fc.p"));
    EXPECT_EQ(session_.windows().find("Form13")->text(), "您好！我是房产中介客服小樱，愿意为您服务。");
    report = press("Form13", "picture");
    EXPECT_TRUE(saw(report, SeenKind::Open, "gfxy", ""));
    EXPECT_FALSE(std::any_of(report.begin(), report.end(), [](const Seen& s) {
        return s.screen == "Form13";
    })) << "speech line and picture stay, no sound";
    EXPECT_FALSE(game.receptionistAnswers());
    EXPECT_TRUE(press("Form13", "picture").empty());
    // The outing screen is closed by hand and declined with turnDownOuting. On leaving, 88 + 4
    // gives 92.
    session_.windows().close("gfxy");
    game.turnDownOuting();
    press("Form13", "离开");
    EXPECT_EQ(game.state().agentTalks, " 92");

    nextMonth();
    // From 92 on, the agency opens with a different greeting and picture. Three clicks (remarks 93
    // to 95) are answered and the fourth is not.
    report = press("Form4", "房产中介");
    EXPECT_TRUE(
        saw(report, SeenKind::Text, "Form13", "您好，我是房产中介客户小莎，愿意为你服务。"));
    EXPECT_TRUE(saw(report, SeenKind::Picture, "Form13", "pict/xy99.p"));
    for (int remark = 93; remark <= 95; ++remark) {
        report = press("Form13", "picture");
        EXPECT_TRUE(saw(report, SeenKind::Sound, "Form13", "sound/button2.mp3")) << remark;
    }
    EXPECT_TRUE(press("Form13", "picture").empty());
    press("Form13", "离开");
    EXPECT_EQ(game.state().agentTalks, " 95");

    // Remark 92 moves the counter on to the standing line, which comes without a sound.
    nextMonth();
    // From 91, one click is remark 92, and the count shown jumps to 99. The next visit's click
    // moves it to 100 with no sound.
    game.overwriteFieldRaw("agentTalks", Field("91"));
    press("Form4", "房产中介");
    press("Form13", "picture");
    EXPECT_EQ(value("Form13", "talkCount"), "99");
    EXPECT_TRUE(press("Form13", "picture").empty());
    press("Form13", "离开");
    nextMonth();
    press("Form4", "房产中介");
    report = press("Form13", "picture");
    EXPECT_FALSE(saw(report, SeenKind::Sound, "Form13", "sound/button2.mp3"));
    EXPECT_EQ(value("Form13", "talkCount"), "100");
    press("Form13", "离开");
    EXPECT_EQ(game.state().agentTalks, " 100");
}

// In the female variant the agency screen shows the greeting without a click picture, and it has
// no talkCount value. Leaving does not rewrite agentTalks, which stays "120" without a leading
// space.
TEST_F(VenueSession, FemaleReceptionistDoesNotTalk) {
    Game& game = newGame(Variant::Female);
    game.overwriteFieldRaw("agentTalks", Field("120"));  // never read in this variant
    const Report report = press("Form15", "房产中介");
    EXPECT_FALSE(std::any_of(report.begin(), report.end(), [](const Seen& s) {
        return s.screen == "Form13g" && s.kind == SeenKind::Picture;
    }));
    EXPECT_EQ(session_.windows().find("Form13g")->picture(), "pict/fc.p");
    EXPECT_EQ(session_.windows().find("Form13g")->text(), "您好！我是房产中介客服小樱，愿意为您服务。");
    // Clicking the receptionist here gives an empty report.
    EXPECT_TRUE(press("Form13g", "picture").empty());
    EXPECT_EQ(value("Form13g", "talkCount"), "<none>");
    press("Form13g", "离开");
    EXPECT_EQ(game.state().agentTalks, "120");
}

// Each row sets the car the player owns and gives the lowest rank whose buy button is enabled. A
// bicycle counts as owning no car.
TEST_F(VenueSession, CarSupermarketSellsOnlyUpTheLadder) {
    const struct {
        const char* car;
        int firstEnabled;  // ranks below are disabled
    } cases[] = {
        {"你还没有买车", 1},         {"你有一辆小型节油低档车", 2}, {"你有一辆豪华舒适中档车", 4},
        {"你有一辆时尚拉风跑车", 6}, {"你有一辆自行车", 1},
    };
    Game& game = newGame(Variant::Male);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.car);
        game.overwriteFieldRaw("car", Field(c.car));
        press("Form4", "汽车超市");
        Screen* market = session_.windows().find("Form8");
        ASSERT_NE(market, nullptr);
        // Five buy buttons are checked by rank. Every rank at or above firstEnabled must be
        // enabled and every rank below it disabled.
        for (int rank = 1; rank <= 5; ++rank)
            EXPECT_EQ(market->control("购买", rank).enabled, rank >= c.firstEnabled) << rank;
        session_.closeBox("Form8");
    }
    // Two purchases in one month; the supermarket never closes for the month.
    game.overwriteFieldRaw("car", Field("你还没有买车"));
    game.overwriteFieldRaw("money", Field("160000"));
    press("Form4", "汽车超市");
    Report report = press("Form8", "购买 1");
    EXPECT_EQ(report,
              (Report{{SeenKind::Message, "",
                       "你购买了一辆小型节油低档车，你成了有车一族。经验+10，能力+10，快乐+10。"},
                      {SeenKind::Sound, "Form4", "sound/money.wav"},
                      {SeenKind::Close, "Form8", ""},
                      {SeenKind::Notice, "", "获得成就：有车一族"}}));
    EXPECT_TRUE(mainScreen().venueOpen(Venue::CarSupermarket));
    press("Form4", "汽车超市");
    // After buying rank 1, that rank is disabled on reopening, so only upgrades remain.
    EXPECT_FALSE(session_.windows().find("Form8")->control("购买", 1).enabled);
    report = press("Form8", "购买 3");
    // Buying rank 3 without enough money leaves the market open, and rank 2 can then be bought in
    // the same visit.
    EXPECT_EQ(messages(report), std::vector<std::string>{"对不起，你的钱不够买这款车。"});
    EXPECT_NE(session_.windows().find("Form8"), nullptr);
    press("Form8", "购买 2");
    EXPECT_EQ(game.state().money, " 0");
    EXPECT_EQ(game.state().car, "你有一辆经济实用中档车");
}

// A ticket costs 50, so money of exactly 50 is enough. One purchase closes the lottery until the
// next month.
TEST_F(VenueSession, LotteryDrawsOnceAMonth) {
    for (Variant variant : {Variant::Male, Variant::Female}) {
        session_.exitProgram();
        Game& game = newGame(variant);
        const char* lottery = id("Form7", "Form7g");
        game.overwriteFieldRaw("money", Field("50"));
        game.overwriteFieldRaw("happiness", Field("200"));
        Report report = press(main(), "彩票中心");
        EXPECT_TRUE(saw(report, SeenKind::Text, lottery, " 准备开奖"));
        session_.closeBox(lottery);
        EXPECT_TRUE(mainScreen().venueOpen(Venue::Lottery)) << "opening and closing buys nothing";

        press(main(), "彩票中心");
        // The draw of 0.9955 gives the second prize: money goes from 50 to 499950 (−50 + 500000)
        // and happiness from 200 to 220.
        random_.queue(0.9955);
        report = press(lottery, "购买");
        EXPECT_TRUE(saw(report, SeenKind::Text, lottery,
                        variant == Variant::Male ? "恭喜你中了二等奖！奖金50万"
                                                 : "恭喜你中了二等奖，奖金50万！"));
        // Only the male variant plays the prize sound. The female variant shows its text with
        // different punctuation.
        EXPECT_EQ(saw(report, SeenKind::Sound, main(), "sound/zhongjiang.wav"),
                  variant == Variant::Male);
        EXPECT_EQ(game.state().money, " 499950");
        EXPECT_EQ(game.state().happiness, " 220");
        Screen* screen = session_.windows().find(lottery);
        // After a draw the buy button is swapped for its disabled twin, the same way the main
        // screen shows closed venues.
        EXPECT_FALSE(screen->control("购买", 1).visible);
        EXPECT_TRUE(screen->control("购买", 2).visible);
        EXPECT_FALSE(screen->control("购买", 2).enabled);
        EXPECT_FALSE(mainScreen().venueOpen(Venue::Lottery));
        press(lottery, "退出");
        EXPECT_EQ(session_.windows().find(lottery), nullptr);

        nextMonth();
        EXPECT_TRUE(mainScreen().venueOpen(Venue::Lottery));
        press(main(), "彩票中心");
        // A draw of 0.5 gives no prize in the next month, and so no prize sound.
        random_.queue(0.5);
        report = press(lottery, "购买");
        EXPECT_TRUE(saw(report, SeenKind::Text, lottery, "你没有中奖"));
        EXPECT_FALSE(saw(report, SeenKind::Sound, main(), "sound/zhongjiang.wav"));
    }
}

// When online, the stock screen also reports a Page entry for site::stockPage(), between the Open
// and the Disable of the main screen.
TEST_F(VenueSession, OnlineStockMarketAsksForItsPage) {
    Game& game = newGame(Variant::Male);
    session_.setOnline(true);
    random_.queue(0.0);
    const Report report = press("Form4", "股票市场");
    EXPECT_EQ(report, (Report{{SeenKind::Sound, "Form4", "sound/button1.wav"},
                              {SeenKind::Open, "stock", ""},
                              {SeenKind::Page, "stock", site::stockPage()},
                              {SeenKind::Disable, "Form4", ""}}));
    // The static_cast relies on "stock" being a StockMarketScreen. If the lookup fails or returns
    // another type, the calls below are undefined.
    auto* market = static_cast<StockMarketScreen*>(session_.windows().find("stock"));
    EXPECT_TRUE(market->showsPage());
    EXPECT_TRUE(market->picture().empty());
    // The page replaces the picture only; the index drawn from 0.0 is still 1580, and leaving
    // writes it back as usual.
    EXPECT_EQ(value("stock", "stockIndex"), " 1580") << "the page changes nothing of the rules";
    press("stock", "离开");
    EXPECT_EQ(game.state().stockIndexLast, " 1580");
}
