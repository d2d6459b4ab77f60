#pragma once
// The session's clock: the real monotonic one in play, a simulated one (advanced a second at a
// time by the driver's `wait`) everywhere else, and the calendar day each of them gives.
#include <functional>
#include <string>

namespace qingwu {

class SessionClock {
public:
    // Seconds on a monotonic clock.
    double now() const { return clock_ ? clock_() : simulatedSeconds_; }
    // Plays on a real clock from now on.
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }
    // The simulated clock's seconds, and a new run of the program carrying them on.
    double simulatedClock() const { return simulatedSeconds_; }
    void setSimulatedClock(double seconds) { simulatedSeconds_ = seconds; }
    // One second of the simulated clock passes.
    void tick() { simulatedSeconds_ += 1; }
    // Today's date, "YYYY-MM-DD": the calendar of the real clock, or the simulated one, which
    // starts at 2000-01-01 and moves only with the simulated seconds.
    std::string today() const;

private:
    std::function<double()> clock_;
    double simulatedSeconds_ = 0;
};

}  // namespace qingwu
