// The diary tells a life month by month from its record, in the game's own words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/DiaryTexts.h"
#include "core/Enumerations.h"
#include "core/GameState.h"
#include "record/LifeDiary.h"
#include "record/LifeRecord.h"
#include "record/RecordWords.h"
#include "../TestTables.h"

using namespace qingwu;

namespace {

// The state of a month: months played and the age.
GameState monthState(int month, const char* age = "22") {
    // Numbers are held as strings with a leading blank; monthsLeft counts down from 96, so
    // monthState(15) stores " 81" and the diary heads that month as month 15.
    GameState state(shippedTables().enumerations, Variant::Male);
    state.monthsLeft = " " + std::to_string(96 - month);
    state.age = std::string(" ") + age;
    return state;
}

// Each paragraph ends with a newline, so a phrase checked with contains must lie within one
// paragraph or include the newline between two.
std::string joined(const DiaryMonth& month) {
    std::string text;
    for (const std::string& paragraph : month.paragraphs) text += paragraph + "\n";
    return text;
}

// The shipped diary texts, from which venueSentence and yuanText word their sentences.
const DiaryTexts& texts() { return shippedTables().diary; }

// Searches the whole month as one string, so a failed check can print that same string.
bool contains(const DiaryMonth& month, const std::string& phrase) {
    return joined(month).find(phrase) != std::string::npos;
}

TEST(LifeDiaryTest, HeadsEachMonthWithItsNumberAndAgeAndTellsWhatItHeld) {
    // start() makes the first entry, each closeMonth() adds one, and answer() fills in the entry
    // just closed, so one start and three closes give four months.
    LifeRecord record;
    record.start(monthState(0));
    // Three notes of one activity are told as one item counted "三次", placed by when the first of
    // them was noted; the reading noted twice is told as "两套" and stays second.
    for (int i = 0; i < 3; ++i) record.noteActivity("加班或做兼职");
    record.noteActivity("阅读专业书籍");
    record.noteActivity("回家看望父母");
    record.noteActivity("阅读专业书籍");
    // The second argument is the event's number, and the prompt keeps its leading blanks; the
    // diary tells the prompt without them, then the answer's words, then the result with a closing
    // "。" added.
    record.closeMonth(monthState(1), 0, "    老总的女儿考上大学啦，同事们都前去庆祝，你也要跟他们去吗？");
    record.answer(EventAnswer::Accepted, "    空手去道贺总不像样，包个200元的红包是少不了的。金钱-200，交际+3");
    // A quiet month, its event declined.
    GameState second = monthState(2);
    // This month has no activities and no venues, which the diary tells as a plain month of work.
    record.closeMonth(second, 1, "母亲打电话给你，说你父亲生日，你要回家为他老人家庆祝生日吗？");
    record.answer(EventAnswer::Declined, "妈妈在电话里数落你太不孝顺，快乐-3，道德-5");
    // A month whose event waits for its answer.
    record.closeMonth(monthState(15, "23"), 2, "你曾经喜欢的女同学结婚了，给你送来了请柬，你要去参加吗？");

    // One DiaryMonth per record entry, in the same order.
    const std::vector<DiaryMonth> diary = composeDiary(shippedTables(), record, Variant::Male);
    ASSERT_EQ(diary.size(), 4u);
    // The entry made by start() is headed by its own words and the age, not by a month number.
    EXPECT_EQ(diary[0].heading, "初入社会 · 22岁");
    EXPECT_EQ(diary[1].heading, "第1个月 · 22岁");
    EXPECT_EQ(diary[3].heading, "第15个月 · 23岁");
    // Each month carries the number of the entry it tells, checked index by index.
    for (std::size_t i = 0; i < diary.size(); ++i) EXPECT_EQ(diary[i].month, record.entries()[i].month);

    // The start month describes the job and the money of the new game's state, whose starting
    // money is 2000.
    EXPECT_TRUE(contains(diary[0], "国内中小公司基层员工")) << joined(diary[0]);
    EXPECT_TRUE(contains(diary[0], "2000元")) << joined(diary[0]);
    // Repeats are counted, in the order first done.
    EXPECT_TRUE(contains(diary[1], "这个月你加了三次班，读了两套专业书籍，还回家看望了一次父母。")) << joined(diary[1]);
    EXPECT_TRUE(contains(diary[1], "老总的女儿考上大学啦，同事们都前去庆祝，你也要跟他们去吗？你点头答应了。"
                                   "空手去道贺总不像样，包个200元的红包是少不了的。金钱-200，交际+3。"))
        << joined(diary[1]);
    EXPECT_TRUE(contains(diary[2], "踏踏实实上了一个月的班")) << joined(diary[2]);
    EXPECT_TRUE(contains(diary[2], "你要回家为他老人家庆祝生日吗？你婉言谢绝了。妈妈在电话里数落你")) << joined(diary[2]);
    // A month whose answer() never came tells that the player is still deciding, and nothing of
    // the result.
    EXPECT_TRUE(contains(diary[3], "你还在犹豫。")) << joined(diary[3]);
    // The answer's result is not told before the answer.
    EXPECT_FALSE(contains(diary[3], "快乐")) << joined(diary[3]);
}

TEST(LifeDiaryTest, TellsEveryVenueVisitAndPrintsUnknownOnesPlainly) {
    // Each visit as the record file notes it, the kind that is read from it and the diary's words.
    const struct {
        // The words as the record file holds them, the kind venueOf reads from them, and the
        // sentence the diary tells.
        const char* venue;
        VenueKind kind;
        const char* phrase;
    } cases[] = {
        {"应聘 国内知名公司基层主管", VenueKind::Hired, "你在人才市场应聘成功，当上了国内知名公司基层主管。"},
        {"应聘未成 海外驻华公司中层经理", VenueKind::Refused, "你去人才市场应聘海外驻华公司中层经理，可惜没被录用。"},
        {"买车 经济实用中档车 120000", VenueKind::CarBought, "你花12万元买下了一辆经济实用中档车。"},
        {"买车 经济实用中档车", VenueKind::CarBought, "你买下了一辆经济实用中档车。"},
        {"卖车 时尚拉风跑车 1750000", VenueKind::CarSold, "你把时尚拉风跑车卖了，到手175万元。"},
        {"买房 你有3室2厅的房子 300000", VenueKind::HouseBought, "你花30万元买下了3室2厅的房子。"},
        {"卖房 你有城区超豪华别墅 123456789", VenueKind::HouseSold, "你把城区超豪华别墅卖了，到手1.23亿元。"},
        {"卖房 你有城区超豪华别墅", VenueKind::HouseSold, "你把城区超豪华别墅卖掉了。"},
        {"买股 5000", VenueKind::StockBought, "你在股市买进了5000元的股票。"},
        {"卖股 25000", VenueKind::StockSold, "你在股市卖出了2.5万元的股票。"},
        {"彩票 994 5000000", VenueKind::LotteryWon, "你买了一张彩票，开出的号码是994，中了500万元！"},
        {"彩票 512", VenueKind::LotteryDrawn, "你买了一张彩票，开出的号码是512。"},
        {"彩票 512 0", VenueKind::LotteryLost, "你买了一张彩票，开出的号码是512，可惜没有中奖。"},
        {"相亲 昭君", VenueKind::Matched, "你去婚介所和昭君相亲，两人一见如故。"},
        {"相亲 飞燕 未成", VenueKind::Unmatched, "你去婚介所和飞燕相亲，可惜没能走到一起。"},
        {"拜访 老同学", VenueKind::Other, "拜访 老同学。"},
        {"买股 5000 元", VenueKind::StockBought, "买股 5000 元。"},
        {"彩票", VenueKind::Other, "彩票。"},
    };
    // Each case is checked four ways: parsed, written back to the same words, told by
    // venueSentence, and told again inside a one-month diary.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.venue);
        // A missing amount is allowed for a bought car, a sold house and a lottery draw; an extra
        // word, such as the trailing "元" on a stock buy, makes the note Other.
        const VenueAction action = venueOf(c.venue);
        EXPECT_EQ(action.kind, c.kind);
        // venueText gives back the exact words, Other notes included, so nothing read is lost when
        // it is written again.
        EXPECT_EQ(venueText(action), c.venue);
        // Amounts go through yuanText: 120000 reads as 12万元 and 123456789 as 1.23亿元. For the
        // lottery an amount of 0 is a loss, and no amount at all is the draw alone.
        EXPECT_EQ(venueSentence(action, texts()), c.phrase);

        LifeRecord record;
        record.start(monthState(0));
        record.noteVenue(action);
        // An event number of -1 with an empty prompt closes a month without an event, so only the
        // venue is told in it.
        record.closeMonth(monthState(1), -1, "");
        const std::vector<DiaryMonth> diary = composeDiary(shippedTables(), record, Variant::Male);
        ASSERT_EQ(diary.size(), 2u);
        EXPECT_TRUE(contains(diary[1], c.phrase)) << joined(diary[1]);
    }
}

TEST(LifeDiaryTest, MoneyReadsInTheUnitsAPlayerUses) {
    const struct {
        double amount;
        const char* text;
    } cases[] = {{0, "0元"},        {5000, "5000元"},     {9999, "9999元"},       {10000, "1万元"},
                 {125000, "12.5万元"}, {-32000, "-3.2万元"}, {100000000, "1亿元"}, {250000000, "2.5亿元"}};
    // Below 10000 the amount stays in 元; from 10000 it is divided into 万 and from 100000000 into
    // 亿, keeping the sign: -32000 becomes -3.2万元 and 9999 stays 9999元.
    for (const auto& c : cases) EXPECT_EQ(yuanText(c.amount, texts()), c.text) << c.amount;
}

TEST(LifeDiaryTest, MilestonesAndChangesOfTheStateAreTold) {
    LifeRecord record;
    GameState state = monthState(0);
    record.start(state);
    state = monthState(1);
    state.jobTitle = "国内中小公司基层主管";  // a promotion: no visit to the talent market tells it
    state.car = "你有一辆小型节油低档车";
    state.money = " 60000";
    state.partner = "你的女友是昭君";
    // observe() notes the state in the middle of the month; the diary compares each entry with the
    // one before, so the money is told as rising from the start's 2000元 to 6万元.
    record.observe(state);
    // A story milestone is told with the partner named in the state of that month.
    record.noteMilestone({MilestoneKind::Story, "gf", 0});
    // The number picks which opportunity is told; the text is the choice the player made, told
    // after "你的选择是：".
    record.noteMilestone({MilestoneKind::Opportunity, "非常热情的与她一起探讨，共同进步。", 1});
    record.closeMonth(state, -1, "");
    state = monthState(2);
    state.jobTitle = "国内中小公司基层主管";
    state.car = "你有一辆小型节油低档车";
    // A negative balance is told as debt, with the amount in yuanText's form.
    state.money = "-5000";
    state.partner = "你的女友是昭君";
    record.closeMonth(state, -1, "");
    // Noted after the last closeMonth: the record still has three entries, and the marriage and
    // the end are both told in month 2.
    record.noteMilestone({MilestoneKind::Marriage, "", 0});
    record.noteEnd("none");
    record.finish();

    const std::vector<DiaryMonth> diary = composeDiary(shippedTables(), record, Variant::Male);
    ASSERT_EQ(diary.size(), 3u);
    const struct {
        std::size_t month;
        const char* phrase;
    } told[] = {
        {1, "职位有了变动，你现在是国内中小公司基层主管。"},
        {1, "如今你有一辆小型节油低档车。"},
        {1, "你的存款从2000元涨到了6万元。"},
        {1, "感情有了着落——你的女友是昭君。"},
        {1, "你和昭君的故事又翻开了新的一页。"},
        {1, "机遇找上门来：日复一日地啃专业书，你已经成了公司里名副其实的专家，连隔壁部门都跑来向你请教。"
            "你的选择是：非常热情的与她一起探讨，共同进步。"},
        {2, "你入不敷出，开始欠债了，账上是-5000元。"},
        {2, "你步入了婚姻的殿堂"},
        {2, "你从社会大学顺利毕业"},
    };
    for (const auto& t : told) EXPECT_TRUE(contains(diary[t.month], t.phrase)) << t.phrase << "\n" << joined(diary[t.month]);
    // What did not change is not told again.
    EXPECT_FALSE(contains(diary[2], "职位")) << joined(diary[2]);
    EXPECT_FALSE(contains(diary[2], "如今")) << joined(diary[2]);
}

TEST(LifeDiaryTest, TheEndTellsTheCauseInsteadOfTheEndNotice) {
    const struct {
        const char* cause;
        const char* phrase;
    } cases[] = {{"none", "你从社会大学顺利毕业"},
                 {"health", "劳累过度"},
                 {"happiness", "忧郁到了极点"},
                 {"morality", "走上了犯罪的道路"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cause);
        LifeRecord record;
        record.start(monthState(0));
        // The life ends at month 96; the prompt given here is the end notice, which the diary
        // replaces with the cause noted next.
        record.closeMonth(monthState(96, "30"), -1, "    恭喜你从社会大学毕业！今天是你三十岁的生日了，看看你的成就吧。");
        record.noteEnd(c.cause);
        // An End answer with no result: the end month is told by its cause alone, without the
        // caption of the button that closed it.
        record.answer(EventAnswer::End, "");
        const std::vector<DiaryMonth> diary = composeDiary(shippedTables(), record, Variant::Male);
        ASSERT_EQ(diary.size(), 2u);
        EXPECT_EQ(diary[1].heading, "第96个月 · 30岁");
        EXPECT_TRUE(contains(diary[1], c.phrase)) << joined(diary[1]);
        EXPECT_FALSE(contains(diary[1], "拿主意")) << joined(diary[1]);
        EXPECT_FALSE(contains(diary[1], "确定 2")) << joined(diary[1]);
    }
}

TEST(LifeDiaryTest, ALoadThatRestartsTheRecordIsMarked) {
    LifeRecord record;
    GameState loaded = monthState(30, "24");
    loaded.money = " 150000";
    // restartAt() begins the record at a loaded state instead of a new game; its entry is marked
    // as a load and headed with the loaded month and age.
    record.restartAt(loaded);
    record.noteActivity("体育健身运动");
    record.closeMonth(monthState(31, "24"), -1, "");

    const std::vector<DiaryMonth> diary = composeDiary(shippedTables(), record, Variant::Female);
    ASSERT_EQ(diary.size(), 2u);
    EXPECT_EQ(diary[0].heading, "读档 · 第30个月 · 24岁");
    EXPECT_TRUE(contains(diary[0], "你读取了存档，日记从这里接着记起。")) << joined(diary[0]);
    // The loaded money of 150000 is told as 15万元.
    EXPECT_TRUE(contains(diary[0], "15万元")) << joined(diary[0]);
    // The load is no month played: nothing of the first month's is told for it.
    EXPECT_FALSE(contains(diary[0], "上了一个月的班")) << joined(diary[0]);
    EXPECT_EQ(diary[1].heading, "第31个月 · 24岁");
    EXPECT_TRUE(contains(diary[1], "这个月你去健身了一次。")) << joined(diary[1]);
}

// A record that was never started has no entries, so not even a start month is told.
TEST(LifeDiaryTest, AnEmptyRecordHasNoDiary) { EXPECT_TRUE(composeDiary(shippedTables(), LifeRecord(), Variant::Male).empty()); }

}  // namespace
