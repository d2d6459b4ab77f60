// The life record kept beside a game and the hall of finished lives: what the record notes month
// by month, how it travels with a save, why a load never depends on it, and the bounds of both files.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <utility>

#include "core/Activities.h"
#include "core/Enumerations.h"
#include "driver/ScriptRunner.h"
#include "record/SaveStore.h"
#include "record/HallOfLives.h"
#include "record/LifeRecord.h"
#include "record/RecordWords.h"
#include "TestFiles.h"
#include "../TestTables.h"

using namespace qingwu;
using namespace qingwu::test;
namespace fs = std::filesystem;

namespace {

// Plays a script on the engine in a folder of its own.
class Played {
public:
    // The runner writes to out_ and plays the whole script inside the constructor, so every member
    // function reads the finished game.
    explicit Played(std::string_view script, const fs::path& home) : runner_(shippedTables(), home, 1, out_) {
        runner_.runScript(script);
    }
    Session& session() { return runner_.session(); }
    // std::as_const selects the const overload of lifeRecord(); the pointer it returns is
    // dereferenced directly, so each test calling this expects the session to hold a record.
    const LifeRecord& record() { return *std::as_const(session()).lifeRecord(); }
    // Everything the runner wrote while playing, used in failure messages and compared between
    // games.
    std::string output() const { return out_.str(); }

private:
    // Declared before runner_, so it is constructed before the runner is given it and destroyed
    // after the runner.
    std::ostringstream out_;
    ScriptRunner runner_;
};

// A male game of four months: activities, a car, the stock market, the talent market, the
// lottery and the matchmaker, each month's event answered one way or the other.
constexpr std::string_view kFourMonths = R"(new male
click Tip 关闭
set money  900000
set ability  900
set experience  900
click Form4 出门旅游度假
click Form17 点击关闭
click Form4 阅读专业书籍
click Form17 点击关闭
click Form4 汽车超市
click Form8 购买 2
random 0.5 0.3
click Form4 下个月
click Form6 放弃
click msg 知道了
random 0.5
click Form4 股票市场
type stock 买入股票金额 5000
click stock 确定买入
type stock 卖出股票金额 1000
click stock 确定卖出
click stock 离开
click Form4 人才市场
click Form10 应聘 3
click Form17 点击关闭
random 0.5 0.1
click Form4 下个月
click Form6 确定
click msg 知道了
random 0.9
click Form4 彩票中心
click Form7 购买 1
click Form7 离开
click Form4 红娘婚介
click Form11 昭君
click msg 知道了
random 0.5 0.2
click Form4 下个月
click Form6 确定
click msg 知道了
random 0.5 0.4
click Form4 下个月
)";

}  // namespace

TEST(LifeRecord, NotesEachMonthOfAScriptedGame) {
    TempFolder home;
    Played game(kFourMonths, home.path());
    const std::vector<LifeEntry>& entries = game.record().entries();
    // One entry from the new game and one for each of the four "下个月" clicks in the script.
    ASSERT_EQ(entries.size(), 5u) << game.output();

    const struct {
        int month;
        std::vector<std::string> activities;
        std::vector<VenueAction> venues;
        EventAnswer answer;
    } expected[] = {
        {0, {}, {}, EventAnswer::None},
        {1, {"出门旅游度假", "阅读专业书籍"}, {{VenueKind::CarBought, "经济实用中档车", 120000}}, EventAnswer::Declined},
        {2,
         {},
         {{VenueKind::StockBought, "", 5000},
          {VenueKind::StockSold, "", 1000},
          {VenueKind::Hired, "海外驻华公司基层员工", std::nullopt}},
         EventAnswer::Accepted},
        {3, {}, {}, EventAnswer::Accepted},
        {4, {}, {}, EventAnswer::None},  // drawn, not answered yet
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const LifeEntry& entry = entries[i];
        EXPECT_EQ(entry.month, expected[i].month);
        EXPECT_EQ(entry.activities, expected[i].activities);
        // The third month's lottery draw and meeting depend on the random values, so its venues
        // are checked apart, below.
        if (i != 3) {
            EXPECT_EQ(entry.venues, expected[i].venues);
        }
        EXPECT_EQ(entry.answer, expected[i].answer);
        // The start entry has a negative event number; every month closed by an advance has drawn
        // one.
        EXPECT_EQ(entry.event >= 0, i > 0);
    }
    // The third month: a lottery ticket (its draw, and a prize when there is one) and a meeting.
    ASSERT_EQ(entries[3].venues.size(), 2u);
    // The draw may or may not bring a prize, so either kind is accepted, and the file words still
    // begin with the lottery's word.
    const VenueKind ticket = entries[3].venues[0].kind;
    EXPECT_TRUE(ticket == VenueKind::LotteryDrawn || ticket == VenueKind::LotteryWon) << venueText(entries[3].venues[0]);
    EXPECT_TRUE(venueText(entries[3].venues[0]).starts_with("彩票 ")) << venueText(entries[3].venues[0]);
    const VenueKind meeting = entries[3].venues[1].kind;
    EXPECT_TRUE(meeting == VenueKind::Matched || meeting == VenueKind::Unmatched) << venueText(entries[3].venues[1]);
    // Whatever the outcome of the meeting, its object is the name clicked in the script.
    EXPECT_EQ(entries[3].venues[1].object, "昭君");
    // The state is the one right after the advance, numbers without their blank.
    const GameState& state = *game.session().game();
    // The record stores numbers without the game state's leading blank, so the age reads "22"
    // where the state holds " 22".
    EXPECT_EQ(entries.back().age, "22");
    // The script ends on an advance, so the last entry holds the session's current job title.
    EXPECT_EQ(entries.back().jobTitle, state.jobTitle);
    // The car bought in month 1 is noted as the state's own sentence about it.
    EXPECT_EQ(entries[1].car, "你有一辆经济实用中档车");
    // The start is the state the new game's last action left; the money was set afterwards.
    EXPECT_EQ(entries[0].money, "2000");
    // Every event has its first sentence, and the answered ones their result.
    for (std::size_t i = 1; i < entries.size(); ++i) EXPECT_FALSE(entries[i].prompt.empty()) << i;
    // Month 2's accepted event has a result, stored without the leading blanks the shown text may
    // carry.
    EXPECT_FALSE(entries[2].result.empty());
    EXPECT_FALSE(entries[2].result.starts_with(' '));
}

// A partner set during the month is noted at the close as a Partner milestone holding the
// partner's sentence and the number 0.
TEST(LifeRecord, ANewPartnerIsAMilestoneOfTheMonthInProgress) {
    TempFolder home;
    Played game(R"(new male
click Tip 关闭
set partner 你的女友是昭君
random 0.5 0.3
click Form4 下个月
)",
                home.path());
    ASSERT_EQ(game.record().entries().size(), 2u);
    EXPECT_EQ(game.record().entries()[1].milestones,
              (std::vector<Milestone>{{MilestoneKind::Partner, "你的女友是昭君", 0}}));
}

TEST(LifeRecord, TheEndMonthNamesTheLastCheckShownAndTheEndButton) {
    const struct {
        const char* changes;
        const char* milestone;
    } cases[] = {
        {"", "graduate"},
        {"set health  -1\n", "death health"},
        {"set health  -1\nset morality  -1\n", "death morality"},
        {"set happiness  0\n", "death happiness"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.milestone);
        TempFolder home;
        // monthsLeft of 1 makes the single advance the last month, 96; the changes push health,
        // morality or happiness out of range before it.
        Played game(std::string("new female\nclick Tip 关闭\nset monthsLeft  1\n") + c.changes +
                        "random 0.5 0.5\nclick Form15 下个月\nclick Form16 确定 2\n",
                    home.path());
        const LifeEntry& last = game.record().entries().back();
        EXPECT_EQ(last.month, 96);
        // Exactly one milestone: graduation or the death cause, not both.
        ASSERT_EQ(last.milestones.size(), 1u);
        // The milestone is typed, not kept as Other words.
        EXPECT_NE(last.milestones[0].kind, MilestoneKind::Other);
        // milestoneText gives the file words; with health and morality both below zero, the
        // morality cause is the one named.
        EXPECT_EQ(milestoneText(last.milestones[0]), c.milestone);
        // The button that closes the end dialog is recorded as the End answer.
        EXPECT_EQ(last.answer, EventAnswer::End);
    }
}

TEST(LifeRecord, FileRoundTripKeepsEntriesAndTheMonthInProgress) {
    LifeRecord record;
    GameState state(shippedTables().enumerations, Variant::Male);
    record.start(state);
    record.noteActivity("阅读专业书籍");
    // Venues can also be noted as typed actions, price included.
    record.noteVenue({VenueKind::CarBought, "经济实用中档车", 120000});
    state.monthsLeft = " 95";
    state.money = "-350";
    // Event 0 with a prompt of two sentences and leading blanks; only the first sentence is kept,
    // as the check below shows.
    record.closeMonth(state, 0, "    你的电脑又死机了！你要修吗？");
    // The result holds a newline, a tab, a pipe and a backslash, which the file must escape to
    // keep its lines, fields and lists apart, and leading blanks, which are trimmed.
    record.answer(EventAnswer::Accepted, "  金钱-300。\n第二行\t带制表符|和竖线\\");
    // Half a month played when the game is saved.
    record.noteActivity("在家睡觉休息");
    // Activities and milestones noted after the close belong to the month in progress, which the
    // file keeps in its pending line.
    record.noteMilestone({MilestoneKind::Story, "gf", 0});

    // The check and monthsLeft pair ties the file to one save; fromFile needs both to match.
    const std::string file = record.toFile("123456", " 95");
    std::optional<LifeRecord> back = LifeRecord::fromFile(file, "123456", " 95");
    ASSERT_TRUE(back);
    // Entries compare field by field, so the whole history survives the round trip.
    EXPECT_EQ(back->entries(), record.entries());
    EXPECT_EQ(back->entries()[1].prompt, "你的电脑又死机了！");
    EXPECT_EQ(back->entries()[1].event, 0);
    EXPECT_EQ(back->entries()[1].money, "-350");
    // The month in progress goes on where it was.
    state.monthsLeft = " 94";
    // Closing the month after the read puts the pending notes into the new entry, as if the game
    // had never been saved.
    back->closeMonth(state, 5, "");
    EXPECT_EQ(back->entries().back().activities, std::vector<std::string>{"在家睡觉休息"});
    EXPECT_EQ(back->entries().back().milestones, (std::vector<Milestone>{{MilestoneKind::Story, "gf", 0}}));

    // A record belongs only to the save it was written with.
    EXPECT_FALSE(LifeRecord::fromFile(file, "123457", " 95"));
    EXPECT_FALSE(LifeRecord::fromFile(file, "123456", " 94"));
}

namespace {

// A line of the record file: its fields, joined by tabs.
std::string fileLine(std::initializer_list<std::string_view> fields) {
    // Fields are joined by tabs, the first without one before it, and the line ends in a newline.
    std::string line;
    for (std::string_view field : fields) line += (line.empty() ? "" : "\t") + std::string(field);
    return line + "\n";
}

// An entry's line as the record file has always written it, with the month's lists and event.
std::string entryLine(int month, bool restart, std::string_view lists, std::string_view event) {
    // Fields in the fixed order the file writes them: month, restart flag, stats and the state's
    // sentences, the month's lists, then the event, so a read and rewrite can be compared byte for
    // byte.
    return fileLine({"month=" + std::to_string(month), restart ? "restart=1" : "restart=0", "health=200", "money=-2000",
                     "ability=100", "experience=100", "happiness=200", "morality=200", "social=100", "age=22",
                     "stockValue=0", "jobTitle=国内中小公司基层员工", "car=你有一辆经济实用中档车",
                     "house=你还没有买房", "partner=你的女友是昭君", std::string(lists), std::string(event)});
}

}  // namespace

TEST(LifeRecord, ReadsAFileOfEveryKindAndWritesItBackByteForByte) {
    // Every kind of visit, answer and turn the record file holds, in the words it holds them in,
    // and words of no kind, which are kept as they are.
    const std::string file =
        fileLine({"format=qingwu-record", "version=2", "check=12345", "monthsLeft= 90"}) +
        entryLine(0, false, "prompt=\tanswer=\tresult=\tactivities=\tvenues=\tmilestones=", "event=-1") +
        entryLine(1, false,
                  "prompt=你的电脑又死机了！\tanswer=确定\tresult=金钱-300。\\n第二行\\t带制表符\\p和竖线\\\\\t"
                  "activities=阅读专业书籍|加班或做兼职|阅读专业书籍\t"
                  "venues=应聘 国内知名公司基层主管|应聘未成 海外驻华公司中层经理|买车 经济实用中档车 120000|"
                  "卖车 经济实用中档车|买房 你有3室2厅的房子 300000|卖房 你有3室2厅的房子 282000|买股 5000|"
                  "卖股 1234.5|彩票 512|彩票 994 5000000|彩票 77 0|相亲 昭君|相亲 飞燕 未成\t"
                  "milestones=partner 你的女友是昭君|story gf|story jiyu|opportunity 3 非常热情的与她一起探讨，共同进步。|"
                  "marriage",
                  "event=12") +
        entryLine(2, false, "prompt=母亲打电话给你。\tanswer=放弃\tresult=快乐-3\tactivities=\tvenues=\tmilestones=",
                  "event=1") +
        entryLine(3, false,
                  "prompt=有人请你帮忙。\tanswer=选择 3\tresult=\tactivities=\t"
                  "venues=拜访 老同学|买股  5000|彩票\tmilestones=holiday|partner|opportunity x",
                  "event=40") +
        entryLine(4, true, "prompt=\tanswer=\tresult=\tactivities=\tvenues=\tmilestones=", "event=-1") +
        entryLine(5, false, "prompt=你的健康已经透支。\tanswer=确定 2\tresult=\tactivities=\tvenues=\tmilestones=death health",
                  "event=-1") +
        entryLine(6, false, "prompt=恭喜你从社会大学毕业！\tanswer=\tresult=\tactivities=\tvenues=\tmilestones=graduate",
                  "event=-1") +
        fileLine({"pending=1", "partner=你的女友是昭君", "activities=在家睡觉休息", "venues=买股 100|相亲 貂蝉 未成",
                  "milestones=story gfsn"}) +
        "choices=w22 a3 M b1234.5 L n y\n";

    // Inside a field "\n", "\t", "\p" and "\\" stand for a newline, a tab, a pipe and a backslash;
    // list items are joined by pipes; the pending line holds only the month in progress, and the
    // choices line closes the file.
    const std::optional<LifeRecord> record = LifeRecord::fromFile(file, "12345", " 90");
    ASSERT_TRUE(record);
    // Writing back gives the same bytes, unknown words and escapes included, so a record does not
    // change by being loaded and saved again.
    EXPECT_EQ(record->toFile("12345", " 90"), file);
    // A version 2 file carries a whole list of choices, split at single blanks.
    EXPECT_TRUE(record->choicesWhole());
    EXPECT_EQ(record->choices(), (std::vector<std::string>{"w22", "a3", "M", "b1234.5", "L", "n", "y"}));

    // The first version kept no choices: the same months, and choices that can replay nothing.
    std::string first = file.substr(0, file.rfind("choices="));
    first.replace(first.find("version=2"), 9, "version=1");
    const std::optional<LifeRecord> older = LifeRecord::fromFile(first, "12345", " 90");
    // A version 1 file still reads: the same entries, but choicesWhole is false and the list is
    // empty.
    ASSERT_TRUE(older);
    EXPECT_EQ(older->entries(), record->entries());
    EXPECT_FALSE(older->choicesWhole());
    EXPECT_TRUE(older->choices().empty());
    // Written again, such a record holds "choices=-" in place of a list.
    EXPECT_NE(older->toFile("12345", " 90").find("\nchoices=-\n"), std::string::npos);

    // What was read is typed.
    const std::vector<LifeEntry>& entries = record->entries();
    ASSERT_EQ(entries.size(), 7u);
    // Amounts are optional: a sold car without a price has none, a lost ticket has 0 and a won one
    // its prize. The lottery's object is the drawn number as text.
    const std::vector<VenueAction> venues{
        {VenueKind::Hired, "国内知名公司基层主管", std::nullopt},
        {VenueKind::Refused, "海外驻华公司中层经理", std::nullopt},
        {VenueKind::CarBought, "经济实用中档车", 120000},
        {VenueKind::CarSold, "经济实用中档车", std::nullopt},
        {VenueKind::HouseBought, "你有3室2厅的房子", 300000},
        {VenueKind::HouseSold, "你有3室2厅的房子", 282000},
        {VenueKind::StockBought, "", 5000},
        {VenueKind::StockSold, "", 1234.5},
        {VenueKind::LotteryDrawn, "512", std::nullopt},
        {VenueKind::LotteryWon, "994", 5000000},
        {VenueKind::LotteryLost, "77", 0},
        {VenueKind::Matched, "昭君", std::nullopt},
        {VenueKind::Unmatched, "飞燕", std::nullopt},
    };
    EXPECT_EQ(entries[1].venues, venues);
    // "opportunity 3" followed by words splits into the number 3 and the chosen words; story
    // milestones keep their code as text.
    const std::vector<Milestone> milestones{
        {MilestoneKind::Partner, "你的女友是昭君", 0},
        {MilestoneKind::Story, "gf", 0},
        {MilestoneKind::Story, "jiyu", 0},
        {MilestoneKind::Opportunity, "非常热情的与她一起探讨，共同进步。", 3},
        {MilestoneKind::Marriage, "", 0},
    };
    EXPECT_EQ(entries[1].milestones, milestones);
    EXPECT_EQ(entries[1].activities, (std::vector<std::string>{"阅读专业书籍", "加班或做兼职", "阅读专业书籍"}));
    EXPECT_EQ(entries[1].result, "金钱-300。\n第二行\t带制表符|和竖线\\");
    // Captions read as: empty is None, "确定" Accepted, "放弃" Declined, "确定 2" End, and any other
    // caption Other; the restart entry has none.
    const EventAnswer answers[] = {EventAnswer::None,  EventAnswer::Accepted, EventAnswer::Declined, EventAnswer::Other,
                                   EventAnswer::None,  EventAnswer::End,      EventAnswer::None};
    for (std::size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].answer, answers[i]) << i;
    // An Other answer keeps its caption so it can still be told.
    EXPECT_EQ(entries[3].answerCaption, "选择 3");
    // Words of no kind are kept as they are.
    EXPECT_EQ(entries[3].venues, (std::vector<VenueAction>{{VenueKind::Other, "拜访 老同学", std::nullopt},
                                                           {VenueKind::Other, "买股  5000", std::nullopt},
                                                           {VenueKind::Other, "彩票", std::nullopt}}));
    // A milestone word without the text it needs, or with a number that is not a number, is Other
    // with its whole words kept.
    EXPECT_EQ(entries[3].milestones, (std::vector<Milestone>{{MilestoneKind::Other, "holiday", 0},
                                                             {MilestoneKind::Other, "partner", 0},
                                                             {MilestoneKind::Other, "opportunity x", 0}}));
    // The restart flag is read from "restart=1".
    EXPECT_TRUE(entries[4].restart);
    EXPECT_EQ(entries[5].milestones, (std::vector<Milestone>{{MilestoneKind::Death, "health", 0}}));
    EXPECT_EQ(entries[6].milestones, (std::vector<Milestone>{{MilestoneKind::Graduate, "", 0}}));

    // The driver's lines name them in the file's words too.
    const std::vector<std::string> lines = record->driverLines();
    ASSERT_EQ(lines.size(), 7u);
    // The event number and the answer caption end each line.
    EXPECT_TRUE(lines[1].ends_with(" event=12 answer=确定")) << lines[1];
    // In a driver line the venues are joined by semicolons instead of the file's pipes.
    EXPECT_NE(lines[1].find(" venues=应聘 国内知名公司基层主管;应聘未成 海外驻华公司中层经理;买车 经济实用中档车 120000;"),
              std::string::npos)
        << lines[1];
    EXPECT_TRUE(lines[3].ends_with(" answer=选择 3")) << lines[3];
    // A restart entry prints only its number and the load word, none of its fields.
    EXPECT_EQ(lines[4], "record 4 读档");
    // An event of -1 prints as an empty "event=".
    EXPECT_TRUE(lines[5].ends_with(" event= answer=确定 2")) << lines[5];

    // The month in progress goes on as typed as the months before it.
    LifeRecord going = *record;
    GameState state(shippedTables().enumerations, Variant::Male);
    state.monthsLeft = " 89";
    state.partner = "你的女友是昭君";
    going.closeMonth(state, -1, "");
    EXPECT_EQ(going.entries().back().venues, (std::vector<VenueAction>{{VenueKind::StockBought, "", 100},
                                                                       {VenueKind::Unmatched, "貂蝉", std::nullopt}}));
    EXPECT_EQ(going.entries().back().milestones, (std::vector<Milestone>{{MilestoneKind::Story, "gfsn", 0}}));
}

TEST(LifeRecord, TypedNotesAreKeptAsTheirFileReadsThemBack) {
    // A note whose words would read back as another kind, or cut to an item's bytes, is kept as
    // what the file gives back: the record in memory is the record its file reads.
    LifeRecord record;
    GameState state(shippedTables().enumerations, Variant::Male);
    record.start(state);
    // Exactly kMaxItemBytes single-byte characters; with the meeting's file prefix in front the
    // item is too long, and the name loses as many bytes as that prefix has.
    const std::string longName(LifeRecord::kMaxItemBytes, 'n');
    const struct {
        VenueAction noted;
        VenueAction kept;
    } cases[] = {
        {{VenueKind::CarBought, "经济实用中档车", 120000}, {VenueKind::CarBought, "经济实用中档车", 120000}},
        {{VenueKind::Hired, "主管 3000", std::nullopt}, {VenueKind::Hired, "主管", 3000}},
        {{VenueKind::Unmatched, "", std::nullopt}, {VenueKind::Matched, "未成", std::nullopt}},
        {{VenueKind::LotteryDrawn, "", std::nullopt}, {VenueKind::Other, "彩票", std::nullopt}},
        {{VenueKind::Matched, longName, std::nullopt},
         {VenueKind::Matched, longName.substr(0, LifeRecord::kMaxItemBytes - std::string("相亲 ").size()), std::nullopt}},
    };
    // Each note is stored as its file words read back: "主管 3000" becomes a job with an amount of
    // 3000, an empty unmatched name reads as a match with the name "未成", and an empty draw is the
    // lottery word alone, so Other.
    for (const auto& c : cases) record.noteVenue(c.noted);
    // Milestones with empty text are kept as given, numbers included, because their file words
    // read back to them.
    record.noteMilestone({MilestoneKind::Opportunity, "", 7});
    record.noteMilestone({MilestoneKind::Partner, "", 0});
    state.monthsLeft = " 95";
    record.closeMonth(state, -1, "");
    // The result is trimmed at both ends.
    record.answer(EventAnswer::Declined, "  快乐-3 ");
    const LifeEntry& entry = record.entries().back();
    ASSERT_EQ(entry.venues.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(entry.venues[i], cases[i].kept) << i;
    EXPECT_EQ(entry.milestones, (std::vector<Milestone>{{MilestoneKind::Opportunity, "", 7}, {MilestoneKind::Partner, "", 0}}));
    EXPECT_EQ(entry.answer, EventAnswer::Declined);
    EXPECT_EQ(entry.result, "快乐-3");
    // The record read from its own file equals the one in memory, which holds only because each
    // note was normalized when it was noted.
    const std::optional<LifeRecord> back = LifeRecord::fromFile(record.toFile("1", " 95"), "1", " 95");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->entries(), record.entries());
}

TEST(LifeRecord, BrokenFilesAreNotRecords) {
    LifeRecord record;
    GameState state(shippedTables().enumerations, Variant::Female);
    record.start(state);
    // A record of the start entry only; its file is the header, one entry, the pending line and
    // the choices line.
    const std::string good = record.toFile("7", "96");
    ASSERT_TRUE(LifeRecord::fromFile(good, "7", "96"));
    // Start of the first entry line, just past the header.
    const std::size_t secondLine = good.find('\n') + 1;
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"header only", good.substr(0, secondLine)},
        {"no month in progress", good.substr(0, good.rfind("pending="))},
        {"another format", "format=other\tversion=1\tcheck=7\tmonthsLeft=96\n" + good.substr(secondLine)},
        {"a later version", "format=qingwu-record\tversion=3\tcheck=7\tmonthsLeft=96\n" + good.substr(secondLine)},
        {"no choices", good.substr(0, good.rfind("choices="))},
        {"an empty choice", good.substr(0, good.rfind("choices=")) + "choices=w22  n\n"},
        {"unknown key", good.substr(0, secondLine) + "month=0\tcolour=red\n" + good.substr(secondLine)},
        {"bad escape", good.substr(0, secondLine) + "month=0\tcar=\\q\n" + good.substr(secondLine)},
        {"bad month", good.substr(0, secondLine) + "month=x\n" + good.substr(secondLine)},
        {"not UTF-8", good + "\xFF\xFE\n"},
        {"a line too long", good.substr(0, secondLine) + "month=0\tcar=" + std::string(LifeRecord::kMaxLineBytes, 'a') +
                                "\n" + good.substr(secondLine)},
        {"too large", good + std::string(LifeRecord::kMaxFileBytes, '\n')},
        {"an entry after the month in progress", good + "month=1\n"},
    };
    // Each of these makes fromFile return nothing rather than part of a record: a missing line,
    // another format or a later version, an empty choice between two blanks, an unknown key or
    // escape, a month that is no number, bytes that are not UTF-8, a line or file over its limit,
    // or an entry after the pending line.
    for (const auto& c : cases) EXPECT_FALSE(LifeRecord::fromFile(c.bytes, "7", "96")) << c.name;
}

TEST(LifeRecord, StaysWithinItsBounds) {
    LifeRecord record;
    GameState state(shippedTables().enumerations, Variant::Male);
    record.start(state);
    // More items in a month than a record keeps, and one far too long, cut between characters.
    for (int i = 0; i < 100; ++i) record.noteVenue({VenueKind::StockBought, "", static_cast<double>(i)});
    // kMaxItemBytes - 1 letters and then a three-byte character would pass the limit, so the cut
    // falls before that character and the activity keeps only the letters.
    record.noteActivity(std::string(LifeRecord::kMaxItemBytes - 1, 'a') + "出门");
    // More months than a life.
    for (int month = 1; month <= 120; ++month) {
        // monthsLeft has no leading blank here; month 120 gives "-24" and is still read as month
        // 120.
        state.monthsLeft = std::to_string(96 - month);
        // Each close adds an entry, well past the cap.
        record.closeMonth(state, month % 89, "");
    }
    const std::vector<LifeEntry>& entries = record.entries();
    // The start entry stays and the oldest months drop; month 0, then months 25 through 120, makes
    // 97 entries, the count these assertions need kMaxEntries to be.
    ASSERT_EQ(entries.size(), LifeRecord::kMaxEntries);
    EXPECT_EQ(entries.front().month, 0);
    EXPECT_EQ(entries[1].month, 120 - 95);
    EXPECT_EQ(entries.back().month, 120);

    // The same items in a record closed once, to see the caps within one month.
    LifeRecord items;
    items.start(state);
    for (int i = 0; i < 100; ++i) items.noteVenue({VenueKind::StockBought, "", static_cast<double>(i)});
    items.noteActivity(std::string(LifeRecord::kMaxItemBytes - 1, 'a') + "出门");
    items.closeMonth(state, 1, "");
    EXPECT_EQ(items.entries().back().venues.size(), LifeRecord::kMaxItems);
    EXPECT_EQ(items.entries().back().activities.front(), std::string(LifeRecord::kMaxItemBytes - 1, 'a'));
    // The bounded record is a file that reads back.
    EXPECT_TRUE(LifeRecord::fromFile(record.toFile("1", "x"), "1", "x"));
}

TEST(LifeRecord, FirstSentenceOfShownTexts) {
    const struct {
        const char* text;
        const char* sentence;
    } cases[] = {
        {"    你的电脑又死机了！金钱-300。", "你的电脑又死机了！"},
        {"　　公司组织旅游。你要去吗？", "公司组织旅游。"},
        {"同事说：“借我点钱吧。”你要借吗？", "同事说：“借我点钱吧。”"},
        {"没有句号的一句话", "没有句号的一句话"},
        {"第一行\n第二行。", "第一行"},
        {"", ""},
    };
    // Leading ASCII or full-width blanks are dropped and the text is cut after the first sentence
    // end or at a line break; a full stop inside quotes ends nothing, so the sentence ends after
    // the closing quote. Text without a sentence end is kept whole, and empty stays empty.
    for (const auto& c : cases) EXPECT_EQ(firstSentence(c.text), c.sentence) << c.text;
}

// ----------------------------------------------------------------- saved with the game

namespace {

// Two months, each event answered, then one activity in month 2 and a save, so the save holds a
// half-played month.
constexpr std::string_view kSavedAtMonthTwo = R"(new male
click Tip 关闭
click Form4 阅读专业书籍
click Form17 点击关闭
random 0.5 0.3
click Form4 下个月
click Form6 放弃
click msg 知道了
random 0.5 0.1
click Form4 下个月
click Form6 确定
click msg 知道了
click Form4 在家睡觉休息
click Form17 点击关闭
click Form4 存档
)";

// One more month played after the save, then the load, which puts the record back to the saved
// one.
constexpr std::string_view kPlayOnAndLoad = R"(random 0.5 0.2
click Form4 下个月
click Form6 确定
click msg 知道了
click Form4 读档
)";

}  // namespace

TEST(LifeRecord, TravelsWithTheSaveAndComesBackWithIt) {
    TempFolder home;
    Played game(kSavedAtMonthTwo, home.path());
    // A copy, since the game holding the record is compared with later ones.
    const std::vector<LifeEntry> saved = game.record().entries();
    ASSERT_EQ(saved.size(), 3u);
    // The record file is written in the save folder, next to the save itself.
    EXPECT_TRUE(fs::exists(home.path() / "pict" / "sav.rec"));
    // Replays from a new game in the same folder, saves again, plays a month past it and loads:
    // the record is the saved three months, not four.
    Played later(std::string(kSavedAtMonthTwo) + std::string(kPlayOnAndLoad), home.path());
    EXPECT_EQ(later.record().entries(), saved);
    // The half month played before the save is still there when the month closes.
    Played closed(std::string(kSavedAtMonthTwo) + std::string(kPlayOnAndLoad) + "random 0.5 0.2\nclick Form4 下个月\n",
                  home.path());
    // After the load, the next advance closes month 3 with the activity noted before the save.
    ASSERT_EQ(closed.record().entries().size(), 4u);
    EXPECT_EQ(closed.record().entries()[3].activities, std::vector<std::string>{"在家睡觉休息"});
}

TEST(LifeRecord, ALoadNeverDependsOnTheRecord) {
    // Whatever stands beside the save, the load gives the same game, says nothing more, and the
    // record restarts at the loaded month when it cannot take the saved one.
    const struct {
        const char* name;
        std::function<void(const fs::path&)> spoil;
        bool taken;
    } cases[] = {
        {"belongs", [](const fs::path&) {}, true},
        {"missing", [](const fs::path& rec) { fs::remove(rec); }, false},
        {"foreign", [](const fs::path& rec) {
             std::string bytes = readBytes(rec);
             // One character after "check=" is replaced, so the record's check no longer matches
             // the save's.
             bytes.replace(bytes.find("check=") + 6, 1, "9");
             writeBytes(rec, bytes);
         }, false},
        {"broken", [](const fs::path& rec) { writeBytes(rec, "\xFF garbage\n"); }, false},
        {"truncated", [](const fs::path& rec) {
             const std::string bytes = readBytes(rec);
             // Half the file, which cuts into a line or loses the pending and choices lines.
             writeBytes(rec, bytes.substr(0, bytes.size() / 2));
         }, false},
        {"oversize", [](const fs::path& rec) { writeBytes(rec, std::string(LifeRecord::kMaxFileBytes + 1, 'a')); }, false},
        {"a folder", [](const fs::path& rec) {
             // A folder where the file should be.
             fs::remove(rec);
             fs::create_directory(rec);
         }, false},
        {"a link", [](const fs::path& rec) {
             // The real file is kept under another name and reached through a link; even with good
             // bytes behind it, the link is not taken.
             fs::rename(rec, rec.parent_path() / "elsewhere");
             fs::create_symlink("elsewhere", rec);
         }, false},
    };
    std::optional<std::string> reference;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder home;
        // A temporary game that only writes the save and its record, then is destroyed.
        Played(kSavedAtMonthTwo, home.path());
        c.spoil(home.path() / "pict" / "sav.rec");
        // The same months played without the save click, then one more month and the load; the
        // final "state" line puts the game state into the output.
        Played loaded(std::string(kSavedAtMonthTwo).substr(0, kSavedAtMonthTwo.rfind("click Form4 存档")) +
                          std::string(kPlayOnAndLoad) + "state\n",
                      home.path());
        const std::string output = loaded.output();
        // The first case sets the output every other case must match, whatever was done to the
        // record.
        if (!reference) reference = output;
        EXPECT_EQ(output, *reference);
        const std::vector<LifeEntry>& entries = loaded.record().entries();
        if (c.taken) {
            EXPECT_EQ(entries.size(), 3u);
        } else {
            // A record that cannot be taken is replaced by a single restart entry at the loaded
            // month, 2.
            ASSERT_EQ(entries.size(), 1u);
            EXPECT_TRUE(entries.front().restart);
            EXPECT_EQ(entries.front().month, 2);
        }
    }
}

TEST(LifeRecord, ASaveCutShortKeepsTheOldRecordWithTheOldPair) {
    TempFolder home;
    Played(kSavedAtMonthTwo, home.path());
    const fs::path folder = home.path() / "pict";
    // The bytes of the record and the save before the failing save.
    const std::string oldRecord = readBytes(folder / "sav.rec");
    const std::string oldState = readBytes(folder / "sav.ini");

    GameState state(shippedTables().enumerations, Variant::Male);
    LifeRecord record;
    record.start(state);
    SaveStore store(folder);
    // The hook is asked before each step on each file; returning false for the write of a name
    // starting ".sav.rec" stops the save there.
    store.setStepHook([](FileGroup::Step step, std::string_view name) {
        return !(step == FileGroup::Step::Write && name.starts_with(".sav.rec"));
    });
    // The save fails as a whole: neither file is replaced, so the old save and old record still
    // belong together.
    EXPECT_FALSE(store.save(shippedTables().enumerations, state, Variant::Male, &record));
    EXPECT_EQ(readBytes(folder / "sav.rec"), oldRecord);
    EXPECT_EQ(readBytes(folder / "sav.ini"), oldState);
}

// ----------------------------------------------------------------- the hall of lives

namespace {

// A finished life with fixed grade, money, job and partner, so only date, variant, difficulty,
// score and death vary.
FinishedLife life(const char* date, Variant variant, const char* nandu, const char* score, const char* death = "none") {
    FinishedLife l;
    l.date = date;
    l.variant = variant;
    l.difficulty = nandu;
    l.score = score;
    l.grade = "jj04";
    l.death = death;
    l.money = "12000";
    l.job = "国内中小公司基层员工";
    l.partner = "你还没有女朋友";
    // What the ending showed: the score itself, as for a life of no difficulty's share.
    l.shown = score;
    return l;
}

}  // namespace

TEST(HallOfLives, KeepsLivesAndFindsTheBestOfEachVariantAndDifficulty) {
    TempFolder home;
    const std::optional<fs::path> folder = home.path() / "pict";
    // A folder without a hall file opens as Empty, with no best of any kind.
    HallOfLives hall = HallOfLives::open(folder);
    EXPECT_EQ(hall.state(), HallOfLives::State::Empty);
    EXPECT_FALSE(hall.bestShown(Variant::Male, "普通"));
    const FinishedLife lives[] = {
        life("2026-01-01", Variant::Male, "普通", "3000"),
        life("2026-01-02", Variant::Male, "普通", "4500.5"),
        life("2026-01-03", Variant::Male, "现实最难", "100", "health"),
        life("2026-01-04", Variant::Female, "普通", "9000"),
        life("2026-01-05", Variant::Male, "普通", "无分数"),
        life("2026-01-06", Variant::Male, "普通", "4000"),
    };
    // Each add writes the hall file.
    for (const FinishedLife& l : lives) ASSERT_TRUE(hall.add(folder, l));

    const HallOfLives read = HallOfLives::open(folder);
    // The lives come back in the order they were added, every field equal.
    EXPECT_EQ(read.lives(), std::vector<FinishedLife>(std::begin(lives), std::end(lives)));
    // The unscored male life is no best; of the scored ones, 4500.5 is highest.
    EXPECT_EQ(read.bestShown(Variant::Male, "普通"), 4500.5);
    EXPECT_EQ(read.bestShown(Variant::Female, "普通"), 9000);
    EXPECT_FALSE(read.bestShown(Variant::Female, "现实最难"));
    // Indices of the best life of each variant and difficulty: the male 普通 best, the only male
    // 现实最难 life and the only female life, in hall order.
    EXPECT_EQ(read.bestLives(), (std::vector<std::size_t>{1, 2, 3}));
    // Newest first for the driver.
    ASSERT_EQ(read.driverLines().size(), 6u);
    // Driver lines run newest first, each field as key=value, with shown last.
    EXPECT_EQ(read.driverLines().front(),
              "life 2026-01-06 variant=male nandu=普通 score=4000 grade=jj04 death=none money=12000 "
              "job=国内中小公司基层员工 partner=你还没有女朋友 shown=4000");
}

TEST(HallOfLives, AChallengesLivesAreMeasuredOnlyAgainstEachOther) {
    TempFolder home;
    const std::optional<fs::path> folder = home.path();
    // Copies a life and sets its challenge code.
    auto challenged = [](FinishedLife l, const char* code) {
        l.challenge = code;
        return l;
    };
    const FinishedLife lives[] = {
        life("2026-01-01", Variant::Male, "普通", "3000"),
        challenged(life("2026-01-02", Variant::Male, "普通", "5000"), "0Q2J-EHKR-BV"),
        challenged(life("2026-01-03", Variant::Male, "普通", "4000"), "0Q2J-EHKR-BV"),
        challenged(life("2026-01-04", Variant::Male, "普通", "2000"), "G000-5N5B-1W"),
    };
    HallOfLives hall = HallOfLives::open(folder);
    for (const FinishedLife& l : lives) ASSERT_TRUE(hall.add(folder, l));
    const HallOfLives read = HallOfLives::open(folder);
    EXPECT_EQ(read.lives(), std::vector<FinishedLife>(std::begin(lives), std::end(lives)));
    // The usual games' best is not beaten by a challenge's life, nor one challenge's by another's.
    EXPECT_EQ(read.bestShown(Variant::Male, "普通"), 3000);
    EXPECT_EQ(read.bestShown(Variant::Male, "普通", "0Q2J-EHKR-BV"), 5000);
    EXPECT_EQ(read.bestShown(Variant::Male, "普通", "G000-5N5B-1W"), 2000);
    // A code without lives has no best.
    EXPECT_FALSE(read.bestShown(Variant::Male, "普通", "ZZZZ-ZZZZ-ZZ"));
    // One best for the usual games and one per challenge code: index 1 beats index 2 under the
    // same code.
    EXPECT_EQ(read.bestLives(), (std::vector<std::size_t>{0, 1, 3}));
    // The challenge code follows the shown score at the end of the line.
    EXPECT_TRUE(read.driverLines().front().ends_with(" partner=你还没有女朋友 shown=2000 challenge=G000-5N5B-1W"));
    EXPECT_TRUE(read.driverLines().back().ends_with(" partner=你还没有女朋友 shown=3000"));
}

TEST(HallOfLives, SkipsLinesThatAreNotLives) {
    // The header an empty hall writes, then one well-formed life.
    const std::string good = HallOfLives().toFile() + "date=2026-01-01\tvariant=male\tnandu=普通\tscore=10\tgrade=jj04\t"
                                                      "death=none\tmoney=1\tjob=j\tpartner=p\n";
    ASSERT_EQ(HallOfLives::parse(good).lives().size(), 1u);
    const char* const bad[] = {
        "date=2026-1-1\tvariant=male\tnandu=普通\tscore=10\tgrade=jj04\tdeath=none\tmoney=1\tjob=j\tpartner=p",
        "date=2026-01-01\tvariant=robot\tnandu=普通\tscore=10\tgrade=jj04\tdeath=none\tmoney=1\tjob=j\tpartner=p",
        "date=2026-01-01\tvariant=male\tnandu=普通\tscore=ten\tgrade=jj04\tdeath=none\tmoney=1\tjob=j\tpartner=p",
        "date=2026-01-01\tvariant=male\tnandu=普通\tscore=10\tgrade=jj04\tdeath=old age\tmoney=1\tjob=j\tpartner=p",
        "date=2026-01-01\tvariant=male\tnandu=普通\tscore=10\tgrade=jj04\tdeath=none\tmoney=1\tjob=j",
        "date=2026-01-01\tvariant=male\tnandu=普通\tscore=10\tgrade=jj04\tdeath=none\tmoney=1\tjob=j\tpartner=p\textra=1",
        "date=2026-01-01\tvariant=male\tnandu=\\x\tscore=10\tgrade=jj04\tdeath=none\tmoney=1\tjob=j\tpartner=p",
        "date=2026-01-01\tvariant=male\tnandu=\xFF\tscore=10\tgrade=jj04\tdeath=none\tmoney=1\tjob=j\tpartner=p",
        // A challenge's code is a code, and closes the line.
        "date=2026-01-01\tvariant=male\tnandu=普通\tscore=10\tgrade=jj04\tdeath=none\tmoney=1\tjob=j\tpartner=p\tchallenge=",
        "date=2026-01-01\tvariant=male\tnandu=普通\tscore=10\tgrade=jj04\tdeath=none\tmoney=1\tjob=j\tpartner=p\tchallenge=码",
        "date=2026-01-01\tvariant=male\tchallenge=0Q2J-EHKR-BV\tnandu=普通\tscore=10\tgrade=jj04\tdeath=none\tmoney=1\tjob=j\tpartner=p",
        // The shown score is a number for a scored life, "无分数" for an unscored one, and once.
        "date=2026-01-01\tvariant=male\tnandu=普通\tscore=10\tgrade=jj04\tdeath=none\tmoney=1\tjob=j\tpartner=p\tshown=",
        "date=2026-01-01\tvariant=male\tnandu=普通\tscore=10\tgrade=jj04\tdeath=none\tmoney=1\tjob=j\tpartner=p\tshown=six",
        "date=2026-01-01\tvariant=male\tnandu=普通\tscore=10\tgrade=jj04\tdeath=none\tmoney=1\tjob=j\tpartner=p\tshown=无分数",
        "date=2026-01-01\tvariant=male\tnandu=普通\tscore=无分数\tgrade=jj04\tdeath=none\tmoney=1\tjob=j\tpartner=p\tshown=6",
        "date=2026-01-01\tvariant=male\tnandu=普通\tscore=10\tgrade=jj04\tdeath=none\tmoney=1\tjob=j\tpartner=p\tshown=6\tshown=6",
        "just some words",
    };
    for (const char* line : bad) {
        // Each bad line sits between two good lives; only it is dropped, so two lives remain.
        const HallOfLives hall = HallOfLives::parse(good + line + "\n" + good.substr(good.find('\n') + 1));
        EXPECT_EQ(hall.lives().size(), 2u) << line;
    }
}

namespace {

// A hall's life line as the file holds it, without the shown score when `shown` is empty (a line
// written before the hall kept it).
std::string hallLine(const std::string& date, const char* variant, const char* nandu, const std::string& score,
                     const std::string& shown, const char* challenge = "") {
    // Fields in the file's order; shown and challenge are optional and follow partner, with
    // challenge last.
    std::string line = "date=" + date + "\tvariant=" + variant + "\tnandu=" + nandu + "\tscore=" + score +
                       "\tgrade=jj04\tdeath=none\tmoney=1\tjob=j\tpartner=p";
    if (!shown.empty()) line += "\tshown=" + shown;
    if (*challenge) line += std::string("\tchallenge=") + challenge;
    return line + "\n";
}

std::string hallFile(const std::vector<std::string>& lines) {
    // Starts from the header an empty hall writes.
    std::string file = HallOfLives().toFile();
    for (const std::string& line : lines) file += line;
    return file;
}

}  // namespace

TEST(HallOfLives, RanksLivesByTheScoreTheEndingShowed) {
    const struct {
        const char* name;
        std::vector<std::string> lines;
        const char* nandu;
        std::optional<double> best;
        std::vector<std::size_t> starred;
    } cases[] = {
        {"the total before the difficulty's share does not rank",
         {hallLine("2026-01-01", "male", "理想容易", "3904", "2342.4"), hallLine("2026-01-02", "male", "理想容易", "3000", "2500")},
         "理想容易", 2500, {1}},
        {"a life whose ending showed nothing is beaten by one that showed more",
         {hallLine("2026-01-01", "male", "梦幻完美", "18602", "0"), hallLine("2026-01-02", "male", "梦幻完美", "300", "12")},
         "梦幻完美", 12, {1}},
        {"of lives shown alike the earlier is the best",
         {hallLine("2026-01-01", "male", "普通", "900", "50"), hallLine("2026-01-02", "male", "普通", "800", "50")},
         "普通", 50, {0}},
        {"a line written before the shown score is listed, not ranked",
         {hallLine("2026-01-01", "male", "普通", "99999", ""), hallLine("2026-01-02", "male", "普通", "10", "8")},
         "普通", 8, {1}},
        {"lines all written before it rank nothing",
         {hallLine("2026-01-01", "male", "普通", "99999", ""), hallLine("2026-01-02", "male", "普通", "无分数", "")},
         "普通", std::nullopt, {}},
        {"an unscored life is not ranked",
         {hallLine("2026-01-01", "male", "普通", "无分数", "无分数"), hallLine("2026-01-02", "male", "普通", "7", "7")},
         "普通", 7, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // parse reads the text without touching any folder.
        const HallOfLives hall = HallOfLives::parse(hallFile(c.lines));
        ASSERT_EQ(hall.lives().size(), c.lines.size());
        // Ranked by shown: in the first case 2500 beats 2342.4, though its total 3000 is lower
        // than 3904.
        EXPECT_EQ(hall.bestShown(Variant::Male, c.nandu), c.best);
        EXPECT_EQ(hall.bestLives(), c.starred);
        // The file is written back as it was read.
        EXPECT_EQ(hall.toFile(), hallFile(c.lines));
    }
}

TEST(HallOfLives, TheDriverListsTheShownScoreOfTheLinesThatHaveOne) {
    const HallOfLives hall = HallOfLives::parse(hallFile({
        hallLine("2026-01-01", "male", "普通", "99999", ""),
        hallLine("2026-01-02", "male", "理想容易", "3904", "2342.4"),
        hallLine("2026-01-03", "female", "普通", "无分数", "无分数", "G000-5N5B-1W"),
    }));
    // A line without shown prints no shown field; a challenge code, when present, comes after it.
    EXPECT_EQ(hall.driverLines(),
              (std::vector<std::string>{
                  "life 2026-01-03 variant=female nandu=普通 score=无分数 grade=jj04 death=none money=1 job=j partner=p "
                  "shown=无分数 challenge=G000-5N5B-1W",
                  "life 2026-01-02 variant=male nandu=理想容易 score=3904 grade=jj04 death=none money=1 job=j partner=p "
                  "shown=2342.4",
                  "life 2026-01-01 variant=male nandu=普通 score=99999 grade=jj04 death=none money=1 job=j partner=p",
              }));
}

TEST(HallOfLives, AtItsCapTheBestOfEachVariantAndDifficultyStays) {
    // The hall is full: the lives of the case, the oldest, then plain male lives of 普通 shown
    // as their place. One more life joins, and one life makes room.
    const struct {
        const char* name;
        std::vector<std::string> first;
        const char* gone;  // the date of the life of the case that goes; none: the oldest plain life
    } cases[] = {
        {"the best of a variant and difficulty stays, the next oldest goes",
         {hallLine("2025-01-01", "male", "理想容易", "9000", "5400"), hallLine("2025-01-02", "male", "理想容易", "2000", "1200"),
          hallLine("2025-01-03", "female", "作弊", "100", "100")},
         "2025-01-02"},
        {"ranked by the shown score, not the total",
         {hallLine("2025-01-01", "male", "梦幻完美", "18602", "0"), hallLine("2025-01-02", "male", "梦幻完美", "10", "5")},
         "2025-01-01"},
        {"a challenge's best goes like any other life",
         {hallLine("2025-01-01", "male", "普通", "90000", "90000", "G000-5N5B-1W"),
          hallLine("2025-01-02", "male", "现实最难", "50", "50", "0Q2J-EHKR-BV")},
         "2025-01-01"},
        {"a line without a shown score is not ranked",
         {hallLine("2025-01-01", "male", "现实最难", "90000", ""), hallLine("2025-01-02", "male", "现实最难", "3", "3")},
         "2025-01-01"},
        {"an unscored life is no best", {hallLine("2025-01-01", "female", "作弊", "无分数", "无分数")}, "2025-01-01"},
        {"every old life the best of its group: the oldest plain life goes",
         {hallLine("2025-01-01", "male", "理想容易", "9000", "5400"), hallLine("2025-01-02", "female", "作弊", "100", "100")},
         nullptr},
        {"an old life that beats every plain one stays",
         {hallLine("2025-01-01", "male", "普通", "5000000", "5000000"), hallLine("2025-01-02", "male", "普通", "1", "1")},
         "2025-01-02"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder home;
        const std::optional<fs::path> folder = home.path();
        // The case's lines come first and are the oldest lives in the hall.
        std::vector<std::string> lines = c.first;
        std::vector<std::string> expected;
        for (const std::string& line : c.first)
            if (!c.gone || !line.starts_with(std::string("date=") + c.gone)) expected.push_back(line.substr(5, 10));
        // Plain male 普通 lives fill the hall to kMaxLives, life i shown as i, so the best of them
        // is the last and none is older than the case's lines.
        for (std::size_t i = lines.size(); i < HallOfLives::kMaxLives; ++i) {
            lines.push_back(hallLine("2026-01-01", "male", "普通", std::to_string(i), std::to_string(i)));
            // When no case line is expected to go, the oldest plain life, i equal to the number of
            // case lines, is the one that makes room.
            if (c.gone || i > c.first.size()) expected.push_back("2026-01-01/" + std::to_string(i));
        }
        // The added female life closes the expected list.
        expected.push_back("2026-02-01/5");
        writeBytes(home.path() / HallOfLives::kFileName, hallFile(lines));
        HallOfLives hall = HallOfLives::open(folder);
        ASSERT_EQ(hall.lives().size(), HallOfLives::kMaxLives);
        // Adding to a full hall removes one life, so the count stays kMaxLives.
        ASSERT_TRUE(hall.add(folder, life("2026-02-01", Variant::Female, "普通", "5")));

        std::vector<std::string> kept;
        const HallOfLives read = HallOfLives::open(folder);
        for (const FinishedLife& l : read.lives())
            kept.push_back(l.date < "2026" ? l.date : l.date + "/" + l.shown);
        EXPECT_EQ(kept, expected);
    }
}

TEST(HallOfLives, IsReadFromBothSaveFoldersWithoutTwiceTheSameLife) {
    const std::string a = hallLine("2026-01-01", "male", "普通", "1", "1");
    const std::string b = hallLine("2026-01-02", "female", "作弊", "2", "2");
    const std::string c = hallLine("2026-01-03", "male", "普通", "3", "3");
    const std::string d = hallLine("2026-01-03", "male", "普通", "4", "4");
    // A line with a key this reader does not know; it is no life, yet it is carried in the file by
    // its date.
    const std::string carried = "date=2026-01-02\tvariant=male\tfuture=1\n";  // a newer version's line
    const std::optional<std::vector<std::string>> none;
    const struct {
        const char* name;
        // An empty optional means no hall file is written in that folder.
        std::optional<std::vector<std::string>> here, there;  // none: no hall in the folder
        std::vector<std::string> read;                        // the lines read, oldest first
    } cases[] = {
        {"only the other folder has a hall", none, std::vector{a, b}, {a, b}},
        {"only the save folder has one", std::vector{a, b}, none, {a, b}},
        {"the lives join by their dates", std::vector{a, c}, std::vector{b, d}, {a, b, c, d}},
        {"a life in both is one life", std::vector{a, b, c}, std::vector{a, b}, {a, b, c}},
        {"lives alike stay as many as one hall has", std::vector{a, a, c}, std::vector{a, b}, {a, a, b, c}},
        {"and from the other hall too", std::vector{c}, std::vector{a, a}, {a, a, c}},
        {"lines this version cannot show join too", std::vector{a, c}, std::vector{carried}, {a, carried, c}},
        {"the same day: the save folder's first", std::vector{c}, std::vector{d}, {c, d}},
    };
    for (const auto& cs : cases) {
        SCOPED_TRACE(cs.name);
        TempFolder home;
        const fs::path here = home.path() / "here", there = home.path() / "there";
        fs::create_directories(here);
        fs::create_directories(there);
        if (cs.here) writeBytes(here / HallOfLives::kFileName, hallFile(*cs.here));
        if (cs.there) writeBytes(there / HallOfLives::kFileName, hallFile(*cs.there));
        // The save folder, then a list of other folders to read from.
        HallOfLives hall = HallOfLives::open(here, {there});
        EXPECT_EQ(hall.state(), HallOfLives::State::Read);
        // Lines merge by date, the save folder's first on the same day; a line found in both halls
        // counts once, and repeated lines keep the larger of their two counts.
        EXPECT_EQ(hall.toFile(), hallFile(cs.read));

        // A new life is written with the lives of both to the save folder; the other is left as it
        // was, and reading both again finds every life once.
        const std::string thereBefore = cs.there ? readBytes(there / HallOfLives::kFileName) : "";
        const FinishedLife added = life("2026-02-01", Variant::Male, "普通", "5");
        // The merged lives and the new one are written to the save folder only.
        ASSERT_TRUE(hall.add(here, added));
        std::vector<FinishedLife> expected = HallOfLives::parse(hallFile(cs.read)).lives();
        expected.push_back(added);
        // Reading both again finds each life once, since the other hall's lines are already among
        // the save folder's.
        EXPECT_EQ(HallOfLives::open(here, {there}).lives(), expected);
        // The save folder alone now holds every life.
        EXPECT_EQ(HallOfLives::open(here).lives(), expected);
        if (cs.there) {
            EXPECT_EQ(readBytes(there / HallOfLives::kFileName), thereBefore);
        }
    }
}

TEST(HallOfLives, AHallElsewhereThatCannotBeReadIsPassedOver) {
    TempFolder home;
    const fs::path here = home.path() / "here", there = home.path() / "there";
    const std::string a = hallLine("2026-01-01", "male", "普通", "1", "1");
    writeBytes(here / HallOfLives::kFileName, hallFile({a}));
    // A folder named like the hall file, so the other hall cannot be read.
    fs::create_directories(there / HallOfLives::kFileName);
    // A folder that does not exist is passed over too; the hall still reads as Read, with only the
    // save folder's life.
    const HallOfLives hall = HallOfLives::open(here, {there, home.path() / "missing"});
    EXPECT_EQ(hall.state(), HallOfLives::State::Read);
    EXPECT_EQ(hall.toFile(), hallFile({a}));
    // No save folder: the other folders' halls are still shown.
    writeBytes(there.parent_path() / "other" / HallOfLives::kFileName, hallFile({a}));
    // With no save folder, the halls of other folders are still read.
    EXPECT_EQ(HallOfLives::open(std::nullopt, {home.path() / "other"}).toFile(), hallFile({a}));
}

TEST(HallOfLives, TenThousandLivesOfTheLongestUsualValuesFitTheFile) {
    TempFolder home;
    const std::optional<fs::path> folder = home.path();
    // Each field at the longest the game writes: a negative score and money with cents, the
    // longest job and partner sentences, and a challenge code.
    FinishedLife longest = life("2026-12-31", Variant::Female, "现实最难", "-99999999.99", "happiness");
    longest.shown = "-99999999.99";
    longest.money = "-9999999999.99";
    longest.grade = "jj08";
    longest.job = "海外驻华公司高层老总";
    longest.partner = "你已经娶了施施做老婆";
    longest.challenge = "ABCD-EFGH-JKLM-N";
    ASSERT_TRUE(HallOfLives().add(folder, longest));
    const std::string written = readBytes(home.path() / HallOfLives::kFileName);
    // Drops the header line, leaving the life's own line.
    const std::string line = written.substr(written.find('\n') + 1);
    // The life's line takes at most half of kUsualLineBytes.
    EXPECT_LE(line.size(), HallOfLives::kUsualLineBytes / 2) << line;
    // A full hall of them is kept whole, and read back whole.
    std::string file = HallOfLives().toFile();
    // kMaxLives copies of the longest line must fit kMaxFileBytes, so a full hall is never too
    // large to read.
    for (std::size_t i = 0; i < HallOfLives::kMaxLives; ++i) file += line;
    ASSERT_LE(file.size(), HallOfLives::kMaxFileBytes);
    writeBytes(home.path() / HallOfLives::kFileName, file);
    const HallOfLives read = HallOfLives::open(folder);
    ASSERT_EQ(read.lives().size(), HallOfLives::kMaxLives);
    // Every line read is the same life.
    EXPECT_EQ(read.lives().back(), read.lives().front());
    EXPECT_EQ(read.lives().back().partner, longest.partner);
}

TEST(HallOfLives, KeepsTheNewestTenThousand) {
    TempFolder home;
    const std::optional<fs::path> folder = home.path();
    std::string file = HallOfLives().toFile();
    // None of these lines has a shown score, so none is a best and the oldest is the one to go.
    for (std::size_t i = 0; i < HallOfLives::kMaxLives; ++i)
        file += "date=2026-01-01\tvariant=male\tnandu=普通\tscore=" + std::to_string(i) +
                "\tgrade=jj04\tdeath=none\tmoney=1\tjob=j\tpartner=p\n";
    writeBytes(home.path() / HallOfLives::kFileName, file);
    HallOfLives hall = HallOfLives::open(folder);
    ASSERT_TRUE(hall.add(folder, life("2026-02-01", Variant::Female, "普通", "5")));
    const HallOfLives read = HallOfLives::open(folder);
    ASSERT_EQ(read.lives().size(), HallOfLives::kMaxLives);
    // The life scored "0" went; the new one is last.
    EXPECT_EQ(read.lives().front().score, "1");
    EXPECT_EQ(read.lives().back().date, "2026-02-01");
}

TEST(HallOfLives, AHallThatCannotBeReadIsLeftAlone) {
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"oversize", [](const fs::path& file) { writeBytes(file, std::string(HallOfLives::kMaxFileBytes + 1, '\n')); }},
        {"a folder", [](const fs::path& file) { fs::create_directories(file); }},
        {"a link", [](const fs::path& file) {
             writeBytes(file.parent_path() / "target", HallOfLives().toFile());
             fs::create_symlink("target", file);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder home;
        const fs::path file = home.path() / HallOfLives::kFileName;
        c.make(file);
        // The path's own type, not that of a link's target.
        const auto before = fs::symlink_status(file).type();
        // Bytes are taken only when the path is a plain file, so the folder and link cases compare
        // type alone.
        const std::string bytes = fs::is_regular_file(fs::symlink_status(file)) ? readBytes(file) : "";
        HallOfLives hall = HallOfLives::open(home.path());
        // Unavailable, not Empty: the hall is neither read nor replaced.
        EXPECT_EQ(hall.state(), HallOfLives::State::Unavailable);
        // add refuses rather than write over what it could not read.
        EXPECT_FALSE(hall.add(home.path(), life("2026-01-01", Variant::Male, "普通", "1")));
        EXPECT_EQ(fs::symlink_status(file).type(), before);
        if (!bytes.empty()) {
            EXPECT_EQ(readBytes(file), bytes);
        }
        // The link's target is not written through the link either.
        if (fs::exists(home.path() / "target")) {
            EXPECT_EQ(readBytes(home.path() / "target"), HallOfLives().toFile());
        }
    }
}

TEST(HallOfLives, TheSessionReadsItOnceAndAgainWhenAnotherCopyOfTheGameWroteIt) {
    const struct {
        const char* name;
        bool prefetched;
    } cases[] = {{"read as first asked for", false}, {"read ahead on a thread", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder home;
        // The save folder the session uses for this program folder.
        const fs::path folder = *SaveStore::forProgramFolder(home.path()).folder();
        ASSERT_TRUE(HallOfLives().add(folder, life("2026-01-01", Variant::Male, "普通", "100")));
        // An empty script starts a session without playing a game.
        Played played("", home.path());
        Session& session = played.session();
        // prefetchHall starts the reading on another thread; hallOfLives() then gives the same
        // lives as a first read on demand.
        if (c.prefetched) session.prefetchHall();
        ASSERT_EQ(session.hallOfLives().lives().size(), 1u);
        // hallReading identifies the reading; asking again with the file unchanged keeps it.
        const std::uint64_t reading = session.hallReading();
        EXPECT_EQ(session.hallOfLives().lives().size(), 1u);
        EXPECT_EQ(session.hallReading(), reading);
        // Another copy of the game adds a life: the next look finds it.
        ASSERT_TRUE(HallOfLives::open(folder).add(folder, life("2026-01-02", Variant::Female, "作弊", "200")));
        // The session notices the changed file and reads it again, so the reading changes.
        EXPECT_EQ(session.hallOfLives().lives().size(), 2u);
        EXPECT_NE(session.hallReading(), reading);
        // This session's own life, with a reading ahead still on its way.
        session.prefetchHall();
        // Failure::None means the add succeeded; the count shows the session's hall includes it.
        ASSERT_EQ(session.addToHall(life("2026-01-03", Variant::Male, "普通", "300")), HallOfLives::Failure::None);
        EXPECT_EQ(session.hallOfLives().lives().size(), 3u);
    }
}

TEST(HallOfLives, AReadingAheadFindsAFileChangedWhileItRan) {
    TempFolder home;
    const fs::path folder = *SaveStore::forProgramFolder(home.path()).folder();
    Played played("", home.path());
    Session& session = played.session();
    // The reading may run before, during or after the two writes below.
    session.prefetchHall();
    // Written while the reading may be under way, or before it began.
    ASSERT_TRUE(HallOfLives().add(folder, life("2026-01-01", Variant::Male, "普通", "100")));
    ASSERT_TRUE(HallOfLives::open(folder).add(folder, life("2026-01-02", Variant::Male, "普通", "150")));
    // Whenever it ran, the session's hall shows both lives written.
    EXPECT_EQ(session.hallOfLives().lives().size(), 2u);
}
