// Thousands of random legal actions over whole games of both variants: nothing crashes, the main
// screen is never left disabled without an open screen that will enable it, nor for long, numbers
// stay numbers. The knobs of MonkeyKnobs.h make it a soak test.
#include <gtest/gtest.h>

#include <random>

#include "../MonkeyKnobs.h"
#include "core/Numbers.h"
#include "session/Session.h"
#include "TestFiles.h"
#include "../TestTables.h"

using namespace qingwu;
using namespace qingwu::test;
namespace fs = std::filesystem;

namespace {

const char* const kNumberFields[] = {"health",   "money",      "ability",   "experience", "happiness", "morality",
                                     "social",   "age",        "freeHours", "monthsLeft", "workIncome", "loadCount",
                                     "stockValue", "stockIndexLast", "stockTrend", "agentTalks", "huanwork", "jieju",
                                     "shiye",    "aiqing"};

// A field's text as the game writes a number: an optional space, an optional minus, digits, an
// optional fraction and an optional exponent.
bool isNumberText(std::string_view text) {
    std::size_t i = 0;
    auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        return i > start;
    };
    if (i < text.size() && text[i] == ' ') ++i;
    if (i < text.size() && text[i] == '-') ++i;
    if (!digits()) return false;
    if (i < text.size() && text[i] == '.' && (++i, !digits())) return false;
    if (i < text.size() && text[i] == 'e') {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        if (!digits()) return false;
    }
    return i == text.size();
}

void checkInvariants(const Session& session, const std::string& lastAction) {
    SCOPED_TRACE(lastAction);
    if (const Screen* main = session.windows().mainScreen()) {
        EXPECT_EQ(!main->enabled(), session.windows().mainScreenBlocked());
        for (const std::string& blocker : session.windows().blockers())
            EXPECT_NE(session.windows().find(blocker), nullptr) << "the main screen waits on " << blocker << ", which is gone";
    }
    if (const GameState* game = session.game()) {
        for (const char* name : kNumberFields)
            EXPECT_TRUE(isNumberText(game->field(name)->text())) << name << "='" << *game->field(name) << "'";
    }
}

// One random legal action: a visible, enabled control of an enabled screen, a slider move or a close box.
std::string randomAction(Session& session, std::mt19937_64& dice, const MonkeyKnobs& knobs) {
    std::vector<Screen*> screens;
    for (Screen* screen : session.windows().openScreens())
        if (screen->enabled()) screens.push_back(screen);
    if (screens.empty()) return {};
    Screen* screen = screens[dice() % screens.size()];
    screen->syncControls(session);
    const auto roll = dice() % 100;
    const std::string id = screen->id();
    if (roll < 4 && screen->hasCloseBox() && id != "Form4" && id != "Form15") {
        session.closeBox(id);
        return "close " + id;
    }
    if (roll < 10 && screen->hasSlider()) {
        session.slide(id, 4 + static_cast<int>(dice() % 27));
        return "slide " + id;
    }
    std::vector<int> usable;
    const auto& controls = screen->controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const Control& control = controls[i];
        // Leaving the game by its menu is one way; the test keeps games going long enough.
        if (control.caption == "新游戏" && dice() % 20 != 0) continue;
        if (!knobs.allows(control.caption)) continue;
        if (control.visible && control.enabled && control.kind != ControlKind::Slider) usable.push_back(static_cast<int>(i));
    }
    if (usable.empty()) return {};
    const int index = usable[dice() % usable.size()];
    // The press may close the screen: keep what the trace needs first.
    const std::string action = "click " + screen->id() + " " + controls[static_cast<std::size_t>(index)].caption;
    session.pressAt(screen->id(), index);
    return action;
}

}  // namespace

TEST(Monkey, RandomActionsKeepTheGameSound) {
    const MonkeyKnobs knobs = MonkeyKnobs::fromEnvironment({.firstSeed = 1, .seeds = 6, .steps = 4000});
    // Saves and loads go to a program folder and a user's data folder of the test's own.
    TempFolder folder("qingwu-monkey");
    const fs::path home = folder.path() / "program";
    writeBytes(home / "游戏帮助" / "TIPOFDAY.TXT", "tip one\r\ntip two\r\n");
    const ScopedEnvironment dataHome("XDG_DATA_HOME", (folder.path() / "data").string());
    const auto start = std::chrono::steady_clock::now();
    for (std::uint64_t played = 0; knobs.another(played, start); ++played) {
        const std::uint64_t seed = knobs.firstSeed + played;
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937_64 dice(seed);
        ScriptedRandom random(seed);
        auto session = std::make_unique<Session>(shippedTables(), random, home);
        session->start();
        int games = 0;
        int blockedRun = 0;
        for (int step = 0; step < knobs.steps; ++step) {
            if (!session->programRunning()) {
                ++games;
                session = std::make_unique<Session>(shippedTables(), random, home);
                session->start();
            }
            // Money now and then, so that the venues and activities are tried for real.
            if (Game* game = session->currentGame(); game && dice() % 50 == 0) game->overwriteFieldRaw("money", " 3000000");
            const std::string action = randomAction(*session, dice, knobs);
            checkInvariants(*session, action);
            const Screen* main = session->windows().mainScreen();
            blockedRun = main && !main->enabled() ? blockedRun + 1 : 0;
            EXPECT_LE(blockedRun, kLongestBlockedRun) << "the main screen stays disabled; last action: " << action;
            if (session->game() && knobs.variant != "any") {
                EXPECT_EQ(session->running().variant() == Variant::Male ? "male" : "female", knobs.variant);
            }
            if (::testing::Test::HasFailure()) return;
        }
    }
}
