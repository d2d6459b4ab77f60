#pragma once
// The achievements a player has earned, kept across lives beside the hall of lives in
// "achievements.txt" (UTF-8, one earned achievement a line: its id, the date, the variant and a
// few words on the life that earned it). It is kept as the hall is: read only as a regular file
// within a size cap, written whole by one rename under the save folder's lock, merged with what
// another copy of the game wrote meanwhile. A line this version cannot read as an earned
// achievement but that has the shape of one (a newer version's) is carried over unchanged; other
// lines are dropped. A file that cannot be read (too large, not a regular file) is left alone,
// and nothing is written over it.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ConditionFacts.h"
#include "core/GameState.h"
#include "core/Variant.h"
#include "persistence/FileGroup.h"
#include "record/HallOfLives.h"
#include "record/LineFields.h"

namespace qingwu {

struct Achievement;
struct AchievementTable;

struct EarnedAchievement {
    std::string id;    // the achievement's id in achievements.toml
    std::string date;  // YYYY-MM-DD, the day it was earned
    Variant variant = Variant::Male;
    std::string life;  // the life that earned it, in a few words ("25岁，国内中小公司基层员工")

    bool operator==(const EarnedAchievement&) const = default;
};

class AchievementBook {
public:
    static constexpr const char* kFileName = "achievements.txt";
    // Far more lines than there are achievements: the bound only stops a file that grew wild.
    static constexpr std::size_t kMaxEntries = 500;
    static constexpr std::size_t kMaxFileBytes = 256 << 10;
    // The longest line that is read; an earned achievement is written within it.
    static constexpr std::size_t kMaxLineBytes = 1024;

    // As the hall's: Empty (no file yet), Read, Unavailable (a file we cannot use).
    using State = HallOfLives::State;
    // Why earned achievements could not be written; the same reasons as the hall's.
    using Failure = HallOfLives::Failure;

    // The book kept in a save folder (nothing: the game has no save folder, an empty book).
    static AchievementBook open(const std::optional<std::filesystem::path>& folder);
    // The book of a file's bytes (tests, and open()).
    static AchievementBook parse(const std::string& bytes);

    State state() const { return state_; }
    // Every earned achievement, oldest first, each id once; those earned but not yet written
    // (pending()) among them.
    const std::vector<EarnedAchievement>& earned() const { return earned_; }
    // The earned achievement of an id, or nullptr.
    const EarnedAchievement* find(std::string_view id) const;
    // Earned achievements that could not be written yet: the next earn() writes them too.
    std::size_t pending() const { return pending_.size(); }

    // The achievements of the table whose condition holds at this moment and that are not earned
    // yet, in the table's order.
    std::vector<const Achievement*> newlyHeld(const AchievementTable& table, const GameState& state,
                                              const ConditionFacts& facts) const;

    // Earns achievements (ids already earned are passed over): from now on they count as earned
    // in this book, whether or not the disk takes them. Then writes the file again, read anew
    // under the folder's lock so that what another copy of the game earned meanwhile is kept
    // (its date wins for an id both earned). False when it could not be written (failure() says
    // why); the file is then left as it was and what was earned stays pending. `hook` watches
    // the writing as FileGroup's does (tests).
    bool earn(const std::optional<std::filesystem::path>& folder,
              const std::vector<EarnedAchievement>& entries, FileGroup::StepHook hook = {});
    // The step after each action and at the end of a life: earns every achievement of the table
    // that newly holds at this moment, told by the life that earned it (date, variant, the
    // state's age and post), and returns them in the table's order for the notices. Whether they
    // reached the disk, failure() tells, as after earn().
    std::vector<const Achievement*> earnHeld(const std::optional<std::filesystem::path>& folder,
                                             const AchievementTable& table, const GameState& state,
                                             const ConditionFacts& facts, const std::string& date,
                                             Variant variant, FileGroup::StepHook hook = {});
    // Why the last earn() failed (None after one that succeeded).
    Failure failure() const { return failure_; }

    std::string toFile() const;
    // The driver's lines, in the table's order: "achievement ID earned DATE NAME" or
    // "achievement ID open NAME".
    std::vector<std::string> driverLines(const AchievementTable& table) const;

private:
    using Line = lines::KeptLine;  // shown: one of earned_
    // Adds an earned achievement whose id is not yet in the book, as a line of the file too.
    void append(EarnedAchievement entry);
    // Drops the oldest lines until the lines and the file are within their bounds.
    void keepWithinBounds();

    State state_ = State::Empty;
    std::vector<EarnedAchievement> earned_;
    std::vector<Line> lines_;
    std::vector<EarnedAchievement> pending_;
    Failure failure_ = Failure::None;
};

// The few words the book keeps on the life that earned an achievement: its age and post.
std::string earningLife(const AchievementTable& table, const GameState& state);

}  // namespace qingwu
