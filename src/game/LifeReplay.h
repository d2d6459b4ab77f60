#pragma once
// A shared life played again through the engine: a new game of the life's challenge, then every
// choice of its file in turn, the challenge's dice giving every draw. The replay keeps a record of
// its own (the months it played) and never touches a file.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "game/Game.h"
#include "game/LifeFile.h"

namespace qingwu {

class LifeReplay {
public:
    enum class Outcome {
        Playing,
        Reproduced,   // the life ended as the file says, with the score it claims
        Mismatch,     // it ended with another score than the file claims
        Diverged,     // a choice the game could not take, or the life did not end with its choices
        NotPlayable,  // the code starts no game here
    };

    // One month as the player saw it: the advance, and the answer to its event (none once the
    // game ended).
    struct Month {
        int number = 0;  // from 1
        MonthOutcome advance;
        std::optional<bool> accepted;
        AnswerOutcome answer;
    };

    LifeReplay(const Tables& tables, LifeFile file);
    // A replay on a game of the caller's: a new game of the file's variant, which must outlive the
    // replay (the screens show it as the running game).
    LifeReplay(const Tables& tables, LifeFile file, Game& game);

    // Plays the choices up to the next month advance and the answer that follows it; nothing when
    // the choices are used up or the replay failed.
    std::optional<Month> playMonth();
    // Plays whatever is left and judges the life (dated `date`): the outcome.
    Outcome playToEnd(std::string date);

    Outcome outcome() const { return outcome_; }
    const LifeFile& file() const { return file_; }
    const Game& game() const { return *game_; }
    Game& game() { return *game_; }
    // Whether the life's choices are all played (the outcome then waits for finish()).
    bool choicesUsed() const { return next_ >= file_.choices.size(); }
    // Judges the life once its choices are used: whether it ended as its file claims.
    Outcome finish(std::string date);
    // Months played so far.
    int monthsPlayed() const { return months_; }
    bool choicesLeft() const { return next_ < file_.choices.size() && outcome_ == Outcome::Playing; }

private:
    // Applies one choice; false when the game cannot take it.
    bool apply(const Choice& choice);

    // Draws none of its own: a challenge's dice give every draw.
    class NoDraws final : public RandomSource {
    public:
        float randomUnit() override { return 0.0f; }
        void reseed() override {}
    };

    const Tables* tables_;
    LifeFile file_;
    void begin();

    std::unique_ptr<Game> own_;
    Game* game_ = nullptr;
    NoDraws random_;
    std::size_t next_ = 0;
    int months_ = 0;
    Outcome outcome_ = Outcome::Playing;
    std::optional<StockVisit> stockVisit_;
    std::optional<std::int64_t> houseIndex_;
    std::optional<MonthOutcome> pendingAdvance_;
};

}  // namespace qingwu
