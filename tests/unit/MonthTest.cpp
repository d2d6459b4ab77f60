/*
 * Checks the monthly rules against worked numbers: how a plan's work days set free hours and pay,
 * how booking a month moves the record, which game ends hold, how activities spend money and hours
 * and open stories, how background choices fill the record, and how GameState maps field names to
 * members. Most tests build a fresh GameState from the shipped tables, or from a small table of
 * their own, change a few fields, call one rule and compare the field texts. Where a rule draws a
 * random value, a ScriptedRandom is queued with that value first, so the expected texts are fixed.
 * A leading space in an expected text marks a number the rules wrote back, as formatNumber writes
 * non-negative values; a text without one, such as age "22", is a field the step left alone or set
 * as plain text.
 */
#include <gtest/gtest.h>

#include "content/Messages.h"
#include "core/Activities.h"
#include "core/Background.h"
#include "core/Enumerations.h"
#include "core/MonthAdvance.h"
#include "core/MonthlyPlan.h"
#include "core/Numbers.h"
#include "../TestTables.h"

using namespace qingwu;

// Free hours fall by 10 for each day over 22 and rise by 10 for each day under it: 22 days give
// 230, 30 give 150 and 4 give 410. For the first job, pay is 100 a day up to 22 days and 150 for
// each day beyond that. So 23 days give 2200 + 150 = 2350, 30 days give 2200 + 8 × 150 = 3400, and
// 4 days give 400. The second job's 22 days pay 16 times as much. No job, or a title absent from
// the tables, pays 0, while the hours still follow the days.
TEST(MonthlyPlan, SliderSetsFreeHoursAndPay) {
    const struct {
        const char* job;
        int days;
        const char* freeHours;
        const char* income;
    } cases[] = {
        {"国内中小公司基层员工", 22, " 230", " 2200"}, {"国内中小公司基层员工", 30, " 150", " 3400"},
        {"国内中小公司基层员工", 23, " 220", " 2350"}, {"国内中小公司基层员工", 21, " 240", " 2100"},
        {"国内中小公司基层员工", 4, " 410", " 400"},   {"海外驻华公司高层老总", 22, " 230", " 35200"},
        {"你现在没有工作", 30, " 150", " 0"},          {"你现在没有工作", 4, " 410", " 0"},
        {"外星人", 22, " 230", " 0"},
    };
    for (const auto& c : cases) {
        GameState state(shippedTables().enumerations, Variant::Male);
        state.jobTitle = c.job;
        // applyWorkDays finds the pay scale through the job title, so jobTitle is set before the
        // call.
        applyWorkDays(state, shippedTables().enumerations, c.days);
        EXPECT_EQ(state.workDays, c.days);
        EXPECT_EQ(state.freeHours, c.freeHours) << c.job << ' ' << c.days;
        EXPECT_EQ(state.workIncome, c.income) << c.job << ' ' << c.days;
    }
}

namespace {

// One booking case: prepare edits the fresh record, r is the single value queued for the booking's
// draw, and field names the record entry compared with expected.
struct Advance {
    const char* name;
    void (*prepare)(GameState&);
    float r;
    const char* field;
    const char* expected;
};

// Leaves the record as the constructor made it, for the first-month cases.
void nothing(GameState&) {}

}  // namespace

// The first month from the default male record leaves 95 months. Health and happiness go from 200
// to 198, and money goes from 2000 to 2000 + 2200 pay = 4200. Ability and experience go from 100
// to 100 + 22 × 0.5 = 111. Twenty-three work days give 111.5 from 100 and 112.5 from 101, and both
// round half to even to 112. Upkeep for the car and house set in the upkeep case takes 8000, so
// 4200 − 8000 = −3800.
TEST(MonthAdvance, BooksTheMonthInOrder) {
    // Age rises on the twelfth advance (85 months left) and on the last one (1 left). A job
    // changed within the month is still paid at the old workIncome, but it sets the next month's
    // pay.
    const Advance cases[] = {
        {"first month: months", nothing, 0.5f, "monthsLeft", " 95"},
        {"first month: health", nothing, 0.5f, "health", " 198"},
        {"first month: happiness", nothing, 0.5f, "happiness", " 198"},
        {"first month: age stays", nothing, 0.5f, "age", "22"},
        {"first month: pay", nothing, 0.5f, "money", " 4200"},
        {"first month: ability", nothing, 0.5f, "ability", " 111"},
        {"first month: experience", nothing, 0.5f, "experience", " 111"},
        {"first month: free hours", nothing, 0.5f, "freeHours", "230"},
        {"first month: next pay", nothing, 0.5f, "workIncome", " 2200"},
        {"odd work days round to even (100)", [](GameState& s) { s.workDays = 23; }, 0.5f, "ability", " 112"},
        {"odd work days round to even (101)", [](GameState& s) { s.workDays = 23; s.ability = "101"; }, 0.5f,
         "ability", " 112"},
        {"12th advance ages", [](GameState& s) { s.monthsLeft = " 85"; }, 0.5f, "age", " 23"},
        {"last advance: thirty", [](GameState& s) { s.monthsLeft = " 1"; s.age = " 29"; }, 0.5f, "age", " 30"},
        {"trend at r = 0", nothing, 0.0f, "stockTrend", " 93"},
        {"trend just below 1", nothing, 0.99999994f, "stockTrend", " 112"},
        {"car and house upkeep",
         [](GameState& s) { s.car = "你有一辆时尚拉风跑车"; s.house = "你有城区超豪华别墅"; }, 0.5f, "money", "-3800"},
        {"job changed mid-month pays the old plan",
         [](GameState& s) { s.jobTitle = "海外驻华公司高层老总"; }, 0.5f, "money", " 4200"},
        {"job changed mid-month sets the next pay",
         [](GameState& s) { s.jobTitle = "海外驻华公司高层老总"; }, 0.5f, "workIncome", " 35200"},
        {"an unknown job pays nothing next month", [](GameState& s) { s.jobTitle = "？"; }, 0.5f, "workIncome", " 0"},
    };
    // Each case books from its own fresh record and its own queue, so no case leaks into the next.
    for (const Advance& c : cases) {
        GameState state(shippedTables().enumerations, Variant::Male);
        c.prepare(state);
        ScriptedRandom random;
        random.queue(c.r);
        // The trend cases show the range of the draw: r = 0 gives 93 and the largest float below
        // one gives 112.
        bookMonth(state, shippedTables().enumerations, random);
        EXPECT_EQ(*state.field(c.field), c.expected) << c.name;
        // Whatever a case changed, booking resets the plan to 22 work days and unlocks it for the
        // new month.
        EXPECT_EQ(state.workDays, 22) << c.name;
        EXPECT_FALSE(state.planLocked) << c.name;
    }
}

// A small table of the test's own: the new game, the pay and the upkeep come from the tables the
// rules are handed, and a text that only the shipped tables know counts for nothing here.
TEST(MonthAdvance, BooksFromTheTablesHandedIn) {
    // A row built from its text alone, with the other two members empty and zero, is enough for
    // the lookups by text used here.
    const auto none = [](const char* text) { return EnumerationRow{text, std::nullopt, 0}; };
    Enumerations tables;
    tables.jobs = {JobTitle{none("待业"), 0, false}, JobTitle{none("试验员"), 3, false}};
    tables.cars = {CarKind{none("没车"), 0}, CarKind{none("试验车"), 120}};
    tables.houses = {HouseKind{none("没房"), 0}, HouseKind{none("试验房"), 80}};
    tables.partners = {std::vector<PartnerKind>{PartnerKind{none("单身")}}, std::vector<PartnerKind>{PartnerKind{none("单身")}}};
    // Row 1 is the job a new game starts with, so the constructor checks below expect the test
    // job, while car, house and partner come from row 0.
    tables.startingJobRow = 1;

    GameState state(tables, Variant::Male);
    EXPECT_EQ(state.jobTitle, "试验员");
    EXPECT_EQ(state.car, "没车");
    EXPECT_EQ(state.house, "没房");
    EXPECT_EQ(state.partner, "单身");

    struct Case {
        const char* name;
        const char* job;
        const char* car;
        const char* house;
        int factor;
        const char* money;  // 1000 less the upkeep (the month's pay is 0)
    };
    // In the first case, factor 3 comes back and upkeep is 120 for the car plus 80 for the house,
    // so money goes 1000 − 200 = 800 because workIncome is 0. Texts that only the shipped tables
    // know give factor 0 and no upkeep.
    const Case cases[] = {
        {"the table's job, car and house", "试验员", "试验车", "试验房", 3, " 800"},
        {"nothing owned", "试验员", "没车", "没房", 3, " 1000"},
        {"a shipped job, car and house are unknown here", "海外驻华公司高层老总", "你有一辆时尚拉风跑车",
         "你有城区超豪华别墅", 0, " 1000"},
    };
    for (const Case& c : cases) {
        GameState game(tables, Variant::Male);
        game.jobTitle = c.job;
        game.car = c.car;
        game.house = c.house;
        game.money = "1000";
        game.workIncome = "0";
        game.workDays = 0;
        ScriptedRandom random;
        random.queue(0.5f);
        // bookMonth returns the factor of the job it looked up, and 0 when the title is not in the
        // tables handed in.
        EXPECT_EQ(bookMonth(game, tables, random), c.factor) << c.name;
        EXPECT_EQ(game.money, c.money) << c.name;
        // After booking, the next pay is recomputed from that factor at the normal day count, and
        // applyWorkDays finds the same factor.
        EXPECT_EQ(game.workIncome.number(), workIncomeFor(c.factor, kNormalWorkDays)) << c.name;
        EXPECT_EQ(applyWorkDays(game, tables, 10), c.factor) << c.name;
    }
}

// checkGameOver returns every end whose condition holds, in table order, so the last entry is the
// one to show. Zero months gives one end with died false. Zero happiness adds a death. Health
// below zero together with zero morality brings the count to four, the last one about morality.
TEST(MonthAdvance, EndChecksShowTheLastThatHolds) {
    GameState state(shippedTables().enumerations, Variant::Female);
    EXPECT_TRUE(checkGameOver(state, shippedTables().messages.ends).empty());

    state.monthsLeft = " 0";
    auto over = checkGameOver(state, shippedTables().messages.ends);
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(over[0].picture, "pict/sj14.p");
    EXPECT_FALSE(over[0].died);

    state.happiness = " 0";
    over = checkGameOver(state, shippedTables().messages.ends);
    ASSERT_EQ(over.size(), 2u);
    EXPECT_TRUE(over.back().died);
    EXPECT_NE(over.back().text.find("你忧郁到了极点"), std::string::npos);

    state.health = "-1";
    state.morality = " 0";
    over = checkGameOver(state, shippedTables().messages.ends);
    ASSERT_EQ(over.size(), 4u);
    EXPECT_NE(over.back().text.find("道德沦丧"), std::string::npos);
}

// Cashing adds the stock value to money (100 + 5000 = 5100) and leaves stockValue as it was.
TEST(MonthAdvance, StockIsCashedOnce) {
    GameState state(shippedTables().enumerations, Variant::Male);
    state.money = " 100";
    state.stockValue = " 5000";
    cashInStock(state);
    EXPECT_EQ(state.money, " 5100");
    EXPECT_EQ(state.stockValue, " 5000");
}

// With money 0 and 10 free hours, travel is refused for money even though the hours are short too,
// and the refusal still locks the plan. The next activity is then refused for hours. Neither
// refusal changes money or a counter.
TEST(Activities, RefusalsCheckMoneyBeforeHoursAndStillLockThePlan) {
    const Activity& travel = shippedTables().activitiesOf(Variant::Male)[5];
    const Activity& sleep = shippedTables().activitiesOf(Variant::Male)[7];
    GameState state(shippedTables().enumerations, Variant::Male);
    state.money = " 0";
    state.freeHours = " 10";
    EXPECT_EQ(shippedTables().refusalText(doActivity(state, Variant::Male, travel, shippedTables().activityStoryPartner).refusal), "对不起你的金钱不够了！");
    EXPECT_TRUE(state.planLocked);
    EXPECT_EQ(shippedTables().refusalText(doActivity(state, Variant::Male, sleep, shippedTables().activityStoryPartner).refusal),
              "你本月的空闲时间不足或已经用完，请点击进入下个月。");
    EXPECT_EQ(state.money, " 0");
    EXPECT_EQ(state.professionalReadingCount, "0");
}

// Money 1 passes the money check even though travel costs 3000, so money ends at −2999. The 60
// hours use up all 60 free hours, health goes from 200 to 204, social rises by 2 and travelCount
// becomes 1. Sleep is then refused for lack of hours.
TEST(Activities, SpendHoursAndApplyChanges) {
    GameState state(shippedTables().enumerations, Variant::Male);
    state.money = " 1";
    state.freeHours = " 60";
    const ActivityResult result = doActivity(state, Variant::Male, shippedTables().activitiesOf(Variant::Male)[5], shippedTables().activityStoryPartner);
    EXPECT_TRUE(result.refusal == ActivityRefusal::None);
    EXPECT_EQ(state.money, "-2999");
    EXPECT_EQ(state.freeHours, " 0");
    EXPECT_EQ(state.health, " 204");
    EXPECT_EQ(state.social, " 102");
    EXPECT_EQ(state.travelCount, " 1");
    EXPECT_EQ(shippedTables().refusalText(doActivity(state, Variant::Male, shippedTables().activitiesOf(Variant::Male)[7], shippedTables().activityStoryPartner).refusal),
              "你本月的空闲时间不足或已经用完，请点击进入下个月。");
}

// Female rows have their own captions and numbers. Row 4 takes 60 hours and 3000, so from the
// default record money goes 2000 → −1000, free hours 230 → 170, and social rises by 5.
TEST(Activities, FemaleRowsDiffer) {
    const auto female = shippedTables().activitiesOf(Variant::Female);
    EXPECT_EQ(female[10].caption, "塑身美体运动");
    EXPECT_EQ(female[4].hours, 60);
    EXPECT_EQ(female[4].popupText, "花费60个小时，经常出去逛街购物吃饭。经验+2，快乐+15，魅力+5，金钱-3000");
    GameState state(shippedTables().enumerations, Variant::Female);
    doActivity(state, Variant::Female, female[4], shippedTables().activityStoryPartner);
    EXPECT_EQ(state.social, " 105");
    EXPECT_EQ(state.money, "-1000");
    EXPECT_EQ(state.freeHours, " 170");
}

// The opportunity opens only when the counter reaches its threshold. Starting from 18, the 19th
// party does not open it, the 20th does and sets opportunityCode to 3, and the 21st does not.
TEST(Activities, CountersOpenTheOpportunityWindowOnceAtTheirThreshold) {
    const Activity& party = shippedTables().activitiesOf(Variant::Male)[2];
    GameState state(shippedTables().enumerations, Variant::Male);
    state.money = " 1000000";
    state.colleaguePartyCount = " 18";
    state.freeHours = " 230";
    EXPECT_FALSE(doActivity(state, Variant::Male, party, shippedTables().activityStoryPartner).opportunity);
    const ActivityResult twentieth = doActivity(state, Variant::Male, party, shippedTables().activityStoryPartner);
    EXPECT_TRUE(twentieth.opportunity);
    EXPECT_EQ(state.opportunityCode, "3");
    EXPECT_FALSE(doActivity(state, Variant::Male, party, shippedTables().activityStoryPartner).opportunity);
    EXPECT_EQ(state.colleaguePartyCount, " 21");
}

// For this partner, each story stage opens on one activity only: activity 6 at stage 0, activity 4
// at stage 1, activity 5 at stage 2. The stage is matched as text, so " 0" with a leading space
// does not open, and neither does stage 3 or another partner.
TEST(Activities, StoryChecks) {
    const auto male = shippedTables().activitiesOf(Variant::Male);
    const struct {
        std::size_t activity;
        const char* stage;
        bool opens;
    } cases[] = {{6, "0", true}, {4, "1", true}, {5, "2", true}, {4, "0", false}, {6, " 0", false}, {5, "3", false}};
    for (const auto& c : cases) {
        GameState state(shippedTables().enumerations, Variant::Male);
        state.partner = "你的女友是昭君";
        state.romanceStage = c.stage;
        EXPECT_EQ(doActivity(state, Variant::Male, male[c.activity], shippedTables().activityStoryPartner).girlfriendStory, c.opens)
            << male[c.activity].caption << " at stage '" << c.stage << "'";
    }
    GameState other(shippedTables().enumerations, Variant::Male);
    other.partner = "你的女友是十娘";
    EXPECT_FALSE(doActivity(other, Variant::Male, male[6], shippedTables().activityStoryPartner).girlfriendStory);

    // Female travel opens the destiny story with 95 months left, but not in the record's first
    // month.
    const Activity& travel = shippedTables().activitiesOf(Variant::Female)[5];
    GameState second(shippedTables().enumerations, Variant::Female);
    second.monthsLeft = " 95";
    EXPECT_TRUE(doActivity(second, Variant::Female, travel, shippedTables().activityStoryPartner).destinyStory);
    GameState first(shippedTables().enumerations, Variant::Female);
    EXPECT_FALSE(doActivity(first, Variant::Female, travel, shippedTables().activityStoryPartner).destinyStory);
}

// chosen holds one option index per background table, with −1 leaving that table untouched.
// Additive options add to the defaults: first option 3 adds 500000 to the 2000 money. Fifth option
// 1 then takes jieju from 100 to 70, and fifth option 2 adds another 1000000 and takes jieju to
// 40.
TEST(Background, AppliesTheChosenOptionsInTableOrder) {
    const struct {
        const char* name;
        std::array<int, 5> chosen;
        const char* field;
        const char* expected;
    } cases[] = {
        {"nothing touched", {-1, -1, -1, -1, 0}, "nandu", "现实最难"},
        {"nothing touched keeps money", {-1, -1, -1, -1, 0}, "money", "2000"},
        {"studious", {0, 3, 0, 0, 0}, "ability", " 1000"},
        {"studious morality", {0, 3, 0, 0, 0}, "morality", " 300"},
        {"studious keeps jieju", {0, 3, 0, 0, 0}, "jieju", "100"},
        {"rich and lucky", {3, -1, -1, -1, 1}, "money", " 502000"},
        {"rich and lucky jieju", {3, -1, -1, -1, 1}, "jieju", " 70"},
        {"rich and lucky shiye", {3, -1, -1, -1, 1}, "shiye", " 2"},
        {"rich and lucky aiqing", {3, -1, -1, -1, 1}, "aiqing", " 2"},
        {"rich and ideal", {3, -1, -1, -1, 2}, "money", " 1502000"},
        {"rich and ideal jieju", {3, -1, -1, -1, 2}, "jieju", " 40"},
        {"dream replaces", {0, -1, -1, -1, 3}, "ability", "5000"},
        {"dream morality", {0, -1, -1, -1, 3}, "morality", "1000"},
        {"dream money", {2, -1, -1, -1, 3}, "money", "10000000"},
        {"dream jieju", {3, -1, -1, -1, 3}, "jieju", "0"},
        {"dream name", {3, -1, -1, -1, 3}, "nandu", "梦幻完美"},
        {"technical service", {-1, -1, -1, 3, 0}, "shiye", " 2"},
    };
    // Fifth option 3 overwrites ability, morality, money, jieju and nandu with fixed texts,
    // whatever the other choices added before it.
    for (const auto& c : cases) {
        GameState state(shippedTables().enumerations, Variant::Male);
        applyBackground(state, shippedTables().background, c.chosen);
        EXPECT_EQ(*state.field(c.field), c.expected) << c.name;
    }
}

// field() returns a pointer to the member a name stands for, and null for anything not in
// fieldNames(). Wrong case, a prefix, an extra character, a trailing space and the int member
// workDays all miss.
TEST(GameState, FindsEveryFieldByItsNameAndNothingElse) {
    GameState state(shippedTables().enumerations, Variant::Male);
    // Every name reaches its own member: writing through one name changes no other field.
    for (std::string_view name : GameState::fieldNames()) {
        Field* value = state.field(name);
        ASSERT_NE(value, nullptr) << name;
        // Each name is marked in turn and restored, so a later name never finds an earlier mark.
        const std::string before = *value;
        *value = "marked";
        for (std::string_view other : GameState::fieldNames()) {
            if (other == name) continue;
            EXPECT_NE(*state.field(other), "marked") << name << " reached " << other;
        }
        *value = before;
    }
    EXPECT_EQ(state.field("money"), &state.money);
    // Names resolve by the list, not by the member's spelling: hjkwfm reaches parentVisitCount.
    EXPECT_EQ(state.field("hjkwfm"), &state.parentVisitCount);
    for (std::string_view unknown : {"", "Money", "mone", "moneyy", "workDays", "health ", "钱"})
        EXPECT_EQ(state.field(unknown), nullptr) << unknown;
    // The const overload returns the same address as the non-const one.
    const GameState& constant = state;
    EXPECT_EQ(constant.field("age"), &state.age);
}

// indexOf gives each name's place in fieldNames(), and −1 for an unknown name. fieldAt(i) is the
// same member as field(name).
TEST(GameState, PositionsFollowTheNamesAndEffectsFindTheirField) {
    GameState state(shippedTables().enumerations, Variant::Male);
    const auto& names = GameState::fieldNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        ASSERT_EQ(GameState::indexOf(names[i]), static_cast<int>(i)) << names[i];
        EXPECT_EQ(&state.fieldAt(i), state.field(names[i])) << names[i];
    }
    EXPECT_EQ(GameState::indexOf("nosuchfield"), -1);
    // Made by a factory, by hand and located, or by hand and never located: the same change.
    Effect byHand;
    byHand.field = "happiness";
    byHand.amount = -7;
    Effect located = byHand;
    // locate() fills slot from the field name. The factory's result still compares equal to
    // byHand, which was never located.
    located.locate();
    EXPECT_EQ(located.slot, GameState::indexOf("happiness"));
    const Effect made = Effect::add("happiness", -7);
    EXPECT_EQ(made, byHand);
    // All three effects make the same change: happiness goes 200 − 7 = 193, and health keeps its
    // constructed text.
    for (const Effect& effect : {byHand, located, made}) {
        GameState changed(shippedTables().enumerations, Variant::Male);
        effect.apply(changed);
        EXPECT_EQ(changed.happiness, " 193");
        EXPECT_EQ(changed.health, "200");
    }
    // Effects read from content know their field's position.
    for (Variant variant : {Variant::Male, Variant::Female})
        for (const Activity& activity : shippedTables().activitiesOf(variant))
            for (const Effect& change : activity.changes)
                EXPECT_EQ(change.slot, GameState::indexOf(change.field)) << activity.caption << ' ' << change.field;
    // A field the record does not have changes nothing.
    GameState untouched(shippedTables().enumerations, Variant::Male);
    // An effect on a missing field is dropped, so every field still matches the fresh record it is
    // compared with.
    Effect::add("nosuchfield", 5).apply(untouched);
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(untouched.fieldAt(i), state.fieldAt(i)) << names[i];
}
