#pragma once
// The session's clock: the real monotonic one in play, a simulated one (advanced a second at a
// time by the driver's `wait`) everywhere else, and the calendar day each of them gives.
#include <cstdint>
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
    // Seconds since 1970-01-01 00:00 UTC: the computer's clock (or the wall clock set for a test)
    // in play, else the simulated clock, which starts at 2000-01-01 00:00 UTC.
    std::int64_t unixTime() const;
    // The daily challenge's day, "YYYY-MM-DD": the date in China Standard Time, the same for every
    // player wherever the computer is. The simulated clock's turns at 16:00 on it.
    std::string dailyDate() const;
    // The seconds until the next daily challenge (1 … 86400).
    std::int64_t secondsToNextDaily() const;
    // Plays on the computer's clock from the given wall clock (seconds since 1970 UTC) instead of
    // the computer's own: the tests of the day at either side of a midnight.
    void setWallClock(std::function<std::int64_t()> clock) { wallClock_ = std::move(clock); }

private:
    std::function<double()> clock_;
    std::function<std::int64_t()> wallClock_;
    double simulatedSeconds_ = 0;
};

}  // namespace qingwu
