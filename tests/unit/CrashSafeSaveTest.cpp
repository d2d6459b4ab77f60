// Saves cut short: a save or a load killed, or failing, at every step of its writing leaves a pair
// that loads as the previous save or the new one, never as edited and never as lost; whatever it
// left behind is gone after the next save or load. Commit markers that the game did not write are
// not obeyed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <random>
#include <thread>

#include "core/Enumerations.h"
#include "core/Numbers.h"
#include "persistence/FileGroup.h"
#include "record/SaveStore.h"
#include "InterruptedSteps.h"
#include "TestFiles.h"
#include "../TestTables.h"

using namespace qingwu;
using namespace qingwu::test;
namespace fs = std::filesystem;
using Step = FileGroup::Step;

namespace {

// The pair and its place in the order of saves.
const std::set<std::string> kMalePair{"sav.ini", "yz.ini", "sav.seq"};

GameState gameWithMoney(long long money, long long loadCount = 0) {
    GameState state(shippedTables().enumerations, Variant::Male);
    state.money = formatNumber(static_cast<double>(money));
    state.loadCount = formatNumber(static_cast<double>(loadCount));
    return state;
}

struct LoadOutcome {
    LoadStatus status;
    std::string money;
    std::string loadCount;
};

// Loads the male save of a folder into a fresh game.
LoadOutcome loadFrom(const fs::path& folder) {
    GameState game(shippedTables().enumerations, Variant::Male);
    game.money = "not loaded";
    const LoadStatus status = SaveStore(folder).load(shippedTables().enumerations, game, Variant::Male).result.status;
    return {status, game.money, game.loadCount};
}

// The save folder of a program folder, holding a male save with this money.
fs::path folderWithSave(const TempFolder& home, long long money) {
    const fs::path folder = home.path() / "pict";
    EXPECT_TRUE(SaveStore(folder).save(shippedTables().enumerations, gameWithMoney(money), Variant::Male));
    return folder;
}

Operation saveOf(long long money) {
    return [money](const fs::path& folder, FileGroup::StepHook hook) {
        SaveStore store(folder);
        store.setStepHook(std::move(hook));
        return store.save(shippedTables().enumerations, gameWithMoney(money), Variant::Male);
    };
}

// A male load; true when it loaded and its count reached the file.
bool loadAndRewrite(const fs::path& folder, FileGroup::StepHook hook) {
    SaveStore store(folder);
    store.setStepHook(std::move(hook));
    GameState game(shippedTables().enumerations, Variant::Male);
    const SaveStore::Loaded loaded = store.load(shippedTables().enumerations, game, Variant::Male);
    return loaded.result.status == LoadStatus::Matched && !loaded.rewriteFailed;
}

Preparation savedBefore(long long money, long long loadCount = 0) {
    return [=](const fs::path& folder) { ASSERT_TRUE(SaveStore(folder).save(shippedTables().enumerations, gameWithMoney(money, loadCount), Variant::Male)); };
}

// One kind of interrupted operation: the folder before it, the operation, the outcome of the next
// load when the operation had not reached its point of no return and when it had.
struct Interruption {
    const char* name;
    Preparation before;
    Operation operation;
    LoadOutcome ifNotDone;
    LoadOutcome ifDone;
    std::function<std::size_t(const std::vector<StepRecord>&)> pointOfNoReturn;
};

}  // namespace

TEST(CrashSafeSave, EveryStepKilledOrFailingLeavesTheOldPairOrTheNewOne) {
    const std::string marker = FileGroup::markerName("sav.ini");
    // A save over an earlier one, killed as soon as its marker is in place.
    const Preparation interruptedAfterCommit = [&](const fs::path& folder) {
        savedBefore(100)(folder);
        const std::vector<StepRecord> steps = stepsOf(savedBefore(100), saveOf(200));
        const ChildEnd end = runInChild([&](FileGroup::StepHook hook) { return saveOf(200)(folder, hook); },
                                        renameOf(marker, false)(steps) + 1, true);
        ASSERT_TRUE(end.killed);
        ASSERT_TRUE(fs::exists(folder / marker));
    };
    const Interruption cases[] = {
        {"a save over an earlier one", savedBefore(100), saveOf(200), {LoadStatus::Matched, " 100", " 1"},
         {LoadStatus::Matched, " 200", " 1"}, renameOf(marker, false)},
        {"the first save", [](const fs::path& folder) { fs::create_directories(folder); }, saveOf(200),
         {LoadStatus::MissingState, "not loaded", "0"}, {LoadStatus::Matched, " 200", " 1"}, renameOf(marker, false)},
        // The male load writes its state file again with the raised count: one file, one rename.
        {"the rewrite of a male load", savedBefore(100, 4), loadAndRewrite, {LoadStatus::Matched, " 100", " 5"},
         {LoadStatus::Matched, " 100", " 6"}, renameOf("sav.ini", true)},
        // The next load finishes the save, and may itself be cut short while it does: the new save
        // stays, counted once or, when the load's own rewrite got through, twice.
        {"a load finishing a save killed after its commit", interruptedAfterCommit, loadAndRewrite,
         {LoadStatus::Matched, " 200", " 1"}, {LoadStatus::Matched, " 200", " 2"}, renameOf("sav.ini", true)},
    };

    for (const Interruption& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<StepRecord> steps = stepsOf(c.before, c.operation);
        const std::size_t pointOfNoReturn = c.pointOfNoReturn(steps);
        ASSERT_LT(pointOfNoReturn, steps.size());
        for (std::size_t stopAt = 0; stopAt < steps.size(); ++stopAt) {
            for (const bool kill : {true, false}) {
                for (const bool saveNext : {false, true}) {
                    SCOPED_TRACE(std::string(kill ? "killed at " : "failing at ") + stepName(steps[stopAt].step) + " " +
                                 steps[stopAt].name + " (step " + std::to_string(stopAt) + "), then a " +
                                 (saveNext ? "save" : "load"));
                    TempFolder home("qingwu-crash");
                    const fs::path folder = home.path() / "pict";
                    c.before(folder);
                    const ChildEnd end = runInChild([&](FileGroup::StepHook hook) { return c.operation(folder, hook); },
                                                    stopAt, kill);
                    ASSERT_EQ(end.killed, kill);
                    // Killed, the operation counts from its point of no return on; with a failing
                    // call, exactly when it says it succeeded.
                    const bool done = kill ? stopAt > pointOfNoReturn : end.result;
                    if (saveNext) {
                        ASSERT_TRUE(SaveStore(folder).save(shippedTables().enumerations, gameWithMoney(900, 7), Variant::Male));
                        EXPECT_EQ(filesIn(folder), kMalePair);
                        const LoadOutcome after = loadFrom(folder);
                        EXPECT_EQ(after.status, LoadStatus::Matched);
                        EXPECT_EQ(after.money, " 900");
                        EXPECT_EQ(after.loadCount, " 8");
                        continue;
                    }
                    const LoadOutcome after = loadFrom(folder);
                    const LoadOutcome& expected = done ? c.ifDone : c.ifNotDone;
                    EXPECT_EQ(after.status, expected.status);
                    EXPECT_EQ(after.money, expected.money);
                    EXPECT_EQ(after.loadCount, expected.loadCount);
                    const std::set<std::string> files = filesIn(folder);
                    EXPECT_TRUE(files == kMalePair || (files.empty() && expected.status == LoadStatus::MissingState))
                        << "left behind: " << ::testing::PrintToString(files);
                }
            }
        }
    }
}

TEST(CrashSafeSave, ThreeHundredRandomKillsLeaveNoBrokenPairAndNoLeftovers) {
    TempFolder home("qingwu-kills");
    const fs::path folder = folderWithSave(home, 1);
    std::mt19937 dice(17);
    long long lastMoney = 1;
    int cutShort = 0;
    for (int kill = 0; kill < 300; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const pid_t child = ::fork();
        if (child == 0) {
            // Saves with ever more money until it is killed.
            const SaveStore store(folder);
            for (long long money = lastMoney + 1;; ++money) store.save(shippedTables().enumerations, gameWithMoney(money), Variant::Male);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(dice() % 3000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        if (filesIn(folder) != kMalePair) ++cutShort;

        const LoadOutcome loaded = loadFrom(folder);
        ASSERT_EQ(loaded.status, LoadStatus::Matched);
        const long long money = roundHalfEven(parseNumber(loaded.money));
        EXPECT_GE(money, lastMoney) << "an older save came back";
        lastMoney = money;
        ASSERT_EQ(filesIn(folder), kMalePair);
    }
    // The kills must have landed inside saves, not only between them.
    EXPECT_GT(cutShort, 0);
}

TEST(CrashSafeSave, LeftoversOfEarlierSavesGoAndOtherFilesStay) {
    TempFolder home("qingwu-leftovers");
    const fs::path folder = folderWithSave(home, 100);
    // Temporaries and kept links of an older way of saving, temporaries and markers cut short,
    // and files that are none of these.
    for (const char* name : {".sav.ini.old.Ab12Cd", ".yz.ini.new.Xy34Zw", ".sav.ini.new.qqqqqq",
                             ".sav.ini.commit.new.Zz99Zz"})
        writeBytes(folder / name, "leftover");
    const std::set<std::string> others{".savn.ini.new.AAAAAA", "sav.ini.bak", ".sav.ini.backup", "notes.txt"};
    for (const std::string& name : others) writeBytes(folder / name, "keep me");
    fs::create_directories(folder / ".yz.ini.new.folder");  // a folder is never removed

    EXPECT_EQ(loadFrom(folder).money, " 100");
    std::set<std::string> expected = others;
    expected.insert(kMalePair.begin(), kMalePair.end());
    expected.insert(".yz.ini.new.folder");
    EXPECT_EQ(filesIn(folder), expected);
    for (const std::string& name : others) EXPECT_EQ(readBytes(folder / name), "keep me");
}

TEST(CrashSafeSave, MarkersTheGameDidNotWriteAreNotObeyed) {
    TempFolder root("qingwu-markers");
    const fs::path folder = root.path() / "pict";
    const fs::path outside = root.path() / "outside.txt";
    const std::string marker = FileGroup::markerName("sav.ini");
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"a target outside the folder", "qingwu commit\n../outside.txt .sav.ini.new.Ab12Cd\n"},
        {"a temporary outside the folder", "qingwu commit\nsav.ini ../outside.txt\n"},
        {"a temporary of another file", "qingwu commit\nsav.ini .yz.ini.new.Ab12Cd\n"},
        {"a file of another group", "qingwu commit\nsavn.ini .savn.ini.new.Ab12Cd\n"},
        {"no heading", "sav.ini .sav.ini.new.Ab12Cd\n"},
        {"cut off", "qingwu commit\nsav.ini .sav.ini.new.Ab12Cd"},
        {"a target named twice", "qingwu commit\nsav.ini .sav.ini.new.Ab12Cd\nsav.ini .sav.ini.new.Ef56Gh\n"},
        {"a removal outside the folder", "qingwu commit\nsav.ini .sav.ini.new.Ab12Cd\n../outside.txt -\n"},
        {"a removal of a file of another group", "qingwu commit\nsav.ini .sav.ini.new.Ab12Cd\nsavn.ini -\n"},
        {"a target written and removed", "qingwu commit\nsav.ini .sav.ini.new.Ab12Cd\nsav.ini -\n"},
        {"a removal with more after it", "qingwu commit\nsav.ini .sav.ini.new.Ab12Cd\nsav.chl - x\n"},
        {"nothing named", "qingwu commit\n"},
        {"binary noise", std::string("\0\xFF\xFEqingwu commit\n", 17)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        ASSERT_TRUE(SaveStore(folder).save(shippedTables().enumerations, gameWithMoney(100), Variant::Male));
        writeBytes(outside, "outside");
        // Temporaries with new content, which an obeyed marker would put in place.
        writeBytes(folder / ".sav.ini.new.Ab12Cd", "-1\r\n");
        writeBytes(folder / ".yz.ini.new.Ab12Cd", "-1\r\n");
        writeBytes(folder / marker, c.text);

        const LoadOutcome loaded = loadFrom(folder);
        EXPECT_EQ(loaded.status, LoadStatus::Matched);
        EXPECT_EQ(loaded.money, " 100");
        EXPECT_EQ(readBytes(outside), "outside");
        EXPECT_EQ(filesIn(folder), kMalePair);
    }
    // A marker that is a link, a pipe or a folder is no marker either; the link's target stays.
    for (const char* kind : {"link", "pipe", "folder"}) {
        SCOPED_TRACE(kind);
        fs::remove_all(folder);
        ASSERT_TRUE(SaveStore(folder).save(shippedTables().enumerations, gameWithMoney(100), Variant::Male));
        writeBytes(outside, "qingwu commit\nsav.ini .sav.ini.new.Ab12Cd\n");
        writeBytes(folder / ".sav.ini.new.Ab12Cd", "-1\r\n");
        const std::string_view which = kind;
        if (which == "link") fs::create_symlink(outside, folder / marker);
        if (which == "pipe") {
            ASSERT_EQ(::mkfifo((folder / marker).c_str(), 0644), 0);
        }
        if (which == "folder") fs::create_directories(folder / marker);
        const LoadOutcome loaded = loadFrom(folder);
        EXPECT_EQ(loaded.status, LoadStatus::Matched);
        EXPECT_EQ(loaded.money, " 100");
        EXPECT_EQ(readBytes(outside), "qingwu commit\nsav.ini .sav.ini.new.Ab12Cd\n");
        EXPECT_FALSE(fs::exists(folder / ".sav.ini.new.Ab12Cd"));
    }
}

TEST(CrashSafeSave, AMarkerWhoseFilesAreAlreadyInPlaceIsDone) {
    // Killed after the renames, before the marker went: the temporaries it names are gone.
    TempFolder home("qingwu-done");
    const fs::path folder = folderWithSave(home, 300);
    writeBytes(folder / FileGroup::markerName("sav.ini"), "qingwu commit\nsav.ini .sav.ini.new.Ab12Cd\nyz.ini .yz.ini.new.Ef56Gh\n");
    EXPECT_EQ(loadFrom(folder).money, " 300");
    EXPECT_EQ(filesIn(folder), kMalePair);
}

TEST(CrashSafeSave, RenamesThatKeepFailingHoldTheLoadBackUntilTheyGoThrough) {
    TempFolder home("qingwu-stuck");
    const fs::path folder = folderWithSave(home, 100);
    const FileGroup::StepHook checkFileStuck = [](Step step, std::string_view name) {
        return !(step == Step::Rename && name == "yz.ini");
    };
    SaveStore stuck(folder);
    stuck.setStepHook(checkFileStuck);
    // The save has counted (its marker is in place) though one file could not be put in place.
    EXPECT_TRUE(stuck.save(shippedTables().enumerations, gameWithMoney(200), Variant::Male));
    GameState game(shippedTables().enumerations, Variant::Male);
    game.money = " 5";
    EXPECT_EQ(stuck.load(shippedTables().enumerations, game, Variant::Male).result.status, LoadStatus::UnreadableState);
    EXPECT_EQ(game.money, " 5");
    // Once the rename goes through, the new save is there.
    EXPECT_EQ(loadFrom(folder).money, " 200");
    EXPECT_EQ(filesIn(folder), kMalePair);
}

TEST(CrashSafeSave, AFolderThatAnotherCopyKeepsBusyIsLeftAlone) {
    TempFolder home("qingwu-busy");
    const fs::path folder = folderWithSave(home, 100);
    // Another copy of the game is in the middle of a save and does not finish.
    const int other = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    EXPECT_FALSE(SaveStore(folder).save(shippedTables().enumerations, gameWithMoney(200), Variant::Male));
    EXPECT_EQ(filesIn(folder), kMalePair);
    ::close(other);
    EXPECT_EQ(loadFrom(folder).money, " 100");
    EXPECT_TRUE(SaveStore(folder).save(shippedTables().enumerations, gameWithMoney(300), Variant::Male));
    EXPECT_EQ(loadFrom(folder).money, " 300");
}
