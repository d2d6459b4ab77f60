#pragma once
// Plays a script of player commands on a session and writes what the player sees, line by line.
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/RandomSource.h"
#include "game/Duel.h"
#include "game/LifeFile.h"
#include "session/Session.h"

namespace qingwu {

// What a script plays on: the bare engine in qingwu-sim, the real windows in qingwu-shots.
class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;
    // The session of the program run that the script plays.
    virtual Session& session() = 0;
    // A new run of the program (`start`, `new`): a fresh session that draws from random.
    virtual void restart(RandomSource& random) = 0;
    // What an action on the screen acting (empty: the program or the clock) showed, once the
    // runner has printed it.
    virtual void played(const Report& /*report*/, std::string_view /*acting*/) {}
    // Refreshes whatever shows the session after a command changed it without an action.
    virtual void changed() {}
    // A command of the target's own beyond the driver's: nullopt when it has none of that name,
    // otherwise why it could not be carried out (empty when it was).
    virtual std::optional<std::string> runOwnCommand(std::string_view /*command*/, std::string_view /*arguments*/) {
        return std::nullopt;
    }
};

// The driver's target: a session and nothing else.
class EngineTarget final : public ScriptTarget {
public:
    EngineTarget(const Tables& tables, std::filesystem::path home) : tables_(tables), home_(std::move(home)) {}
    Session& session() override { return *session_; }
    void restart(RandomSource& random) override { session_ = std::make_unique<Session>(tables_, random, home_); }

private:
    const Tables& tables_;
    std::filesystem::path home_;
    std::unique_ptr<Session> session_;
};

class ScriptRunner {
public:
    // Plays on the bare engine with the tables given (which must outlive the runner), with the
    // program folder home.
    ScriptRunner(const Tables& tables, std::filesystem::path home, std::uint64_t seed, std::ostream& out);
    // Plays on a target of the caller's (which must outlive the runner).
    ScriptRunner(ScriptTarget& target, std::uint64_t seed, std::ostream& out);
    // Runs one script line; returns false when it printed an error.
    bool runLine(std::string_view line);
    // Runs a whole script; returns false when any line printed an error.
    bool runScript(std::string_view script);
    Session& session() { return target_.session(); }

private:
    bool error(const std::string& reason);
    // Prints what an action on the screen acting showed and hands it to the target; false when
    // it held an error.
    bool print(const Report& report, std::string_view acting = {});
    bool newGame(std::string_view variant);
    // `new challenge CODE`: the challenge's game, started through the challenge window.
    // With a duel, the game is played beside the friend's life.
    bool newChallenge(std::string_view typed, std::shared_ptr<const Duel> duel = nullptr);
    // `challenge` and `challenge today`: the running game's code, or the code of the day.
    bool printChallenge(std::string_view what);
    // `export PATH`, `replay PATH`: the challenge life of the game as a life file, and a life file
    // played through the engine.
    bool exportLife(std::string_view path);
    bool replayLife(std::string_view path);
    // `duel PATH`: the life's challenge as a new game, the friend's life beside it.
    bool duelLife(std::string_view path);
    // In a duel: the friend's values of a month the player reached, and the two lives compared
    // once the player's is judged, each printed once.
    void printDuel();
    // The life file at a path, or nothing after printing why.
    std::optional<LifeFile> readLifeFile(std::string_view path);
    bool printState();
    bool show(std::string_view screenId);
    bool screens();
    bool printLines(const std::vector<std::string>& lines);
    // A new run of the program on the target, the simulated clock going on.
    void restartTarget();
    bool set(std::string_view arguments);
    bool queueRandom(std::string_view arguments);

    ScriptedRandom random_;
    std::unique_ptr<EngineTarget> engine_;  // the target when the runner plays on the bare engine
    ScriptTarget& target_;
    std::ostream& out_;
    int duelMonthShown_ = -1;
    bool duelEndShown_ = false;
};

}  // namespace qingwu
