/*
 * Resets the session's per-game bookkeeping: creating a game and discarding one both clear the
 * replay, duel, unsaved and finished flags and the achievements earned.
 */
#include "session/RunningGame.h"

namespace qingwu {

Game& RunningGame::create(const Tables& tables, Variant variant) {
    variant_ = variant;
    replay_.reset();
    game_.emplace(tables, variant);
    duel_.reset();
    unsavedMonths_ = false;
    finished_ = false;
    forgetLife();
    return *game_;
}

void RunningGame::discard() {
    replay_.reset();
    game_.reset();
    duel_.reset();
    unsavedMonths_ = false;
    finished_ = false;
    forgetLife();
}

void RunningGame::forgetLife() {
    earned_.clear();
}

}  // namespace qingwu
