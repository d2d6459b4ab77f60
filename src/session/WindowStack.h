#pragma once
// The windows of a run: the shown and hidden screens in the order they opened, the closed ones
// waiting to be freed, the closed reusable ones kept for their next opening, and what keeps the
// main screen disabled. Every opening, closing and change of enabled state is reported.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "session/ReportSink.h"
#include "session/Screen.h"

namespace qingwu {

class WindowStack {
public:
    explicit WindowStack(ReportSink& report) : report_(report) {}
    WindowStack(const WindowStack&) = delete;
    WindowStack& operator=(const WindowStack&) = delete;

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
    // Closes every screen: the main screen first, the rest newest first; no blocker is left.
    void closeAll();
    void setEnabled(Screen& screen, bool enabled);
    // Adds or removes a blocker of the main screen; the main screen follows the set.
    void block(std::string_view blocker);
    void unblock(std::string_view blocker);

    // Shown screens in the order they opened.
    std::vector<Screen*> openScreens() const;
    // Every screen, shown or hidden, in the order they opened.
    const std::vector<std::unique_ptr<Screen>>& all() const { return screens_; }
    bool empty() const { return screens_.empty(); }
    // A shown screen with this identifier, or nullptr.
    Screen* find(std::string_view id) const;
    // A screen with this identifier, shown or hidden, or nullptr.
    Screen* findAny(std::string_view id) const;
    bool alive(std::string_view id) const { return findAny(id) != nullptr; }
    // The main screen of the running game, or nullptr.
    Screen* mainScreen() const;
    bool mainScreenBlocked() const { return !blockers_.empty(); }
    // The screens that keep the main screen disabled.
    const std::set<std::string, std::less<>>& blockers() const { return blockers_; }

    // Frees the screens closed during the action, keeping one closed reusable screen per id.
    void releaseClosed();

private:
    std::unique_ptr<Screen> takeSpare(std::string_view id);

    ReportSink& report_;
    std::vector<std::unique_ptr<Screen>> screens_;
    std::vector<std::unique_ptr<Screen>> closed_;  // freed after the action, never during it
    std::vector<std::unique_ptr<Screen>> spares_;  // closed reusable screens, one per id
    std::set<std::string, std::less<>> blockers_;
};

}  // namespace qingwu
