// Saves of challenge games cut short: killed or failing at every step, a save leaves the last save
// with its challenge (or without one) or the new save with its own, never a pair with another
// save's challenge, and nothing behind.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "../TestTables.h"
#include "InterruptedSteps.h"
#include "TestFiles.h"
#include "core/Enumerations.h"
#include "core/Numbers.h"
#include "record/SaveStore.h"

using namespace qingwu;
using namespace qingwu::test;
namespace fs = std::filesystem;

namespace {

// A save: its money and the challenge it carries, if any.
struct Saved {
    long long money;
    std::optional<SavedChallenge> challenge;
};

bool save(const fs::path& folder, const Saved& saved, FileGroup::StepHook hook = {}) {
    GameState state(shippedTables().enumerations, Variant::Male);
    state.money = formatNumber(static_cast<double>(saved.money));
    SaveStore store(folder);
    store.setStepHook(std::move(hook));
    return store.save(shippedTables().enumerations, state, Variant::Male, nullptr, nullptr,
                      saved.challenge ? &*saved.challenge : nullptr);
}

// A challenge as a line: its code, its dice and the values that steer them, when it has them.
std::string textOf(const SavedChallenge& challenge) {
    std::string text = challenge.code + " at " + challenge.dicePosition;
    if (challenge.steering)
        text += " trend '" + challenge.steering->stockTrend + "' pool '" +
                challenge.steering->eventPoolSize + "'";
    return text;
}

// What a load finds: the money and the challenge ("none" without one).
std::string loaded(const fs::path& folder) {
    GameState state(shippedTables().enumerations, Variant::Male);
    const SaveStore::Loaded result =
        SaveStore(folder).load(shippedTables().enumerations, state, Variant::Male);
    if (result.result.status != LoadStatus::Matched) return "not loaded";
    return state.money + " " + (result.challenge ? textOf(*result.challenge) : "none");
}

std::string expectedOf(const Saved& saved) {
    return formatNumber(static_cast<double>(saved.money)) + " " +
           (saved.challenge ? textOf(*saved.challenge) : "none");
}

std::set<std::string> filesOf(const Saved& saved) {
    std::set<std::string> files{"sav.ini", "yz.ini", "sav.seq"};
    if (saved.challenge) files.insert("sav.chl");
    return files;
}

}  // namespace

TEST(ChallengeSaveCrash, EveryStepKilledOrFailingLeavesTheOldSaveAndChallengeOrTheNew) {
    // The second is a challenge without the values that steer its draws, as format 1 kept it.
    const SavedChallenge first{"QW7K-3M9P-XR", "3 1 0 2 0 0",
                               SavedChallenge::Steering{" 95", " 87"}};
    const SavedChallenge second{"G000-5N5B-1W", "7 0 4 0 1 1", std::nullopt};
    const struct {
        const char* name;
        Saved before;
        Saved after;
    } cases[] = {
        {"a challenge save over an ordinary one", {100, std::nullopt}, {200, first}},
        {"an ordinary save over a challenge save", {100, first}, {200, std::nullopt}},
        {"a challenge save over another challenge's save", {100, first}, {200, second}},
        {"a later save of the same challenge",
         {100, first},
         {200, SavedChallenge{first.code, "4 0 0 0 0 0", SavedChallenge::Steering{" 103", " 89"}}}},
    };
    const std::string marker = FileGroup::markerName("sav.ini");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Preparation before = [&](const fs::path& folder) {
            ASSERT_TRUE(save(folder, c.before));
        };
        const Operation operation = [&](const fs::path& folder, FileGroup::StepHook hook) {
            return save(folder, c.after, std::move(hook));
        };
        const std::vector<StepRecord> steps = stepsOf(before, operation);
        const std::size_t pointOfNoReturn = renameOf(marker, false)(steps);
        ASSERT_LT(pointOfNoReturn, steps.size());
        stopAtEveryStep(steps, pointOfNoReturn, before, operation, [&](const fs::path& folder, bool done) {
            const Saved& expected = done ? c.after : c.before;
            EXPECT_EQ(loaded(folder), expectedOf(expected));
            EXPECT_EQ(filesIn(folder), filesOf(expected));
        });
    }
}

TEST(ChallengeSaveCrash, AnOrdinarySaveWhereNoChallengeFileIsTakesNoStepForOne) {
    const Saved ordinary{300, std::nullopt};
    const Preparation nothing = [](const fs::path& folder) { fs::create_directories(folder); };
    const Preparation ordinaryBefore = [](const fs::path& folder) {
        ASSERT_TRUE(save(folder, {100, std::nullopt}));
    };
    for (const Preparation& before : {nothing, ordinaryBefore}) {
        const std::vector<StepRecord> steps =
            stepsOf(before, [&](const fs::path& folder, FileGroup::StepHook hook) {
                return save(folder, ordinary, hook);
            });
        for (const StepRecord& step : steps)
            EXPECT_EQ(step.name.find("sav.chl"), std::string::npos) << step.name;
        TempFolder home("qingwu-challenge-crash");
        before(home.path() / "pict");
        ASSERT_TRUE(save(home.path() / "pict", ordinary));
        EXPECT_EQ(filesIn(home.path() / "pict"), filesOf(ordinary));
    }
}
