#pragma once
// The hall of lives: every finished life, kept beside the saves in "lives.txt" (UTF-8, one life a
// line, the newest 1,000). Lines that are not ours are skipped; a file that cannot be read as a
// hall (too large, not a regular file) is left alone and no life is added to it.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Variant.h"

namespace qingwu {

struct FinishedLife {
    std::string date;        // YYYY-MM-DD
    Variant variant = Variant::Male;
    std::string nandu;       // the difficulty's text
    std::string score;       // the total score the ending shows, or "无分数"
    std::string grade;       // "jj01" … "jj08"
    std::string death;       // "health", "happiness", "morality" or "none"
    std::string money, job, partner;

    // The score of a game that ends without one, as the hall shows and keeps it.
    static constexpr std::string_view kNoScore = "无分数";

    bool scored() const { return score != kNoScore; }
    bool operator==(const FinishedLife&) const = default;
};

class HallOfLives {
public:
    static constexpr const char* kFileName = "lives.txt";
    static constexpr std::size_t kMaxLives = 1000;
    static constexpr std::size_t kMaxFileBytes = 4 << 20;

    enum class State { Empty, Read, Unavailable };

    // The hall kept in a save folder (nothing: the game has no save folder).
    static HallOfLives open(const std::optional<std::filesystem::path>& folder);
    // The hall of a file's bytes (tests, and open()).
    static HallOfLives parse(const std::string& bytes);

    State state() const { return state_; }
    // Oldest first.
    const std::vector<FinishedLife>& lives() const { return lives_; }
    // The best score of a variant and difficulty before this life, if any life of theirs was scored.
    std::optional<double> bestScore(Variant variant, const std::string& nandu) const;
    // Index (into lives()) of the best scored life of each variant and difficulty.
    std::vector<std::size_t> bestLives() const;

    // Adds a life and writes the hall again (replaced whole, in one rename). False when the hall
    // is unavailable or could not be written; the file is then left as it was.
    bool add(const std::optional<std::filesystem::path>& folder, FinishedLife life);

    std::string toFile() const;
    // The driver's lines, newest first ("life 2000-01-01 variant=male …").
    std::vector<std::string> driverLines() const;

private:
    State state_ = State::Empty;
    std::vector<FinishedLife> lives_;
};

}  // namespace qingwu
