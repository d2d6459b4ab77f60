// The menus "游戏" (save and load) and "帮助" in a running session, the screens they open (help,
// about box, version page, author's message) and the help's content against the game's rules.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "content/NewGameTexts.h"
#include "content/Post.h"
#include "core/ScreenRole.h"
#include "core/VariantProfile.h"
#include "core/Activities.h"
#include "core/Enumerations.h"
#include "core/RandomSource.h"
#include "core/Site.h"
#include "content/EventTable.h"
#include "persistence/GbkText.h"
#include "record/SaveStore.h"
#include "session/AboutScreen.h"
#include "session/HelpScreen.h"
#include "session/MainScreen.h"
#include "session/Session.h"
#include "venues/TalentMarket.h"
#include "TestFiles.h"
#include "../TestTables.h"

using namespace qingwu;
using namespace qingwu::test;
namespace fs = std::filesystem;

namespace {

// Fixture that gives each test its own session, with a new temporary directory as its home folder,
// so saves written under it never meet another test's files.
class MenuSession : public ::testing::Test {
protected:
    // mkdtemp fills in the XXXXXX in place, which is why the pattern is a writable std::string.
    // The session is built only after the folder exists, because it is handed home_.
    MenuSession() {
        std::string pattern = (fs::temp_directory_path() / "qingwu-menus-XXXXXX").string();
        home_ = ::mkdtemp(pattern.data());
        session_ = std::make_unique<Session>(shippedTables(), random_, home_);
    }
    // The session is destroyed before its folder is removed. remove_all takes an error_code, so a
    // failed delete does not throw from the destructor.
    ~MenuSession() override {
        session_.reset();
        std::error_code ignored;
        fs::remove_all(home_, ignored);
    }

    // Presses through the opening screens in order. The male path runs through Form2, Form3 and
    // the difficulty screen nandu; the female path runs through Form2g and Form14 and has no
    // difficulty step. variant_ is set first so that main() picks the matching profile. A failed
    // ASSERT returns only from this helper.
    void newGame(Variant variant) {
        variant_ = variant;
        const bool male = variant == Variant::Male;
        session_->start();
        press("start", "开始游戏");
        press("Form1", "同意");
        press("Form1", male ? "男生" : "女生");
        press(male ? "Form2" : "Form2g", "找工作");
        press(male ? "Form3" : "Form14", "确定");
        if (male) press("nandu", "确定");
        press("Tip", "关闭");
        ASSERT_NE(session_->game(), nullptr);
    }

    // Forwards one press to the session and fails the test for each Error in the report, naming
    // the screen and control. It still returns the whole report so the caller can compare it.
    Report press(std::string_view screen, std::string_view control) {
        Report report = session_->press(screen, control);
        for (const Seen& seen : report) EXPECT_NE(seen.kind, SeenKind::Error) << screen << ' ' << control << ": " << seen.text;
        return report;
    }

    // Looks up the main screen's name in the current variant's profile, so tests press main()
    // instead of a fixed name.
    const std::string& main() const { return shippedTables().profile(variant_).screen(ScreenRole::Main); }

    std::string value(std::string_view screen, std::string_view name) {
        Screen* model = session_->windows().find(screen);
        if (!model) return "<closed>";
        for (const auto& [key, text] : model->values(*session_))
            if (key == name) return text;
        return "<none>";
    }

    fs::path home_;
    ScriptedRandom random_;
    std::unique_ptr<Session> session_;
    Variant variant_ = Variant::Male;
};

// Builds the entry a report holds when a screen opens: kind Open, the screen's name, empty text.
Seen opened(const char* screen) { return {SeenKind::Open, screen, {}}; }

}  // namespace

// Each menu entry is pressed twice in a row. The second press on a screen that is already open
// reports only what the table lists, and the Browse entries report just the address to open. The
// same session starts a new game for each variant.
TEST_F(MenuSession, HelpMenuEntriesDoWhatTheySayInBothVariants) {
    for (Variant variant : {Variant::Male, Variant::Female}) {
        SCOPED_TRACE(variant == Variant::Male ? "male" : "female");
        newGame(variant);
        const std::string m = main();
        const struct {
            const char* entry;
            Report seen;
        } cases[] = {
            {"游戏帮助", {{SeenKind::Sound, m, "sound/button1.wav"}, opened("Form12")}},
            {"游戏帮助", {{SeenKind::Sound, m, "sound/button1.wav"}}},  // already open: only the sound
            {"游戏官网", {{SeenKind::Browse, {}, site::homePage()}}},
            {"成就排行", {{SeenKind::Browse, {}, site::resultsPage()}}},
            {"作者留言", {opened("zhuce"), {SeenKind::Sound, "zhuce", "sound/jieju.mp3"}, {SeenKind::Text, "zhuce", "直到世界的尽头"}}},
            {"作者留言", {}},
            {"关于游戏", {opened("Aboutfrm")}},
            {"关于游戏", {}},
        };
        // The cases are pressed in table order, so the second entry of each pair meets the screen
        // that the first one opened.
        for (const auto& c : cases) EXPECT_EQ(press(main(), c.entry), c.seen) << c.entry;
        // None of these screens holds the main screen up.
        EXPECT_TRUE(session_->windows().mainScreen()->enabled());
        // Closing the main screen's box must end its report with an Exit and take the help screen
        // with it, which leaves the session ready for the next variant's game.
        EXPECT_EQ(session_->closeBox(main()).back().kind, SeenKind::Exit);
        EXPECT_EQ(session_->windows().find("Form12"), nullptr);
    }
    EXPECT_EQ(std::string("https://www.qingwuzhi.com/bbs/dispbbs.asp?boardID=16&ID=3627"), site::resultsPage());
}

// Right after opening, the box plays the table's last track, so the first press of 更换音乐 moves to
// the first track. After the fourth it wraps back to 蓝莲花. Sound and caption change together.
TEST_F(MenuSession, AuthorsMessageCyclesItsFourTracksOnItsOwnPlayer) {
    newGame(Variant::Female);
    press(main(), "作者留言");
    const std::pair<const char*, const char*> cycle[] = {
        {"sound/zt.wma", "蓝莲花"},
        {"sound/xy.wma", "越长大越孤单"},
        {"sound/jemapel.mp3", "心愿"},
        {"sound/jieju.mp3", "直到世界的尽头"},
        {"sound/zt.wma", "蓝莲花"},
    };
    // Each press must report exactly the new sound and the new text, and the window's own text
    // must then equal the title.
    for (const auto& [sound, title] : cycle) {
        const Report expected{{SeenKind::Sound, "zhuce", sound}, {SeenKind::Text, "zhuce", title}};
        EXPECT_EQ(press("zhuce", "更换音乐"), expected);
        EXPECT_EQ(session_->windows().find("zhuce")->text(), title);
    }
    // Each opening starts at the first track again.
    EXPECT_EQ(session_->closeBox("zhuce"), (Report{{SeenKind::Close, "zhuce", {}}}));
    // A reopening reports Open, Sound and Text, so indexes 1 and 2 hold the track and its title.
    const Report reopened = press(main(), "作者留言");
    ASSERT_EQ(reopened.size(), 3u);
    EXPECT_EQ(reopened[1].text, "sound/jieju.mp3");
    EXPECT_EQ(reopened[2].text, "直到世界的尽头");
}

TEST_F(MenuSession, AboutBoxShowsTheVersionAndOpensTheVersionPage) {
    newGame(Variant::Male);
    press(main(), "关于游戏");
    const Screen* about = session_->windows().find("Aboutfrm");
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowCaption(), "关于 青梧志");
    EXPECT_EQ(value("Aboutfrm", "title"), "青梧志");
    EXPECT_EQ(value("Aboutfrm", "version"), "当前版本 2.3.0");

    // The first press opens the version page and reports the page to load into it. A second press
    // while ad is open reports nothing at all.
    EXPECT_EQ(press("Aboutfrm", "检查更新"), (Report{opened("ad"), {SeenKind::Page, "ad", site::versionPage()}}));
    EXPECT_EQ(press("Aboutfrm", "检查更新"), Report{});  // the page is open already
    EXPECT_EQ(session_->windows().find("ad")->windowCaption(), "联网检测最新版本");
    EXPECT_EQ(value("ad", "heading"), "青梧志   当前版本：2.3.0     2010年6月发布");
    EXPECT_EQ(site::versionPage(), site::kHost + "/game/ad.htm");

    // The about box's button and the page's close box each report a single Close, and neither ends
    // the program.
    EXPECT_EQ(press("Aboutfrm", "确定"), (Report{{SeenKind::Close, "Aboutfrm", {}}}));
    EXPECT_EQ(session_->closeBox("ad"), (Report{{SeenKind::Close, "ad", {}}}));
    EXPECT_TRUE(session_->programRunning());
}

// programVersion must equal the QINGWU_PROJECT_VERSION macro.
TEST(ProgramVersion, IsTheProjectsVersion) { EXPECT_EQ(AboutScreen::programVersion(), QINGWU_PROJECT_VERSION); }

// Money is changed after the save and romanceStage before the load. After loading, money is back
// to " 123456" while romanceStage keeps "7", and loadCount reads " 1". A load leaves four venues
// closed, and the car supermarket and matchmaking open.
TEST_F(MenuSession, SaveAndLoadThroughTheMenu) {
    newGame(Variant::Male);
    Game& game = *session_->currentGame();
    // overwriteFieldRaw stores the text exactly as given, leading space included, which is why the
    // checks below compare strings such as " 123456".
    game.overwriteFieldRaw("money", Field(" 123456"));
    EXPECT_EQ(press(main(), "存档"), (Report{{SeenKind::Notice, {}, "已存档"}}));
    // The male save lands in pict/sav.ini under the home folder. The female files used below are
    // savn.ini and yzn.ini.
    EXPECT_TRUE(fs::exists(home_ / "pict" / "sav.ini"));
    game.overwriteFieldRaw("money", Field(" 1"));
    game.overwriteFieldRaw("romanceStage", Field("7"));
    EXPECT_EQ(press(main(), "读档"), (Report{{SeenKind::Notice, {}, "已读档"}}));
    EXPECT_EQ(game.state().money, " 123456");
    EXPECT_EQ(game.state().loadCount, " 1");
    EXPECT_EQ(game.state().romanceStage, "7");
    auto& mainScreen = static_cast<MainScreen&>(*session_->windows().mainScreen());
    for (Venue venue : {Venue::StockMarket, Venue::TalentMarket, Venue::EstateAgency, Venue::Lottery})
        EXPECT_FALSE(mainScreen.venueOpen(venue));
    EXPECT_TRUE(mainScreen.venueOpen(Venue::CarSupermarket));
    EXPECT_TRUE(mainScreen.venueOpen(Venue::Matchmaking));
}

// Each case lays out the pict folder by hand, starts a game and presses 读档. It expects one Message
// naming the fault, with every field except loadCount unchanged.
TEST_F(MenuSession, BrokenSavesAreNamedAndLoseNothing) {
    // 23 lines, enough for either variant.
    static const std::string fullFile = [] {
        // Builds 23 lines of " 1" with CRLF endings. The male load count is read from index 22 of
        // the male file further down, and the female "short" case expects 17 lines, so 23 lines
        // cover both variants.
        std::string lines;
        for (int i = 0; i < 23; ++i) lines += " 1\r\n";
        return lines;
    }();
    const char* const kFullMaleFile = fullFile.c_str();
    const struct {
        const char* name;
        Variant variant;
        const char* stateFile;  // written as it stands (nullptr: none)
        const char* checkFile;
        const char* message;
    } cases[] = {
        {"no save", Variant::Female, nullptr, nullptr,
         "没有找到存档，无法读档。请先在“游戏”菜单中选择“存档”。当前游戏的各项数值保持不变。"},
        {"no check file", Variant::Male, kFullMaleFile, nullptr, "存档缺少校验文件，无法读档。当前游戏的各项数值保持不变。"},
        {"empty", Variant::Male, "", "1\r\n", "存档文件是空的，无法读档。当前游戏的各项数值保持不变。"},
        {"short", Variant::Female, " 1\r\n 2\r\n 3\r\n", "1\r\n",
         "存档文件不完整：只有3行，应有17行，无法读档。当前游戏的各项数值保持不变。"},
        {"not GBK", Variant::Male, "\xFF\xFE\xFD", "1\r\n",
         "存档文件已损坏，里面不是本游戏能识别的文字，无法读档。当前游戏的各项数值保持不变。"},
        {"empty check file", Variant::Female, kFullMaleFile, "", "存档的校验文件是空的，无法读档。当前游戏的各项数值保持不变。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The pict folder is emptied and recreated for each case, so no file from the previous
        // case is left over.
        fs::remove_all(home_ / "pict");
        fs::create_directories(home_ / "pict");
        const bool male = c.variant == Variant::Male;
        // Binary mode keeps the CRLF endings and the invalid bytes of the "not GBK" case exactly
        // as written. A nullptr case writes no file, while an empty string writes an empty one.
        if (c.stateFile) std::ofstream(home_ / "pict" / (male ? "sav.ini" : "savn.ini"), std::ios::binary) << c.stateFile;
        if (c.checkFile) std::ofstream(home_ / "pict" / (male ? "yz.ini" : "yzn.ini"), std::ios::binary) << c.checkFile;
        newGame(c.variant);
        // Copies the state before the attempt so it can be compared field by field afterwards.
        GameState before = *session_->game();
        EXPECT_EQ(press(main(), "读档"), (Report{{SeenKind::Message, {}, c.message}}));
        const GameState& after = *session_->game();
        for (std::string_view field : GameState::fieldNames()) {
            if (field != "loadCount") {
                EXPECT_EQ(*after.field(field), *before.field(field)) << field;
            }
        }
        // A failed male load leaves the count at "0", but a female attempt raises it to " 1" even
        // though the load fails. That is why the loop above skips loadCount.
        EXPECT_EQ(after.loadCount, male ? "0" : " 1");  // every female attempt counts
        EXPECT_FALSE(static_cast<MainScreen&>(*session_->windows().mainScreen()).venueOpen(Venue::Lottery));
        // Closing the main screen ends this game so that the next case's newGame can start
        // another.
        session_->closeBox(main());
    }
}

// pict exists as a plain file, so no save folder can be made there. XDG_DATA_HOME points at
// another plain file, so neither place accepts the save, and the message says the earlier save is
// kept.
TEST_F(MenuSession, ASaveWithNowhereToGoSaysSo) {
    // The program folder cannot take saves and the user's data folder is blocked by a file.
    std::ofstream(home_ / "pict", std::ios::binary) << "a file";
    std::ofstream(home_ / "blocked", std::ios::binary) << "a file";
    const char* old = std::getenv("XDG_DATA_HOME");
    // The old value is copied into a string, because the pointer from getenv may not survive the
    // setenv below.
    const std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", (home_ / "blocked").c_str(), 1);
    newGame(Variant::Male);
    EXPECT_EQ(press(main(), "存档"),
              (Report{{SeenKind::Message, {}, "存档失败：存档文件无法写入，之前的存档保持不变。"}}));
    // Puts the variable back as it was, or unsets it if it had no value before.
    old ? ::setenv("XDG_DATA_HOME", saved.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
}

TEST_F(MenuSession, AMaleLoadThatCannotRewriteItsFileSaysSo) {
    newGame(Variant::Male);
    press(main(), "存档");
    Report report;
    {
        // The FileSizeLimit exists only inside this block, so only the load runs under it. The
        // load still counts in memory (loadCount " 1"), but the report says the file could not be
        // updated.
        const FileSizeLimit full;
        report = session_->press(main(), "读档");
    }
    EXPECT_EQ(report, (Report{{SeenKind::Message, {}, "读档完成，但存档文件无法更新，这次读档没有记入存档。"}}));
    EXPECT_EQ(session_->game()->loadCount, " 1");
}

TEST_F(MenuSession, LoadsThatCouldNotBeWrittenStillCount) {
    // Reloading on a full disk reads the old count from the file each time; the loads that could
    // not be written must add up all the same, and reach the file with the next write.
    newGame(Variant::Male);
    press(main(), "存档");
    const Report notWritten{{SeenKind::Message, {}, "读档完成，但存档文件无法更新，这次读档没有记入存档。"}};
    // Reads the male save, converts it from GBK to UTF-8, splits it into lines and takes index 22,
    // where the load count is written.
    const auto countInFile = [&] { return splitLines(gbkToUtf8(readBytes(home_ / "pict" / "sav.ini")))[22]; };
    const struct {
        bool diskFull;
        const char* entry;
        const char* countAfter;
        const char* countInFile;
    } steps[] = {
        {true, "读档", " 1", "0"},   {true, "读档", " 2", "0"},    {true, "读档", " 3", "0"},
        {false, "读档", " 4", " 4"}, {false, "读档", " 5", " 5"},  {true, "读档", " 6", " 5"},
        {true, "读档", " 7", " 5"},  {false, "存档", " 7", " 7"},  {false, "读档", " 8", " 8"},
    };
    // Trace of the steps: the save made at start leaves "0" in the file. Three loads on a full
    // disk raise the memory count to 3 while the file stays "0". The next normal load writes " 4".
    // Two more full-disk loads reach 7 against a file count of 5. The save then writes " 7"
    // without counting.
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.entry) + (step.diskFull ? " on a full disk" : "") + " to " + step.countAfter);
        Report report;
        {
            // The optional creates the limit only for diskFull steps and releases it at the end of
            // the block, before the file is read back.
            std::optional<FileSizeLimit> full;
            if (step.diskFull) full.emplace();
            report = session_->press(main(), step.entry);
        }
        // When the disk is not full, a save reports 已存档 and a load reports 已读档.
        const Report done{{SeenKind::Notice, {}, std::string_view(step.entry) == "存档" ? "已存档" : "已读档"}};
        EXPECT_EQ(report, step.diskFull ? notWritten : done);
        EXPECT_EQ(session_->game()->loadCount, step.countAfter);
        EXPECT_EQ(countInFile(), step.countInFile);
    }
}

TEST_F(MenuSession, ALoadClosesTheOpenScreensOfTheVenuesItCloses) {
    for (Variant variant : {Variant::Male, Variant::Female}) {
        SCOPED_TRACE(variant == Variant::Male ? "male" : "female");
        const bool male = variant == Variant::Male;
        const char* talent = male ? "Form10" : "Form10g";
        const char* lottery = male ? "Form7" : "Form7g";
        const char* agency = male ? "Form13" : "Form13g";
        const char* purchase = male ? "Form9" : "Form9g";
        newGame(variant);
        press(main(), "存档");
        press(main(), "人才市场");
        press(main(), "彩票中心");
        press(main(), "汽车超市");
        // One load closes them all, but not the car supermarket, which a load leaves open.
        EXPECT_EQ(press(main(), "读档"), (Report{{SeenKind::Close, talent, {}},
                                                 {SeenKind::Close, lottery, {}},
                                                 {SeenKind::Notice, {}, "已读档"}}));
        // The load closed the talent market and the lottery, but the car supermarket's screen is
        // still open.
        EXPECT_NE(session_->windows().find(male ? "Form8" : "Form8g"), nullptr);
        // session_->press is called directly because an Error is expected here, and press() would
        // fail the test on it.
        EXPECT_EQ(session_->press(lottery, "购买").front().kind, SeenKind::Error);
        EXPECT_TRUE(session_->windows().mainScreen()->enabled());

        // The agency lets the main screen go while its purchase screen is open: both close, the
        // purchase screen first, and the main screen stays usable.
        session_->closeBox(main());
        newGame(variant);
        press(main(), "存档");
        press(main(), "房产中介");
        press(agency, "购买");
        // The main screen stays enabled while the purchase screen is open, which is exactly the
        // case the following load has to handle.
        ASSERT_TRUE(session_->windows().mainScreen()->enabled());
        const std::string moneyBefore = session_->game()->money;
        // The purchase screen closes before its agency. The money must equal its value before the
        // load, and no blocker may be left holding the main screen.
        EXPECT_EQ(press(main(), "读档"), (Report{{SeenKind::Close, purchase, {}},
                                                 {SeenKind::Close, agency, {}},
                                                 {SeenKind::Notice, {}, "已读档"}}));
        EXPECT_EQ(session_->windows().find(purchase), nullptr);
        EXPECT_TRUE(session_->windows().mainScreen()->enabled());
        EXPECT_TRUE(session_->windows().blockers().empty());
        EXPECT_EQ(session_->game()->money, moneyBefore);
        // A failed load closes them just the same: the venues are closed for the month first.
        fs::remove_all(home_ / "pict");
        session_->closeBox(main());
        newGame(variant);
        press(main(), "彩票中心");
        // With pict removed the load fails, yet its report still opens with the lottery's Close
        // and ends with a Message.
        const Report failed = press(main(), "读档");
        ASSERT_EQ(failed.size(), 2u);
        EXPECT_EQ(failed.front(), (Seen{SeenKind::Close, lottery, {}}));
        EXPECT_EQ(failed.back().kind, SeenKind::Message);
        session_->closeBox(main());
    }
}

// ---------------------------------------------------------------- the help's content

namespace {

// The lines of one section of the help (from its heading to the next).
std::vector<std::string> sectionLines(const std::string& text, const std::string& heading) {
    // Splits the text on CRLF. A line starting with 【 switches inside on only when it is exactly
    // this heading, so the section stops at the next heading, and empty lines are dropped.
    // Example: "【A】\r\nx\r\n\r\n【B】\r\ny" with heading A gives {"x"}.
    std::vector<std::string> lines;
    bool inside = false;
    std::size_t begin = 0;
    // Using <= reads a final line that has no CRLF. After the last line, begin becomes size + 2
    // and the loop stops. A text ending in CRLF yields one last empty line, which is skipped.
    while (begin <= text.size()) {
        std::size_t end = text.find("\r\n", begin);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(begin, end - begin);
        if (line.starts_with("【")) inside = line == "【" + heading + "】";
        else if (inside && !line.empty()) lines.push_back(line);
        begin = end + 2;
    }
    return lines;
}

// The effect items "label+N" of a text, by field.
std::map<std::string, int> effects(const std::string& text, Variant variant) {
    // 魅力 and 交际 both map to social. Which one is allowed depends on the variant, as checked below.
    static const std::map<std::string, std::string> labels{
        {"金钱", "money"}, {"健康", "health"}, {"能力", "ability"}, {"经验", "experience"},
        {"快乐", "happiness"}, {"道德", "morality"}, {"交际", "social"}, {"魅力", "social"}};
    std::map<std::string, int> result;
    // Each label followed at once by a sign and digits, wherever it stands in the text.
    for (std::size_t at = 0; at < text.size();) {
        std::size_t found = std::string::npos;
        std::string label;
        for (const auto& [name, field] : labels)
            if (const std::size_t where = text.find(name, at); where < found) {
                found = where;
                label = name;
            }
        if (found == std::string::npos) break;
        std::size_t end = found + label.size();
        at = end;
        // A label must be followed directly by + or - and at least one digit; otherwise it is
        // passed over and scanning continues after it.
        if (end >= text.size() || (text[end] != '+' && text[end] != '-')) continue;
        std::size_t digits = end + 1;
        while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
        if (digits == end + 1) continue;
        // Male lines must say 交际 and female lines 魅力. A wrong label adds a "wrong label …" key, so
        // the map comparison in the caller fails.
        if (label == (variant == Variant::Male ? "魅力" : "交际")) result["wrong label " + label] = 1;
        // stoi reads the sign along with the digits, and repeated labels add up. For example,
        // "金钱+10健康-3金钱+5" gives money 15 and health -3.
        result[labels.at(label)] += std::stoi(text.substr(end, digits - end));
        at = digits;
    }
    return result;
}

}  // namespace

// Every heading must be found, and the first position of each must come strictly after the one
// before it.
TEST(HelpText, HasItsSectionsInOrderAndEndsWithTheNotice) {
    const std::string& text = HelpScreen::text(shippedTables());
    std::size_t last = 0;
    bool first = true;
    for (const char* heading : {"【游戏简介】", "【每月活动】", "【随机事件】", "【攻略建议】", "【人才市场应聘条件】",
                                "【红娘婚介交友条件】", "【空闲时间与工资计算】", "【成就分数说明】", "【游戏规则提示】",
                                "【用户须知】"}) {
        const std::size_t at = text.find(heading);
        ASSERT_NE(at, std::string::npos) << heading;
        EXPECT_TRUE(first || at > last) << heading;
        first = false;
        last = at;
    }
    EXPECT_NE(text.find("5*工作日+15*非工作日"), std::string::npos);
    // The notice is the first screen's, word for word.
    std::string notice = shippedTables().newGame.notice;
    notice.erase(0, notice.find("1、"));
    EXPECT_TRUE(text.ends_with(notice));
    EXPECT_EQ(sectionLines(text, "用户须知").size(), 7u);
}

TEST(HelpText, Has36NumberedHints) {
    const std::vector<std::string> hints = sectionLines(HelpScreen::text(shippedTables()), "游戏规则提示");
    ASSERT_EQ(hints.size(), 36u);
    // The hints must be numbered 1、 to 36、 in order, with no gaps.
    for (std::size_t i = 0; i < hints.size(); ++i) EXPECT_TRUE(hints[i].starts_with(std::to_string(i + 1) + "、")) << hints[i];
}

// For each variant, the lines right after the variant's heading list its activities in table
// order. Each line must open with number, caption, hours and whether money is needed, and the
// effects parsed from it must equal the activity's changes.
TEST(HelpText, ListsTheActivitiesWithTheirHoursAndEffects) {
    const std::vector<std::string> lines = sectionLines(HelpScreen::text(shippedTables()), "每月活动");
    for (Variant variant : {Variant::Male, Variant::Female}) {
        const auto heading = std::find(lines.begin(), lines.end(), variant == Variant::Male ? "男生版：" : "女生版：");
        ASSERT_NE(heading, lines.end());
        const auto rows = shippedTables().activitiesOf(variant);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Activity& activity = rows[i];
            const std::string& line = *(heading + 1 + static_cast<std::ptrdiff_t>(i));
            SCOPED_TRACE(line);
            EXPECT_TRUE(line.starts_with(std::to_string(i + 1) + "、" + std::string(activity.caption) + "：耗时" +
                                         std::to_string(activity.hours) + "小时，" +
                                         (activity.needsMoney ? "需要钱。" : "不需要钱。")));
            std::map<std::string, int> expected;
            // Several changes to one field are summed, just as effects() sums a label that
            // repeats.
            for (const Effect& change : activity.changes) expected[change.field] += change.amount;
            EXPECT_EQ(effects(line, variant), expected);
        }
    }
}

TEST(HelpText, ListsEveryPostWithItsRequirementFeeAndGain) {
    const std::vector<std::string> lines = sectionLines(HelpScreen::text(shippedTables()), "人才市场应聘条件");
    const auto& table = shippedTables().posts;
    std::size_t row = 0;
    for (const std::string& line : lines) {
        // Only a line starting with the next expected number is matched to the next post; any
        // other line in the section is skipped.
        if (!line.starts_with(std::to_string(row + 1) + "、")) continue;
        ASSERT_LT(row, table.size());
        const Post& post = table[row];
        SCOPED_TRACE(line);
        const std::string job = postJobTitle(post);
        // The monthly income shown is the job's salary factor times 1100. Both variants' fees must
        // appear on the line, and it must end with the post's gain.
        EXPECT_NE(line.find(job + "，月收入" + std::to_string(shippedTables().enumerations.salaryFactorOf(job) * 1100) + "："), std::string::npos);
        EXPECT_NE(line.find("均需达到" + std::to_string(post.requirement) + "，"), std::string::npos);
        EXPECT_NE(line.find(std::to_string(postFee(post, Variant::Male)) + "元"), std::string::npos);
        EXPECT_NE(line.find(std::to_string(postFee(post, Variant::Female)) + "元"), std::string::npos);
        EXPECT_TRUE(line.ends_with("各项+" + std::to_string(post.gain))) << post.gain;
        ++row;
    }
    // Every post in the table must have been matched, in order.
    EXPECT_EQ(row, table.size());
}

// Events 4, 5 and 6 of the male table must appear with their prompt's then text in quotes. Every
// accept and decline message must appear after a full-width colon and before a CRLF, and the three
// events must have six outcomes in all.
TEST(HelpText, ItsExampleIsARealEventWithItsSixOutcomes) {
    const std::string& text = HelpScreen::text(shippedTables());
    const EventTable& table = shippedTables().eventsOf(Variant::Male);
    int outcomes = 0;
    for (int number : {4, 5, 6}) {
        const EventEntry* event = table.find(number);
        ASSERT_NE(event, nullptr);
        EXPECT_NE(text.find("“" + event->prompt.then + "”"), std::string::npos) << number;
        for (const auto* answers : {&event->accept, &event->decline}) {
            for (const Outcome& outcome : *answers) {
                EXPECT_NE(text.find("：" + outcome.message + "\r\n"), std::string::npos) << outcome.message;
                ++outcomes;
            }
        }
    }
    EXPECT_EQ(outcomes, 6);
}
