// Controls pressed by role: the strategies of the batch press them so, and a press by role must
// be exactly the press of the caption a script names.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "driver/ScriptRunner.h"
#include "session/Venue.h"

#include "TestFiles.h"
#include "../TestTables.h"

using namespace qingwu;

namespace {

// The same script played by two runners, each in a folder of its own.
class TwinRunner {
public:
    explicit TwinRunner(const std::string& setup) {
        runner_.runScript(setup);
        setupOutput_ = out_.str();
        out_.str({});
    }

    ScriptRunner& runner() { return runner_; }
    std::ostringstream& out() { return out_; }
    // Whether the setup ran without an error line.
    bool setupClean() const { return setupOutput_.find("error ") == std::string::npos; }

    // What the player sees now: the open screens with their controls and values, the game's
    // state and its life record.
    std::string everything() {
        std::ostringstream seen;
        seen.swap(out_);
        runner_.runLine("screens");
        for (const Screen* screen : runner_.session().windows().openScreens()) runner_.runLine("show " + screen->id());
        if (runner_.session().game()) {
            runner_.runLine("state");
            runner_.runLine("record");
        }
        seen.swap(out_);
        return seen.str();
    }

private:
    test::TempFolder home_{"qingwu-role"};
    std::ostringstream out_;
    ScriptRunner runner_{shippedTables(), home_.path(), 3, out_};
    std::string setupOutput_;
};

std::string repeat(const std::string& line, int times) {
    std::string lines;
    for (int i = 0; i < times; ++i) lines += line + "\n";
    return lines;
}

}  // namespace

// For every role, pressing the control by role prints what clicking its caption prints and
// leaves the game, the screens and the life record the same.
TEST(ControlRoles, PressByRoleIsThePressOfTheCaption) {
    using R = ControlRole;
    const std::string form1 = "start\nclick start 开始游戏\n";
    const std::string paths = form1 + "click Form1 同意\n";
    const std::string nandu = paths + "click Form1 男生\nclick Form2 找工作\nclick Form3 确定\n";
    const std::string eventMale = "new male\nrandom 0.5 0.5\nclick Form4 下个月\n";
    const std::string eventFemale = "new female\nrandom 0.5 0.5\nclick Form15 下个月\n";
    const std::string opportunity = "new male\nset money  100000\nset ydzysj  29\nclick Form4 阅读专业书籍\n";
    const std::string chosen = opportunity + "click jiyu 利用与她的接触机会，趁机发展情侣关系。\n";
    const std::string destiny =
        "new female\nset money  100000\nset monthsLeft  95\nclick Form15 出门旅游度假\nclick Form17 点击关闭 2\n";
    const std::string outing = "new male\nset agentTalks 87\nclick Form4 房产中介\nclick Form13 picture\n";
    const std::string story = outing + repeat("click gfxy 继续", 62);
    const std::string ending =
        "new male\nset monthsLeft  1\nset partner 你的女友是十娘\nset aiqing 10\nset shiye 10\n"
        "set money  12000000\nset social  800\nrandom 0.5 0.5\nclick Form4 下个月\nclick Form6 确定 2\n";
    const std::string agency = "new male\nset money  1000000\nrandom 0.5\nclick Form4 房产中介\n";
    // A daily on January 1st, then the calendar on February 1st.
    const std::string calendar = "new challenge 0Q22-EHKR-BA\nclose Form4\nnew male\n" + repeat("wait 86400", 31) +
                                 "click Form4 每日挑战\n";
    const std::string stock = "new male\nset money 5000\nrandom 0.5\nclick Form4 股票市场\ntype stock 买入股票金额 1000\n";
    const std::string result = "new female\nset monthsLeft  1\nset money  600000\nset health  900\n"
                               "set partner 你的男友是世民\nrandom 0.5 0.5\nclick Form15 下个月\nclick Form16 确定 2\nwait 7\n";
    const struct {
        std::string setup;
        const char* screen;
        const char* caption;
        ControlRole role;
        int index;
    } cases[] = {
        // the new-game screens
        {"start\n", "start", "开始游戏", R::StartGame, 0},
        {form1, "Form1", "同意", R::Agree, 0},
        {paths, "Form1", "男生", R::Gender, static_cast<int>(Variant::Male)},
        {paths, "Form1", "女生", R::Gender, static_cast<int>(Variant::Female)},
        {paths + "click Form1 男生\n", "Form2", "找工作", R::Path, 0},
        {paths + "click Form1 男生\n", "Form2", "考 研", R::Path, 2},
        {paths + "click Form1 女生\n", "Form2g", "出 国", R::Path, 4},
        {paths + "click Form1 男生\nclick Form2 找工作\n", "Form3", "确定", R::Confirm, 0},
        {nandu, "nandu", "富贵之家", R::Background, 3},
        {nandu, "nandu", "文静敏感", R::Background, 6},
        {nandu, "nandu", "理想 容易", R::Difficulty, 2},
        {nandu, "nandu", "确定", R::Confirm, 0},
        {"new male\n", "Tip", "关闭", R::Close, 0},
        // the main screen
        {"new male\n", "Form4", "阅读专业书籍", R::Activity, 0},
        {"new female\n", "Form15", "塑身美体运动", R::Activity, 10},
        {"new male\n", "Form4", "人才市场", R::Venue, static_cast<int>(Venue::TalentMarket)},
        {"new female\n", "Form15", "汽车超市", R::Venue, static_cast<int>(Venue::CarSupermarket)},
        // a venue closed for the month: its disabled twin answers both presses alike
        {"new male\nclick Form4 彩票中心\nclick Form7 退出\n", "Form4", "彩票中心", R::Venue,
         static_cast<int>(Venue::Lottery)},
        {"new male\nrandom 0.5 0.5\n", "Form4", "下个月", R::NextMonth, 0},
        // popups
        {"new male\nclick Form4 在家睡觉休息\n", "Form17", "点击关闭 1", R::Dismiss, 0},
        {"new female\nclick Form15 在家睡觉休息\n", "Form17", "点击关闭 2", R::Dismiss, 0},
        {eventMale + "click Form6 放弃\n", "msg", "知道了 1", R::Dismiss, 0},
        {eventFemale + "click Form16 放弃\n", "msg", "知道了 2", R::Dismiss, 0},
        {"new male\nslide Form4 30\n", "work", "知道了", R::Dismiss, 0},
        // the month's event
        {eventMale, "Form6", "确定 1", R::Accept, 0},
        {eventMale, "Form6", "放弃", R::Decline, 0},
        {eventFemale, "Form16", "确定 1", R::Accept, 0},
        {"new male\nset health -50\nrandom 0.5 0.5\nclick Form4 下个月\n", "Form6", "确定 2", R::End, 0},
        // the opportunity window, the destiny story and a girlfriend's story
        {opportunity, "jiyu", "利用与她的接触机会，趁机发展情侣关系。", R::Choice, 1},
        {chosen, "jiyu", "确定", R::Confirm, 0},
        {chosen + "click jiyu 确定\n", "jiyu", "关闭", R::Close, 0},
        {destiny, "man", "相见不如怀念，放弃这段美丽的缘分", R::Choice, 2},
        {destiny + "click man 相见不如怀念，放弃这段美丽的缘分\n", "man", "走吧", R::Confirm, 0},
        {outing, "gfxy", "继续", R::Continue, 0},
        {story, "gfxy", "选择 1", R::Choice, 0},
        {story, "gfxy", "选择 2", R::Choice, 1},
        {story + "click gfxy 选择 2\n" + repeat("click gfxy 继续", 6), "gfxy", "离开", R::Leave, 0},
        // the opportunity's ending, branch by branch
        {ending, "jiyujieju", "继续 1", R::Continue, 0},
        {ending + "click jiyujieju 继续 1\n", "jiyujieju", "继续 2", R::Continue, 1},
        {ending + "click jiyujieju 继续 1\nclick jiyujieju 继续 2\n", "jiyujieju", "继续 3", R::Continue, 2},
        {ending + "click jiyujieju 继续 1\nclick jiyujieju 继续 2\nclick jiyujieju 继续 3\n", "jiyujieju", "离开",
         R::Leave, 0},
        // the venues
        {"new male\nset money  100000\nclick Form4 人才市场\n", "Form10", "应聘 3", R::Apply, 2},
        {"new female\nset money  1000000\nclick Form15 汽车超市\n", "Form8g", "购买 2", R::Buy, 1},
        {agency, "Form13", "购买", R::Buy, 0},
        {agency, "Form13", "转售", R::Sell, 0},
        {agency, "Form13", "离开", R::Leave, 0},
        {agency + "click Form13 购买\n", "Form9", "购 买 2", R::Buy, 1},
        {agency + "click Form13 购买\n", "Form9", "不买走人", R::Leave, 0},
        {"new male\nclick Form4 彩票中心\n", "Form7", "购买", R::Buy, 0},
        {"new male\nclick Form4 彩票中心\n", "Form7", "退出", R::Leave, 0},
        {stock, "stock", "确定买入", R::Buy, 0},
        {stock + "click stock 确定买入\ntype stock 卖出股票金额 500\n", "stock", "确定卖出", R::Sell, 0},
        {stock, "stock", "离开", R::Leave, 0},
        {"new male\nset money  100000\nclick Form4 红娘婚介\n", "Form11", "昭君", R::Meet, 2},
        {"new female\nset money  100000\nclick Form15 红娘婚介\n", "Form11g", "相如", R::Meet, 5},
        // the splash screen's other ways, the terms turned down, a path reconsidered
        {"start\n", "start", "出错帮助", R::ErrorHelp, 0},
        {"start\n", "start", "link", R::HomePage, 0},
        {"start\nclick start 挑战码…\n", "challenge", "取消", R::Close, 0},
        // the daily challenge's calendar, from the splash screen and from the menu
        {"start\n", "start", "挑战日历", R::Calendar, 0},
        {"start\nclick start 挑战日历\n", "daily", "今日挑战", R::Challenge, 1},
        {"start\nclick start 挑战日历\n", "daily", "关闭", R::Close, 0},
        {calendar, "daily", "上个月", R::Month, 0},
        {calendar + "click daily 上个月\n", "daily", "下个月", R::Month, 1},
        {calendar + "click daily 上个月\n", "daily", "回到本月", R::Month, 2},
        {form1, "Form1", "不同意", R::Disagree, 0},
        {paths + "click Form1 男生\nclick Form2 找工作\n", "Form3", "再想想", R::Back, 0},
        // the side windows of the menus
        {"new male\nclick Form4 关于游戏\n", "Aboutfrm", "确定", R::Close, 0},
        {"new male\nclick Form4 关于游戏\n", "Aboutfrm", "检查更新", R::CheckUpdate, 0},
        {"new male\nclick Form4 作者留言\n", "zhuce", "更换音乐", R::ChangeMusic, 0},
        {"new male\nclick Form4 人生档案\n", "lives", "关闭", R::Close, 0},
        {"new male\nclick Form4 我的成就\n", "achievements", "关闭", R::Close, 0},
        {"new male\nclick Form4 人生轨迹\n", "life", "人生日记", R::Page, 1},
        {"new male\nclick Form4 人生轨迹\n", "life", "关闭", R::Close, 0},
        // the ending, once its result shows
        {result, "Form5g", "人生轨迹", R::Page, 0},
        {result + "click Form5g 人生轨迹\n", "Form5g", "人生日记", R::Page, 1},
        {result + "click Form5g 人生轨迹\n", "Form5g", "返回成绩", R::Back, 0},
        {result, "Form5g", "游戏官网", R::HomePage, 0},
        {result, "Form5g", "交流成绩", R::ResultsPage, 0},
        {result, "Form5g", "退出游戏", R::Quit, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.caption);
        TwinRunner byCaption(c.setup), byRole(c.setup);
        ASSERT_TRUE(byCaption.setupClean());
        const std::string before = byCaption.everything();
        byRole.everything();

        byCaption.runner().runLine("click " + std::string(c.screen) + " " + c.caption);
        const std::string captionPrinted = byCaption.out().str();
        for (const Seen& seen : byRole.runner().session().pressRole(c.screen, c.role, c.index))
            if (const std::string line = formatSeen(seen); !line.empty()) byRole.out() << line << '\n';
        const std::string rolePrinted = byRole.out().str();

        EXPECT_EQ(rolePrinted, captionPrinted);
        const std::string after = byCaption.everything();
        EXPECT_EQ(byRole.everything(), after);
        EXPECT_TRUE(!captionPrinted.empty() || after != before) << "the press did nothing";
    }
}

// A role the screen has no control of, or an index beyond its controls, is an error that changes
// nothing.
TEST(ControlRoles, AMissingRoleIsAnErrorThatChangesNothing) {
    const struct {
        ControlRole role;
        int index;
    } cases[] = {{ControlRole::Accept, 0}, {ControlRole::Activity, 12}, {ControlRole::Venue, -1}};
    for (const auto& c : cases) {
        TwinRunner game("new male\n");
        const std::string before = game.everything();
        const Report report = game.runner().session().pressRole("Form4", c.role, c.index);
        ASSERT_EQ(report.size(), 1u);
        EXPECT_EQ(report.front(), (Seen{SeenKind::Error, {}, "no such control on Form4"}));
        EXPECT_EQ(game.everything(), before);
    }
}
