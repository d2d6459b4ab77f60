/*
 * Counts, for each achievement of the table, how many lives of a batch earned it. The constructor
 * marks each achievement as one of the hall or one of a single life, in the table's order. A
 * life's calls must run startLife, then any number of look calls, then endLife. Each look and
 * endLife records an action on the game and then calls earnHeld. earnHeld builds the condition
 * facts from the game's moment and the hall of finished lives, and earns each achievement that
 * holds and was not earned before. A hall achievement is earned once in the whole batch; every
 * other achievement is earned at most once per life.
 */
#include "driver/AchievementTally.h"

#include <algorithm>
#include <cstdio>

#include "content/Achievement.h"
#include "record/AchievementFacts.h"

namespace qingwu {

namespace {

// The day every life of a batch is judged on: the batch never reads the clock.
constexpr const char* kBatchDate = "2000-01-01";

}  // namespace

// counts_, ofHall_ and the table's list share one index: entry i of each belongs to list[i].
AchievementTally::AchievementTally(const Tables& tables)
    : tables_(tables), counts_(tables.achievements.list.size(), 0) {
    for (const Achievement& achievement : tables.achievements.list)
        ofHall_.push_back(asksHall(achievement));
}

void AchievementTally::startLife() {
    lifeEarned_.clear();
    // lives_ counts the lives started, so it is the denominator of every share that print writes.
    ++lives_;
}

void AchievementTally::look(Game& game, const ActivityOutcome* activity) {
    // The story is noted before actionDone, so the record the achievements read after this action
    // already holds it.
    if (activity && activity->destinyStory) game.noteStoryOpened(kHolidayRomanceStory);
    game.actionDone();
    earnHeld(game);
}

void AchievementTally::endLife(Game& game) {
    // The first pass earns what holds at the last action, before finish and the verdict change the
    // game.
    game.actionDone();
    earnHeld(game);
    game.finish();
    // The ending's way: the male opportunity's ending, the ending itself and its verdict.
    hall_.push_back(game.judgeClosedLife(kBatchDate));
    // The second pass comes after this life has joined hall_, so a hall achievement that this life
    // completes is earned by this life.
    earnHeld(game);
}

void AchievementTally::earnHeld(const Game& game) {
    const AchievementMoment moment{
        game.state(),  game.variant(),        &game.record(),
        game.judged(), game.companyFounded(), game.challenge() != nullptr,
        hall_};
    const ConditionFacts facts = achievementFacts(tables_, moment);
    const std::vector<Achievement>& list = tables_.achievements.list;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Achievement& achievement = list[i];
        // A hall achievement is looked up in the batch-wide set, and any other in this life's
        // list, so an earned one is skipped rather than counted twice.
        const bool earned = ofHall_[i] ? hallEarned_.contains(achievement.id)
                                       : std::find(lifeEarned_.begin(), lifeEarned_.end(),
                                                   achievement.id) != lifeEarned_.end();
        if (earned || !achievementHolds(achievement, game.state(), facts)) continue;
        // A hall achievement also goes into lifeEarned_, so lifeEarned() shows it for the life
        // that earned it.
        if (ofHall_[i]) hallEarned_.insert(achievement.id);
        lifeEarned_.push_back(achievement.id);
        ++counts_[i];
    }
}

// Linear search by id; an id missing from the table gives 0, the same as an achievement no life
// earned.
int AchievementTally::earnedBy(const std::string& id) const {
    const std::vector<Achievement>& list = tables_.achievements.list;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].id == id) return counts_[i];
    return 0;
}

void AchievementTally::print(std::ostream& out) const {
    const std::vector<Achievement>& list = tables_.achievements.list;
    for (std::size_t i = 0; i < list.size(); ++i) {
        char share[32];
        // One decimal of the share of lives: 3 of 40 lives prints 7.5%; with no lives yet, every
        // share prints 0.0%.
        std::snprintf(share, sizeof share, "%.1f%%",
                      lives_ > 0 ? 100.0 * counts_[i] / lives_ : 0.0);
        out << "achievement " << list[i].id << ' ' << counts_[i] << ' ' << share << ' '
            << list[i].name << '\n';
    }
}

}  // namespace qingwu
