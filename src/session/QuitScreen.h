#pragma once
#include <functional>

#include "session/Screen.h"

namespace qingwu {

// `quit`: ours. Before the main screen closes or a new game begins while months played since the
// last save or load would be lost, it asks whether to save first: "存档" saves and then does
// what the player asked (a save that fails says so and leaves everything open), "不存档" does it
// at once, "取消" goes back to the game.
class QuitScreen final : public Screen {
public:
    static constexpr const char* kId = "quit";
    QuitScreen(const Tables& tables, Variant variant, std::function<void(Session&)> proceed);
    // Does `proceed` at once when nothing would be lost (no unsaved month, or a game that has
    // ended); otherwise opens the question, which blocks the main screen until it is answered.
    static void askBefore(Session& session, Variant variant, std::function<void(Session&)> proceed);

    // "存档" only where the main screen's own "存档" could save: with nothing else (an unanswered
    // event, a venue, a story) holding the main screen, so that a save never catches a month
    // half-done and a load could not skip its event.
    void syncControls(const Session& session) override;

private:
    void saveFirst(Session& session);
    void carryOut(Session& session);

    std::function<void(Session&)> proceed_;
    int save_ = -1;  // the index of "存档"
};

}  // namespace qingwu
