#pragma once
// The achievements as a run of the program keeps them: the book of earned ones, read from beside
// the saves when first needed, and the look after every action that earns what newly holds.
#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameState.h"
#include "persistence/FileGroup.h"
#include "record/AchievementBook.h"
#include "record/HallOfLives.h"

namespace qingwu {

class Game;
class Session;

class AchievementKeeper {
public:
    // Whether achievements are earned at all: a batch of games played through the screens earns
    // none and keeps its speed.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }

    // The earned achievements as this run knows them: the file's, read when first asked, and
    // those earned since (some perhaps not written yet).
    const AchievementBook& book(const Session& session) const;
    // Reads the file again, for the window and the driver, when one of the books changed since
    // it was read: what another copy of the game earned meanwhile shows too. Achievements that
    // could not be written yet are written with it.
    void reread(const Session& session);

    // The look after each action: earns every achievement that newly holds for the running game
    // (at the end of a life, with the ending's verdict and the hall it joined), shows a notice for
    // each and, once until a write succeeds again, why they could not be written.
    void afterAction(Session& session);
    // The program ends: achievements that could not be written yet get a last try, in the save
    // folder and else in the other save folder; when the save folder did not take them, the
    // player is told, before the game is gone, where they were kept or that they are lost.
    void writePending(Session& session);
    // A new game begins, or the game is gone: the next look starts afresh.
    void newGame() { seen_.reset(); }
    // A life has joined the hall of lives: the next look reads the hall again.
    void hallChanged() { hall_.reset(); }

    // Watches every step of the writing in a folder; the tests fail writes there as a full or
    // broken disk would.
    using StepHook = std::function<bool(const std::filesystem::path& folder, FileGroup::Step,
                                        std::string_view name)>;
    void setStepHook(StepHook hook) { hook_ = std::move(hook); }

private:
    // What a look saw of the game: while it stays the same, no achievement can newly hold.
    struct Seen {
        std::array<std::string, GameState::fieldCount> fields;
        std::array<std::size_t, 4> record{};
        bool judged = false;
    };
    // Remembers what the game shows now; true when it differs from the last look.
    bool changedSinceLastLook(const Game& game, bool judged);
    AchievementBook& loaded(const Session& session) const;
    const HallOfLives& hall(const Session& session);
    void reportFailure(Session& session);
    // The hook for the writing in one folder.
    FileGroup::StepHook hookFor(const std::filesystem::path& folder) const;

    mutable std::optional<AchievementBook> book_;
    // The files the book was read from, as they were then (empty: read them again).
    mutable std::string bookStamp_;
    std::optional<HallOfLives> hall_;
    std::optional<Seen> seen_;
    bool failureReported_ = false;
    bool enabled_ = true;
    StepHook hook_;
};

// The achievements the running life has earned, in the order it earned them.
std::vector<const Achievement*> thisLifesAchievements(const Session& session);
// Where the achievements are kept: the save folder, beside the hall of lives (nothing: none can be
// used), and the other save folders, where they were kept while the saves went there.
struct AchievementFolders {
    std::optional<std::filesystem::path> folder;
    std::vector<std::filesystem::path> elsewhere;
};
AchievementFolders achievementFolders(const Session& session);

}  // namespace qingwu
