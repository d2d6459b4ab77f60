/*
 * Tracks which daily attempt the running game is and writes each step of it into the calendar the
 * moment it happens. calendar() rereads the file only when no write is waiting, and every write
 * goes through keep(), which also updates running_ from what was stored. gameStarted, saved,
 * loaded, left and lifeEnded move an attempt through Playing, Saved, Abandoned and Finished. Each
 * reread, each write and each change of the running attempt bumps revision_, the signal for
 * windows to look again.
 */
#include "session/DailyKeeper.h"

#include "game/ChallengeCode.h"
#include "game/Game.h"
#include "record/SaveStore.h"
#include "session/Session.h"

namespace qingwu {

const DailyCalendar& DailyKeeper::calendar(const Session& session) {
    // What could not be written yet stays in the calendar held here until a write takes it.
    if (calendar_.pending() == 0) {
        const SaveStore store = SaveStore::forProgramFolder(session.home());
        calendar_ = DailyCalendar::open(store.folder(), store.elsewhere());
        ++revision_;
    }
    return calendar_;
}

void DailyKeeper::keep(Session& session, DailyAttempt attempt) {
    const SaveStore store = SaveStore::forProgramFolder(session.home());
    // The file is reread first, unless writes are still pending, so the attempt is kept into the
    // latest calendar.
    calendar(session);
    calendar_.keep(store.folder(), attempt);
    ++revision_;
    // running_ takes the stored copy of its own attempt, so later steps start from what the
    // calendar holds.
    if (running_ && running_->id == attempt.id)
        if (const DailyAttempt* kept = calendar_.find(attempt.id)) running_ = *kept;
}

void DailyKeeper::gameStarted(Session& session) {
    running_.reset();
    ++revision_;
    const Game* game = session.currentGame();
    if (!game || !game->challenge()) return;
    const std::string date = session.clock().dailyDate();
    const std::string code = game->challenge()->text();
    // Only the code dailyChallenge gives for today's date counts; any other challenge leaves
    // running_ empty.
    if (code != dailyChallenge(session.tables(), date).text()) return;
    const SaveStore store = SaveStore::forProgramFolder(session.home());
    calendar(session);
    // A duel's own life is practice: the day's official attempt is a life of the player's own.
    running_ = calendar_.start(store.folder(), date, code, game->variant(), {}, session.duel() != nullptr);
}

void DailyKeeper::saved(Session& session, Variant variant) {
    std::vector<DailyAttempt> replaced;
    // The variant has one save, so every other saved attempt of that variant loses its save and is
    // marked abandoned before the running attempt is marked saved.
    for (const DailyAttempt& attempt : calendar(session).attempts())
        if (attempt.variant == variant && attempt.progress == DailyAttempt::Progress::Saved &&
            (!running_ || attempt.id != running_->id))
            replaced.push_back(attempt);
    for (DailyAttempt& attempt : replaced) {
        attempt.progress = DailyAttempt::Progress::Abandoned;
        keep(session, attempt);
    }
    if (running_ && running_->progress == DailyAttempt::Progress::Playing) {
        DailyAttempt step = *running_;
        step.progress = DailyAttempt::Progress::Saved;
        keep(session, step);
    }
}

void DailyKeeper::loaded(Session& session, Variant variant) {
    // A running attempt that was never saved is abandoned first; then the attempt the loaded save
    // holds takes over.
    left(session);
    running_.reset();
    ++revision_;
    const Game* game = session.currentGame();
    if (!game || !game->challenge()) return;
    const std::string code = game->challenge()->text();
    std::optional<DailyAttempt> resumed;
    // When several saved attempts match the variant and code, the last in the calendar's order is
    // resumed.
    for (const DailyAttempt& attempt : calendar(session).attempts())
        if (attempt.variant == variant && attempt.code == code &&
            attempt.progress == DailyAttempt::Progress::Saved)
            resumed = attempt;
    if (!resumed) return;
    ++resumed->loads;
    running_ = resumed;
    keep(session, *resumed);
}

void DailyKeeper::left(Session& session) {
    if (!running_) return;
    if (running_->progress == DailyAttempt::Progress::Playing) {
        DailyAttempt step = *running_;
        step.progress = DailyAttempt::Progress::Abandoned;
        keep(session, step);
    }
    running_.reset();
    ++revision_;
}

void DailyKeeper::lifeEnded(Session& session, const FinishedLife& life) {
    if (!running_) return;
    DailyAttempt step = *running_;
    step.progress = DailyAttempt::Progress::Finished;
    // The ending's shown figure is kept, or the score when nothing was shown.
    step.shown = life.shown.empty() ? life.score : life.shown;
    step.ended = life.date;
    keep(session, step);
}

}  // namespace qingwu
