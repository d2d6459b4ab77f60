#pragma once
#include <string>

#include "content/SharedLifeTexts.h"
#include "game/LifeFile.h"
#include "session/Screen.h"

namespace qingwu {

// `replay`: our window that plays a friend's shared life back on the game's own screens. The main
// screen shows the life month by month (the player cannot act on it), this window above it shows
// the month, the month's event and answer, and the controls: pause and go on, one month a second
// or four, a month at a time while paused, and leaving for the splash screen. A life that ends as
// its file claims ends on its ending; one that does not says so and shows no score.
class ReplayScreen final : public Screen {
public:
    static constexpr const char* kId = "replay";
    enum class State { Playing, Paused, Ended, Mismatch };

    // Starts playing a life back: the challenge's game, its main screen and this window.
    static void openFor(Session& session, LifeFile file);
    ReplayScreen(const Tables& tables, std::string code, int months);

    State state() const { return state_; }
    int speed() const { return speed_; }
    // The month on show (0 before the first) of the months the life has.
    int month() const { return month_; }
    int months() const { return months_; }
    NamedValues values(const Session& session) const override;
    void tick(Session& session) override;
    void closeBox(Session& session) override;
    // Leaves the playback: its game goes, the splash screen comes back.
    static void leave(Session& session);

private:
    void setState(State state);
    void setSpeed(int speed);
    // Plays one month; at the end of the choices, the ending (or the mismatch).
    void step(Session& session);
    void finish(Session& session);

    const SharedLifeTexts& texts_;
    std::string code_;
    int months_ = 0;
    int month_ = 0;
    int speed_ = 1;
    State state_ = State::Playing;
    std::string event_, answer_, result_;
};

}  // namespace qingwu
