#include "session/Session.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <iterator>

#include "content/ScreenIds.h"
#include "content/Tables.h"
#include "content/ContentError.h"
#include "core/MonthlyPlan.h"
#include "core/VariantProfile.h"
#include "record/SaveStore.h"
#include "session/HallScreen.h"
#include "session/LifeScreen.h"
#include "session/StartScreen.h"

namespace qingwu {

namespace {

std::string_view trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

bool isMainScreenId(std::string_view id) { return variantOfScreen(id, ScreenRole::Main).has_value(); }

// The windows of a game that stand beside its main screen without blocking it: they close when
// the game ends. The venues that block the main screen cannot be open then, except the estate
// agency and its purchase screen, which let go of it on "购买".
bool isSideWindowOfGame(std::string_view id) {
    for (std::string_view side : {"jiyu", "Tip", "work", LifeScreen::kId, HallScreen::kId})
        if (id == side) return true;
    for (ScreenRole role : {ScreenRole::Lottery, ScreenRole::CarSupermarket, ScreenRole::TalentMarket,
                            ScreenRole::Matchmaking, ScreenRole::EstateAgency, ScreenRole::HousePurchase})
        if (variantOfScreen(id, role)) return true;
    return false;
}

}  // namespace

Session::Session(const Tables& tables, RandomSource& random, std::filesystem::path home)
    : tables_(&tables), random_(random), home_(std::move(home)) {}

Session::Session(std::function<const Tables&()> loadTables, RandomSource& random, std::filesystem::path home)
    : loadTables_(std::move(loadTables)), random_(random), home_(std::move(home)) {}

Session::~Session() = default;

// ---------------------------------------------------------------- actions

Report Session::start() {
    return guarded([&] { return startUnguarded(); });
}

Report Session::startUnguarded() {
    if (programRunning_) {
        error("the program is already running");
        return finish();
    }
    programRunning_ = true;
    started_ = true;
    openScreen<StartScreen>(tables().screens.start);
    return finish();
}

Report Session::press(std::string_view screenId, std::string_view controlSpec) {
    return guarded([&] { return pressUnguarded(screenId, controlSpec); });
}

Report Session::pressUnguarded(std::string_view screenId, std::string_view controlSpec) {
    if (!checkRunning()) return finish();
    Screen* screen = find(screenId);
    if (!screen) {
        error(notOpen(screenId));
        return finish();
    }
    const std::string_view spec = trim(controlSpec);
    const auto& controls = screen->controls();
    // The nth control (1-based) whose caption is `caption`, or -1.
    auto nthMatch = [&](std::string_view caption, int nth, bool visibleOnly) {
        int seen = 0;
        for (std::size_t i = 0; i < controls.size(); ++i) {
            if (visibleOnly && !controls[i].visible) continue;
            if (trim(controls[i].caption) == caption && ++seen == nth) return static_cast<int>(i);
        }
        return -1;
    };
    int chosen = -1;
    if (const int first = nthMatch(spec, 1, false); first >= 0) {
        // Of several controls with the caption, the visible one; two visible ones need a number.
        if (nthMatch(spec, 2, true) >= 0) {
            error("several controls " + std::string(spec) + " on " + screen->id() + ": add a number");
            return finish();
        }
        const int visible = nthMatch(spec, 1, true);
        chosen = visible >= 0 ? visible : first;
    } else {
        const auto blank = spec.rfind(' ');
        int number = 0;
        if (blank != std::string_view::npos) {
            const std::string_view digits = spec.substr(blank + 1);
            const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number);
            if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) number = 0;
        }
        if (number > 0) chosen = nthMatch(trim(spec.substr(0, blank)), number, false);
    }
    if (chosen < 0) {
        error("no control " + std::string(spec) + " on " + screen->id());
        return finish();
    }
    return pressAt(screenId, chosen);
}

Report Session::pressAt(std::string_view screenId, int controlIndex) {
    return guarded([&] { return pressAtUnguarded(screenId, controlIndex); });
}

Report Session::pressAtUnguarded(std::string_view screenId, int controlIndex) {
    if (!checkRunning()) return finish();
    Screen* screen = find(screenId);
    if (!screen) {
        error(notOpen(screenId));
        return finish();
    }
    if (refuseOnFinishedGame(*screen)) return finish();
    if (controlIndex < 0 || controlIndex >= static_cast<int>(screen->controls().size())) {
        error("no such control on " + screen->id());
        return finish();
    }
    Control& control = screen->controls()[static_cast<std::size_t>(controlIndex)];
    if (!screen->enabled()) {
        error("screen " + screen->id() + " is disabled");
    } else if (!control.visible) {
        error("control " + control.caption + " on " + screen->id() + " is hidden");
    } else if (!control.enabled) {
        error("control " + control.caption + " on " + screen->id() + " is disabled");
    } else if (control.onPress) {
        // Copy the handler: it may close (and so retire) its own screen.
        auto handler = control.onPress;
        handler(*this);
    }
    return finish();
}

Report Session::pressRole(std::string_view screenId, ControlRole role, int roleIndex) {
    return guarded([&] { return pressRoleUnguarded(screenId, role, roleIndex); });
}

Report Session::pressRoleUnguarded(std::string_view screenId, ControlRole role, int roleIndex) {
    if (!checkRunning()) return finish();
    Screen* screen = find(screenId);
    if (!screen) {
        error(notOpen(screenId));
        return finish();
    }
    const int chosen = screen->indexOfRole(role, roleIndex);
    if (chosen < 0) {
        error("no such control on " + screen->id());
        return finish();
    }
    return pressAtUnguarded(screenId, chosen);
}

Report Session::slide(std::string_view screenId, int position) {
    return guarded([&] { return slideUnguarded(screenId, position); });
}

Report Session::slideUnguarded(std::string_view screenId, int position) {
    if (!checkRunning()) return finish();
    Screen* screen = find(screenId);
    const int slider = screen ? screen->indexOf("slider") : -1;
    if (screen && refuseOnFinishedGame(*screen)) return finish();
    if (!screen || !screen->hasSlider() || slider < 0) {
        error("no slider on " + std::string(screenId));
    } else if (!screen->controls()[static_cast<std::size_t>(slider)].enabled) {
        error("the slider of " + screen->id() + " is disabled");
    } else if (position < kMinWorkDays || position > kMaxWorkDays) {
        error("slider position must lie between " + std::to_string(kMinWorkDays) + " and " + std::to_string(kMaxWorkDays));
    } else if (!screen->enabled()) {
        error("screen " + screen->id() + " is disabled");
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
    Screen* screen = find(screenId);
    if (!screen) {
        error(notOpen(screenId));
    } else if (!screen->hasCloseBox()) {
        error("screen " + screen->id() + " has no close box");
    } else {
        screen->closeBox(*this);
    }
    return finish();
}

Report Session::wait(int seconds) {
    return guarded([&] { return waitUnguarded(seconds); });
}

Report Session::waitUnguarded(int seconds) {
    if (!checkRunning()) return finish();
    for (int i = 0; i < seconds; ++i) {
        simulatedSeconds_ += 1;
        for (Screen* screen : openScreens()) {
            // A tick may close screens: only tick those still open.
            if (find(screen->id()) == screen) screen->tick(*this);
        }
    }
    return finish();
}

// ---------------------------------------------------------------- queries

std::vector<Screen*> Session::openScreens() const {
    std::vector<Screen*> result;
    for (const auto& screen : screens_)
        if (screen->shown()) result.push_back(screen.get());
    return result;
}

Screen* Session::find(std::string_view id) const {
    Screen* screen = findAny(id);
    return screen && screen->shown() ? screen : nullptr;
}

Screen* Session::findAny(std::string_view id) const {
    for (const auto& screen : screens_)
        if (screen->id() == id) return screen.get();
    return nullptr;
}

std::unique_ptr<Screen> Session::takeSpare(std::string_view id) {
    for (auto it = spares_.begin(); it != spares_.end(); ++it)
        if ((*it)->id() == id) {
            std::unique_ptr<Screen> spare = std::move(*it);
            spares_.erase(it);
            return spare;
        }
    return nullptr;
}

Screen* Session::mainScreen() const {
    for (const auto& screen : screens_)
        if (isMainScreenId(screen->id())) return screen.get();
    return nullptr;
}

// ---------------------------------------------------------------- used by screens

Screen& Session::open(std::unique_ptr<Screen> screen) {
    if (Screen* existing = findAny(screen->id())) {
        if (!existing->shown()) {
            existing->setShownFlag(true);
            record(SeenKind::Open, existing->id());
        }
        return *existing;
    }
    screen->setShownFlag(true);
    if (isMainScreenId(screen->id()) && !blockers_.empty()) screen->setEnabledFlag(false);
    screens_.push_back(std::move(screen));
    Screen& opened = *screens_.back();
    record(SeenKind::Open, opened.id());
    return opened;
}

void Session::hide(std::string_view id) {
    Screen* screen = find(id);
    if (!screen) return;
    if (blockers_.count(id)) unblock(id);
    screen->setShownFlag(false);
    record(SeenKind::Close, screen->id());
}

void Session::close(std::string_view id) {
    auto it = std::find_if(screens_.begin(), screens_.end(),
                           [&](const auto& screen) { return screen->id() == id; });
    if (it == screens_.end()) return;
    if (blockers_.count(id)) unblock(id);
    std::unique_ptr<Screen> screen = std::move(*it);
    screens_.erase(it);
    if (screen->shown()) record(SeenKind::Close, screen->id());
    screen->setShownFlag(false);
    closed_.push_back(std::move(screen));
}

void Session::setEnabled(Screen& screen, bool enabled) {
    if (screen.enabled() == enabled) return;
    screen.setEnabledFlag(enabled);
    record(enabled ? SeenKind::Enable : SeenKind::Disable, screen.id());
}

void Session::block(std::string_view blocker) {
    blockers_.insert(std::string(blocker));
    if (Screen* main = mainScreen()) setEnabled(*main, false);
}

void Session::unblock(std::string_view blocker) {
    auto it = blockers_.find(blocker);
    if (it == blockers_.end()) return;
    blockers_.erase(it);
    if (blockers_.empty())
        if (Screen* main = mainScreen()) setEnabled(*main, true);
}

void Session::message(std::string text) { record(SeenKind::Message, {}, std::move(text)); }

void Session::notice(std::string text) { record(SeenKind::Notice, {}, std::move(text)); }

void Session::showText(Screen& screen, std::string text) {
    screen.setTextSilently(text);
    record(SeenKind::Text, screen.id(), std::move(text));
}

void Session::showPicture(Screen& screen, std::string file) {
    screen.setPictureSilently(file);
    record(SeenKind::Picture, screen.id(), std::move(file));
}

void Session::showCaption(Screen& screen, std::string caption) {
    screen.setCaptionSilently(caption);
    record(SeenKind::Caption, screen.id(), std::move(caption));
}

void Session::playSound(std::string_view player, std::string file) {
    record(SeenKind::Sound, std::string(player), std::move(file));
}

void Session::setVolume(std::string_view player, int level) {
    record(SeenKind::Volume, std::string(player), std::to_string(level));
}

void Session::browse(std::string url) { record(SeenKind::Browse, {}, std::move(url)); }

void Session::copyToClipboard(std::string text) { record(SeenKind::Copy, {}, std::move(text)); }

void Session::saveShareCard(std::string_view screen) { record(SeenKind::ShareCard, std::string(screen)); }

HallOfLives Session::hallOfLives() const { return HallOfLives::open(SaveStore::forProgramFolder(home_).folder()); }

HallOfLives::Failure Session::addToHall(FinishedLife life) {
    const SaveStore store = SaveStore::forProgramFolder(home_);
    HallOfLives hall = HallOfLives::open(store.folder());
    return hall.add(store.folder(), std::move(life)) ? HallOfLives::Failure::None : hall.failure();
}

std::string Session::today() const {
    std::tm day{};
    if (clock_) {
        const std::time_t now = std::time(nullptr);
        localtime_r(&now, &day);
    } else {
        // The simulated calendar: 2000-01-01 plus the whole days waited.
        std::time_t start = 946684800 + static_cast<std::time_t>(simulatedSeconds_);
        gmtime_r(&start, &day);
    }
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
    return text;
}

void Session::loadPage(std::string_view screen, std::string url) {
    record(SeenKind::Page, std::string(screen), std::move(url));
}

void Session::reveal(std::string_view screen) { record(SeenKind::Reveal, std::string(screen)); }

GameState& Session::createGame(Variant variant) {
    gameVariant_ = variant;
    game_.emplace(tables(), variant);
    reopenVenues();
    unsavedMonths_ = false;
    gameFinished_ = false;
    return game_->state();
}

void Session::endGame() {
    gameFinished_ = true;
    std::vector<std::string> closing;
    for (const auto& screen : screens_)
        if (isSideWindowOfGame(screen->id())) closing.push_back(screen->id());
    for (const std::string& id : closing) close(id);
}

void Session::discardGame() {
    closeAll();
    blockers_.clear();
    reopenVenues();
    game_.reset();
    unsavedMonths_ = false;
    gameFinished_ = false;
}

void Session::exitProgram() {
    closeAll();
    blockers_.clear();
    game_.reset();
    programRunning_ = false;
    record(SeenKind::Exit, {});
}

// ---------------------------------------------------------------- internals

Report Session::guarded(const std::function<Report()>& action) {
    try {
        return action();
    } catch (const ContentError& error) {
        // Content is checked when the game is built, so this is a damaged build: say so and end
        // the program cleanly instead of letting the fault reach the windows.
        report_.clear();
        message("游戏的内容文件有误，游戏无法继续，请重新安装游戏。出错的位置：" + std::string(error.what()));
        exitProgram();
        return finish();
    }
}

void Session::closeAll() {
    // The main screen goes first (it is what the player closed or left), the rest newest first.
    if (Screen* main = mainScreen()) close(main->id());
    while (!screens_.empty()) close(screens_.back()->id());
}

void Session::record(SeenKind kind, std::string screen, std::string text) {
    report_.push_back(Seen{kind, std::move(screen), std::move(text)});
}

void Session::error(std::string reason) { record(SeenKind::Error, {}, std::move(reason)); }

std::string Session::notOpen(std::string_view id) const {
    // A window of a finished game is not coming back: say why.
    if (gameFinished() && isSideWindowOfGame(id)) return "the game has ended: " + std::string(id) + " is closed";
    return "no open screen " + std::string(id);
}

bool Session::refuseOnFinishedGame(const Screen& screen) {
    if (!gameFinished() || !(isMainScreenId(screen.id()) || isSideWindowOfGame(screen.id()))) return false;
    error("the game has ended: " + screen.id() + " takes no more actions");
    return true;
}

bool Session::checkRunning() {
    if (programRunning_) return true;
    error(started_ ? "the program has ended" : "the program has not started");
    return false;
}

void Session::syncScreens() {
    for (const auto& screen : screens_) screen->syncControls(*this);
}

Report Session::finish() {
    // The record starts with the state the first action of a game leaves, and follows every one.
    if (game_) {
        LifeRecord& record = game_->record();
        if (record.empty()) record.start(game_->state());
        record.observe(game_->state());
    }
    // The program ends when its last window has closed.
    if (programRunning_ && screens_.empty()) exitProgram();
    for (std::unique_ptr<Screen>& screen : closed_) {
        if (!screen->reusable()) continue;
        takeSpare(screen->id());  // one spare per id: an older one goes
        spares_.push_back(std::move(screen));
    }
    closed_.clear();
    syncScreens();
    // The buffer keeps its capacity from action to action; the caller gets an exact copy.
    Report report(std::make_move_iterator(report_.begin()), std::make_move_iterator(report_.end()));
    report_.clear();
    return report;
}

}  // namespace qingwu
