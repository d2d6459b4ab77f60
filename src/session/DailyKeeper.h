#pragma once
// The daily calendar as a run of the program keeps it: which attempt of a day's challenge the
// running game is, and each of its steps written the moment it happens (started, saved, loaded,
// left, finished), so that a life lost to a crash stays in the calendar as started and never saved.
#include <cstdint>
#include <optional>

#include "core/Variant.h"
#include "record/DailyCalendar.h"
#include "record/HallOfLives.h"

namespace qingwu {

class Session;

class DailyKeeper {
public:
    // A challenge game has started: the day's code begins the day's official attempt, or a
    // practice one when the day has one already; any other code is no daily.
    void gameStarted(Session& session);
    // The running game was saved into the variant's save: its attempt can be finished later. An
    // attempt whose save this one replaced can never be finished any more: it is abandoned.
    void saved(Session& session, Variant variant);
    // The variant's save was loaded over the running game: the attempt the save holds goes on,
    // one load more; the running attempt, unless saved, is abandoned.
    void loaded(Session& session, Variant variant);
    // The running game is left (新游戏, the program closed): an attempt never saved is abandoned.
    void left(Session& session);
    // The running game's life ended and went to the hall: its attempt is finished with what the
    // ending showed.
    void lifeEnded(Session& session, const FinishedLife& life);

    // The running game's attempt, if it is a daily.
    const std::optional<DailyAttempt>& running() const { return running_; }
    // Whether the running game is a practice life of the day's challenge.
    bool practice() const { return running_ && !running_->official(); }
    // The calendar as it stands on the disk, with what this run could not write yet.
    const DailyCalendar& calendar(const Session& session);
    // The calendar as this run last read or wrote it, without reading it anew.
    const DailyCalendar& lastKnown() const { return calendar_; }
    // Moves whenever lastKnown() or the running attempt may have changed: a window that shows
    // them looks again when it moves.
    std::uint64_t revision() const { return revision_; }

private:
    void keep(Session& session, DailyAttempt attempt);

    std::optional<DailyAttempt> running_;
    DailyCalendar calendar_;
    std::uint64_t revision_ = 0;
};

}  // namespace qingwu
