// The content catalogue and its validator: the real content passes, and each kind of broken
// content is refused with a message that names file, table and key.
#include <gtest/gtest.h>

#include <map>

#include "TestFiles.h"
#include "content/AuthorTexts.h"
#include "content/CarOffer.h"
#include "content/HouseType.h"
#include "content/Messages.h"
#include "content/Opportunity.h"
#include "content/Post.h"
#include "content/StoryScript.h"
#include "content/Tables.h"
#include "content/TextTemplate.h"
#include "content/VenueTexts.h"
#include "core/Activities.h"
#include "core/Effect.h"
#include "core/Enumerations.h"
#include "core/RandomSource.h"
#include "core/EffectList.h"
#include "core/VariantProfile.h"
#include "session/AboutScreen.h"
#include "session/AuthorMessageScreen.h"
#include "session/DestinyScreen.h"
#include "session/DisclaimerScreen.h"
#include "session/LotteryScreen.h"
#include "session/MainScreen.h"
#include "session/OfficeScreen.h"
#include "session/PathScreen.h"
#include "session/ResultPopup.h"
#include "session/Session.h"
#include "session/StartScreen.h"
#include "session/StatusPopup.h"
#include "session/StoryScreen.h"
#include "session/TipScreen.h"
#include "../TestTables.h"

using namespace qingwu;

namespace {

// Returns the asset recipe's names, read from QINGWU_RECIPE_DIR on the first call and kept in a
// function-local static. Every test below compares against that one set without reading the folder
// again, and the returned reference stays valid until the program ends.
const std::set<std::string>& recipe() {
    static const std::set<std::string> names = recipeNames(QINGWU_RECIPE_DIR);
    return names;
}

}  // namespace

// Checks that the real content folder validates with no message, then pins counts and a few
// composed texts of the compiled-in catalogue from shippedTables(). Adding or removing a row in
// the content files changes one of these numbers, so the matching expectation here must change
// with it.
TEST(Content, TheRealContentPassesAndIsTheCompiledIn) {
    // validateContent returns an empty string when the content passes and the fault's message
    // otherwise. Comparing with "" therefore prints the fault text itself when the content breaks.
    EXPECT_EQ(validateContent(contentFolder(QINGWU_CONTENT_DIR), recipe()), "");
    const Tables& catalogue = shippedTables();
    // Row counts of the shipped tables: twelve activities in the first activity list, thirteen job
    // rows, twelve posts, five car offers, eight house offers and twelve opportunities.
    EXPECT_EQ(catalogue.activities[0].size(), 12u);
    EXPECT_EQ(catalogue.enumerations.jobs.size(), 13u);
    EXPECT_EQ(catalogue.posts.size(), 12u);
    EXPECT_EQ(catalogue.carOffers.size(), 5u);
    EXPECT_EQ(catalogue.houseOffers.size(), 8u);
    EXPECT_EQ(catalogue.opportunities.size(), 12u);
    // A row composed from its numbers: the pay of a normal month of the job's factor.
    EXPECT_EQ(catalogue.posts[11].listText, "海外驻华公司  高层老总 月收入35200");
    // The popup's changes are the activity's, each rounded half-even.
    const Activity& reading = catalogue.activities[0][0];
    // The ASSERT stops the test before the index below; with fewer than four changes,
    // reading.changes[3] would read past the end of the vector.
    ASSERT_EQ(reading.changes.size(), 4u);
    // The expected change is built through Effect::add with an explicit half-even rounding. The
    // fourth change must therefore subtract 200 from money and also carry that rounding mode.
    EXPECT_EQ(reading.changes[3], Effect::add("money", -200, Effect::Rounding::HalfEven));
    // A variant difference kept as data: the second prize's text differs by variant.
    const Messages& messages = catalogue.messages;
    // Guards the indexing of prizes[1] below. Each prize's text holds one entry per variant,
    // indexed 0 and 1.
    ASSERT_EQ(messages.prizes.size(), 3u);
    // The second prize reads differently for the two variants while the first prize reads the same
    // for both, so the per-variant texts are really kept apart.
    EXPECT_NE(messages.prizes[1].text[0], messages.prizes[1].text[1]);
    EXPECT_EQ(messages.prizes[0].text[0], messages.prizes[0].text[1]);
    // Five paths are asserted before paths[0] is read. The first path's refusal is empty, which
    // fits the validator's rule that only the first path leads on and every other path is refused.
    ASSERT_EQ(messages.paths.size(), 5u);
    EXPECT_TRUE(messages.paths[0].refusal[0].empty());
    // The office's explanation keeps the game's CR LF line breaks.
    EXPECT_EQ(messages.office.fill({"R", "22", "2200"}), "R\r\n\r\n计划本月工作时间：22天\r\n\r\n预计本月工资总计：2200元");
}

// The texts a new game starts with, the labels of the fields and the story screens are read from
// the content, once.
TEST(Content, NewGamesLabelsAndStoriesComeFromTheTables) {
    // One row per variant: the starting partner text and the label of the social field differ
    // between the variants. Every other starting text is shared.
    const struct {
        Variant variant;
        const char* partner;
        const char* social;
    } cases[] = {{Variant::Male, "你还没有女朋友", "交际"}, {Variant::Female, "你还没有男朋友", "魅力"}};
    // For each variant, a new GameState must hold the texts the content gives a new game: the
    // starting job, no car, no house, and the variant's own partner text.
    for (const auto& c : cases) {
        const GameState state(shippedTables().enumerations, c.variant);
        EXPECT_EQ(state.jobTitle, "国内中小公司基层员工");
        EXPECT_EQ(state.car, "你还没有买车");
        EXPECT_EQ(state.house, "你还没有买房");
        EXPECT_EQ(state.partner, c.partner);
        // The starting job's salary factor is looked up by its title text, and for that row it is
        // 2.
        EXPECT_EQ(shippedTables().enumerations.salaryFactorOf(state.jobTitle), 2);
        // statusLabels pairs each state field with its label. Only social takes a per-variant
        // word; the other seven labels come out the same for both variants.
        const NamedValues labels = MainScreen(shippedTables(), c.variant).statusLabels();
        // The expected labels are compared as a whole, so an extra, missing or renamed label also
        // fails the test.
        const NamedValues expected{{"health", "健康"},     {"money", "金钱"},    {"ability", "能力"},
                                   {"experience", "经验"}, {"happiness", "快乐"}, {"morality", "道德"},
                                   {"social", c.social},   {"age", "年龄"}};
        EXPECT_EQ(labels, expected);
    }
    // Both variants' labels of social name it in every effect text.
    const std::vector<Effect> both = parseEffectList("交际+1，魅力+2", shippedTables().effectLabels);
    // Both labels of the social field are parsed in one effect text. The ASSERT guards the index
    // used on the next line.
    ASSERT_EQ(both.size(), 2u);
    // The second variant's label, 魅力, maps to the same social field as 交际, so an effect text may
    // use either variant's word.
    EXPECT_EQ(both[1], Effect::add("social", 2));
    // A story screen takes its id from the story tables: XiaoYing opens as "gfxy" and ShiNiang as
    // "gfsn".
    const StoryScreen xiaoying(shippedTables(), StoryScreen::Story::XiaoYing);
    EXPECT_EQ(xiaoying.id(), "gfxy");
    // Comparing addresses shows that the screen's script() is the very object scriptOf returns
    // from the tables, not a copy of it.
    EXPECT_EQ(&xiaoying.script(), &StoryScreen::scriptOf(shippedTables(), StoryScreen::Story::XiaoYing));
    EXPECT_EQ(StoryScreen(shippedTables(), StoryScreen::Story::ShiNiang).id(), "gfsn");
}

// A TextTemplate is built from a text, the names of its required blanks and, optionally, the names
// of blanks it may leave out. fill takes one value per name, in that order.
TEST(TextTemplate, FillsEveryBlankAndRefusesWrongOnes) {
    // {n} appears twice and both places are filled from the single third value, giving 快乐+10 and
    // 经验+10.
    const TextTemplate hired("{a}做{b}！快乐+{n}，经验+{n}", {"a", "b", "n"});
    EXPECT_EQ(hired.fill({"公司", "老总", "10"}), "公司做老总！快乐+10，经验+10");
    // Edge cases: a template with no blanks fills to its own empty text, and an empty value leaves
    // nothing where its blank stood.
    EXPECT_EQ(TextTemplate("", {}).fill({}), "");
    EXPECT_EQ(TextTemplate("{x}", {"x"}).fill({""}), "");
    // Optional blanks come after the required ones and may be left out of the text.
    const TextTemplate share("{stats} 总分{score}", {"stats", "score"}, {"marriage"});
    EXPECT_EQ(share.fill({"健康1", "99", "已婚"}), "健康1 总分99");
    // Passing only the two required values throws std::logic_error, whereas faults found while
    // building a template throw std::invalid_argument.
    EXPECT_THROW(share.fill({"健康1", "99"}), std::logic_error);
    // Faulty texts, each built against the two required blanks a and b, together with the exact
    // message each must raise.
    const struct {
        const char* text;
        const char* fault;
    } refused[] = {
        {"{a}{c}", "unknown placeholder {c}"},
        {"{a}", "missing placeholder {b}"},
        {"{}", "unknown placeholder {}"},
        {"{a}{b", "a '{' without its '}'"},
        {"a}{b}", "a '}' without its '{'"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.text);
        // The constructor must throw. If it returns, ADD_FAILURE marks the case, and the catch
        // compares the whole message text.
        try {
            TextTemplate(c.text, {"a", "b"});
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), c.fault);
        }
    }
}

// Each case takes the real content, replaces `from` with `to` in one file, and validates the
// result. The fault must read exactly as the file, the path of the table or row, the key and the
// reason.
TEST(Content, BrokenContentIsRefusedWithItsMessage) {
    // file names the content file that is edited. from and to are the text that is replaced and
    // its replacement, where an empty `to` deletes a line. message is the fault validateContent
    // must report.
    const struct {
        const char* file;
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        // Unknown keys, at the top, in a row and in an effect.
        {"activities.toml", "hours = 30\n", "hours = 30\nhour = 30\n", "activities.toml: male[0]: hour: unknown key"},
        {"profile.toml", "[male]\n", "[male]\nscoreBottom = 1\n", "profile.toml: male: scoreBottom: unknown key"},
        {"background.toml", "{ field = \"ability\", add = 300 }", "{ field = \"ability\", add = 300, round = \"none\" }",
         "background.toml: group[0].option[0].effects[0]: round: unknown key"},
        {"enumerations.toml", "[job.post]\n", "[job.post]\nsalary = 2200\n", "enumerations.toml: job[1].post: salary: unknown key"},
        // Duplicates.
        {"enumerations.toml", "text = \"你有一辆小型节油低档车\"", "text = \"你还没有买车\"",
         "enumerations.toml: car[1]: text: appears twice: 你还没有买车"},
        // Missing values, wrong types, unknown fields and conditions.
        {"enumerations.toml", "model = \"小型节油低档车\"\n", "", "enumerations.toml: car[1].offer: model: missing"},
        {"activities.toml", "hours = 30\n", "hours = \"30\"\n", "activities.toml: male[0]: hours: must be a whole number"},
        {"background.toml", "field = \"ability\"", "field = \"abilty\"",
         "background.toml: group[0].option[0].effects[0]: field: no field named abilty"},
        {"activities.toml", "counter = \"ydzysj\"", "counter = \"ydzy\"", "activities.toml: male[0]: counter: no field named ydzy"},
        {"matchmaking.toml", "requirement = \"money >= 2000000\"", "requirement = \"money >=\"",
         "matchmaking.toml: male.candidate[1]: requirement: condition 'money >=': expected a number"},
        {"matchmaking.toml", "partner = \"你的女友是施施\"", "partner = \"你的男友是太白\"",
         "matchmaking.toml: male.candidate[0]: partner: not a partner of the variant: 你的男友是太白"},
        // Missing pictures and sounds.
        {"activities.toml", "picture = \"pict/gd01.p\"", "picture = \"pict/gd99.p\"",
         "activities.toml: male[0]: picture: pict/gd99.p is not in the asset recipe"},
        {"activities.toml", "icon = \"pict/icon/read_work.png\"", "icon = \"pict/icon/reading.png\"",
         "activities.toml: male[0]: icon: pict/icon/reading.png is not in the asset recipe"},
        {"profile.toml", "picture = \"pict/work5.p\"", "picture = \"pict/work55.p\"",
         "profile.toml: male.greeters.carSupermarket: picture: pict/work55.p is not in the asset recipe"},
        {"story-zhaojun.toml", "sound/", "sound/none-", "story-zhaojun.toml: scene1: sound/none-zj01.mid is not in the asset recipe"},
        // Texts that contradict their numbers.
        {"enumerations.toml", "price = 40000", "price = 45000",
         "enumerations.toml: car[1].offer: caption: must name the model, the price 45000 and the upkeep 600"},
        {"enumerations.toml", "upkeep = 600", "upkeep = 700",
         "enumerations.toml: car[1].offer: caption: must name the model, the price 40000 and the upkeep 700"},
        {"activities.toml", "hours = 30\n", "hours = 20\n", "activities.toml: male[0]: tooltip: names other hours than 20"},
        {"activities.toml", "popup = \"花费30个小时", "popup = \"花费20个小时", "activities.toml: male[0]: popup: names other hours than 30"},
        {"matchmaking.toml", "fee = 1000", "fee = 1200", "matchmaking.toml: male: introduction: must name the fee 1200"},
        {"enumerations.toml", "level = \"基层员工\"", "level = \"基层主管\"",
         "enumerations.toml: job[1].post: company: company and level must make 国内中小公司基层员工"},
        {"opportunities.toml", "love = 1, career = 1 }", "love = 2, career = 2 }",
         "opportunities.toml: opportunity[0].reactions[0]: love: no result for these amounts"},
        {"destiny.toml", "金钱-20000", "金钱-25000", "destiny.toml: man.choice[0]: message: names other changes than its effects"},
        {"destiny.toml", "游戏时间-12月", "游戏时间-6月", "destiny.toml: man.choice[0]: message: does not name monthsLeft -12"},
        {"destiny.toml", "[\"xy05.p\", \"xy05.p\"],", "[\"xy05.p\"],", "destiny.toml: visits: has 86 pictures for 87 remarks"},
        {"opportunities.toml", "above = 10000000", "above = 4000000",
         "opportunities.toml: ending.company[1]: above: the companies go from the smallest up"},
        {"opportunities.toml", "farewellPicture = \"pict/shiye07.p\"", "farewellPicture = \"pict/shiye77.p\"",
         "opportunities.toml: ending.company: pict/shiye77.p is not in the asset recipe"},
        {"grades.toml", "jj03 = \"人生如巧克力\"\n", "", "grades.toml: grades: jj03: missing: the grade of pict/jj03.p needs a name"},
        {"grades.toml", "morality = \"道德沦丧\"\n", "", "grades.toml: ends: morality: missing"},
        // The variant profile.
        {"profile.toml", "window = \"#fbf1c7\"", "window = \"yellow\"", "profile.toml: male.colours: window: must be a colour #rrggbb"},
        // The colours both variants share: each is a colour, none is missing, none is read by no one.
        {"profile.toml", "chartMoneyLine = \"#c08a00\"", "chartMoneyLine = \"#c08a0\"",
         "profile.toml: colours: chartMoneyLine: must be a colour #rrggbb"},
        {"profile.toml", "chartGuide = \"#963c321e\"", "chartGuide = \"#963c321g\"",
         "profile.toml: colours: chartGuide: must be a colour #rrggbb"},
        {"profile.toml", "hallDeath = \"#b03a2e\"\n", "", "profile.toml: colours: hallDeath: missing"},
        {"profile.toml", "hallDeath = \"#b03a2e\"\n", "hallDeath = \"#b03a2e\"\nhallDaeth = \"#b03a2e\"\n",
         "profile.toml: colours: hallDaeth: unknown key"},
        {"profile.toml", "main = \"Form15\"", "main = \"Form4\"",
         "profile.toml: female.screens: main: the variants need screens of their own"},
        {"profile.toml", "socialLabel = \"魅力\"", "socialLabel = \"金钱\"", "profile.toml: female: socialLabel: clashes with the label of money"},
        // One table of labels: none may begin another, none is empty, and the content's texts use them.
        {"profile.toml", "age = \"年龄\"", "age = \"金钱\"", "profile.toml: labels: age: clashes with the label of money"},
        {"profile.toml", "morality = \"道德\"", "morality = \"金\"", "profile.toml: labels: morality: clashes with the label of money"},
        {"profile.toml", "happiness = \"快乐\"", "happiness = \"\"", "profile.toml: labels: happiness: must not be empty"},
        {"profile.toml", "money = \"金钱\"", "money = \"钱财\"", "destiny.toml: man.choice[0]: message: names other changes than its effects"},
        {"profile.toml", "[male.greeters]\n", "[male.greeters]\nclerk = { picture = \"pict/work2.p\", text = \"你好\" }\n",
         "profile.toml: male.greeters: clerk: unknown key"},
        {"profile.toml", "picture = \"pict/work2.p\", text", "picture = \"pict/work2.p\", line",
         "profile.toml: male.greeters.talentMarket: text: missing"},
        {"profile.toml", "name = \"男生\"\n", "", "profile.toml: male: name: missing"},
        {"profile.toml", "eventPool = 75\n", "", "profile.toml: female: eventPool: needs either an event pool or the field holding it"},
        // The starting rows of the enumerations and the boss's posts.
        {"enumerations.toml", "text = \"国内中小公司基层员工\"\nstart = true\n", "text = \"国内中小公司基层员工\"\n",
         "enumerations.toml: job: no starting row (start = true)"},
        {"enumerations.toml", "text = \"你现在没有工作\"\n", "text = \"你现在没有工作\"\nstart = true\n",
         "enumerations.toml: job[1]: start: a second starting row"},
        {"enumerations.toml", "text = \"你还没有买车\"\nstart = true\n", "text = \"你还没有买车\"\n",
         "enumerations.toml: car[0]: start: missing: the first row says there is none and starts the game"},
        {"enumerations.toml", "text = \"你有1室1厅的房子\"\n", "text = \"你有1室1厅的房子\"\nstart = true\n",
         "enumerations.toml: house[1]: start: only the first row, which says there is none, starts the game"},
        {"enumerations.toml", "text = \"你的男友是太白\"\n", "text = \"你的男友是太白\"\nstart = true\n",
         "enumerations.toml: partner.female[1]: start: only the first row, which says there is none, starts the game"},
        {"enumerations.toml", "text = \"你现在没有工作\"\nsalaryFactor = 0", "text = \"你现在没有工作\"\nsalaryFactor = 1",
         "enumerations.toml: job[0]: salaryFactor: the first row says there is no job: no pay and no post"},
        {"enumerations.toml", "公司高层老总\"\nboss = true", "公司高层老总\"\nboss = \"yes\"",
         "enumerations.toml: job[10]: boss: must be true or false"},
        // The story screens.
        {"stories.toml", "screen = \"gfsn\"", "screen = \"gf\"", "stories.toml: shiniang: screen: the stories need screens of their own"},
        {"stories.toml", "script = \"story-xiaoying.toml\"", "script = \"story-xiaoyin.toml\"",
         "stories.toml: xiaoying: script: no story file story-xiaoyin.toml"},
        {"stories.toml", "caption = \"缘分情节\"", "title = \"缘分情节\"", "stories.toml: xiaoying: caption: missing"},
        // Messages: a blank the text may not use, a blank it leaves out, an unclosed brace, and
        // a prize table that contradicts itself.
        {"messages.toml", "你转售了{house}", "你转售了{model}", "messages.toml: estateAgency: resold: unknown placeholder {model}"},
        {"messages.toml", "应有{needed}行", "应有若干行", "messages.toml: save: shortState: missing placeholder {needed}"},
        {"messages.toml", "你和女友{name}分手了", "你和女友{name分手了", "messages.toml: story: brokenUp: a '{' without its '}'"},
        {"messages.toml", " {stats} 总分{score}", " {stats} 总分{score} {difficulty}{bonus}",
         "messages.toml: result.female: shareScored: unknown placeholder {bonus}"},
        {"messages.toml", "{stats} {marriage} {career} 总分{score}", "{marriage} {career} 总分{score}",
         "messages.toml: result.male: shareScored: missing placeholder {stats}"},
        {"messages.toml", "from = 995\nto = 999", "from = 990\nto = 999", "messages.toml: lottery.prize[1]: from: overlaps another prize's draws"},
        {"messages.toml", "from = 0\nto = 10", "from = 10\nto = 0", "messages.toml: lottery.prize[2]: to: the draws run from 0 to 999, from up to to"},
        {"messages.toml", "female = \"恭喜你中了二等奖，奖金{amount}万！\" }", "women = \"恭喜你中了二等奖，奖金{amount}万！\" }",
         "messages.toml: lottery.prize[1].text: female: missing"},
        {"messages.toml", "refusal = \"笔试", "refus = \"笔试", "messages.toml: path[3]: refusal: only the first path leads on; every other is refused"},
        {"messages.toml", "picture = \"pict/lu4.p\"", "picture = \"pict/lu9.p\"",
         "messages.toml: path[3]: picture: pict/lu9.p is not in the asset recipe"},
        {"messages.toml", "[stockMarket]\n", "[stockMarket]\nbuyTooLittle = \"\"\n", "messages.toml: stockMarket: buyTooLittle: unknown key"},
        // Rule numbers named by their blanks: the least trade, a prize's amount.
        {"messages.toml", "最小交易金额为{minimum}元", "最小交易金额为100元",
         "messages.toml: stockMarket: buyTooSmall: missing placeholder {minimum}"},
        {"messages.toml", "一等奖，奖金{amount}万", "一等奖，奖金500万", "messages.toml: lottery.prize[0]: text: missing placeholder {amount}"},
        // The diary: a key it does not know, a text left out, words for an activity the game has
        // not or none for one it has, a blank a text may not use and a blank it leaves out.
        {"diary.toml", "[matchmaking]\n", "[matchmaking]\nmatch = \"\"\n", "diary.toml: matchmaking: match: unknown key"},
        {"diary.toml", "jobLost = \"你丢掉了工作，成了待业一族。\"\n", "", "diary.toml: changes: jobLost: missing"},
        {"diary.toml", "gfsn = ", "gfsm = ", "diary.toml: story: gfsn: missing"},
        {"diary.toml", "\"阅读其他书籍\" = ", "\"阅读闲书\" = ", "diary.toml: activities.phrase: 阅读其他书籍: missing"},
        {"diary.toml", "[activities.phrase]\n", "[activities.phrase]\n\"打麻将\" = \"打了{count}圈麻将\"\n",
         "diary.toml: activities.phrase: 打麻将: unknown key"},
        {"diary.toml", "卖出了{amount}", "卖出了{price}", "diary.toml: stockMarket: sold: unknown placeholder {price}"},
        {"diary.toml", "第{month}个月 · {age}岁", "第{month}个月", "diary.toml: heading: month: missing placeholder {age}"},
        {"diary.toml", "加了{count}次班", "加了几次班", "diary.toml: activities.phrase: 加班或做兼职: missing placeholder {count}"},
        // The diary's own marks, counts and units, and the chart's words, checked alike.
        {"diary.toml", "\"八\", \"九\"]", "\"八\"]", "diary.toml: count: digits: needs the ten digits from zero to nine"},
        {"diary.toml", "pauses = [\"，\"", "pauses = [\"\"", "diary.toml: prose: pauses: an empty pause"},
        {"diary.toml", "owner = \"你有\"\n", "", "diary.toml: visits: owner: missing"},
        {"diary.toml", "{amount}万元", "万元", "diary.toml: money: tenThousand: missing placeholder {amount}"},
        {"diary.toml", "load = \"读\"\n", "", "diary.toml: chart.glyph: load: missing"},
        {"diary.toml", "第{month}月\"", "第{months}月\"", "diary.toml: chart: month: unknown placeholder {months}"},
        // The screens: a window without its caption, a control without its caption, a banner
        // without its motto, a word for a control the screen does not have, a screen left out.
        {"screens.toml", "[about]\ncaption = \"关于 青梧志\"\n", "[about]\n", "screens.toml: about: caption: missing"},
        {"screens.toml", "[lottery]\ncaption = \"彩票中心\"\nbuy = \"购买\"\n", "[lottery]\ncaption = \"彩票中心\"\n",
         "screens.toml: lottery: buy: missing"},
        {"screens.toml", "motto = \"好运就在下一张\" }", "slogan = \"好运就在下一张\" }", "screens.toml: lottery.banner: motto: missing"},
        {"screens.toml", "[lottery]\n", "[lottery]\nsell = \"卖出\"\n", "screens.toml: lottery: sell: unknown key"},
        {"screens.toml", "[story]\n", "[stories]\n", "screens.toml: story: missing"},
        // The words around the values: a rule's number written out instead of its blank, a blank
        // the text may not use, a list of the wrong length, an empty mark.
        {"screens.toml", "单边交易费用{fee}%", "单边交易费用0.5%", "screens.toml: stockMarket: hint: missing placeholder {fee}"},
        {"screens.toml", "奖金{secondPrize}万", "奖金50万", "screens.toml: lottery: rules: missing placeholder {secondPrize}"},
        {"screens.toml", "花费{price}元", "花费{cost}元", "screens.toml: lottery: rules: unknown placeholder {cost}"},
        {"screens.toml", "共 {count} 段人生", "共 {lives} 段人生", "screens.toml: hall: summary: unknown placeholder {lives}"},
        {"screens.toml", ", \"高层\\n老总\"]", "]", "screens.toml: talentMarket: bands: needs 4 texts"},
        {"screens.toml", "\"元\", \"天\"]", "\"元\", \"\"]", "screens.toml: popup: units: an empty unit"},
        {"help.toml", "numbered = \"、\"", "numbered = \"\"", "help.toml: layout: numbered: must not be empty"},
        {"newgame.toml", "exclamation = ", "exclaim = ", "newgame.toml: exclamation: missing"},
        // The version the player sees: every text that shows it names it by its blanks.
        {"version.toml", "build = 1006", "build = -1", "version.toml: version: build: must lie between 0 and 99999"},
        {"version.toml", "released = \"2010年6月\"\n", "", "version.toml: version: released: missing"},
        {"screens.toml", "title = \"青梧志  {version}\"", "title = \"青梧志  2.3\"", "screens.toml: start: title: missing placeholder {version}"},
        {"screens.toml", "Build {build}", "Build {build} {bulid}", "screens.toml: start: versionLine: unknown placeholder {bulid}"},
        {"messages.toml", "游戏版本V{version}", "游戏版本V2.3", "messages.toml: result.male: shareScored: missing placeholder {version}"},
        {"author.toml", "{released}发布", "2010年6月发布", "author.toml: versionHeading: missing placeholder {released}"},
        {"author.toml", "今天的{version}版", "今天的{version}{edition}版", "author.toml: message: unknown placeholder {edition}"},
        // Whole files.
        {"ending.toml", "health = { full = 800", "health = { full = 0", "ending.toml: gold.health: full: must be above 0"},
        {"profile.toml", "[female]", "[female", "profile.toml: line 70: Error while parsing table header: expected ']', saw '\\n'"},
        {"activities.toml", "hours = 30\n", "hours = 30\nhours = 60\n",
         "activities.toml: line 19: Error while parsing key-value pair: cannot redefine existing integer 'hours'"},
    };
    // The trace shows the file and the replacement text so a failing case can be found. The
    // reported file need not be the edited one: renaming the money label in profile.toml shows up
    // in destiny.toml, whose message then no longer names its effects.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.to);
        // The recipe is the same cached set for every case, so only the edited file differs from
        // the real content.
        const std::string fault = validateContent(editedContent(c.file, c.from, c.to), recipe());
        EXPECT_EQ(fault, c.message);
    }
    // A ContentSource is called with a file name and returns that file's text. The wrapper below
    // passes every file through unchanged except profile.toml.
    const ContentSource real = contentFolder(QINGWU_CONTENT_DIR);
    // Returning an empty string for profile.toml is how a missing file looks to the validator,
    // which must report it as a missing content file.
    const ContentSource withoutProfile = [&](std::string_view name) {
        return name == "profile.toml" ? std::string() : real(name);
    };
    EXPECT_EQ(validateContent(withoutProfile, recipe()), "profile.toml: missing content file");
}

// The version the player sees is one entry: every text that shows it follows it, the way the
// texts quote it for this version.
TEST(Content, TheVersionThePlayerSeesIsOneEntry) {
    // Expected texts for one value of the version file's minor number: the start screen's title
    // and version line, the about screen's version, the author's heading, a phrase in the author's
    // letter, and the end of every share text.
    const struct {
        const char* minor;
        const char* title;
        const char* versionLine;
        const char* aboutVersion;
        const char* versionHeading;
        const char* letter;
        const char* shared;
    } cases[] = {
        {"minor = 3", "青梧志  2.3", "游戏版本号：2.3 Build 1006", "当前版本 2.3.0", "青梧志   当前版本：2.3.0     2010年6月发布",
         "今天的2.3版", "游戏版本V2.3"},
        {"minor = 4", "青梧志  2.4", "游戏版本号：2.4 Build 1006", "当前版本 2.4.0", "青梧志   当前版本：2.4.0     2010年6月发布",
         "今天的2.4版", "游戏版本V2.4"},
    };
    // Loading the content with minor = 3 and again with minor = 4 shows that every text changes
    // with that single entry. The build number stays 1006 in both, since only minor is edited.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minor);
        // Tables::load builds a separate set of tables from the edited source. shippedTables()
        // stays untouched, so other tests still see the real content.
        const Tables tables = Tables::load(editedContent("version.toml", "minor = 3", c.minor));
        EXPECT_EQ(tables.screens.start.title, c.title);
        EXPECT_EQ(tables.screens.start.versionLine, c.versionLine);
        EXPECT_EQ(tables.author.aboutVersion, c.aboutVersion);
        EXPECT_EQ(tables.author.versionHeading, c.versionHeading);
        EXPECT_NE(tables.author.message.find(c.letter), std::string::npos);
        // Every shareScored template, one per result, is filled with six empty values so that only
        // its fixed words remain. Each one must end with the version text.
        for (const TextTemplate& share : tables.messages.shareScored)
            EXPECT_TRUE(share.fill({"", "", "", "", "", ""}).ends_with(c.shared));
        // The splash screen's words, read before the tables, show it too.
        EXPECT_EQ(readScreenTexts(editedContent("version.toml", "minor = 3", c.minor)).start.title, c.title);
    }
}

// money is kept as text. From these cases, a result of zero or more is written with a leading
// blank and a negative one without it, and unreadable text counts as zero.
TEST(Effect, AddsSetsAndMultipliesWithItsRounding) {
    using R = Effect::Rounding;
    // Each case lists the money before, the effect, and the money text after. The effect's
    // rounding applies to the result: 9.5 + 1 = 10.5 rounds half-even to 10, and 2.5 + 0 rounds to
    // 2.
    const struct {
        const char* before;
        Effect effect;
        const char* after;
    } cases[] = {
        {"200", Effect::add("money", -50), " 150"},
        {"10.5", Effect::add("money", 1), " 11.5"},
        {"10.5", Effect::add("money", 1, R::HalfEven), " 12"},
        {"9.5", Effect::add("money", 1, R::HalfEven), " 10"},
        {"2.5", Effect::add("money", 0, R::HalfEven), " 2"},
        {"90", Effect::percent("money", -30, R::Floor), " 63"},
        {"1001", Effect::percent("money", -70, R::Floor), " 300"},
        {"15001", Effect::percent("money", 50, R::HalfEven), " 22502"},
        {"-101", Effect::percent("money", -50, R::Floor), "-51"},
        {" 2000", Effect::set("money", "10000000"), "10000000"},
        {"abc", Effect::add("money", 3), " 3"},
    };
    // Each case uses a fresh state so that no earlier effect changes the starting money of the
    // next case.
    for (const auto& c : cases) {
        GameState state(shippedTables().enumerations, Variant::Male);
        state.money = c.before;
        c.effect.apply(state);
        EXPECT_EQ(state.money, c.after) << c.before;
    }
    GameState state(shippedTables().enumerations, Variant::Male);
    // The "aiqing" field writes to loveChance. A plain effect writes its result without the
    // leading blank, so an addition of zero turns " 1" into "1".
    state.loveChance = " 1";
    Effect plain = Effect::add("aiqing", 0);
    plain.plain = true;
    plain.apply(state);
    EXPECT_EQ(state.loveChance, "1") << "a plain addition is written without the blank";
    const std::string before = state.money;
    // An effect on a field the state does not have must leave the state as it was: money is
    // compared with its earlier text.
    Effect::add("noSuchField", 5).apply(state);
    EXPECT_EQ(state.money, before);
}

namespace {

// A screen whose button meets content that cannot be read, as a damaged build would.
class BrokenContentScreen final : public Screen {
public:
    // A Help-kind screen with the id "broken" and one button, "读". Its action throws a
    // ContentError worded like a validator fault, the way a damaged content file would.
    BrokenContentScreen() : Screen(ScreenKind::Help, "broken", Variant::Male, "坏", true) {
        addButton("读", [](Session&) { throw ContentError("activities.toml: male[0]: hours: missing"); });
    }
};

}  // namespace

// The ContentError must not leave Session::press. The session must turn it into a message followed
// by an exit, stop the program and close every screen.
TEST(Content, AFaultStopsAtTheSessionWithAMessageAndEndsTheProgram) {
    // The session gets a temporary home folder and a scripted random source. start runs before the
    // broken screen is opened on top.
    test::TempFolder home;
    ScriptedRandom random;
    Session session(shippedTables(), random, home.path());
    session.start();
    session.windows().openScreen<BrokenContentScreen>();
    Report report;
    // report is assigned inside ASSERT_NO_THROW, so an exception escaping press fails the test
    // here instead of aborting it.
    ASSERT_NO_THROW(report = session.press("broken", "读"));
    // The emptiness check guards front() and back() below.
    ASSERT_FALSE(report.empty());
    EXPECT_EQ(report.front().kind, SeenKind::Message);
    // The shown message is the fixed notice followed by the ContentError's own text, so the player
    // sees which file, row and key failed.
    EXPECT_EQ(report.front().text,
              "游戏的内容文件有误，游戏无法继续，请重新安装游戏。出错的位置：activities.toml: male[0]: hours: missing");
    EXPECT_EQ(report.back().kind, SeenKind::Exit);
    EXPECT_FALSE(session.programRunning());
    EXPECT_TRUE(session.windows().openScreens().empty());
}

// Every picture a screen names as its kPicture constant must appear in the asset recipe, and so
// must every icon on each variant's main screen.
TEST(Content, EveryPictureTheScreensNameIsInTheRecipe) {
    for (std::string_view picture :
         {AboutScreen::kPicture, AuthorMessageScreen::kPicture, DestinyScreen::kPicture, DisclaimerScreen::kPicture,
          LotteryScreen::kPicture, OfficeScreen::kPicture, PathScreen::kPicture, ResultPopup::kPicture,
          StartScreen::kPicture, StatusPopup::kPicture, TipScreen::kPicture}) {
        EXPECT_TRUE(recipe().contains(std::string(picture))) << picture;
    }
    for (Variant variant : {Variant::Male, Variant::Female}) {
        const MainScreen main(shippedTables(), variant);
        for (const Control& control : main.controls()) {
            // Controls without an icon are skipped, because an empty name is not a picture to look
            // up.
            if (!control.icon.empty()) {
                EXPECT_TRUE(recipe().contains(control.icon)) << control.caption << ": " << control.icon;
            }
        }
    }
}
