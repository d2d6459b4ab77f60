#pragma once
// The game a run is playing, and what the session knows of it beside its rules: its variant,
// whether months were played since the last save or load, whether it has reached its end, and the
// load counts a full disk kept from their files.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <memory>

#include "game/Duel.h"
#include "game/Game.h"
#include "game/LifeReplay.h"
#include "record/HallOfLives.h"

namespace qingwu {

class RunningGame {
public:
    // Starts a new game of the variant: nothing unsaved, not finished.
    Game& create(const Tables& tables, Variant variant);
    // Drops the game.
    void discard();

    // The running game, or nullptr.
    Game* game() { return game_ ? &*game_ : nullptr; }
    const Game* game() const { return game_ ? &*game_ : nullptr; }
    // The variant of the game last created.
    Variant variant() const { return variant_; }

    // Whether months played since the last successful save or load (or since the game began)
    // would be lost if the game ended now. Playing within a month does not count: a month
    // counts once its advance has been booked.
    bool unsavedMonths() const { return game_ && unsavedMonths_; }
    // A month advance has been booked: the game holds months that no save holds yet.
    void notePlayedMonth() { unsavedMonths_ = true; }
    // The game was saved or loaded: the save holds everything played.
    void noteSavedOrLoaded() { unsavedMonths_ = false; }

    // Whether the game has reached its end (the event screen's end mode): from then on only the
    // ending's own chain acts.
    bool finished() const { return game_ && finished_; }
    void markFinished() { finished_ = true; }

    // The life as the game judged it (what joins the hall), or nullptr before: the achievements
    // of its end are earned from then on.
    const FinishedLife* judged() const { return game_ ? game_->judged() : nullptr; }
    bool companyFounded() const { return game_ && game_->companyFounded(); }
    // The achievements this life earned, by id, in the order it earned them.
    const std::vector<std::string>& earnedThisLife() const { return earned_; }
    void noteEarned(std::string id) { earned_.push_back(std::move(id)); }

    // A friend's life played back on the running game: the player watches and plays nothing, and
    // nothing of it is kept (no hall, no achievements, no calendar, no save).
    LifeReplay& startReplay(const Tables& tables, LifeFile file) {
        replay_ = std::make_unique<LifeReplay>(tables, std::move(file), *game_);
        return *replay_;
    }
    bool replaying() const { return game_ && replay_; }
    LifeReplay* replay() { return game_ ? replay_.get() : nullptr; }

    // The friend's life the game is played beside, or nullptr: a new game ends a duel.
    const Duel* duel() const { return game_ ? duel_.get() : nullptr; }
    void setDuel(std::shared_ptr<const Duel> duel) { duel_ = std::move(duel); }

    // Matched loads of the variant's save whose raised count could not be written into the file
    // (a full disk), added to the count of every later load until a write of the file succeeds.
    long long& unwrittenLoads(Variant variant) { return unwrittenLoads_[variant == Variant::Male ? 0 : 1]; }

private:
    // A new life, or none: nothing earned.
    void forgetLife();

    std::optional<Game> game_;
    Variant variant_ = Variant::Male;
    bool unsavedMonths_ = false;
    bool finished_ = false;
    std::vector<std::string> earned_;
    std::shared_ptr<const Duel> duel_;
    std::unique_ptr<LifeReplay> replay_;
    std::array<long long, 2> unwrittenLoads_{};
};

}  // namespace qingwu
