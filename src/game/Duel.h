#pragma once
// A duel: a friend's shared life, played through the engine whole, beside the player's own new
// game of the same challenge. The player sees the friend's values of each month beside theirs,
// and at the end the two lives compared value by value. The friend's life is never kept anywhere.
#include <optional>
#include <string>
#include <vector>

#include "game/LifeFile.h"
#include "game/LifeReplay.h"
#include "record/HallOfLives.h"
#include "record/LifeEntry.h"

namespace qingwu {

class Game;

class Duel {
public:
    // The duel of a friend's life, once its replay reproduced it; nothing otherwise, with the
    // replay's outcome.
    static std::optional<Duel> of(const Tables& tables, const LifeFile& file, std::string date,
                                  LifeReplay::Outcome* outcome = nullptr);

    const LifeFile& file() const { return file_; }
    // The friend's months (the start, then one entry a month advance) and their judged life
    // (none for a life shared while it went on).
    const std::vector<LifeEntry>& friendMonths() const { return months_; }
    const std::optional<FinishedLife>& friendLife() const { return life_; }
    // The friend's entry at a month played (0: the start), or their last one before it; nullptr
    // before their record starts.
    const LifeEntry* friendAt(int month) const;

    // One value of the two lives: its name in the driver ("money", "shown", …), the player's and
    // the friend's.
    struct Row {
        std::string key;
        std::string mine;
        std::string theirs;
        bool operator==(const Row&) const = default;
    };
    // The values of a month side by side: the player's state and the friend's at the same month.
    std::vector<Row> monthRows(const Game& mine) const;
    // The two lives at their ends: the ending's figures (once the player's life is judged) and the
    // values the lives ended with.
    std::vector<Row> endRows(const Game& mine) const;

private:
    LifeFile file_;
    std::vector<LifeEntry> months_;
    std::optional<FinishedLife> life_;
};

}  // namespace qingwu
