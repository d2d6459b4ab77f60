/*
 * Carries out each player action against the window stack and returns what the player saw. Every
 * public action runs its Unguarded body through guarded. Each body first checks that the program
 * runs and that the aimed screen is open; when a check fails it reports an error and returns
 * early, and otherwise it lets the screen or control act on the session. Every path ends in
 * finish, which steps the game, looks for achievements, exits once no window is left, releases
 * closed windows, syncs controls and takes the report. The hall of lives is cached under a file
 * stamp and may be read ahead on a worker thread.
 */
#include "core/VariantProfile.h"
#include "session/Session.h"

#include <atomic>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <future>
#include <iterator>

#include "content/Tables.h"
#include "content/ContentError.h"
#include "content/ScreenTexts.h"
#include "content/StartTexts.h"
#include "core/MonthlyPlan.h"
#include "core/ScreenRole.h"
#include "record/SaveStore.h"
#include "session/AchievementsScreen.h"
#include "session/DailyCalendarScreen.h"
#include "session/EndingScreen.h"
#include "session/HallScreen.h"
#include "session/LifeScreen.h"
#include "session/StartScreen.h"

namespace qingwu {

// Returns a reference into the variant's profile; on a lazily loaded session this call may be what
// loads the tables.
const std::string& Session::screenId(Variant variant, ScreenRole role) const {
    return tables().profile(variant).screen(role);
}

// Matches the fixed side windows and every venue screen of both variants, whichever variant the
// game has; the venue lookups go through screenId and so need the tables.
bool Session::isSideWindowOfGame(std::string_view id) const {
    for (std::string_view side :
         {"jiyu", "Tip", "work", LifeScreen::kId, HallScreen::kId, AchievementsScreen::kId, DailyCalendarScreen::kId})
        if (id == side) return true;
    for (ScreenRole role : {ScreenRole::Lottery, ScreenRole::CarSupermarket, ScreenRole::TalentMarket,
                            ScreenRole::Matchmaking, ScreenRole::EstateAgency, ScreenRole::HousePurchase})
        for (Variant variant : {Variant::Male, Variant::Female})
            if (screenId(variant, role) == id) return true;
    return false;
}

// tables_ is set here, so loadTables_ stays empty and is never called.
Session::Session(const Tables& tables, RandomSource& random, std::filesystem::path home)
    : tables_(&tables), random_(random), home_(std::move(home)) {}

// tables_ stays null until tables() first calls loadTables_; the start texts are copied so they
// outlive the caller's object.
Session::Session(const StartTexts& startTexts, std::function<const Tables&()> loadTables, RandomSource& random,
                 std::filesystem::path home)
    : loadTables_(std::move(loadTables)),
      startTexts_(std::make_unique<const StartTexts>(startTexts)),
      random_(random),
      home_(std::move(home)) {}

Session::~Session() = default;

// ---------------------------------------------------------------- actions

Report Session::start() {
    return guarded([&] { return startUnguarded(); });
}

Report Session::startUnguarded() {
    // A second start is refused; started_ stays true after the program ends, which lets
    // checkRunning tell "not started" from "ended".
    if (programRunning_) {
        report_.error("the program is already running");
        return finish();
    }
    programRunning_ = true;
    started_ = true;
    windows_.openScreen<StartScreen>(startTexts());
    return finish();
}

Report Session::press(std::string_view screenId, std::string_view controlSpec) {
    return guarded([&] { return pressUnguarded(screenId, controlSpec); });
}

Report Session::pressUnguarded(std::string_view screenId, std::string_view controlSpec) {
    if (!checkRunning()) return finish();
    Screen* screen = windows_.find(screenId);
    if (!screen) {
        report_.error(notOpen(screenId));
        return finish();
    }
    std::string problem;
    // indexOfSpec fills problem with its reason when it returns a negative index.
    const int chosen = screen->indexOfSpec(controlSpec, problem);
    if (chosen < 0) {
        report_.error(std::move(problem));
        return finish();
    }
    // The press goes through the public pressAt, so it is guarded again and passes the
    // finished-game and control checks; its finish gives the returned report.
    return pressAt(screenId, chosen);
}

Report Session::pressAt(std::string_view screenId, int controlIndex) {
    return guarded([&] { return pressAtUnguarded(screenId, controlIndex); });
}

Report Session::pressAtUnguarded(std::string_view screenId, int controlIndex) {
    if (!checkRunning()) return finish();
    Screen* screen = windows_.find(screenId);
    if (!screen) {
        report_.error(notOpen(screenId));
        return finish();
    }
    // Checked before the index, so on a finished game any press on the main screen or a side
    // window gets the finished-game error, whatever the index.
    if (refuseOnFinishedGame(*screen)) return finish();
    if (controlIndex < 0 || controlIndex >= static_cast<int>(screen->controls().size())) {
        report_.error("no such control on " + screen->id());
        return finish();
    }
    Control& control = screen->controls()[static_cast<std::size_t>(controlIndex)];
    // Checks run from the screen down to the control and only the first failure is reported; a
    // control that passes with no onPress does nothing, but finish still runs.
    if (!screen->enabled()) {
        report_.error("screen " + screen->id() + " is disabled");
    } else if (!control.visible) {
        report_.error("control " + control.caption + " on " + screen->id() + " is hidden");
    } else if (!control.enabled) {
        report_.error("control " + control.caption + " on " + screen->id() + " is disabled");
    } else if (control.onPress) {
        // Copy the handler: it may close (and so retire) its own screen.
        auto handler = control.onPress;
        handler(*this);
    }
    return finish();
}

// Unlike a press, act does not refuse screens of a finished game; it needs only an open, enabled
// screen.
Report Session::act(std::string_view screenId, const std::function<void(Screen&, Session&)>& action) {
    return guarded([&] {
        if (!checkRunning()) return finish();
        Screen* screen = windows_.find(screenId);
        if (!screen) {
            report_.error(notOpen(screenId));
        } else if (!screen->enabled()) {
            report_.error("screen " + screen->id() + " is disabled");
        } else {
            action(*screen, *this);
        }
        return finish();
    });
}

Report Session::pressRole(std::string_view screenId, ControlRole role, int roleIndex) {
    return guarded([&] { return pressRoleUnguarded(screenId, role, roleIndex); });
}

Report Session::pressRoleUnguarded(std::string_view screenId, ControlRole role, int roleIndex) {
    if (!checkRunning()) return finish();
    Screen* screen = windows_.find(screenId);
    if (!screen) {
        report_.error(notOpen(screenId));
        return finish();
    }
    // A negative index means no control has that role and role index.
    const int chosen = screen->indexOfRole(role, roleIndex);
    if (chosen < 0) {
        report_.error("no such control on " + screen->id());
        return finish();
    }
    // Calls the unguarded body directly, as this already runs inside guarded.
    return pressAtUnguarded(screenId, chosen);
}

Report Session::slide(std::string_view screenId, int position) {
    return guarded([&] { return slideUnguarded(screenId, position); });
}

Report Session::slideUnguarded(std::string_view screenId, int position) {
    if (!checkRunning()) return finish();
    Screen* screen = windows_.find(screenId);
    const int slider = screen ? screen->indexOf("slider") : -1;
    // The finished-game refusal comes before every slider check.
    if (screen && refuseOnFinishedGame(*screen)) return finish();
    if (!screen || !screen->hasSlider() || slider < 0) {
        report_.error("no slider on " + std::string(screenId));
    } else if (!screen->controls()[static_cast<std::size_t>(slider)].enabled) {
        report_.error("the slider of " + screen->id() + " is disabled");
    } else if (position < kMinWorkDays || position > kMaxWorkDays) {
        report_.error("slider position must lie between " + std::to_string(kMinWorkDays) + " and " + std::to_string(kMaxWorkDays));
    } else if (!screen->enabled()) {
        report_.error("screen " + screen->id() + " is disabled");
    } else {
        screen->slide(*this, position);
    }
    return finish();
}

Report Session::closeBox(std::string_view screenId) {
    return guarded([&] { return closeBoxUnguarded(screenId); });
}

Report Session::closeBoxUnguarded(std::string_view screenId) {
    if (!checkRunning()) return finish();
    Screen* screen = windows_.find(screenId);
    if (!screen) {
        report_.error(notOpen(screenId));
    } else if (!screen->hasCloseBox()) {
        report_.error("screen " + screen->id() + " has no close box");
    } else {
        screen->closeBox(*this);
    }
    return finish();
}

Report Session::chooseFile(std::string_view screenId, const std::filesystem::path& path) {
    return guarded([&] { return chooseFileUnguarded(screenId, path); });
}

Report Session::chooseFileUnguarded(std::string_view screenId, const std::filesystem::path& path) {
    if (!checkRunning()) return finish();
    // Only openness is checked; the screen decides what the path means.
    if (Screen* screen = windows_.find(screenId))
        screen->fileChosen(*this, path);
    else
        report_.error(notOpen(screenId));
    return finish();
}

Report Session::wait(int seconds) {
    return guarded([&] { return waitUnguarded(seconds); });
}

Report Session::waitUnguarded(int seconds) {
    if (!checkRunning()) return finish();
    // A zero or negative count ticks nothing, yet finish still runs; each second moves the clock
    // before the screens tick, so a tick sees the new time.
    for (int i = 0; i < seconds; ++i) {
        clock_.tick();
        for (Screen* screen : windows_.openScreens()) {
            // A tick may close screens: only tick those still open.
            if (windows_.find(screen->id()) == screen) screen->tick(*this);
        }
    }
    return finish();
}

// ---------------------------------------------------------------- queries

namespace {
// Readings of the hall are numbered across every session of the program, so that a number names
// one reading of one hall.
std::atomic<std::uint64_t> hallReadings{0};
}  // namespace

// A reading of the hall on a thread of its own, with the stamp of its files from before it began.
struct Session::HallPrefetch {
    std::future<std::pair<std::string, HallOfLives>> reading;
};

void Session::prefetchHall() {
    // Nothing to do while a hall is cached or a reading is pending.
    if (hall_ || hallPrefetch_) return;
    const SaveStore store = SaveStore::forProgramFolder(home_);
    auto prefetch = std::make_shared<HallPrefetch>();
    // The worker captures the two folders by value and touches no session member, so actions can
    // go on while it reads.
    prefetch->reading = std::async(std::launch::async, [folder = store.folder(), elsewhere = store.elsewhere()] {
        // Stamped first: a file changed while it is read differs from its stamp, and is read again.
        std::string stamp = HallOfLives::stamp(folder, elsewhere);
        return std::pair{std::move(stamp), HallOfLives::open(folder, elsewhere)};
    });
    hallPrefetch_ = std::move(prefetch);
}

const HallOfLives& Session::hallOfLives() const {
    if (hallPrefetch_) {
        // get() blocks until the worker is done, and a future can be read only once, so the
        // prefetch is dropped right after.
        auto [stamp, hall] = hallPrefetch_->reading.get();
        hallPrefetch_.reset();
        // A hall written by this session meanwhile is newer than the one read.
        if (!hall_) {
            hall_ = std::make_shared<const HallOfLives>(std::move(hall));
            hallStamp_ = std::move(stamp);
            hallReading_ = ++hallReadings;
        }
    }
    // The files are stamped again whether or not a prefetch was used. Example: the prefetch
    // stamped "A", a file changed mid-read so the stamp is now "B", and since B differs from A the
    // hall is read again.
    const SaveStore store = SaveStore::forProgramFolder(home_);
    // A long hall takes a while to read: it is read again only when one of its files changed.
    std::string stamp = HallOfLives::stamp(store.folder(), store.elsewhere());
    if (!hall_ || stamp != hallStamp_) {
        hall_ = std::make_shared<const HallOfLives>(HallOfLives::open(store.folder(), store.elsewhere()));
        hallStamp_ = std::move(stamp);
        // Each new read takes a fresh program-wide number, which windows compare to see that the
        // hall changed.
        hallReading_ = ++hallReadings;
    }
    return *hall_;
}

std::shared_ptr<const HallOfLives> Session::sharedHallOfLives() const {
    // Refreshes hall_ first; the shared pointer lets a window keep its hall alive after a later
    // read replaces hall_.
    hallOfLives();
    return hall_;
}

HallOfLives::Failure Session::addToHall(FinishedLife life) {
    const SaveStore store = SaveStore::forProgramFolder(home_);
    // Read from disk rather than taken from the cache, so the add works on the files as they are
    // now.
    HallOfLives hall = HallOfLives::open(store.folder(), store.elsewhere());
    achievements_.hallChanged();
    daily_.lifeEnded(*this, life);
    const bool added = hall.add(store.folder(), std::move(life));
    // The hall as just written is the hall on the disk (read anew under the folder's lock).
    if (added) {
        // Stamped after the write, so the next hallOfLives finds no change and keeps this hall.
        hallStamp_ = HallOfLives::stamp(store.folder(), store.elsewhere());
        hall_ = std::make_shared<const HallOfLives>(std::move(hall));
        hallReading_ = ++hallReadings;
        return HallOfLives::Failure::None;
    }
    // After a failed add the cache is dropped, so the next look reads the disk.
    hall_.reset();
    return hall.failure();
}

// ---------------------------------------------------------------- the game's course

Game& Session::createGame(Variant variant) {
    // The daily keeper hears that the previous game is left before the new one replaces it.
    daily_.left(*this);
    achievements_.newGame();
    return running_.create(tables(), variant);
}

void Session::endGame() {
    running_.markFinished();
    std::vector<std::string> closing;
    // Ids are gathered first and closed after, so no window closes while all() is being walked.
    for (const auto& screen : windows_.all())
        if (isSideWindowOfGame(screen->id())) closing.push_back(screen->id());
    for (const std::string& id : closing) windows_.close(id);
}

void Session::beginArmedDuel() {
    const Game* game = currentGame();
    // The armed duel is used only when the game's challenge text equals the duel file's code;
    // either way it is disarmed, so it never carries over to a later game.
    if (armedDuel_ && game && game->challenge() && armedDuel_->file().code == game->challenge()->text())
        running_.setDuel(std::move(armedDuel_));
    armedDuel_.reset();
}

void Session::showSplash() { windows_.openScreen<StartScreen>(startTexts()); }

void Session::discardGame() {
    // The daily keeper is told first, and the windows close while the game still exists;
    // achievements are reset last for the next game.
    daily_.left(*this);
    windows_.closeAll();
    running_.discard();
    achievements_.newGame();
}

void Session::exitProgram() {
    // Must come before closeProgram, which discards the running game.
    keepClosedLife();
    closeProgram();
}

void Session::keepClosedLife() {
    Game* game = running_.game();
    // Returns when there is no game, the game is not finished, or the ending has already judged
    // it, so a life is judged once.
    if (!game || !running_.finished() || game->judged()) return;
    const FinishedLife& life = game->judgeClosedLife(clock_.today());
    // A life that did not reach the hall is never lost without a word.
    if (const HallOfLives::Failure failure = addToHall(life); failure != HallOfLives::Failure::None)
        report_.message(EndingScreen::hallMessage(tables().messages, failure));
    // The achievements of the life's end, with its verdict and the hall it joined, before the
    // game is gone.
    achievements_.afterAction(*this);
}

void Session::closeProgram() {
    // The keepers are told and pending achievements written before the game is discarded; with
    // programRunning_ false, later actions fail checkRunning.
    daily_.left(*this);
    achievements_.writePending(*this);
    windows_.closeAll();
    running_.discard();
    programRunning_ = false;
    report_.record(SeenKind::Exit, {});
}

// ---------------------------------------------------------------- internals

Report Session::guarded(const std::function<Report()>& action) {
    // Only ContentError is caught; any other exception leaves the action.
    try {
        return action();
    } catch (const ContentError& error) {
        // Content is checked when the game is built, so this is a damaged build: say so and end
        // the program cleanly instead of letting the fault reach the windows.
        report_.clear();
        report_.message("游戏的内容文件有误，游戏无法继续，请重新安装游戏。出错的位置：" + std::string(error.what()));
        // Once closeProgram has set programRunning_ to false, the finish below does not exit a
        // second time.
        closeProgram();
        return finish();
    }
}

std::string Session::notOpen(std::string_view id) const {
    // A window of a finished game is not coming back: say why.
    if (running_.finished() && isSideWindowOfGame(id)) return "the game has ended: " + std::string(id) + " is closed";
    return "no open screen " + std::string(id);
}

bool Session::refuseOnFinishedGame(const Screen& screen) {
    // Allows the action when the game is not finished, or when the screen is neither the main
    // screen nor a side window, as with the ending.
    if (!running_.finished() || !(screen.kind() == ScreenKind::Main || isSideWindowOfGame(screen.id()))) return false;
    report_.error("the game has ended: " + screen.id() + " takes no more actions");
    return true;
}

const StartTexts& Session::startTexts() const {
    // tables_ is set once the tables are read, by either constructor; only before that are the
    // copied start texts used.
    if (tables_) return tables_->screens.start;
    return *startTexts_;
}

bool Session::checkRunning() {
    if (programRunning_) return true;
    report_.error(started_ ? "the program has ended" : "the program has not started");
    return false;
}

void Session::syncScreens() {
    for (const auto& screen : windows_.all()) screen->syncControls(*this);
}

Report Session::finish() {
    // The record starts with the state the first action of a game leaves, and follows every one.
    if (Game* game = running_.game()) game->actionDone();
    // What the action made of the game may earn achievements: their notices follow what it showed.
    achievements_.afterAction(*this);
    // The program ends when its last window has closed.
    if (programRunning_ && windows_.empty()) exitProgram();
    // Closed windows are released only after the handlers and the exit have run, so a handler may
    // close its own screen.
    windows_.releaseClosed();
    syncScreens();
    return report_.take();
}

}  // namespace qingwu
