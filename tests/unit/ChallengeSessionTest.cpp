// Challenge games as a player starts and plays them: through the splash screen's buttons and the
// challenge window, then month by month on the main screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/VariantProfile.h"
#include "game/ChallengeCode.h"
#include "game/Game.h"
#include "session/ChallengeScreen.h"
#include "session/Session.h"
#include "session/Venue.h"

#include "TestFiles.h"
#include "../TestTables.h"

using namespace qingwu;

namespace {

class ChallengeSession : public ::testing::Test {
protected:
    // A new program run on its own home folder, at the splash screen.
    Session& run() {
        sessions_.push_back(std::make_unique<Session>(shippedTables(), random_, home_.path()));
        sessions_.back()->start();
        return *sessions_.back();
    }

    // Starts the challenge of a typed code as a player does: the code's window, the code typed,
    // the challenge started and the terms agreed.
    static Report startChallenge(Session& s, const std::string& typed) {
        s.pressRole("start", ControlRole::Challenge, 0);
        Screen* window = s.windows().find(ChallengeScreen::kId);
        if (!window) return {};
        window->typeInto(window->inputIndex("挑战码"), typed);
        Report seen = s.pressRole(ChallengeScreen::kId, ControlRole::Confirm);
        if (s.windows().find("Form1")) seen = s.pressRole("Form1", ControlRole::Agree);
        return seen;
    }

    // Plays a month: the venues first when `visits` (a look at the stock market, a ticket of the
    // lottery), then the month advance; answers its event by declining what can be declined and
    // clears the popups after it. Returns the month's event, or -1 once the game is over.
    static int playMonth(Session& s, Variant variant, bool visits) {
        const std::string main = shippedTables().profile(variant).screen(ScreenRole::Main);
        if (visits) {
            s.pressRole(main, ControlRole::Venue, static_cast<int>(Venue::StockMarket));
            s.pressRole(shippedTables().profile(variant).screen(ScreenRole::StockMarket), ControlRole::Leave);
            s.pressRole(main, ControlRole::Venue, static_cast<int>(Venue::Lottery));
            const std::string lottery = shippedTables().profile(variant).screen(ScreenRole::Lottery);
            s.pressRole(lottery, ControlRole::Buy);
            s.pressRole(lottery, ControlRole::Leave);
        }
        s.pressRole(main, ControlRole::NextMonth);
        const std::string eventId = shippedTables().profile(variant).screen(ScreenRole::Event);
        const Screen* event = s.windows().find(eventId);
        if (!event) return -1;
        int number = -1;
        for (const auto& [name, value] : event->values(s))
            if (name == "eventNumber") number = std::stoi(value);
        if (event->showsRole(ControlRole::End)) return -1;
        s.pressRole(eventId, event->showsRole(ControlRole::Decline) ? ControlRole::Decline : ControlRole::Accept);
        // Whatever the answer opened (a result, a story, an opportunity) is put away.
        for (int round = 0; round < 20; ++round) {
            bool pressed = false;
            for (Screen* screen : s.windows().openScreens()) {
                if (screen->id() == main) continue;
                for (ControlRole role : {ControlRole::Dismiss, ControlRole::Close, ControlRole::Leave, ControlRole::Decline}) {
                    if (!screen->showsRole(role)) continue;
                    s.pressRole(screen->id(), role);
                    pressed = true;
                    break;
                }
                if (pressed) break;
            }
            if (!pressed) break;
        }
        return number;
    }

    test::TempFolder home_{"qingwu-challenge"};
    ScriptedRandom random_{11};
    std::vector<std::unique_ptr<Session>> sessions_;
};

TEST_F(ChallengeSession, TheDaysChallengeMeetsTheSameEventsWhateverTheVenues) {
    // Two days whose challenges are of the two variants.
    int checkedVariants = 0;
    for (const char* day : {"2000-01-01", "2000-01-02"}) {
        const ChallengeCode code = dailyChallenge(shippedTables(), day);
        Session& visitor = run();
        Session& homebody = run();
        startChallenge(visitor, code.text());
        startChallenge(homebody, code.symbols());
        ASSERT_NE(visitor.currentGame(), nullptr) << day;
        ASSERT_NE(homebody.currentGame(), nullptr) << day;
        std::vector<int> seenByVisitor, seenByHomebody;
        for (int month = 0; month < 24; ++month) {
            const int a = playMonth(visitor, code.variant, true);
            const int b = playMonth(homebody, code.variant, false);
            if (a < 0 || b < 0) break;
            seenByVisitor.push_back(a);
            seenByHomebody.push_back(b);
        }
        EXPECT_GE(seenByVisitor.size(), 6u) << day;
        EXPECT_EQ(seenByVisitor, seenByHomebody) << day;
        // The visits did happen: the tickets cost the visitor money the homebody kept.
        EXPECT_NE(visitor.game()->money, homebody.game()->money) << day;
        checkedVariants |= 1 << static_cast<int>(code.variant);
    }
    EXPECT_EQ(checkedVariants, 3);
}

TEST_F(ChallengeSession, ALoadInANewRunMeetsTheMonthsOfTheUnbrokenLife) {
    // What a month shows: its event and the stock trend the advance left.
    using Month = std::pair<int, std::string>;
    const auto playOn = [](Session& s, int months) {
        std::vector<Month> seen;
        for (int month = 0; month < months; ++month) {
            const int event = playMonth(s, Variant::Male, false);
            seen.emplace_back(event, s.game()->stockTrend);
        }
        return seen;
    };
    Session& unbroken = run();
    startChallenge(unbroken, "0Q2J-EHKR-BV");
    ASSERT_NE(unbroken.currentGame(), nullptr);
    playOn(unbroken, 3);
    unbroken.press("Form4", "存档");
    const std::vector<Month> expected = playOn(unbroken, 6);

    // The next run starts the usual way and loads the save of the third month.
    Session& next = run();
    for (const auto& [screen, control] :
         std::vector<std::pair<const char*, const char*>>{{"start", "开始游戏"},
                                                          {"Form1", "同意"},
                                                          {"Form1", "男生"},
                                                          {"Form2", "找工作"},
                                                          {"Form3", "确定"},
                                                          {"nandu", "确定"}})
        next.press(screen, control);
    ASSERT_NE(next.currentGame(), nullptr);
    next.press("Form4", "读档");
    ASSERT_NE(next.currentGame()->challenge(), nullptr);
    EXPECT_EQ(playOn(next, 6), expected);
}

TEST_F(ChallengeSession, ATypedCodeStartsTheLifeTheCodeFixes) {
    const ChallengeCode code = dailyChallenge(shippedTables(), "2000-01-01");
    Game direct(shippedTables(), code.variant, false);
    direct.startChallenge(code);

    Session& s = run();
    std::string typed = code.symbols();
    for (char& c : typed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    startChallenge(s, "  " + typed + " ");
    ASSERT_NE(s.currentGame(), nullptr);
    ASSERT_NE(s.currentGame()->challenge(), nullptr);
    EXPECT_EQ(*s.currentGame()->challenge(), code);
    EXPECT_EQ(s.currentGame()->variant(), code.variant);
    // The choices the code fixes were made: the same start as the code's game made directly.
    for (std::string_view field : GameState::fieldNames())
        EXPECT_EQ(*s.currentGame()->state().field(field), *direct.state().field(field)) << field;
    // The main screen names the code.
    const Screen* main = s.windows().find(shippedTables().profile(code.variant).screen(ScreenRole::Main));
    ASSERT_NE(main, nullptr);
    const NamedValues values = main->values(s);
    EXPECT_EQ(values.back(), (std::pair<std::string, std::string>{"challenge", "挑战 " + code.text()}));
}

TEST_F(ChallengeSession, AMistypedCodeSaysWhatIsWrongAndStartsNothing) {
    const std::string good = dailyChallenge(shippedTables(), "2000-01-01").symbols();
    std::string swapped = good;
    // Two neighbours that differ, so that the swap changes the code.
    std::size_t at = 2;
    while (swapped[at] == swapped[at + 1]) ++at;
    std::swap(swapped[at], swapped[at + 1]);
    const struct {
        std::string typed;
        std::string problem;
    } cases[] = {
        {"", "请输入挑战码，例如 " + dailyChallenge(shippedTables(), "2000-01-01").text() + "。"},
        {good.substr(0, 8), "挑战码应是10个字符（短横可以省略），你输入的是8个。"},
        {good + "7", "挑战码应是10个字符（短横可以省略），你输入的是11个。"},
        {good.substr(0, 9) + "U", "挑战码里不会有“U”这个字符，请检查是否抄错了。"},
        // Only symbols are counted: blanks and dashes between them are not.
        {good.substr(0, 4) + " " + good.substr(4, 4) + "-" + good.substr(8, 1),
         "挑战码应是10个字符（短横可以省略），你输入的是9个。"},
        {good.substr(0, 5) + "中" + good.substr(5), "挑战码里不会有“中”这个字符，请检查是否抄错了。"},
        // A character that takes no ink is named, by its name or else by its code point.
        {good.substr(0, 5) + "\u3000" + good.substr(5), "挑战码里不会有看不见的全角空格，请检查是否抄错了。"},
        {good.substr(0, 5) + "\u200B" + good.substr(5), "挑战码里不会有看不见的零宽空格，请检查是否抄错了。"},
        {good.substr(0, 5) + "\u00A0" + good.substr(5), "挑战码里不会有看不见的不换行空格，请检查是否抄错了。"},
        {good.substr(0, 5) + "\u2060" + good.substr(5), "挑战码里不会有看不见的U+2060，请检查是否抄错了。"},
        {swapped, "挑战码对不上：有一个字符抄错了，或者两个字符颠倒了。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Session& s = run();
        const Report seen = startChallenge(s, c.typed);
        EXPECT_EQ(seen, (Report{{SeenKind::Message, {}, c.problem}}));
        EXPECT_EQ(s.windows().find("Form1"), nullptr);
        EXPECT_EQ(s.currentGame(), nullptr);
        // The window stays for the player to mend the code; leaving it gives the splash screen back.
        ASSERT_NE(s.windows().find(ChallengeScreen::kId), nullptr);
        EXPECT_FALSE(s.windows().find("start")->enabled());
        s.closeBox(ChallengeScreen::kId);
        EXPECT_EQ(s.windows().find(ChallengeScreen::kId), nullptr);
        EXPECT_TRUE(s.windows().find("start")->enabled());
    }
}

TEST_F(ChallengeSession, TheDaysButtonFillsInTheDaysCode) {
    Session& s = run();
    s.pressRole("start", ControlRole::Challenge, 1);
    const auto* window = static_cast<const ChallengeScreen*>(s.windows().find(ChallengeScreen::kId));
    ASSERT_NE(window, nullptr);
    const ChallengeCode today = dailyChallenge(shippedTables(), s.clock().dailyDate());
    EXPECT_EQ(window->typed(), today.text());
    EXPECT_NE(window->intro().find(s.clock().dailyDate()), std::string::npos);
    // The day in Beijing, and the time until the next daily rounded up to the minute.
    EXPECT_EQ(window->dayTitle(), "今日挑战 · 北京时间1月1日");
    EXPECT_EQ(window->nextIn(), "距下一个今日挑战还有16小时0分");
    // What the code fixes is shown before it starts: the gender first.
    ASSERT_FALSE(window->fixedChoices().empty());
    EXPECT_EQ(window->fixedChoices().front(), today.variant == Variant::Male ? "性别：男生" : "性别：女生");
}

TEST_F(ChallengeSession, TheDaysWindowFollowsTheDayInBeijing) {
    Session& s = run();
    // 2000-01-31 15:59:30 UTC: the last half minute of January in Beijing.
    s.clock().setSimulatedClock(30 * 86400 + 16 * 3600 - 30);
    s.pressRole("start", ControlRole::Challenge, 1);
    const auto* window = static_cast<const ChallengeScreen*>(s.windows().find(ChallengeScreen::kId));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->typed(), dailyChallenge(shippedTables(), "2000-01-31").text());
    EXPECT_EQ(window->dayTitle(), "今日挑战 · 北京时间1月31日");
    EXPECT_EQ(window->nextIn(), "距下一个今日挑战还有0小时1分");
    s.closeBox(ChallengeScreen::kId);
    s.clock().setSimulatedClock(30 * 86400 + 16 * 3600);
    s.pressRole("start", ControlRole::Challenge, 1);
    window = static_cast<const ChallengeScreen*>(s.windows().find(ChallengeScreen::kId));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->typed(), dailyChallenge(shippedTables(), "2000-02-01").text());
    EXPECT_EQ(window->dayTitle(), "今日挑战 · 北京时间2月1日");
    EXPECT_EQ(window->nextIn(), "距下一个今日挑战还有24小时0分");
    // The typed code's window names no day.
    s.closeBox(ChallengeScreen::kId);
    s.pressRole("start", ControlRole::Challenge, 0);
    window = static_cast<const ChallengeScreen*>(s.windows().find(ChallengeScreen::kId));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->dayTitle().empty());
    EXPECT_TRUE(window->nextIn().empty());
}

}  // namespace
