#pragma once
// Operations on a folder cut short at one of their steps: run in a child process whose step hook
// kills it there (as a crash or a power cut would) or makes that call fail (as a full or broken
// disk would).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "TestFiles.h"
#include "persistence/FileGroup.h"

namespace qingwu::test {

// One step an operation took.
struct StepRecord {
    FileGroup::Step step;
    std::string name;
};

inline const char* stepName(FileGroup::Step step) {
    switch (step) {
        case FileGroup::Step::Create:
            return "create";
        case FileGroup::Step::Write:
            return "write";
        case FileGroup::Step::Sync:
            return "fsync";
        case FileGroup::Step::Rename:
            return "rename";
        case FileGroup::Step::SyncFolder:
            return "fsync folder";
        case FileGroup::Step::Remove:
            return "remove";
    }
    return "?";
}

// How a child ended: killed, or else what its work returned.
struct ChildEnd {
    bool killed = false;
    bool result = false;
};

// Runs `work` in a child process whose hook stops it at step `stopAt` (killed, or with that call
// failing).
inline ChildEnd runInChild(const std::function<bool(FileGroup::StepHook)>& work, std::size_t stopAt,
                           bool kill) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::size_t seen = 0;
        FileGroup::StepHook hook = [&](FileGroup::Step, std::string_view) {
            if (seen++ != stopAt) return true;
            if (kill) ::raise(SIGKILL);
            return false;
        };
        ::_exit(work(hook) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) return {WTERMSIG(status) == SIGKILL, false};
    return {false, WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

using Operation =
    std::function<bool(const std::filesystem::path& folder, FileGroup::StepHook hook)>;
using Preparation = std::function<void(const std::filesystem::path& folder)>;

// The steps of an operation, recorded on an undisturbed run in a scratch folder.
inline std::vector<StepRecord> stepsOf(const Preparation& before, const Operation& operation) {
    std::vector<StepRecord> steps;
    TempFolder home("qingwu-crash");
    before(home.path() / "pict");
    const bool done =
        operation(home.path() / "pict", [&](FileGroup::Step step, std::string_view name) {
            steps.push_back({step, std::string(name)});
            return true;
        });
    EXPECT_TRUE(done);
    return steps;
}

// The step that renames `name` into place (its first or its last): the point of no return of a
// replacement that commits there.
inline std::function<std::size_t(const std::vector<StepRecord>&)> renameOf(std::string name,
                                                                           bool last) {
    return [=](const std::vector<StepRecord>& steps) {
        std::size_t found = steps.size();
        for (std::size_t i = 0; i < steps.size(); ++i)
            if (steps[i].step == FileGroup::Step::Rename && steps[i].name == name &&
                (last || found == steps.size()))
                found = i;
        return found;
    };
}

// Runs the operation once for each of its steps and each way of stopping there (killed, or that
// call failing), each time in a fresh folder prepared by `before`; `check` then looks at the
// folder, told whether the operation counts as done: killed past its point of no return, or
// reporting success.
inline void stopAtEveryStep(const std::vector<StepRecord>& steps, std::size_t pointOfNoReturn,
                            const Preparation& before, const Operation& operation,
                            const std::function<void(const std::filesystem::path& folder, bool done)>& check) {
    for (std::size_t stopAt = 0; stopAt < steps.size(); ++stopAt) {
        for (const bool kill : {true, false}) {
            SCOPED_TRACE(std::string(kill ? "killed at " : "failing at ") + stepName(steps[stopAt].step) + " " +
                         steps[stopAt].name + " (step " + std::to_string(stopAt) + ")");
            TempFolder home("qingwu-interrupted");
            const std::filesystem::path folder = home.path() / "pict";
            before(folder);
            const ChildEnd end =
                runInChild([&](FileGroup::StepHook hook) { return operation(folder, hook); }, stopAt, kill);
            ASSERT_EQ(end.killed, kill);
            check(folder, kill ? stopAt > pointOfNoReturn : end.result);
        }
    }
}

}  // namespace qingwu::test
