#pragma once
// The achievements a player has earned, kept across lives beside the hall of lives in
// "achievements.txt" (UTF-8, one earned achievement a line: its id, the date, the variant and a
// few words on the life that earned it). It is kept as the hall is: read only as a regular file
// within a size cap, written whole by one rename under the save folder's lock, merged with what
// another copy of the game wrote meanwhile.
//
// The book of the save folder is read together with the books of the other save folders (the
// program folder's and the user's data folder, whichever the saves do not go to now): what was
// earned while the saves went there counts too, and an id earned in both counts from its earliest
// date. The next write of the save folder's book takes them in.
//
// A line of an achievement this version does not know, or cannot read but that has the shape of
// one (a newer version's), is carried over unchanged; other lines are dropped. The achievements
// of the table are always kept; only the carried lines are bounded (the oldest go first). A file
// that cannot be read as our text (too large, not a regular file, UTF-16 or other binary bytes)
// is left alone, and nothing is written over it.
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
    // The most lines of unknown achievements carried over: far more than a newer version has, the
    // bound only stops a file that grew wild.
    static constexpr std::size_t kMaxCarriedLines = 500;
    static constexpr std::size_t kMaxFileBytes = 256 << 10;
    // The longest line that is read; an earned achievement is written within it.
    static constexpr std::size_t kMaxLineBytes = 1024;

    // As the hall's: Empty (no file yet), Read, Unavailable (a file we cannot use).
    using State = HallOfLives::State;
    // Why earned achievements could not be written; the same reasons as the hall's.
    using Failure = HallOfLives::Failure;

    // The book kept in a save folder (nothing: the game has no save folder, an empty book), with
    // what the books of the folders `elsewhere` hold merged in; `table` tells the achievements
    // this version knows.
    static AchievementBook open(const AchievementTable& table,
                                const std::optional<std::filesystem::path>& folder,
                                const std::vector<std::filesystem::path>& elsewhere = {});
    // What the files open() reads are like now (their identity, size and time of change): two
    // stamps alike say the books on the disk are as they were.
    static std::string stamp(const std::optional<std::filesystem::path>& folder,
                             const std::vector<std::filesystem::path>& elsewhere = {});
    // The book of a file's bytes (tests, and open()).
    static AchievementBook parse(const AchievementTable& table, const std::string& bytes);

    // Of the save folder's book: Unavailable when it cannot be used, whatever the others hold.
    State state() const { return state_; }
    // Every earned achievement of the table, each id once; those earned but not yet written
    // (pending()) among them.
    const std::vector<EarnedAchievement>& earned() const { return earned_; }
    // The earned achievement of an id, or nullptr.
    const EarnedAchievement* find(std::string_view id) const;
    // Earned achievements that could not be written yet: the next earn() writes them too.
    std::size_t pending() const { return pending_.size(); }

    // The achievements of the table that may be earned at this moment (achievementHolds) and that
    // are not earned yet, in the table's order.
    std::vector<const Achievement*> newlyHeld(const AchievementTable& table, const GameState& state,
                                              const ConditionFacts& facts) const;

    // Earns achievements (ids already earned, those the table does not know and impossible dates
    // are passed over): from now on they count as earned in this book, whether or not the disk
    // takes them. Then writes the file again with every achievement the book knows, read anew
    // under the folder's lock so that what another copy of the game earned meanwhile is kept (the
    // earlier date wins for an id both earned). False when it could not be written (failure()
    // says why); the file is then left as it was and what was earned stays pending. `hook`
    // watches the writing as FileGroup's does (tests).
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
    // The last chance for what could not be written into the save folder (the program ends):
    // writes the book into the book of another folder, merged there as earn() does. True when it
    // was kept there: nothing waits any more. failure() still tells why the save folder did not
    // take it.
    bool keepIn(const std::filesystem::path& folder, FileGroup::StepHook hook = {});

    std::string toFile() const;
    // The driver's lines, in the table's order: "achievement ID earned DATE NAME" or
    // "achievement ID open NAME".
    std::vector<std::string> driverLines(const AchievementTable& table) const;

private:
    using Line = lines::KeptLine;  // shown: one of earned_, in their order
    // The book of one folder, without the others.
    static AchievementBook openOne(const AchievementTable& table,
                                   const std::optional<std::filesystem::path>& folder);
    // Reads a file's bytes into this book (known_ set).
    void read(std::string_view bytes);
    // Takes in an earned achievement of the table, written as `line`: a new id as a new line, an
    // id the book holds with a later date in place of that one.
    void merge(const EarnedAchievement& entry, std::string line);
    // Drops the oldest carried lines until they and the file are within their bounds.
    void keepWithinBounds();
    // Writes the book into the book of a folder, merged with what that holds now under its lock;
    // the merged book, or nothing when it could not be written (failure_ says why; `unreadable`
    // when the folder's book turned out to be a file we cannot use).
    std::optional<AchievementBook> writeInto(const std::filesystem::path& folder,
                                             FileGroup::StepHook hook, bool& unreadable);
    bool knows(std::string_view id) const;

    // The ids of the table this version knows.
    std::vector<std::string> known_;
    State state_ = State::Empty;
    std::vector<EarnedAchievement> earned_;
    std::vector<Line> lines_;
    std::vector<EarnedAchievement> pending_;
    Failure failure_ = Failure::None;
};

// The few words the book keeps on the life that earned an achievement: its age and post.
std::string earningLife(const AchievementTable& table, const GameState& state);

}  // namespace qingwu
