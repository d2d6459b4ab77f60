/*
 * Keeps the session's screens. screens_ holds every live screen in opening order. close moves a
 * screen into closed_, where it waits until releaseClosed frees it or keeps it in spares_ when it
 * is reusable. blockers_ holds the ids that keep the main screen disabled. open reuses a screen
 * with the same id instead of adding a second one, and every change in visibility or enabled state
 * is recorded in the report.
 */
#include "session/WindowStack.h"

#include <algorithm>

namespace qingwu {

std::vector<Screen*> WindowStack::openScreens() const {
    std::vector<Screen*> result;
    for (const auto& screen : screens_)
        if (screen->shown()) result.push_back(screen.get());
    return result;
}

Screen* WindowStack::find(std::string_view id) const {
    // find is findAny restricted to shown screens, so it does not see a hidden screen.
    Screen* screen = findAny(id);
    return screen && screen->shown() ? screen : nullptr;
}

Screen* WindowStack::findAny(std::string_view id) const {
    for (const auto& screen : screens_)
        if (screen->id() == id) return screen.get();
    return nullptr;
}

std::unique_ptr<Screen> WindowStack::takeSpare(std::string_view id) {
    for (auto it = spares_.begin(); it != spares_.end(); ++it)
        if ((*it)->id() == id) {
            std::unique_ptr<Screen> spare = std::move(*it);
            spares_.erase(it);
            return spare;
        }
    return nullptr;
}

Screen* WindowStack::mainScreen() const {
    for (const auto& screen : screens_)
        if (screen->kind() == ScreenKind::Main) return screen.get();
    return nullptr;
}

Screen& WindowStack::open(std::unique_ptr<Screen> screen) {
    // When a screen with this id already exists, the new one passed in is dropped. The existing
    // one is shown again if it was hidden, and only that change is recorded as an Open.
    if (Screen* existing = findAny(screen->id())) {
        if (!existing->shown()) {
            existing->setShownFlag(true);
            report_.record(SeenKind::Open, existing->id());
        }
        return *existing;
    }
    screen->setShownFlag(true);
    // A main screen opened while blockers exist starts out disabled, with no Disable record.
    if (screen->kind() == ScreenKind::Main && !blockers_.empty()) screen->setEnabledFlag(false);
    screens_.push_back(std::move(screen));
    Screen& opened = *screens_.back();
    report_.record(SeenKind::Open, opened.id());
    return opened;
}

void WindowStack::hide(std::string_view id) {
    Screen* screen = find(id);
    if (!screen) return;
    // A hidden screen stops blocking the main screen.
    if (blockers_.count(id)) unblock(id);
    screen->setShownFlag(false);
    report_.record(SeenKind::Close, screen->id());
}

void WindowStack::close(std::string_view id) {
    auto it = std::find_if(screens_.begin(), screens_.end(),
                           [&](const auto& screen) { return screen->id() == id; });
    if (it == screens_.end()) return;
    if (blockers_.count(id)) unblock(id);
    // The screen leaves screens_ at once but lives on in closed_, so a button handler that is
    // still running on it is not freed in the middle of its action.
    std::unique_ptr<Screen> screen = std::move(*it);
    screens_.erase(it);
    // A screen that was already hidden closes without a second Close record.
    if (screen->shown()) report_.record(SeenKind::Close, screen->id());
    screen->setShownFlag(false);
    closed_.push_back(std::move(screen));
}

void WindowStack::closeAll() {
    // The main screen goes first (it is what the player closed or left), the rest newest first.
    if (Screen* main = mainScreen()) close(main->id());
    while (!screens_.empty()) close(screens_.back()->id());
    blockers_.clear();
}

void WindowStack::setEnabled(Screen& screen, bool enabled) {
    // Only a real change is recorded, so repeated blocks give a single Disable.
    if (screen.enabled() == enabled) return;
    screen.setEnabledFlag(enabled);
    report_.record(enabled ? SeenKind::Enable : SeenKind::Disable, screen.id());
}

void WindowStack::block(std::string_view blocker) {
    // The set ignores a repeated id, so one unblock of that id removes it.
    blockers_.insert(std::string(blocker));
    if (Screen* main = mainScreen()) setEnabled(*main, false);
}

void WindowStack::unblock(std::string_view blocker) {
    auto it = blockers_.find(blocker);
    if (it == blockers_.end()) return;
    blockers_.erase(it);
    // The main screen is enabled again only when the last blocker is gone.
    if (blockers_.empty())
        if (Screen* main = mainScreen()) setEnabled(*main, true);
}

void WindowStack::releaseClosed() {
    for (std::unique_ptr<Screen>& screen : closed_) {
        if (!screen->reusable()) continue;
        // Any older spare of the same id is dropped first. Screens that are not reusable are freed
        // by the clear below.
        takeSpare(screen->id());  // one spare per id: an older one goes
        spares_.push_back(std::move(screen));
    }
    closed_.clear();
}

}  // namespace qingwu
