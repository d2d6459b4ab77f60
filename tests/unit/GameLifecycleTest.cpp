// The life of a game's windows: the end of a game closes the windows beside its main screen and
// refuses every further action on them; "新游戏" closes them too; closing the main screen or
// starting anew asks first while played months are unsaved; saves, loads and copies say so.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/Numbers.h"
#include "TestFiles.h"
#include "core/RandomSource.h"
#include "core/VariantProfile.h"
#include "session/Session.h"
#include "../TestTables.h"

using namespace qingwu;
using namespace qingwu::test;
namespace fs = std::filesystem;

namespace {

constexpr const char* kQuestion = "还有未保存的进度，要先存档吗？";

// The tables' rows play on the fixture through its helpers, so they are public.
class LifecycleSession : public ::testing::Test {
public:
    LifecycleSession() : folder_("qingwu-lifecycle") {
        session_ = std::make_unique<Session>(shippedTables(), random_, folder_.path());
    }

    // A new game up to its main screen; the opening tip stays up unless it is closed.
    void newGame(Variant variant, bool closeTip = true) {
        variant_ = variant;
        const bool male = variant == Variant::Male;
        session_->start();
        press("start", "开始游戏");
        press("Form1", "同意");
        press("Form1", male ? "男生" : "女生");
        press(male ? "Form2" : "Form2g", "找工作");
        press(male ? "Form3" : "Form14", "确定");
        if (male) press("nandu", "确定");
        if (closeTip) press("Tip", "关闭");
        ASSERT_NE(session_->game(), nullptr);
    }

    // Presses a control that must answer without an error.
    Report press(std::string_view screen, std::string_view control) {
        Report report = session_->press(screen, control);
        for (const Seen& seen : report)
            EXPECT_NE(seen.kind, SeenKind::Error) << screen << ' ' << control << ": " << seen.text;
        return report;
    }

    // Plays one month: the advance, the event declined, its result dismissed.
    void playMonth() {
        random_.queue(0.5f);
        random_.queue(0.5f);
        press(main(), "下个月");
        press(shippedTables().profile(variant_).screen(ScreenRole::Event), "放弃");
        press("msg", variant_ == Variant::Male ? "知道了 1" : "知道了 2");
        ASSERT_FALSE(session_->windows().mainScreenBlocked());
    }

    const std::string& main() const { return shippedTables().profile(variant_).screen(ScreenRole::Main); }

    std::vector<std::string> fields() const {
        std::vector<std::string> values;
        for (std::string_view field : GameState::fieldNames())
            values.push_back(*session_->game()->field(field));
        return values;
    }

    static bool has(const Report& report, SeenKind kind, std::string_view screen,
                    std::string_view text = {}) {
        return std::any_of(report.begin(), report.end(), [&](const Seen& seen) {
            return seen.kind == kind && seen.screen == screen &&
                   (text.empty() || seen.text == text);
        });
    }

    static std::vector<std::string> errors(const Report& report) {
        std::vector<std::string> found;
        for (const Seen& seen : report)
            if (seen.kind == SeenKind::Error) found.push_back(seen.text);
        return found;
    }

    TempFolder folder_;
    ScriptedRandom random_{3};
    std::unique_ptr<Session> session_;
    Variant variant_ = Variant::Male;
};

// A window beside the main screen, and how a player opens it.
struct SideWindow {
    const char* id;
    Variant variant;
    std::function<void(LifecycleSession&, Session&)> open;
};

TEST_F(LifecycleSession, TheEndClosesEachWindowBesideTheMainScreenAndRefusesItsControls) {
    using S = LifecycleSession;
    const std::vector<SideWindow> windows = {
        {"jiyu", Variant::Male,
         [](S& t, Session& s) {
             // The thirtieth professional reading opens the opportunity window beside its popup.
             s.currentGame()->overwriteFieldRaw("money", Field(formatNumber(100000)));
             s.currentGame()->overwriteFieldRaw("ydzysj", Field(formatNumber(29)));
             t.press(t.main(), "阅读专业书籍");
             t.press("Form17", "点击关闭");
         }},
        {"Tip", Variant::Male, [](S&, Session&) {}},
        {"Tip", Variant::Female, [](S&, Session&) {}},
        {"work", Variant::Male, [](S&, Session& s) { s.slide("Form4", 10); }},
        {"Form7", Variant::Male, [](S& t, Session&) { t.press(t.main(), "彩票中心"); }},
        {"Form7g", Variant::Female, [](S& t, Session&) { t.press(t.main(), "彩票中心"); }},
        {"Form8", Variant::Male, [](S& t, Session&) { t.press(t.main(), "汽车超市"); }},
        {"Form8g", Variant::Female, [](S& t, Session&) { t.press(t.main(), "汽车超市"); }},
        {"Form10", Variant::Male, [](S& t, Session&) { t.press(t.main(), "人才市场"); }},
        {"Form10g", Variant::Female, [](S& t, Session&) { t.press(t.main(), "人才市场"); }},
        {"Form11", Variant::Male, [](S& t, Session&) { t.press(t.main(), "红娘婚介"); }},
        {"Form11g", Variant::Female, [](S& t, Session&) { t.press(t.main(), "红娘婚介"); }},
        {"life", Variant::Male, [](S& t, Session&) { t.press(t.main(), "人生轨迹"); }},
        {"lives", Variant::Female, [](S& t, Session&) { t.press(t.main(), "人生档案"); }},
        {"achievements", Variant::Male, [](S& t, Session&) { t.press(t.main(), "我的成就"); }},
        {"Form9", Variant::Male,
         [](S& t, Session& s) {
             // "购买" hands the main screen back while the agency and its purchase screen stay.
             t.press(t.main(), "房产中介");
             t.press("Form13", "购买");
             ASSERT_NE(s.windows().find("Form13"), nullptr);
         }},
    };
    for (const SideWindow& window : windows) {
        for (const bool death : {false, true}) {
            SCOPED_TRACE(std::string(window.id) + (death ? " death" : " thirty"));
            session_ = std::make_unique<Session>(shippedTables(), random_, folder_.path());
            newGame(window.variant, std::string_view(window.id) != "Tip");
            window.open(*this, *session_);
            Screen* side = session_->windows().find(window.id);
            ASSERT_NE(side, nullptr);
            ASSERT_FALSE(session_->windows().mainScreenBlocked());
            // A control a player could press now, to press again once the game is over.
            int pressable = -1;
            for (std::size_t i = 0; i < side->controls().size() && pressable < 0; ++i)
                if (side->controls()[i].visible && side->controls()[i].enabled &&
                    side->controls()[i].onPress)
                    pressable = static_cast<int>(i);
            ASSERT_GE(pressable, 0);

            if (death)
                session_->currentGame()->overwriteFieldRaw("health", Field(formatNumber(-5)));
            else
                session_->currentGame()->overwriteFieldRaw("monthsLeft", Field(formatNumber(1)));
            const Report end = session_->press(main(), "下个月");
            EXPECT_TRUE(errors(end).empty());
            EXPECT_TRUE(has(end, SeenKind::Close, window.id));
            EXPECT_TRUE(session_->running().finished());
            EXPECT_EQ(session_->windows().find(window.id), nullptr);
            if (std::string_view(window.id) == "Form9") {
                EXPECT_EQ(session_->windows().find("Form13"), nullptr);
            }
            // The event screen in its end mode stays, the end button its only control.
            ASSERT_NE(session_->windows().find(shippedTables().profile(window.variant).screen(ScreenRole::Event)), nullptr);

            const std::vector<std::string> before = fields();
            const Report refused = session_->pressAt(window.id, pressable);
            EXPECT_EQ(refused.size(), 1u);
            EXPECT_EQ(errors(refused),
                      std::vector<std::string>{std::string("the game has ended: ") + window.id +
                                               " is closed"});
            const Report closeRefused = session_->closeBox(window.id);
            EXPECT_EQ(errors(closeRefused).size(), 1u);
            // Nor does the main screen act any more.
            const Report mainRefused = session_->press(main(), "下个月");
            EXPECT_EQ(errors(mainRefused),
                      std::vector<std::string>{"the game has ended: " + main() +
                                               " takes no more actions"});
            EXPECT_EQ(session_->slide(main(), 22).size(), 1u);
            EXPECT_EQ(fields(), before);

            // The ending's own chain goes on.
            press(shippedTables().profile(window.variant).screen(ScreenRole::Event), "确定 2");
            const char* next = window.variant == Variant::Male ? "jiyujieju" : "Form5g";
            EXPECT_NE(session_->windows().find(next), nullptr);
        }
    }
}

TEST_F(LifecycleSession, TheEndLeavesTheHelpAndNothingElseOpensAfterIt) {
    newGame(Variant::Male);
    press(main(), "游戏帮助");
    session_->currentGame()->overwriteFieldRaw("monthsLeft", Field(formatNumber(1)));
    press(main(), "下个月");
    // The help tells about the game, it does not act on it: it stays for the player to read.
    EXPECT_NE(session_->windows().find("Form12"), nullptr);
    // The menu of the main screen is out of reach too: it would reopen a window of the game.
    EXPECT_EQ(errors(session_->press(main(), "人生轨迹")).size(), 1u);
    EXPECT_EQ(session_->windows().find("life"), nullptr);
}

TEST_F(LifecycleSession, ANewGameClosesEveryWindowOfTheOldOne) {
    newGame(Variant::Male, false);
    for (const char* venue :
         {"彩票中心", "汽车超市", "人才市场", "红娘婚介", "人生轨迹", "人生档案", "我的成就"})
        press(main(), venue);
    session_->slide(main(), 10);
    ASSERT_FALSE(session_->running().unsavedMonths());
    const Report report = press(main(), "新游戏");
    for (const char* id :
         {"Form4", "Tip", "work", "Form7", "Form8", "Form10", "Form11", "life", "lives", "achievements"})
        EXPECT_TRUE(has(report, SeenKind::Close, id)) << id;
    std::vector<std::string> open;
    for (const Screen* screen : session_->windows().openScreens()) open.push_back(screen->id());
    EXPECT_EQ(open, std::vector<std::string>{"Form1"});
    EXPECT_EQ(session_->game(), nullptr);
}

TEST_F(LifecycleSession, MonthsAreUnsavedFromTheFirstAdvanceUntilASaveOrALoad) {
    for (const Variant variant : {Variant::Male, Variant::Female}) {
        SCOPED_TRACE(variant == Variant::Male ? "male" : "female");
        session_ = std::make_unique<Session>(shippedTables(), random_, folder_.path());
        newGame(variant);
        // A new game has nothing to lose yet, nor has a month begun with activities alone.
        EXPECT_FALSE(session_->running().unsavedMonths());
        press(main(), "在家睡觉休息");
        press("Form17", "点击关闭");
        EXPECT_FALSE(session_->running().unsavedMonths());
        playMonth();
        EXPECT_TRUE(session_->running().unsavedMonths());
        const Report saved = press(main(), "存档");
        EXPECT_EQ(saved, (Report{{SeenKind::Notice, {}, "已存档"}}));
        EXPECT_FALSE(session_->running().unsavedMonths());
        playMonth();
        EXPECT_TRUE(session_->running().unsavedMonths());
        const Report loaded = press(main(), "读档");
        EXPECT_TRUE(has(loaded, SeenKind::Notice, {}, "已读档"));
        EXPECT_FALSE(session_->running().unsavedMonths());
        playMonth();
        // A load that fails keeps what was unsaved.
        fs::remove(folder_.path() / "pict" / (variant == Variant::Male ? "yz.ini" : "yzn.ini"));
        const Report failed = press(main(), "读档");
        EXPECT_FALSE(has(failed, SeenKind::Notice, {}));
        EXPECT_TRUE(session_->running().unsavedMonths());
        session_->closeBox(main());
        press("quit", "不存档");
        fs::remove_all(folder_.path() / "pict");
    }
}

// How the question ends: the button pressed, and whether it asked to close the program or to
// start a new game.
struct QuitCase {
    const char* name;
    bool viaCloseBox;
    const char* answer;
    bool programEnds;    // the main screen's close box carried out
    bool newGameBegins;  // "新游戏" carried out
    bool saveWritten;
};

TEST_F(LifecycleSession, TheQuestionCarriesOutOrCancelsWhatThePlayerAsked) {
    const std::vector<QuitCase> cases = {
        {"close, save", true, "存档", true, false, true},
        {"close, discard", true, "不存档", true, false, false},
        {"close, cancel", true, "取消", false, false, false},
        {"new game, save", false, "存档", false, true, true},
        {"new game, discard", false, "不存档", false, true, false},
        {"new game, cancel", false, "取消", false, false, false},
    };
    for (const QuitCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder_.path() / "pict");
        session_ = std::make_unique<Session>(shippedTables(), random_, folder_.path());
        newGame(Variant::Male);
        playMonth();
        const std::vector<std::string> played = fields();
        const Report asked = c.viaCloseBox ? session_->closeBox("Form4") : press("Form4", "新游戏");
        EXPECT_EQ(asked, (Report{{SeenKind::Open, "quit", {}},
                                 {SeenKind::Text, "quit", kQuestion},
                                 {SeenKind::Disable, "Form4", {}}}));
        ASSERT_NE(session_->windows().find("quit"), nullptr);
        EXPECT_EQ(session_->windows().find("quit")->windowCaption(), "未保存的进度");
        // While it asks, the main screen waits.
        EXPECT_EQ(errors(session_->press("Form4", "存档")).size(), 1u);

        const Report answered = press("quit", c.answer);
        EXPECT_EQ(session_->programRunning(), !c.programEnds);
        EXPECT_EQ(has(answered, SeenKind::Exit, {}), c.programEnds);
        EXPECT_EQ(session_->windows().find("Form1") != nullptr, c.newGameBegins);
        EXPECT_EQ(session_->windows().find("quit"), nullptr);
        EXPECT_EQ(has(answered, SeenKind::Notice, {}, "已存档"), c.saveWritten);
        EXPECT_EQ(fs::exists(folder_.path() / "pict" / "sav.ini"), c.saveWritten);
        if (!c.programEnds && !c.newGameBegins) {
            // Back to the game exactly as it was (a blocker lets go of the main screen as it
            // closes).
            EXPECT_EQ(answered,
                      (Report{{SeenKind::Enable, "Form4", {}}, {SeenKind::Close, "quit", {}}}));
            EXPECT_EQ(fields(), played);
            EXPECT_TRUE(session_->running().unsavedMonths());
        }
    }
}

TEST_F(LifecycleSession, NothingIsAskedWhenNothingWouldBeLost) {
    // Right after a save, after a load, before any month, and once the game has ended.
    const std::vector<std::pair<const char*, std::function<void(LifecycleSession&)>>> cases = {
        {"new game", [](LifecycleSession&) {}},
        {"saved",
         [](LifecycleSession& t) {
             t.playMonth();
             t.press("Form4", "存档");
         }},
        {"loaded",
         [](LifecycleSession& t) {
             t.press("Form4", "存档");
             t.playMonth();
             t.press("Form4", "读档");
         }},
        {"ended",
         [](LifecycleSession& t) {
             t.playMonth();
             t.session_->currentGame()->overwriteFieldRaw("monthsLeft", Field(formatNumber(1)));
             t.press("Form4", "下个月");
         }},
    };
    for (const auto& [name, before] : cases) {
        SCOPED_TRACE(name);
        fs::remove_all(folder_.path() / "pict");
        session_ = std::make_unique<Session>(shippedTables(), random_, folder_.path());
        newGame(Variant::Male);
        before(*this);
        const Report report = session_->closeBox("Form4");
        EXPECT_FALSE(has(report, SeenKind::Open, "quit"));
        EXPECT_TRUE(has(report, SeenKind::Exit, {}));
        EXPECT_FALSE(session_->programRunning());
    }
}

TEST_F(LifecycleSession, AFailedSaveShowsItsMessageAndClosesNothing) {
    newGame(Variant::Male);
    playMonth();
    // The save's state file cannot be written: a folder stands in its place.
    fs::create_directories(folder_.path() / "pict" / "sav.ini");
    session_->closeBox("Form4");
    const Report failed = press("quit", "存档");
    EXPECT_EQ(
        failed,
        (Report{{SeenKind::Message, {}, "存档失败：存档文件无法写入，之前的存档保持不变。"}}));
    EXPECT_NE(session_->windows().find("quit"), nullptr);
    EXPECT_NE(session_->windows().find("Form4"), nullptr);
    EXPECT_TRUE(session_->running().unsavedMonths());
    // The player may still leave without saving.
    EXPECT_TRUE(has(press("quit", "不存档"), SeenKind::Exit, {}));
}

// With the month's event still unanswered the main screen's own "存档" could not save: neither can
// the question's, so that no save catches a month half-done (a load would skip its event).
TEST_F(LifecycleSession, TheQuestionCannotSaveWhileTheMonthsEventIsUnanswered) {
    newGame(Variant::Male);
    playMonth();
    random_.queue(0.5f);
    random_.queue(0.5f);
    press("Form4", "下个月");
    ASSERT_NE(session_->windows().find("Form6"), nullptr);
    session_->closeBox("Form4");
    Screen* question = session_->windows().find("quit");
    ASSERT_NE(question, nullptr);
    EXPECT_FALSE(question->control("存档").enabled);
    EXPECT_TRUE(question->control("不存档").enabled);
    EXPECT_EQ(errors(session_->press("quit", "存档")).size(), 1u);
    EXPECT_FALSE(fs::exists(folder_.path() / "pict" / "sav.ini"));
    // Back to the game: the event is answered, and now the question may save.
    press("quit", "取消");
    press("Form6", "放弃");
    press("msg", "知道了 1");
    session_->closeBox("Form4");
    ASSERT_NE(session_->windows().find("quit"), nullptr);
    EXPECT_TRUE(session_->windows().find("quit")->control("存档").enabled);
    EXPECT_TRUE(has(press("quit", "存档"), SeenKind::Exit, {}));
    EXPECT_TRUE(fs::exists(folder_.path() / "pict" / "sav.ini"));
}

TEST_F(LifecycleSession, TheEndingsCopySaysSo) {
    newGame(Variant::Female);
    session_->currentGame()->overwriteFieldRaw("monthsLeft", Field(formatNumber(1)));
    press("Form15", "下个月");
    press("Form16", "确定 2");
    session_->wait(7);
    const Report copied = press("Form5g", "复制");
    EXPECT_EQ(copied.size(), 2u);
    EXPECT_TRUE(has(copied, SeenKind::Copy, {}));
    EXPECT_EQ(copied.back(), (Seen{SeenKind::Notice, {}, "已复制"}));
    EXPECT_EQ(formatSeen(copied.back()), "notice 已复制");
}

}  // namespace
