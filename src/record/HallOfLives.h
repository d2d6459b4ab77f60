#pragma once
// The hall of lives: every finished life, kept beside the saves in "lives.txt" (UTF-8, one life a
// line, at most 10,000: past them the oldest go, but never the best life of a variant and
// difficulty). When the saves went to the other save folder for a while, both folders hold a hall:
// it is read from both, a life found in both counted once, and written whole to the save folder.
// A file that cannot be read as a hall (too large, not a regular file) is
// left alone and no life is added to it. A life line this version cannot show (a field it does
// not know, a value it does not take: a newer version's, or damage) is carried over unchanged on
// every rewrite; only lines that are no life line at all are dropped. A challenge's life ends its
// line with the challenge's code.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Variant.h"
#include "persistence/FileGroup.h"
#include "record/KeptFile.h"
#include "record/LineFields.h"

namespace qingwu {

struct FinishedLife {
    std::string date;        // YYYY-MM-DD
    Variant variant = Variant::Male;
    std::string difficulty;     // the difficulty's text
    std::string score;       // the ending's total score before the difficulty's share, or "无分数"
    std::string grade;       // "jj01" … "jj08"
    std::string death;       // "health", "happiness", "morality" or "none"
    std::string money, job, partner;
    std::string challenge;   // the challenge's code; empty for a game started the usual way
    // The score the ending showed the player (its large type, the share line's total), or
    // "无分数"; empty on a line written before the hall kept it. Lives are ranked by it.
    std::string shown;

    // The score of a game that ends without one, as the hall shows and keeps it.
    static constexpr std::string_view kNoScore = "无分数";

    bool scored() const { return score != kNoScore; }
    // Whether the life takes part in the ranking: it has a shown score.
    bool ranked() const { return !shown.empty() && shown != kNoScore; }
    // The shown score as a number (ranked lives only).
    double shownValue() const;
    bool operator==(const FinishedLife&) const = default;
};

class HallOfLives {
public:
    static constexpr const char* kFileName = "lives.txt";
    static constexpr std::size_t kMaxLives = 10000;
    // Room for a life line of the longest usual values (the longest post, partner and challenge
    // code, scores and money of many digits: about 230 bytes), twice over.
    static constexpr std::size_t kUsualLineBytes = 512;
    // Room for the most lives on lines of the usual length.
    static constexpr std::size_t kMaxFileBytes = kMaxLives * kUsualLineBytes + 64;
    // The longest line that is read; a life is written within it.
    static constexpr std::size_t kMaxLineBytes = 4096;

    enum class State { Empty, Read, Unavailable };
    // Why a life could not be added: as for every file of ours beside the saves.
    using Failure = KeptFileFailure;

    // The failure an error of the disk (an errno) stands for; the achievements' file shares it.
    static Failure failureOf(int error) { return keptFileFailureOf(error); }

    // The hall kept in a save folder (nothing: the game has no save folder), joined by the lives
    // of the halls kept in the folders `elsewhere` that the save folder's lacks. A hall there
    // that cannot be read is passed over.
    static HallOfLives open(const std::optional<std::filesystem::path>& folder,
                            std::vector<std::filesystem::path> elsewhere = {});
    // What the files open() reads are like now (their identity, size and time of change): two
    // stamps alike say the hall on the disk is as it was.
    static std::string stamp(const std::optional<std::filesystem::path>& folder,
                             const std::vector<std::filesystem::path>& elsewhere = {});
    // The hall of a file's bytes (tests, and open()).
    static HallOfLives parse(const std::string& bytes);

    State state() const { return state_; }
    // Oldest first.
    const std::vector<FinishedLife>& lives() const { return lives_; }
    // The best shown score of a variant and difficulty, if any life of theirs is ranked. A
    // challenge's lives are measured only against each other: `challenge` names the challenge,
    // empty for the lives of games started the usual way.
    std::optional<double> bestShown(Variant variant, const std::string& difficulty,
                                    const std::string& challenge = {}) const;
    // Index (into lives()) of the best ranked life of each variant and difficulty, and of each
    // challenge; of lives shown alike, the earliest.
    std::vector<std::size_t> bestLives() const;

    // Adds a life and writes the hall again (replaced whole, in one rename). False when the hall
    // is unavailable or could not be written (failure() says why); the file is then left as it
    // was. The lives of the other folders open() was given join it. Values too long for a line
    // are cut at a character; past 10,000 lives or the file's size the oldest make room, except
    // the best ranked life of each variant and difficulty of the games started the usual way (a
    // challenge's lives all go oldest first: every challenge is a group of its own). `hook`
    // watches the writing as FileGroup's does (tests).
    bool add(const std::optional<std::filesystem::path>& folder, FinishedLife life,
             FileGroup::StepHook hook = {});
    // Why the last add() failed (None after one that succeeded).
    Failure failure() const { return failure_; }

    std::string toFile() const;
    // The driver's lines, newest first ("life 2000-01-01 variant=male …").
    std::vector<std::string> driverLines() const;

private:
    // A life line, and the life it holds when this version can show it.
    struct Line {
        std::string text;
        std::optional<FinishedLife> life;
    };
    // Adds the life lines of another folder's hall that this one lacks, in the order of their
    // dates.
    void merge(const HallOfLives& other);
    // Drops lines, the oldest first but the best of each group last, until the lines and the
    // file are within their bounds; then lists the lives again.
    void keepWithinBounds();
    // Reads the halls of the other folders into this one.
    void mergeElsewhere();

    State state_ = State::Empty;
    std::vector<FinishedLife> lives_;
    // Every life line, shown or carried over, oldest first.
    std::vector<Line> lines_;
    std::vector<std::filesystem::path> elsewhere_;
    Failure failure_ = Failure::None;
};

}  // namespace qingwu
