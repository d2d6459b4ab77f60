#pragma once
// One run of the program: owns the game state and the open screens, routes player actions and
// reports what the player sees.
#include <array>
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
#include "session/Report.h"
#include "session/Screen.h"
#include "session/Venue.h"

namespace qingwu {

class Tables;

class Session {
public:
    // A run on tables loaded already.
    Session(const Tables& tables, RandomSource& random, std::filesystem::path home);
    // A run whose tables are loaded when first asked for (the game shows its first window
    // before it reads the content); `loadTables` is called once.
    Session(std::function<const Tables&()> loadTables, RandomSource& random, std::filesystem::path home);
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

    // --- Queries ---

    bool programRunning() const { return programRunning_; }
    // The game's record, or nullptr before a main screen has created one.
    GameState* game() { return game_ ? &game_->state() : nullptr; }
    const GameState* game() const { return game_ ? &game_->state() : nullptr; }
    // The running game whose rules the screens call, or nullptr.
    Game* currentGame() { return game_ ? &*game_ : nullptr; }
    const Game* currentGame() const { return game_ ? &*game_ : nullptr; }
    Variant gameVariant() const { return gameVariant_; }
    // Shown screens in the order they opened.
    std::vector<Screen*> openScreens() const;
    // A shown screen with this identifier, or nullptr.
    Screen* find(std::string_view id) const;
    // Whether a screen of this id exists, shown or hidden.
    bool alive(std::string_view id) const { return findAny(id) != nullptr; }
    // The main screen of the running game, or nullptr.
    Screen* mainScreen() const;
    bool mainScreenBlocked() const { return !blockers_.empty(); }
    // The screens that keep the main screen disabled.
    const std::set<std::string, std::less<>>& blockers() const { return blockers_; }
    RandomSource& random() { return random_; }
    // Every table of the game, as the program loaded them.
    const Tables& tables() const {
        if (!tables_) tables_ = &loadTables_();
        return *tables_;
    }
    const std::filesystem::path& home() const { return home_; }
    // Seconds on a monotonic clock: the real one in play, a simulated one advanced by wait().
    double now() const { return clock_ ? clock_() : simulatedSeconds_; }
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }
    // The simulated clock's seconds, and a new run of the program carrying them on.
    double simulatedClock() const { return simulatedSeconds_; }
    void setSimulatedClock(double seconds) { simulatedSeconds_ = seconds; }
    // Matched loads of the variant's save whose raised count could not be written into the file
    // (a full disk), added to the count of every later load until a write of the file succeeds.
    long long& unwrittenLoads(Variant variant) { return unwrittenLoads_[variant == Variant::Male ? 0 : 1]; }
    // The life record of the running game, or nullptr without one.
    const LifeRecord* lifeRecord() const { return game_ ? &game_->record() : nullptr; }
    LifeRecord& lifeRecord() { return game_ ? game_->record() : noRecord_; }
    // The hall of finished lives kept beside the saves, as it is on the disk now.
    HallOfLives hallOfLives() const;
    // Adds a finished life to the hall; None, or why the hall is unavailable or cannot be written.
    HallOfLives::Failure addToHall(FinishedLife life);
    // Today's date, "YYYY-MM-DD": the calendar of the real clock, or the simulated one, which starts
    // at 2000-01-01 and moves only with wait().
    std::string today() const;
    // Whether months played since the last successful save or load (or since the game began)
    // would be lost if the game ended now. Playing within a month does not count: a month
    // counts once its advance has been booked.
    bool unsavedMonths() const { return game_ && unsavedMonths_; }
    // Whether the running game has reached its end (the event screen's end mode): from then on
    // only the ending's own chain acts.
    bool gameFinished() const { return game_ && gameFinished_; }
    // Whether the computer is online (the driver and the tests are always offline).
    bool online() const { return online_; }
    void setOnline(bool online) { online_ = online; }

    // --- Used by screen models while an action runs ---

    // Opens (or shows again) a screen; an already shown screen of that id stays and is returned.
    Screen& open(std::unique_ptr<Screen> screen);
    template <typename T, typename... Args>
    T& openScreen(Args&&... args) {
        return static_cast<T&>(open(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    // Opens a reusable screen (see Screen::reusable): the closed one kept under this id is made
    // new again when there is one, else one is built.
    template <typename T, typename... Args>
    T& reopenScreen(std::string_view id, Args&&... args) {
        if (!findAny(id))
            if (std::unique_ptr<Screen> spare = takeSpare(id))
                if (dynamic_cast<T*>(spare.get())) {
                    spare->resetForReuse();
                    return static_cast<T&>(open(std::move(spare)));
                }
        return openScreen<T>(std::forward<Args>(args)...);
    }
    // Hides a screen without closing it; it stays alive and can be shown or closed later.
    void hide(std::string_view id);
    // Closes a screen; a blocker of the main screen stops blocking first.
    void close(std::string_view id);
    void setEnabled(Screen& screen, bool enabled);
    // Adds or removes a blocker of the main screen; the main screen follows the set.
    void block(std::string_view blocker);
    void unblock(std::string_view blocker);
    // Closes a venue of the running game for the rest of the month; the main screen's venue bar
    // follows at the end of the action.
    void closeVenue(Venue venue) { venueClosed_[static_cast<std::size_t>(venue)] = true; }
    // Opens every venue again (the month advance).
    void reopenVenues() { venueClosed_ = {}; }
    bool venueOpen(Venue venue) const { return !venueClosed_[static_cast<std::size_t>(venue)]; }
    // Brings every open screen's controls up to date with the game; the session does it at the
    // end of each action, and whoever changes the state outside an action calls it after.
    void syncScreens();

    void message(std::string text);
    // A short notice that fades by itself (a save went well); nothing to press.
    void notice(std::string text);
    void showText(Screen& screen, std::string text);
    void showPicture(Screen& screen, std::string file);
    void showCaption(Screen& screen, std::string caption);
    void playSound(std::string_view player, std::string file);
    void setVolume(std::string_view player, int level);
    void browse(std::string url);
    // Puts a text on the player's clipboard.
    void copyToClipboard(std::string text);
    // Asks the views to save the ending's share card (the driver has no views and prints nothing).
    void saveShareCard(std::string_view screen);
    void loadPage(std::string_view screen, std::string url);
    void reveal(std::string_view screen);

    // Creates the record of a new game for the main screen of the variant.
    GameState& createGame(Variant variant);
    // A month advance has been booked: the game holds months that no save holds yet.
    void notePlayedMonth() { unsavedMonths_ = true; }
    // The game was saved or loaded: the save holds everything played.
    void noteSavedOrLoaded() { unsavedMonths_ = false; }
    // The game has reached its end: the windows beside the main screen (the opportunity window,
    // the tips, the office, the venues that do not block it, the life record and the hall) close,
    // so that nothing acts on a finished life.
    void endGame();
    // Closes every screen of the running game and discards its record.
    void discardGame();
    // Closes every screen and ends the program.
    void exitProgram();

private:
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

    void record(SeenKind kind, std::string screen, std::string text = {});
    void error(std::string reason);
    Report finish();
    bool checkRunning();
    // The reason for an action aimed at a screen that is not open.
    std::string notOpen(std::string_view id) const;
    // Refuses an action on a screen of a finished game outside the ending; true when refused.
    bool refuseOnFinishedGame(const Screen& screen);
    Screen* findAny(std::string_view id) const;
    std::unique_ptr<Screen> takeSpare(std::string_view id);
    void closeAll();

    std::function<const Tables&()> loadTables_;
    mutable const Tables* tables_ = nullptr;
    RandomSource& random_;
    std::filesystem::path home_;
    bool online_ = false;
    std::array<long long, 2> unwrittenLoads_{};
    std::function<double()> clock_;
    double simulatedSeconds_ = 0;
    bool programRunning_ = false;
    bool started_ = false;
    std::optional<Game> game_;
    LifeRecord noRecord_;  // what lifeRecord() gives without a game: written to, never read
    Variant gameVariant_ = Variant::Male;
    bool unsavedMonths_ = false;
    bool gameFinished_ = false;
    std::vector<std::unique_ptr<Screen>> screens_;
    std::vector<std::unique_ptr<Screen>> closed_;  // freed after the action, never during it
    std::vector<std::unique_ptr<Screen>> spares_;  // closed reusable screens, one per id
    std::set<std::string, std::less<>> blockers_;
    std::array<bool, kVenueCount> venueClosed_{};
    Report report_;
};

}  // namespace qingwu
