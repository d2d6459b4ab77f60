#pragma once
// One run of the program: routes the player's actions to the screens and hands back what the
// player saw. It holds the tables, the window stack, the report of the running action, the clock
// and the running game, and offers each of them to the screen models.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "content/Tables.h"
#include "core/GameState.h"
#include "core/RandomSource.h"
#include "game/Game.h"
#include "record/HallOfLives.h"
#include "record/LifeRecord.h"
#include "session/AchievementKeeper.h"
#include "session/DailyKeeper.h"
#include "session/Report.h"
#include "session/ReportSink.h"
#include "session/RunningGame.h"
#include "session/SessionClock.h"
#include "session/WindowStack.h"
#include "session/Screen.h"
#include "session/Venue.h"

namespace qingwu {

struct StartTexts;
class Tables;

class Session {
public:
    // A run on tables loaded already.
    Session(const Tables& tables, RandomSource& random, std::filesystem::path home);
    // A run whose tables are loaded when first asked for (the game shows its first window
    // before it reads the content); `loadTables` is called once and reads the embedded content.
    // Until then the splash screen has its words from `startTexts`, the part of the tables the
    // content loader reads first (Tables::loadEmbeddedStart).
    Session(const StartTexts& startTexts, std::function<const Tables&()> loadTables, RandomSource& random,
            std::filesystem::path home);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // --- Player actions: each returns what the player sees, in order. ---

    // The program starts: the splash screen opens.
    Report start();
    // Presses a control named by caption ("应聘 3" picks the third of several).
    Report press(std::string_view screenId, std::string_view controlSpec);
    // Presses the control at an index of the screen's control list (the views use this).
    Report pressAt(std::string_view screenId, int controlIndex);
    // Presses the control of a role (of two with one role index, the visible one): what a press
    // of its caption does (the driver's strategies use this).
    Report pressRole(std::string_view screenId, ControlRole role, int roleIndex = 0);
    // Moves a screen's slider straight to a position.
    Report slide(std::string_view screenId, int position);
    // The window's close box.
    Report closeBox(std::string_view screenId);
    // Advances the simulated clock by whole seconds, one timer tick each.
    Report wait(int seconds);
    // The file the player chose for a screen that asked for one (the views' file dialog, the
    // driver's `choose`).
    Report chooseFile(std::string_view screenId, const std::filesystem::path& path);
    // Runs an action of an open screen that no control of it stands for (the hall's copy of the
    // chosen life's challenge code); what it shows, as a press would.
    Report act(std::string_view screenId, const std::function<void(Screen&, Session&)>& action);

    // --- Queries ---

    bool programRunning() const { return programRunning_; }
    // Every table of the game, as the program loaded them.
    const Tables& tables() const {
        if (!tables_) tables_ = &loadTables_();
        return *tables_;
    }
    RandomSource& random() { return random_; }
    const std::filesystem::path& home() const { return home_; }
    // Whether the computer is online (the driver and the tests are always offline).
    bool online() const { return online_; }
    void setOnline(bool online) { online_ = online; }

    // --- What the session holds ---

    // The open, hidden and reusable screens and the main screen's blockers.
    WindowStack& windows() { return windows_; }
    const WindowStack& windows() const { return windows_; }
    // What the running action shows the player.
    ReportSink& report() { return report_; }
    // The clock and the calendar.
    SessionClock& clock() { return clock_; }
    const SessionClock& clock() const { return clock_; }
    // The running game and what the session knows of it.
    RunningGame& running() { return running_; }
    const RunningGame& running() const { return running_; }

    // The achievements earned across lives, and the look after each action that earns them.
    AchievementKeeper& achievements() { return achievements_; }
    const AchievementKeeper& achievements() const { return achievements_; }
    // The daily calendar, and which attempt of the day's challenge the running game is.
    DailyKeeper& daily() { return daily_; }
    const DailyKeeper& daily() const { return daily_; }

    // The running game's state, or nullptr before a main screen has created one; only the
    // game's commands write it.
    const GameState* game() const { return running_.game() ? &running_.game()->state() : nullptr; }
    // The running game whose rules the screens call, or nullptr.
    Game* currentGame() { return running_.game(); }
    const Game* currentGame() const { return running_.game(); }
    // The life record of the running game, or nullptr without one.
    const LifeRecord* lifeRecord() const { return running_.game() ? &running_.game()->record() : nullptr; }
    // The hall of finished lives kept beside the saves, as it is on the disk now (in the save
    // folder, joined by what the other save folder keeps): read once, and again only when one of
    // its files changed, as another copy of the game may write it.
    const HallOfLives& hallOfLives() const;
    // The same hall, to be kept by a window that shows it while the session may read it anew.
    std::shared_ptr<const HallOfLives> sharedHallOfLives() const;
    // Starts reading the hall on a thread of its own, so that the first look at it (人生档案, the
    // ending's record) finds it read; a look before the reading is done waits for it.
    void prefetchHall();
    // The number of the hall's last reading, unique in the program: a window shows it anew when
    // the number changes.
    std::uint64_t hallReading() const { return hallReading_; }
    // Adds a finished life to the hall; None, or why the hall is unavailable or cannot be written.
    HallOfLives::Failure addToHall(FinishedLife life);

    // --- Used by screen models while an action runs ---

    // Brings every open screen's controls up to date with the game; the session does it at the
    // end of each action, and whoever changes the state outside an action calls it after.
    void syncScreens();
    // Creates a new game of the variant for its main screen.
    Game& createGame(Variant variant);
    // The next challenge game started is played beside the friend's life when it is the same
    // challenge (beginArmedDuel(), once the game has its challenge).
    void armDuel(std::shared_ptr<const Duel> duel) { armedDuel_ = std::move(duel); }
    const Duel* armedDuel() const { return armedDuel_.get(); }
    void beginArmedDuel();
    const Duel* duel() const { return running_.duel(); }
    // The id of a screen of a variant, by the tables the session plays on.
    const std::string& screenId(Variant variant, ScreenRole role) const;
    // The game has reached its end: the windows beside the main screen (the opportunity window,
    // the tips, the office, the venues that do not block it, the life record and the hall) close,
    // so that nothing acts on a finished life.
    void endGame();
    // Closes every screen of the running game and discards its record.
    void discardGame();
    // The splash screen again, as the program starts (after watching a friend's life).
    void showSplash();
    // Closes every screen and ends the program. A finished life whose ending has not judged it
    // yet (the program closed at the end of the game, before the ending showed its verdict) is
    // judged first and kept: it joins the hall and earns the achievements of its end.
    void exitProgram();

private:
    // Judges a finished life that the ending has not judged and keeps it (see exitProgram).
    void keepClosedLife();
    // Closes every screen and ends the program, as it stands.
    void closeProgram();
    // The public actions run their body through `guarded`, which turns content that cannot be
    // read into a message and the end of the program.
    Report guarded(const std::function<Report()>& action);
    Report startUnguarded();
    Report pressUnguarded(std::string_view screenId, std::string_view controlSpec);
    Report pressAtUnguarded(std::string_view screenId, int controlIndex);
    Report pressRoleUnguarded(std::string_view screenId, ControlRole role, int roleIndex);
    Report slideUnguarded(std::string_view screenId, int position);
    Report closeBoxUnguarded(std::string_view screenId);
    Report waitUnguarded(int seconds);
    Report chooseFileUnguarded(std::string_view screenId, const std::filesystem::path& path);

    Report finish();
    bool checkRunning();
    // The splash screen's words: the tables' once they are read, else those read before them.
    const StartTexts& startTexts() const;
    // The reason for an action aimed at a screen that is not open.
    std::string notOpen(std::string_view id) const;
    // The windows of a game that stand beside its main screen without blocking it: they close when
    // the game ends. The venues that block the main screen cannot be open then, except the estate
    // agency and its purchase screen, which let go of it on "购买".
    bool isSideWindowOfGame(std::string_view id) const;
    // Refuses an action on a screen of a finished game outside the ending; true when refused.
    bool refuseOnFinishedGame(const Screen& screen);

    std::function<const Tables&()> loadTables_;
    std::unique_ptr<const StartTexts> startTexts_;  // the splash screen's words before the tables
    mutable const Tables* tables_ = nullptr;
    RandomSource& random_;
    std::filesystem::path home_;
    bool online_ = false;
    bool programRunning_ = false;
    bool started_ = false;
    ReportSink report_;
    WindowStack windows_{report_};
    SessionClock clock_;
    RunningGame running_;
    std::shared_ptr<const Duel> armedDuel_;
    AchievementKeeper achievements_;
    DailyKeeper daily_;
    // The hall as last read, and the files it was read from as they were then.
    mutable std::shared_ptr<const HallOfLives> hall_;
    struct HallPrefetch;
    mutable std::shared_ptr<HallPrefetch> hallPrefetch_;  // a reading on its way, if any
    mutable std::string hallStamp_;
    mutable std::uint64_t hallReading_ = 0;
};

}  // namespace qingwu
