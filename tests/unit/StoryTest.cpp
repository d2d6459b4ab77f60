/*
 * Checks that each shipped story script loads into the expected parts, line counts, picture cues
 * and endings, that malformed script text is refused, and that the matchmaking agency accepts or
 * refuses candidates at the edges of their requirements. All expectations are read against
 * shippedTables(). The agency tests share AgencyFixture, which builds a started Session over a
 * scripted random source and a fresh temporary folder. Its meets helper creates a game, lets the
 * case adjust it, opens the agency screen for the variant and presses the candidate's name. It
 * reports acceptance purely as a change in the game's partner text.
 */
#include <gtest/gtest.h>

#include "content/ReceptionistTexts.h"
#include "content/Tables.h"

#include "core/Numbers.h"
#include "session/MatchmakingScreen.h"
#include "session/Session.h"
#include "session/StoryScreen.h"
#include "content/StoryScript.h"

#include "TestFiles.h"
#include "../TestTables.h"

using namespace qingwu;

// Each script's parts are compared in file order against the table below, so a reordered part
// fails even when its contents match.
TEST(StoryScript, EveryScriptHasItsPartsLinesCuesAndEnds) {
    // One expected part: its name, the stage text it carries, its number of lines, its picture
    // cues as (line, picture) pairs in cue order, and how it ends.
    struct Part {
        const char* name;
        const char* stage;
        int lines;
        // Only cues that name a picture are listed here; cues that carry only music are skipped by
        // the loop that collects pictures.
        std::vector<std::pair<int, const char*>> pictures;
        StoryEnd::Kind end;
    };
    using K = StoryEnd::Kind;
    const struct {
        const char* file;
        std::vector<Part> parts;
    } scripts[] = {
        {"story-zhaojun.toml",
         {{"scene1", "0", 15, {}, K::Stage},
          {"scene2", "1", 35, {{18, "pict/zj03.p"}, {25, "pict/zj05.p"}, {32, "pict/zj04.p"}}, K::Stage},
          {"scene3", "2", 36, {{2, "pict/zj07.p"}, {12, "pict/zj08.p"}, {20, "pict/zj09.p"}}, K::ChoiceNow},
          {"branch1", "", 9, {{1, "pict/zj13.p"}, {5, "pict/zj14.p"}}, K::Stage},
          {"branch2", "", 28, {{2, "pict/zj10.p"}, {6, "pict/zj11.p"}, {15, "pict/zj12.p"}}, K::BreakUp}}},
        {"story-shiniang.toml",
         {{"scene1", "5", 22, {{1, "pict/sn00.p"}, {5, "pict/sn01.p"}}, K::Stage},
          {"scene2", "6", 18, {{1, "pict/sn02.p"}, {5, "pict/sn03.p"}}, K::Stage},
          {"scene3", "7", 28, {{1, "pict/sn04.p"}, {4, "pict/sn05.p"}}, K::Stage},
          {"scene4", "8", 23, {{1, "pict/sn06.p"}, {5, "pict/sn07.p"}}, K::Stage},
          {"scene5", "9", 14, {{1, "pict/sn09.p"}, {4, "pict/sn10.p"}, {7, "pict/sn11.p"}, {12, "pict/sn11.p"}},
           K::ChoiceLater},
          {"scene6a", "10", 28, {{1, "pict/sn12.p"}, {13, "pict/sn13.p"}}, K::Stage},
          {"scene6b", "11", 43,
           {{1, "pict/sn14.p"}, {3, "pict/sn19.p"}, {5, "pict/sn18.p"}, {8, "pict/sn08.p"}, {15, "pict/sn15.p"},
            {18, "pict/sn16.p"}, {24, "pict/sn17.p"}},
           K::BreakUp}}},
        {"story-xiaoying.toml",
         {{"main", "", 62, {{15, "pict/xy10.p"}, {33, "pict/xy09.p"}, {55, "pict/xy02.p"}, {60, "pict/xy07.p"}},
           K::ChoiceNow},
          {"branch1", "", 4, {{2, "pict/xy08.p"}, {3, "pict/xy06.p"}}, K::Leave},
          {"branch2", "", 6, {{5, "pict/xy11.p"}}, K::Leave}}},
    };
    for (const auto& expected : scripts) {
        const StoryScript& script = shippedTables().script(expected.file);
        // ASSERT returns from the whole test body, so a wrong part count in one script also skips
        // every later script and the spot checks after the loop.
        ASSERT_EQ(script.parts().size(), expected.parts.size()) << expected.file;
        for (std::size_t i = 0; i < expected.parts.size(); ++i) {
            const StoryPart& part = script.parts()[i];
            const Part& want = expected.parts[i];
            // Failures inside the loop then name both the file and the part, since the EXPECTs
            // below carry no message of their own.
            SCOPED_TRACE(std::string(expected.file) + " " + want.name);
            EXPECT_EQ(part.name, want.name);
            EXPECT_EQ(part.stage, want.stage);
            EXPECT_EQ(static_cast<int>(part.lines.size()), want.lines);
            EXPECT_EQ(part.end.kind, want.end);
            std::vector<std::pair<int, std::string>> pictures;
            for (const StoryCue& cue : part.cues)
                if (!cue.picture.empty()) pictures.emplace_back(cue.line, cue.picture);
            ASSERT_EQ(pictures.size(), want.pictures.size());
            for (std::size_t c = 0; c < pictures.size(); ++c) {
                EXPECT_EQ(pictures[c].first, want.pictures[c].first);
                EXPECT_EQ(pictures[c].second, want.pictures[c].second);
            }
            // Every line of every part must be a single paragraph, or two paragraphs joined by
            // exactly one blank line.
            for (const std::string& line : part.lines) {
                // One paragraph, or two separated by one empty line.
                std::size_t breaks = 0;
                // The search resumes two bytes past each hit, so "\r\n\r\n" counts as 2 breaks and
                // a lone "\r\n" as 1.
                for (std::size_t at = line.find("\r\n"); at != std::string::npos; at = line.find("\r\n", at + 2)) ++breaks;
                // A line with one break, or with two breaks that are not adjacent, fails, and the
                // line itself is printed.
                EXPECT_TRUE(breaks == 0 || (breaks == 2 && line.find("\r\n\r\n") != std::string::npos)) << line;
            }
        }
    }
    // Spot checks of single lines and cues: exact text, including the two leading spaces and the
    // "\r\n\r\n" between the two choices.
    const StoryScript& zhaojun = shippedTables().script("story-zhaojun.toml");
    EXPECT_EQ(zhaojun.parts()[0].lines.back(), "  温馨提示：记得要陪昭君去逛街哦");
    EXPECT_EQ(zhaojun.parts()[4].cues.front().music, "sound/zj04.mid");
    const StoryScript& shiniang = shippedTables().script("story-shiniang.toml");
    EXPECT_EQ(shiniang.parts()[5].lines[5], "  经验+500 能力+500 快乐+100 金钱+100000 事业机遇指数+2");
    EXPECT_EQ(shiniang.parts()[4].lines.back(),
              "  选择1：继续过着一个人的寂寞生活，为十娘孤独的守候。\r\n\r\n  选择2：也许和同事朋友出去玩，也能打发掉寂寞的时间。");
    // The remark list and the per-visit moods must agree in size: 87 remarks, and the visits'
    // entries also total 87.
    const ReceptionistTexts& receptionist = shippedTables().receptionist;
    EXPECT_EQ(receptionist.remarks.size(), 87u);
    std::size_t moods = 0;
    for (const auto& visit : receptionist.visits) moods += visit.size();
    EXPECT_EQ(moods, 87u);
}

TEST(StoryScript, RejectsBrokenScripts) {
    const char* const broken[] = {
        "[[part]]\nname = 'a'\nlines = ['no blanks']\nend = { romanceStage = '1' }\n",
        "[[part]]\nname = 'a'\nlines = ['  x']\ncues = [{ line = 2, picture = 'p' }]\nend = { romanceStage = '1' }\n",
        "[[part]]\nname = 'a'\nlines = ['  x']\nend = { choice = 'now', branches = ['b', 'c'] }\n",
        "[[part]]\nname = 'a'\nlines = ['  x']\n",
        "[[part]]\nname = 'a'\nlines = []\nend = { leave = true }\n",
        // A misspelt key is refused, not lost.
        "[[part]]\nname = 'a'\nlines = ['  x']\nend = { leave = true }\nmsuic = 'sound/a.mid'\n",
        "[[part]]\nname = 'a'\nlines = ['  x']\ncues = [{ line = 1, pictrue = 'p' }]\nend = { leave = true }\n",
    };
    // The offending text is streamed into the message, so a failure shows which case parsed when
    // it should not have.
    for (const char* text : broken) EXPECT_THROW(StoryScript::parse(text, "test"), std::runtime_error) << text;
}

namespace {

class AgencyFixture : public ::testing::Test {
protected:
    // Each test gets its own session, already started, so createGame can be called at once.
    AgencyFixture() : session_(shippedTables(), random_, home_.path()) { session_.start(); }

    // Meets a candidate of the variant on a state prepared by `prepare`; true when she or he accepts.
    bool meets(Variant variant, const char* name, const std::function<void(Game&)>& prepare) {
        // Each call to meets creates a game for the variant before the case's prepare runs, so the
        // cases in a table do not build on one another's edits.
        Game& game = session_.createGame(variant);
        prepare(game);
        MatchmakingScreen::openFor(session_, variant);
        // The male and female agencies are separate screens, and the candidate's name is the
        // control pressed on it.
        const std::string screen = variant == Variant::Male ? "Form11" : "Form11g";
        // A copy is needed here: comparing against the live state after the press would always
        // find it unchanged.
        const std::string before = game.state().partner;
        const Report report = session_.press(screen, name);
        // The message window from the press is closed so it does not stay open into the next case.
        session_.windows().close("msg");
        return game.state().partner != before;
    }

    // Declared before session_ on purpose: members are built in declaration order, and the
    // session's constructor uses both the folder's path and random_.
    test::TempFolder home_{"qingwu-story"};
    ScriptedRandom random_;
    Session session_;
};

}  // namespace

// Each requirement is probed on both sides of its edge where a pair is given, such as money
// 2000000 accepted and 1999999 refused, age " 28" accepted and " 27" refused, or social 750
// refused and 751 accepted.
TEST_F(AgencyFixture, RequirementsAtTheirEdges) {
    const struct {
        Variant variant;
        const char* name;
        std::function<void(Game&)> prepare;
        bool accepts;
    } cases[] = {
        {Variant::Male, "阿禅", [](Game& g) { g.overwriteFieldRaw("money", Field("2000000")); }, true},
        {Variant::Male, "阿禅", [](Game& g) { g.overwriteFieldRaw("money", Field("1999999")); }, false},
        {Variant::Female, "征明", [](Game& g) { g.overwriteFieldRaw("money", Field(" 2000000")); }, true},
        {Variant::Male, "莺莺", [](Game& g) { g.overwriteFieldRaw("age", Field(" 28")); }, true},
        {Variant::Male, "莺莺", [](Game& g) { g.overwriteFieldRaw("age", Field(" 27")); }, false},
        {Variant::Female, "志摩", [](Game& g) { g.overwriteFieldRaw("age", Field(" 28")); }, true},
        {Variant::Male, "圆圆", [](Game& g) { g.overwriteFieldRaw("social", Field("750")); }, false},
        {Variant::Female, "伯虎", [](Game& g) { g.overwriteFieldRaw("social", Field("751")); }, true},
        {Variant::Male, "十娘", [](Game& g) { g.overwriteFieldRaw("morality", Field("750")); }, false},
        {Variant::Female, "木真", [](Game& g) { g.overwriteFieldRaw("morality", Field("751")); }, true},
        {Variant::Male, "小小", [](Game& g) { g.overwriteFieldRaw("health", Field("751")); }, true},
        {Variant::Female, "灵运", [](Game& g) { g.overwriteFieldRaw("happiness", Field("750")); }, false},
        {Variant::Male, "施施", [](Game& g) { g.overwriteFieldRaw("house", Field("你有3室1厅的房子")); }, true},
        {Variant::Male, "施施", [](Game& g) { g.overwriteFieldRaw("house", Field("你有3室2厅的房子")); }, false},
        {Variant::Female, "晓岚", [](Game& g) { g.overwriteFieldRaw("car", Field("你有一辆时尚拉风跑车")); }, true},
        {Variant::Male, "昭君", [](Game& g) { g.overwriteFieldRaw("jobTitle", Field("海外驻华公司中层经理")); }, true},
        {Variant::Female, "相如", [](Game& g) { g.overwriteFieldRaw("jobTitle", Field("海外驻华公司中层经理")); }, false},
    };
    // The candidate's name is streamed into the message, since the cases carry no other label.
    for (const auto& c : cases) EXPECT_EQ(meets(c.variant, c.name, c.prepare), c.accepts) << c.name;
}

// The male player starts with cash 500, partner 香香 and romance stage 3.
TEST_F(AgencyFixture, FeePhotosAndStages) {
    Game& game = session_.createGame(Variant::Male);
    game.overwriteFieldRaw("money", Field("500"));
    game.overwriteFieldRaw("partner", Field("你的女友是香香"));
    game.overwriteFieldRaw("romanceStage", Field("3"));
    MatchmakingScreen::openFor(session_, Variant::Male);
    Screen* agency = session_.windows().find("Form11");
    ASSERT_NE(agency, nullptr);
    // The current partner's button is disabled, and 昭君 is hidden at this stage while 十娘 is shown.
    EXPECT_FALSE(agency->control("香香").enabled);
    EXPECT_FALSE(agency->control("昭君").visible);
    EXPECT_TRUE(agency->control("十娘").visible);
    game.overwriteFieldRaw("morality", Field("800"));
    session_.press("Form11", "十娘");
    // 500 − fee = −500 gives a fee of 1000, taken although the cash did not cover it.
    EXPECT_EQ(game.state().money, "-500");
    EXPECT_EQ(game.state().partner, "你的女友是十娘");
    EXPECT_EQ(game.state().romanceStage, "5");
    // Accepting closes the agency, so it is reopened to see the new state.
    EXPECT_EQ(session_.windows().find("Form11"), nullptr);
    MatchmakingScreen::openFor(session_, Variant::Male);
    // With 十娘 as partner, 昭君 shows, 香香 can be chosen again and 十娘's own button is disabled.
    EXPECT_TRUE(session_.windows().find("Form11")->control("昭君").visible);
    EXPECT_TRUE(session_.windows().find("Form11")->control("香香").enabled);
    EXPECT_FALSE(session_.windows().find("Form11")->control("十娘").enabled);
}
