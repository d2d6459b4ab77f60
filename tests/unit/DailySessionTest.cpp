// The day's official attempt as a player meets it: recorded the moment the life starts, so that a
// program that dies without a save leaves it abandoned; left by 新游戏 it is abandoned; saved, it
// goes on after a load, with the loads counted, and is finished for its day.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../TestTables.h"
#include "TestFiles.h"
#include "game/ChallengeCode.h"
#include "game/Game.h"
#include "session/ChallengeScreen.h"
#include "session/Session.h"

using namespace qingwu;

namespace {

class DailySession : public ::testing::Test {
protected:
    // A new run of the program on the same home folder, at the splash screen.
    Session& run() {
        sessions_.push_back(std::make_unique<Session>(shippedTables(), random_, home_.path()));
        sessions_.back()->start();
        return *sessions_.back();
    }
    // Starts the day's challenge from the splash screen's button, as a player does.
    static void startDaily(Session& s) {
        s.pressRole("start", ControlRole::Challenge, 1);
        s.pressRole(ChallengeScreen::kId, ControlRole::Confirm);
        s.pressRole("Form1", ControlRole::Agree);
        ASSERT_NE(s.currentGame(), nullptr);
    }
    // The main screen's label of the running challenge.
    static std::string label(const Session& s) {
        for (const auto& [name, value] : s.windows().find("Form4")->values(s))
            if (name == "challenge") return value;
        return {};
    }
    std::vector<std::string> daily(Session& s) {
        const std::optional<DailyAttempt>& running = s.daily().running();
        return s.daily().calendar(s).driverLines(running ? running->id : std::string());
    }

    test::TempFolder home_;
    ScriptedRandom random_;
    std::vector<std::unique_ptr<Session>> sessions_;
};

// The day of the simulated clock at its start: a man's day.
const std::string kDay = "daily 2000-01-01 0Q22-EHKR-BA ";

TEST_F(DailySession, AProgramThatDiesWithoutASaveLeavesTheDaysAttemptAbandoned) {
    Session& first = run();
    startDaily(first);
    EXPECT_FALSE(first.daily().practice());
    EXPECT_EQ(daily(first), std::vector<std::string>{kDay + "official -"});
    EXPECT_EQ(label(first), "挑战 0Q22-EHKR-BA");
    // The program dies here: no close, no save. The next run finds the attempt abandoned, and the
    // day's code starts practice.
    Session& next = run();
    EXPECT_EQ(daily(next), std::vector<std::string>{kDay + "abandoned -"});
    startDaily(next);
    EXPECT_TRUE(next.daily().practice());
    EXPECT_EQ(label(next), "挑战 0Q22-EHKR-BA（练习）");
    EXPECT_EQ(daily(next), (std::vector<std::string>{kDay + "abandoned -", kDay + "practice -"}));
}

TEST_F(DailySession, NewGameAbandonsTheAttemptAndASavedOneGoesOnAfterALoad) {
    Session& s = run();
    startDaily(s);
    s.press("Form4", "新游戏");
    EXPECT_EQ(daily(s), std::vector<std::string>{kDay + "abandoned -"});
    EXPECT_EQ(s.daily().running(), std::nullopt);

    // A day later in Beijing: saved and left, then loaded twice in another run over the next
    // day's attempt, the attempt goes on as the day's own.
    Session& next = run();
    next.clock().setSimulatedClock(16 * 3600);
    startDaily(next);
    ASSERT_EQ(next.currentGame()->variant(), Variant::Female);
    next.press("Form15", "存档");
    EXPECT_EQ(next.daily().running()->progress, DailyAttempt::Progress::Saved);
    next.press("Form15", "新游戏");
    EXPECT_EQ(daily(next).back(), "daily 2000-01-02 G000-5N5B-1W official -");
    Session& later = run();
    later.clock().setSimulatedClock(2 * 86400);
    startDaily(later);
    ASSERT_EQ(later.currentGame()->variant(), Variant::Female);
    later.press("Form15", "读档");
    later.press("Form15", "读档");
    ASSERT_TRUE(later.daily().running().has_value());
    EXPECT_EQ(later.daily().running()->date, "2000-01-02");
    EXPECT_EQ(later.daily().running()->loads, 2);
    EXPECT_TRUE(later.daily().running()->official());
    // The third day's attempt, never saved, was left by the load.
    EXPECT_EQ(daily(later), (std::vector<std::string>{
                                kDay + "abandoned -", "daily 2000-01-02 G000-5N5B-1W official -",
                                "daily 2000-01-03 G004-WR1B-XN abandoned -"}));
    EXPECT_EQ(later.daily().calendar(later).streak(later.clock().dailyDate()),
              (DailyCalendar::Streak{3, 3}));
}

}  // namespace
