/*
 * Covers the rules behind the monthly events. Effect lists are read out of message text and
 * applied with percentage rounding. Conditions are parsed and checked against a state, with the
 * job table deciding who is a boss. Both shipped event tables are validated, and malformed event
 * content is rejected. Fixtures then run real sessions, queuing a random value so that a chosen
 * event number is drawn. They open its event screen, press accept or decline, and read the result
 * message and face picture from the report the press returns.
 */
#include <gtest/gtest.h>

#include "content/Tables.h"
#include "core/Enumerations.h"
#include "core/Numbers.h"
#include "core/Condition.h"
#include "core/EffectList.h"
#include "content/EventTable.h"
#include "core/VariantProfile.h"
#include "session/EventScreen.h"
#include "session/Session.h"

#include "TestFiles.h"
#include "../TestTables.h"

using namespace qingwu;

// An item is a known label followed by a signed whole number, optionally with %. A blank between
// sign and number ("金钱- 2200") leaves that item out. Labels the table lacks, such as a bare
// "狂跌80%", are not items, and no effect text changes the age. In the shipped labels the female
// charm label maps to the social field.
TEST(EffectList, ReadsEveryItemOfAMessage) {
    const auto parseEffectList = [](std::string_view message) {
        return qingwu::parseEffectList(message, shippedTables().effectLabels);
    };
    const auto items = parseEffectList("空手去道贺总不像样，包个200元的红包。金钱-200，交际+3，经验+3，快乐-1");
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].field, "money");
    EXPECT_EQ(items[0].amount, -200);
    EXPECT_EQ(items[1].field, "social");
    EXPECT_EQ(items[3].amount, -1);
    const auto female = parseEffectList("魅力+5，金钱-50%");
    ASSERT_EQ(female.size(), 2u);
    EXPECT_EQ(female[0].field, "social");
    EXPECT_EQ(female[1].kind, Effect::Kind::Percent);
    EXPECT_EQ(female[1].amount, -50);
    EXPECT_TRUE(parseEffectList("钱不是问题，问题是没钱。").empty());
    EXPECT_TRUE(parseEffectList("捐出2000美金，狂跌80%").empty());
    EXPECT_TRUE(parseEffectList("道德+15，金钱- 2200").size() == 1);
    EXPECT_TRUE(parseEffectList("游戏时间-12月，年龄+1").empty()) << "no effect text changes the age";
    // The labels are the table's, not the parser's.
    const std::vector<FieldLabel> own{{"money", "银两"}, {"social", "人缘"}};
    // With a caller's own labels, the shipped money label "金钱" is no longer recognised and yields
    // nothing. Percent items are accepted here on social too.
    const auto named = qingwu::parseEffectList("银两+5，金钱+3，人缘-2%", own);
    ASSERT_EQ(named.size(), 2u);
    EXPECT_EQ(named[0].field, "money");
    EXPECT_EQ(named[0].amount, 5);
    EXPECT_EQ(named[1].field, "social");
    EXPECT_EQ(named[1].kind, Effect::Kind::Percent);
}

// The amount is multiplied by the percentage before dividing by 100. This keeps 2900 × 29 / 100 at
// exactly 841. Flooring takes 1 × 50% = 0.5 to 0 and −101 × 50% = −50.5 down to −51. Half-even
// rounding takes 22501.5 to 22502 and 22504.5 to 22504. A following non-money item leaves money
// alone.
TEST(EffectList, PercentagesMultiplyBeforeDividing) {
    const struct {
        const char* money;
        const char* message;
        bool rounded;
        const char* expected;
    } cases[] = {
        {"1001", "金钱-70%", false, " 300"},   {"90", "金钱-30%", false, " 63"},
        {"1", "金钱-50%", false, " 0"},        {"-101", "金钱-50%", false, "-51"},
        {"15001", "金钱+50%", true, " 22502"}, {"15003", "金钱+50%", true, " 22504"},
        {"2900", "金钱-71%", false, " 841"},   {"1000", "金钱+100%", false, " 2000"},
        {"1000", "金钱+10%，快乐+5", false, " 1100"},
    };
    for (const auto& c : cases) {
        GameState state(shippedTables().enumerations, Variant::Male);
        state.money = c.money;
        // The rounding passed last is the one these percent cases show: half-even for the rounded
        // cases, floor for the others.
        applyEffects(state, parseEffectList(c.message, shippedTables().effectLabels, Effect::Rounding::None,
                                            c.rounded ? Effect::Rounding::HalfEven : Effect::Rounding::Floor));
        EXPECT_EQ(state.money, c.expected) << c.money << ' ' << c.message;
    }
}

// Fields stored with a leading blank (" 0", " 1995") still compare as numbers, and text fields
// compare with quoted strings or lists. Every bad text throws invalid_argument. The failing texts
// are: an unknown field, a missing operand, a dangling "and", an ordering comparison on text, an
// unknown operator and an unclosed quote.
TEST(Condition, ParsesAndEvaluates) {
    GameState state(shippedTables().enumerations, Variant::Male);
    state.money = " 0";
    state.ability = " 1995";
    const struct {
        const char* text;
        bool holds;
    } cases[] = {
        {"money > 0", false},
        {"money <= 0", true},
        {"ability >= 800 and jobTitle == '国内中小公司基层员工'", true},
        {"boss", false},
        {"not boss", true},
        {"car == '你还没有买车'", true},
        {"car != '你还没有买车'", false},
        {"jobTitle in ['国内知名公司基层员工', '国内中小公司基层员工']", true},
        {"jobTitle not in ['国内中小公司基层员工']", false},
        {"money > 0 or ability < 2000 and ability > 1000", true},
        {"(money > 0 or ability < 2000) and partner == '你还没有女朋友'", true},
    };
    for (const auto& c : cases) EXPECT_EQ(Condition::parse(c.text, shippedTables().enumerations.jobs).holds(state), c.holds) << c.text;
    for (const char* bad : {"wealth > 0", "money >", "money > 0 and", "jobTitle < 'x'", "money ~ 3", "car == 'x"}) {
        EXPECT_THROW(Condition::parse(bad, shippedTables().enumerations.jobs), std::invalid_argument) << bad;
    }
}

// Bossness is looked up in the job table, not read from the words. A title outside the table is
// never a boss, even when it holds the boss words. The female default state has money above 0, so
// the second condition is exactly the negation of the first.
TEST(Condition, BossAsksTheJobTable) {
    const struct {
        const char* job;
        bool boss;
    } cases[] = {
        {"国内中小公司高层老总", true},  {"国内知名公司高层老总", true}, {"海外驻华公司高层老总", true},
        {"海外驻华公司中层经理", false}, {"你现在没有工作", false},
        {"高层老总", false},  // a text outside the table, from an edited save
    };
    const Condition boss = Condition::parse("boss", shippedTables().enumerations.jobs);
    const Condition notBoss = Condition::parse("not boss and money > 0", shippedTables().enumerations.jobs);
    GameState state(shippedTables().enumerations, Variant::Female);
    for (const auto& c : cases) {
        state.jobTitle = c.job;
        EXPECT_EQ(boss.holds(state), c.boss) << c.job;
        EXPECT_EQ(notBoss.holds(state), !c.boss) << c.job;
    }
}

// Every number from 0 to count−1 must exist: 89 male events and 75 female. Faces must be 0 or more
// and messages non-empty. A percent effect may only touch money, and any other effect must have a
// non-zero amount.
TEST(EventTable, BothTablesAreCompleteAndWellFormed) {
    const struct {
        Variant variant;
        int count;
    } tables[] = {{Variant::Male, 89}, {Variant::Female, 75}};
    for (const auto& t : tables) {
        const EventTable& table = shippedTables().eventsOf(t.variant);
        ASSERT_EQ(table.entries().size(), static_cast<std::size_t>(t.count));
        for (int n = 0; n < t.count; ++n) {
            const EventEntry* entry = table.find(n);
            ASSERT_NE(entry, nullptr) << n;
            EXPECT_FALSE(entry->prompt.then.empty()) << n;
            EXPECT_NE(entry->prompt.then.front(), ' ') << "the engine adds the indent: " << n;
            for (const auto* outcomes : {&entry->accept, &entry->decline})
                for (const Outcome& outcome : *outcomes) {
                    EXPECT_GT(outcome.face, -1) << n;
                    EXPECT_FALSE(outcome.message.empty()) << n;
                    // The effect items of a message must be the only label+N texts in it.
                    for (const Effect& item : outcome.effects)
                        EXPECT_TRUE(item.kind == Effect::Kind::Percent ? item.field == "money" : item.amount != 0)
                            << n << outcome.message;
                }
        }
    }
}

// The broken texts are: a missing decline list, a misspelled "when" key, an unknown field in a
// condition, a repeated event number, and text that is not TOML. Table parsing must report each
// one as a runtime_error.
TEST(EventTable, RejectsMalformedContent) {
    const char* const broken[] = {
        "[[event]]\nnumber = 0\npicture = 1\nprompt = 'x'\naccept = [{face = 1, message = 'a'}]\n",
        "[[event]]\nnumber = 0\npicture = 1\nprompt = 'x'\naccept = [{face = 1, message = 'a'}]\n"
        "decline = [{face = 1, message = 'b', whenn = 'money > 0'}]\n",
        "[[event]]\nnumber = 0\npicture = 1\nprompt = 'x'\naccept = [{face = 1, message = 'a', when = 'cash > 0'}]\n"
        "decline = [{face = 1, message = 'b'}]\n",
        "[[event]]\nnumber = 0\npicture = 1\nprompt = 'x'\naccept = [{face = 1, message = 'a'}]\n"
        "decline = [{face = 1, message = 'b'}]\n[[event]]\nnumber = 0\npicture = 1\nprompt = 'x'\n"
        "accept = [{face = 1, message = 'a'}]\ndecline = [{face = 1, message = 'b'}]\n",
        "not toml at all [",
    };
    for (const char* text : broken)
        EXPECT_THROW(EventTable::parse(text, "test", shippedTables().effectLabels, shippedTables().enumerations.jobs), std::runtime_error) << text;
}

namespace {

// The month's event drawn by the running game and shown on its event screen.
EventScreen& openEvent(Session& session, RandomSource& random, Variant variant) {
    // The draw consumes the session's random source, so a value queued just before decides which
    // event opens.
    const MonthOutcome month = session.currentGame()->drawEvent(random);
    return EventScreen::openFor(session, variant, month);
}

// A running game with its event screen open on a chosen number.
class EventFixture : public ::testing::Test {
protected:
    // home_ and random_ are declared before session_, so they are built before the session uses
    // them.
    EventFixture() : session_(shippedTables(), random_, home_.path()) {}

    // The variant is kept so answer() knows which pool size to aim the draw at.
    Game& game(Variant variant) {
        session_.start();
        variant_ = variant;
        return session_.createGame(variant);
    }

    // Opens the variant's event screen drawing `number`, then presses an answer; returns the
    // result message.
    std::string answer(int number, bool accept) {
        // The male pool is read from the game because accepted events can shrink it, while the
        // female pool stays at 75. The value aims at the middle of the number's slot: event 5 of
        // 89 queues 5.5 / 89. The check below confirms the draw landed there.
        const double pool = variant_ == Variant::Male ? parseNumber(session_.game()->eventPoolSize) : 75.0;
        random_.queue((number + 0.5) / pool);
        EventScreen& screen = openEvent(session_, random_, variant_);
        EXPECT_EQ(screen.eventNumber(), number);
        const Report report = session_.press(screen.id(), accept ? "确定 1" : "放弃");
        std::string text;
        // Only the message screen's last text and picture are kept.
        for (const Seen& seen : report)
            if (seen.kind == SeenKind::Text && seen.screen == "msg") text = seen.text;
        lastPicture_.clear();
        for (const Seen& seen : report)
            if (seen.kind == SeenKind::Picture && seen.screen == "msg") lastPicture_ = seen.text;
        // The message window is closed so the next answer starts from a clean screen.
        session_.windows().close("msg");
        return text;
    }

    test::TempFolder home_{"qingwu-event"};
    ScriptedRandom random_;
    Session session_;
    Variant variant_ = Variant::Male;
    std::string lastPicture_;
};

}  // namespace

// Event 5 raises money from 1000 to 1500 and shows face 28. Event 32 promotes only when ability is
// high enough. At 1995 the job moves up one level and ability reaches 2000. At 799 the job is kept
// and ability is unchanged, though the message still names experience. Event 39 takes 1001 to 300,
// and event 34 takes 1 to 0. Event 33 with no money shows only its sentence, with face 19. Event
// 44 costs happiness and social 5 each but no money.
TEST_F(EventFixture, MaleEdgeCases) {
    Game& state = game(Variant::Male);
    state.overwriteFieldRaw("money", Field(" 1000"));
    answer(5, true);
    EXPECT_EQ(state.state().money, " 1500");
    EXPECT_EQ(state.state().happiness, " 205");
    EXPECT_EQ(state.state().morality, " 193");
    EXPECT_EQ(lastPicture_, "pict/face/28.gif");

    state.overwriteFieldRaw("jobTitle", Field("国内中小公司基层员工"));
    state.overwriteFieldRaw("ability", Field(" 1995"));
    EXPECT_EQ(answer(32, true), "恭喜你获得了升职！快乐+5，经验+5，能力+5，交际+5");
    EXPECT_EQ(state.state().jobTitle, "国内中小公司基层主管");
    EXPECT_EQ(state.state().ability, " 2000");

    state.overwriteFieldRaw("jobTitle", Field("国内中小公司基层员工"));
    state.overwriteFieldRaw("ability", Field(" 799"));
    const std::string failed = answer(32, true);
    EXPECT_EQ(state.state().jobTitle, "国内中小公司基层员工");
    EXPECT_NE(failed.find("经验+5"), std::string::npos);
    EXPECT_EQ(state.state().ability, " 799");

    state.overwriteFieldRaw("money", Field(" 1001"));
    answer(39, true);
    EXPECT_EQ(state.state().money, " 300");

    state.overwriteFieldRaw("money", Field(" 0"));
    EXPECT_EQ(answer(33, true), "钱不是问题，问题是没钱。");
    EXPECT_EQ(lastPicture_, "pict/face/19.gif");
    EXPECT_EQ(state.state().money, " 0");

    state.overwriteFieldRaw("money", Field(" 1"));
    answer(34, true);
    EXPECT_EQ(state.state().money, " 0");

    const std::string happiness = state.state().happiness, social = state.state().social, money = state.state().money;
    answer(44, true);
    EXPECT_EQ(parseNumber(state.state().happiness), parseNumber(happiness) - 5);
    EXPECT_EQ(parseNumber(state.state().social), parseNumber(social) - 5);
    EXPECT_EQ(state.state().money, money);
}

// Declining event 87 leaves the pool at 89. Accepting event 88 shrinks it by two and takes 10% of
// 20000.
TEST_F(EventFixture, IpoShrinksThePoolOnlyWhenAccepted) {
    Game& state = game(Variant::Male);
    state.overwriteFieldRaw("money", Field(" 20000"));
    answer(87, false);
    EXPECT_EQ(state.state().eventPoolSize, "89");
    answer(88, true);
    EXPECT_EQ(state.state().eventPoolSize, "87");
    EXPECT_EQ(state.state().money, " 18000");  // -10 %, rounded
}

// The donation's amount is the month's pay. The default pay of 2200 takes 5000 to 2800, and
// morality rises from 200 to 215.
TEST_F(EventFixture, DonationGivesTheMonthsPay) {
    Game& state = game(Variant::Male);
    state.overwriteFieldRaw("money", Field(" 5000"));
    EXPECT_EQ(answer(84, true), "一方有难，八方支援，你也捐出了整整一个月的工资。道德+15，金钱-2200");
    EXPECT_EQ(state.state().money, " 2800");
    EXPECT_EQ(state.state().morality, " 215");
    // The amount never carries the field's leading blank.
    state.overwriteFieldRaw("workIncome", Field(" 3400"));
    // With pay at 3400, the message shows the amount without the blank. Money of 5000 − 2200 −
    // 3400 goes negative as "-600", which has no blank either.
    EXPECT_EQ(answer(84, true), "一方有难，八方支援，你也捐出了整整一个月的工资。道德+15，金钱-3400");
    EXPECT_EQ(state.state().money, "-600");
}

// Drawing 18.5 / 89 opens event 18. Its prompt gets four leading blanks and the picture sj74.
// "Form6" is the event screen's window.
TEST_F(EventFixture, PromptsPicturesAndOnShowEffects) {
    Game& state = game(Variant::Male);
    state.overwriteFieldRaw("car", Field("你有一辆小型节油低档车"));
    random_.queue(18.5 / 89);
    Report report;
    EventScreen& screen = openEvent(session_, random_, Variant::Male);
    EXPECT_EQ(screen.text(), "    城市的车辆越来越多，交通也越来越堵，碰上急事要赶去公司，你要开车去吗？");
    EXPECT_EQ(screen.picture(), "pict/sj74.p");
    session_.windows().close("Form6");

    const struct {
        Variant variant;
        int number;
        const char* trend;
        const char* after;
    } shows[] = {
        {Variant::Male, 15, "100", " 120"}, {Variant::Male, 24, "90", " 72"},  {Variant::Male, 33, "101", " 60.6"},
        {Variant::Male, 35, "100", " 110"}, {Variant::Male, 67, "101", " 50"}, {Variant::Female, 33, "101", " 60"},
        {Variant::Female, 66, "99", " 49"}, {Variant::Male, 0, "100", "100"},
    };
    // Some events change the stock trend as soon as they are shown, before any answer: 100 becomes
    // 120 and 101 becomes 60.6 for a male (60 for a female). Event 0 leaves "100" exactly as
    // written, with no added blank. Each case uses its own session so the trends do not carry
    // over.
    for (const auto& c : shows) {
        Session session(shippedTables(), random_, home_.path());
        session.start();
        Game& g = session.createGame(c.variant);
        g.overwriteFieldRaw("stockTrend", Field(c.trend));
        random_.queue((c.number + 0.5) / (c.variant == Variant::Male ? 89.0 : 75.0));
        openEvent(session, random_, c.variant);
        EXPECT_EQ(g.state().stockTrend, c.after) << c.number;
    }
}

// Female event 73 is indented by five blanks instead of four, and its sixth character is already
// text.
TEST_F(EventFixture, LateEventsAreIndentedByFiveBlanks) {
    game(Variant::Female);
    random_.queue(73.5 / 75);
    EventScreen& screen = openEvent(session_, random_, Variant::Female);
    EXPECT_EQ(screen.text().rfind("     ", 0), 0u);
    EXPECT_NE(screen.text()[5], ' ');
}
