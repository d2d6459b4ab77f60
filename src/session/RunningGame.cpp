#include "session/RunningGame.h"

namespace qingwu {

GameState& RunningGame::create(const Tables& tables, Variant variant) {
    variant_ = variant;
    game_.emplace(tables, variant);
    reopenVenues();
    unsavedMonths_ = false;
    finished_ = false;
    forgetLife();
    return game_->state();
}

void RunningGame::discard() {
    reopenVenues();
    game_.reset();
    unsavedMonths_ = false;
    finished_ = false;
    forgetLife();
}

void RunningGame::forgetLife() {
    judged_.reset();
    companyFounded_ = false;
    earned_.clear();
}

}  // namespace qingwu
