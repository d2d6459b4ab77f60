#pragma once
// The daily calendar: every life of a day's daily challenge, kept beside the hall of lives in
// "daily.txt" (UTF-8, one life a line). The first daily life started on a day (the day in China
// Standard Time) is that day's official attempt, written the moment it starts; the later ones of
// the day are practice. An attempt is playing, saved (it can be finished later and still counts for
// its day), finished (with the score the ending showed) or abandoned (left without a save).
//
// It is kept as the hall is: read only as a regular file within a size cap, written whole by one
// rename under the save folder's lock from what the file holds then, so that what another copy of
// the game wrote meanwhile stays; read together with the calendars of the other save folders, an
// attempt found in both counted once (at its furthest step). A line this version cannot read but
// that has the shape of an attempt (a newer version's, or damage) is carried over unchanged; past
// the bounds the oldest lines go.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Variant.h"
#include "persistence/FileGroup.h"
#include "record/HallOfLives.h"
#include "record/KeptFile.h"
#include "record/LineFields.h"

namespace qingwu {

struct DailyAttempt {
    enum class Kind { Official, Practice };
    // How far the life went. The order matters: a copy of the calendar that saw a life further
    // along wins a merge.
    enum class Progress { Playing, Saved, Abandoned, Finished };

    std::string id;    // names the life among all attempts ("2026-12-14#1-5f3a09c2")
    std::string date;  // YYYY-MM-DD, the day in China Standard Time the life started on
    std::string code;  // the day's challenge code, grouped with dashes
    Variant variant = Variant::Male;
    Kind kind = Kind::Official;
    Progress progress = Progress::Playing;
    int loads = 0;      // the loads the life took
    std::string shown;  // finished: the score the ending showed, or "无分数"
    std::string ended;  // finished: the hall's date of the life (the local date it ended)

    bool official() const { return kind == Kind::Official; }
    bool operator==(const DailyAttempt&) const = default;
};

class DailyCalendar {
public:
    static constexpr const char* kFileName = "daily.txt";
    // Fifty years of a daily with a few practice lives each: the bound only stops a wild file.
    static constexpr std::size_t kMaxLines = 50000;
    static constexpr std::size_t kMaxLineBytes = 1024;
    static constexpr std::size_t kMaxFileBytes = kMaxLines * 200;

    using State = HallOfLives::State;
    using Failure = KeptFileFailure;

    struct Streak {
        int current = 0;  // the days in a row up to today (or yesterday, while today is still open)
        int longest = 0;
        bool operator==(const Streak&) const = default;
    };

    // The calendar kept in a save folder (nothing: no save folder, an empty calendar), with the
    // attempts of the calendars of the folders `elsewhere` that it lacks.
    static DailyCalendar open(const std::optional<std::filesystem::path>& folder,
                              const std::vector<std::filesystem::path>& elsewhere = {});
    // The calendar of a file's bytes (tests, and open()).
    static DailyCalendar parse(std::string_view bytes);

    State state() const { return state_; }
    // Every attempt this version can show, oldest first.
    const std::vector<DailyAttempt>& attempts() const { return attempts_; }
    const DailyAttempt* find(std::string_view id) const;
    // The official attempt of a day, if the day has one.
    const DailyAttempt* officialOf(std::string_view date) const;

    // Starts an attempt of a day's challenge: the day's official one when the day has none yet
    // and the attempt is not `practice` by itself, else practice. Then writes the calendar (see
    // keep()). Returns the attempt as kept.
    DailyAttempt start(const std::optional<std::filesystem::path>& folder, std::string date,
                       std::string code, Variant variant, FileGroup::StepHook hook = {},
                       bool practice = false);
    // Keeps an attempt's new step (a step back is not taken: a life the calendar saw finished
    // stays finished), then writes the calendar again whole, read anew under the folder's lock.
    // What could not be written stays in this calendar and is written with the next step. False
    // when it could not be written (failure() says why).
    bool keep(const std::optional<std::filesystem::path>& folder, const DailyAttempt& attempt,
              FileGroup::StepHook hook = {});
    Failure failure() const { return failure_; }
    // Attempts kept here but not yet written.
    std::size_t pending() const { return pending_.size(); }

    // The days in a row with an official attempt (whatever became of it), up to `today`: days
    // after it (a clock set back) count for the longest run only.
    Streak streak(std::string_view today) const;

    // Which lives of a hall (in its order) were practice lives of a day's challenge, told by the
    // finished attempts: a life of the code that ended on the same day with the same score as a
    // practice attempt. Of lives alike, the day's official attempt is the first.
    std::vector<bool> practiceLives(const std::vector<FinishedLife>& lives) const;

    std::string toFile() const;
    // The driver's lines, oldest first: "daily DATE CODE official|practice|abandoned SHOWN". An
    // official attempt still playing that is not `runningId` was lost with its program: abandoned.
    std::vector<std::string> driverLines(std::string_view runningId) const;

private:
    // Takes in an attempt: a new id as a new line among those of its date, a known one in place
    // when it is further along.
    void put(const DailyAttempt& attempt);
    // Takes in the lines of another calendar: its attempts as put() does, its carried lines that
    // this one lacks.
    void merge(const DailyCalendar& other);
    void keepWithinBounds();

    State state_ = State::Empty;
    std::vector<lines::KeptLine> lines_;  // shown: an attempt of attempts_, in their order
    std::vector<DailyAttempt> attempts_;
    std::vector<DailyAttempt> pending_;
    std::vector<std::filesystem::path> elsewhere_;
    Failure failure_ = Failure::None;
};

}  // namespace qingwu
