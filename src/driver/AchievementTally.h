#pragma once
// The achievements of a batch's lives (`qingwu-sim --batch … --achievements`): how many of the
// lives earned each one. Every life counts as a player's own, with a book of its own, except for
// the achievements of the hall (双面人生, 十段人生): the batch's lives are one player's hall, in
// the order they were played, and such an achievement is earned once, by the life that first
// completes it.
#include <cstddef>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "content/Tables.h"
#include "game/Game.h"
#include "record/HallOfLives.h"

namespace qingwu {

class AchievementTally {
public:
    explicit AchievementTally(const Tables& tables);

    // A new life of the batch begins: it has earned nothing yet.
    void startLife();
    // The look after each of the player's actions, as the game takes after every click: the
    // record follows the action, and what newly holds is earned by the running life. After an
    // activity, what it came to: the holiday romance it opened joins the record as its window
    // would note it.
    void look(Game& game, const ActivityOutcome* activity = nullptr);
    // The life ended: it is judged as the ending judges it, joins the batch's hall, and earns what
    // holds at its end.
    void endLife(Game& game);

    // The lives counted so far.
    int lives() const { return lives_; }
    // How many lives earned the achievement of an id.
    int earnedBy(const std::string& id) const;
    // The ids the running (or last) life earned, in the order it earned them.
    const std::vector<std::string>& lifeEarned() const { return lifeEarned_; }
    // One line per achievement in the table's order: "achievement ID COUNT SHARE% NAME".
    void print(std::ostream& out) const;

private:
    void earnHeld(const Game& game);

    const Tables& tables_;
    std::vector<int> counts_;
    std::vector<bool> ofHall_;
    std::set<std::string> hallEarned_;
    std::vector<std::string> lifeEarned_;
    std::vector<FinishedLife> hall_;
    int lives_ = 0;
};

}  // namespace qingwu
