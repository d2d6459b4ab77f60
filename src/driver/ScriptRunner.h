#pragma once
// Plays a script of player commands on a session and writes what the player sees, line by line.
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "core/RandomSource.h"
#include "session/Session.h"

namespace qingwu {

class ScriptRunner {
public:
    ScriptRunner(std::filesystem::path home, std::uint64_t seed, std::ostream& out);
    // Runs one script line; returns false when it printed an error.
    bool runLine(std::string_view line);
    // Runs a whole script; returns false when any line printed an error.
    bool runScript(std::string_view script);
    Session& session() { return *session_; }

private:
    bool print(const Report& report);
    bool error(const std::string& reason);
    bool newGame(std::string_view variant);
    bool printState();
    bool show(std::string_view screenId);
    bool screens();
    bool set(std::string_view arguments);
    bool queueRandom(std::string_view arguments);

    std::filesystem::path home_;
    ScriptedRandom random_;
    std::unique_ptr<Session> session_;
    std::ostream& out_;
};

}  // namespace qingwu
