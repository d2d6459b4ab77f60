// Replacements that also remove files of their group: cut short at any step they leave every old
// file or every new one (the removed file gone); a removal takes only a regular file and needs
// nothing when there is none; markers of either form are finished by the next opening.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "InterruptedSteps.h"
#include "TestFiles.h"
#include "persistence/FileGroup.h"

using namespace qingwu;
using namespace qingwu::test;
namespace fs = std::filesystem;
using Step = FileGroup::Step;

namespace {

// The three files every group in these tests manages; removals and markers here name only these.
const std::vector<std::string> kGroup{"a.txt", "b.txt", "c.txt"};
using Contents = std::map<std::string, std::string>;  // the files of the group that are there
using Writes = std::vector<std::pair<std::string, std::string>>;

// symlink_status keeps a link named like a group file from being followed, so only real regular
// files count; folders, links and pipes are left out.
Contents contentsOf(const fs::path& folder) {
    Contents contents;
    for (const std::string& name : kGroup)
        if (fs::is_regular_file(fs::symlink_status(folder / name)))
            contents[name] = readBytes(folder / name);
    return contents;
}

// The same preparation serves the recording run and each interrupted rerun, so every run starts
// from equal files.
Preparation holding(const Contents& files) {
    return [=](const fs::path& folder) {
        fs::create_directories(folder);
        for (const auto& [name, bytes] : files) writeBytes(folder / name, bytes);
    };
}

// Succeeds only when the opening finds the group Ready and the replacement returns true; the hook
// lets the step helpers record or stop each step.
Operation replacing(const Writes& writes, const std::vector<std::string>& removals) {
    return [=](const fs::path& folder, FileGroup::StepHook hook) {
        FileGroup group(folder, kGroup, std::move(hook));
        return group.open() == FileGroup::Opened::Ready && group.replace(writes, removals);
    };
}

// The step that removes `name`.
std::function<std::size_t(const std::vector<StepRecord>&)> removalOf(std::string name) {
    return [=](const std::vector<StepRecord>& steps) {
        for (std::size_t i = 0; i < steps.size(); ++i)
            if (steps[i].step == Step::Remove && steps[i].name == name) return i;
        // No such removal gives steps.size(), which the ASSERT_LT in the test below rejects.
        return steps.size();
    };
}

// What the next opening of the group leaves: the files, and nothing else in the folder.
Contents afterNextOpening(const fs::path& folder) {
    // No hook here: this opening must settle whatever an interrupted replacement left, so nothing
    // stays unfinished.
    FileGroup group(folder, kGroup);
    EXPECT_EQ(group.open(), FileGroup::Opened::Ready);
    EXPECT_FALSE(group.unfinished());
    return contentsOf(folder);
}

// A step's file without the random part of a temporary's name.
std::string withoutSuffix(const std::string& name) {
    // Keeps the name up to five characters past where ".new." starts: ".a.txt.new.Ab12Cd" becomes
    // ".a.txt.new.", so runs whose temporaries got different suffixes compare equal.
    const std::size_t at = name.find(".new.");
    return at == std::string::npos ? name : name.substr(0, at + 5);
}

std::set<std::string> namesOf(const Contents& contents) {
    std::set<std::string> names;
    for (const auto& [name, bytes] : contents) names.insert(name);
    return names;
}

}  // namespace

TEST(FileGroupRemoval, EveryStepKilledOrFailingLeavesAllOldOrAllNew) {
    const Contents old{{"a.txt", "old a"}, {"b.txt", "old b"}, {"c.txt", "old c"}};
    const std::string marker = FileGroup::markerName("a.txt");
    const struct {
        const char* name;
        Contents before;
        Writes writes;
        std::vector<std::string> removals;
        Contents after;
        // Picks the decisive step from the recorded steps; the cases with writes use the marker's
        // rename, while the removal-only case has no writes, so the removal of c.txt itself
        // decides.
        std::function<std::size_t(const std::vector<StepRecord>&)> pointOfNoReturn;
    } cases[] = {
        {"two files written, one removed",
         old,
         {{"a.txt", "new a"}, {"b.txt", "new b"}},
         {"c.txt"},
         {{"a.txt", "new a"}, {"b.txt", "new b"}},
         renameOf(marker, false)},
        {"one file written, one removed",
         old,
         {{"b.txt", "new b"}},
         {"c.txt"},
         {{"a.txt", "old a"}, {"b.txt", "new b"}},
         renameOf(marker, false)},
        {"one file removed alone",
         old,
         {},
         {"c.txt"},
         {{"a.txt", "old a"}, {"b.txt", "old b"}},
         removalOf("c.txt")},
        {"two files written, the one to remove not there",
         {{"a.txt", "old a"}, {"b.txt", "old b"}},
         {{"a.txt", "new a"}, {"b.txt", "new b"}},
         {"c.txt"},
         {{"a.txt", "new a"}, {"b.txt", "new b"}},
         renameOf(marker, false)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Operation operation = replacing(c.writes, c.removals);
        const std::vector<StepRecord> steps = stepsOf(holding(c.before), operation);
        const std::size_t pointOfNoReturn = c.pointOfNoReturn(steps);
        // Guards against a case whose decisive step never happened, such as a removal of a file
        // that was not there.
        ASSERT_LT(pointOfNoReturn, steps.size());
        stopAtEveryStep(steps, pointOfNoReturn, holding(c.before), operation,
                        [&](const fs::path& folder, bool done) {
                            const Contents& expected = done ? c.after : c.before;
                            EXPECT_EQ(afterNextOpening(folder), expected);
                            // Comparing every name in the folder also proves no temporary or
                            // marker was left behind.
                            EXPECT_EQ(filesIn(folder), namesOf(expected));
                        });
    }
}

TEST(FileGroupRemoval, TakesOnlyARegularFileAndNeedsNothingWhenThereIsNone) {
    TempFolder root("qingwu-removal");
    // The link case points here; it is rewritten each round and must stay unchanged, so a removal
    // never follows the link.
    const fs::path outside = root.path() / "outside.txt";
    const Writes writes{{"a.txt", "new a"}, {"b.txt", "new b"}};
    const struct {
        const char* name;
        std::function<void(const fs::path& c)> put;
        bool stays;
    } cases[] = {
        {"a file", [](const fs::path& c) { writeBytes(c, "old c"); }, false},
        {"nothing", [](const fs::path&) {}, false},
        {"a folder", [](const fs::path& c) { writeBytes(c / "inside.txt", "mine"); }, true},
        {"a link", [&](const fs::path& c) { fs::create_symlink(outside, c); }, true},
        {"a pipe", [](const fs::path& c) { ASSERT_EQ(::mkfifo(c.c_str(), 0644), 0); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(outside, "outside");
        const fs::path folder = root.path() / "pict";
        // Each case starts from a fresh folder holding old a and b, and whatever the case puts at
        // c.txt.
        fs::remove_all(folder);
        holding({{"a.txt", "old a"}, {"b.txt", "old b"}})(folder);
        c.put(folder / "c.txt");
        // Snapshot to compare against when c.txt must stay.
        const std::set<std::string> before = filesIn(folder);
        std::vector<StepRecord> steps;
        {
            FileGroup group(folder, kGroup, [&](Step step, std::string_view name) {
                steps.push_back({step, std::string(name)});
                // Recording each step and returning true lets every step go ahead.
                return true;
            });
            ASSERT_EQ(group.open(), FileGroup::Opened::Ready);
            EXPECT_TRUE(group.replace(writes, {"c.txt"}));
        }
        EXPECT_EQ(contentsOf(folder), (Contents{{"a.txt", "new a"}, {"b.txt", "new b"}}));
        // symlink_status sees the link itself, so a link to the outside file counts as present.
        EXPECT_EQ(fs::exists(fs::symlink_status(folder / "c.txt")), c.stays);
        if (c.stays) {
            EXPECT_EQ(filesIn(folder), before);
        }
        EXPECT_EQ(readBytes(outside), "outside");
        if (std::string_view(c.name) == "a folder") {
            EXPECT_EQ(readBytes(folder / "c.txt" / "inside.txt"), "mine");
        }
        // Where there is no file to remove, the replacement takes the very steps it takes without
        // the removal: nothing more is written, renamed or removed.
        if (c.stays || std::string_view(c.name) == "nothing") {
            // The baseline holds other bytes, showing that only the kinds and names of the steps
            // matter here, not the contents.
            const std::vector<StepRecord> plain =
                stepsOf(holding({{"a.txt", "x"}, {"b.txt", "y"}}), replacing(writes, {}));
            ASSERT_EQ(steps.size(), plain.size());
            for (std::size_t i = 0; i < steps.size(); ++i) {
                EXPECT_EQ(steps[i].step, plain[i].step) << i;
                // Temporaries get a random suffix each run, so names are compared without it.
                EXPECT_EQ(withoutSuffix(steps[i].name), withoutSuffix(plain[i].name)) << i;
            }
        }
    }
}

// Each marker text starts with its header line, then one line per file: the temporary to rename
// onto it, or "-" for a removal.
TEST(FileGroupRemoval, MarkersOfEitherFormAreFinishedByTheNextOpening) {
    const std::string marker = FileGroup::markerName("a.txt");
    const struct {
        const char* name;
        std::string text;
        std::function<void(const fs::path& folder)> put;
        Contents after;
        std::set<std::string> others;  // what else stays in the folder (not a file of ours)
    } cases[] = {
        {"renames only, as earlier versions write them",
         "qingwu commit\na.txt .a.txt.new.Ab12Cd\nb.txt .b.txt.new.Ef56Gh\n",
         [](const fs::path&) {},
         {{"a.txt", "new a"}, {"b.txt", "new b"}, {"c.txt", "old c"}},
         {}},
        {"renames and a removal",
         "qingwu commit\na.txt .a.txt.new.Ab12Cd\nb.txt .b.txt.new.Ef56Gh\nc.txt -\n",
         [](const fs::path&) {},
         {{"a.txt", "new a"}, {"b.txt", "new b"}},
         {}},
        {"a removal before the renames",
         "qingwu commit\nc.txt -\na.txt .a.txt.new.Ab12Cd\n",
         [](const fs::path&) {},
         {{"a.txt", "new a"}, {"b.txt", "old b"}},
         {}},
        {"a removal already done",
         "qingwu commit\na.txt .a.txt.new.Ab12Cd\nc.txt -\n",
         [](const fs::path& folder) { fs::remove(folder / "c.txt"); },
         {{"a.txt", "new a"}, {"b.txt", "old b"}},
         {}},
        {"a removal of what the player put there since",
         "qingwu commit\na.txt .a.txt.new.Ab12Cd\nc.txt -\n",
         [](const fs::path& folder) {
             // c.txt turns into a folder after the marker was written: the removal takes only a
             // regular file, so the folder stays and is listed among the others.
             fs::remove(folder / "c.txt");
             fs::create_directories(folder / "c.txt");
         },
         {{"a.txt", "new a"}, {"b.txt", "old b"}},
         {"c.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder home("qingwu-markers");
        const fs::path folder = home.path() / "pict";
        holding({{"a.txt", "old a"}, {"b.txt", "old b"}, {"c.txt", "old c"}})(folder);
        // The temporaries a marker may name; one it does not name never counted and goes.
        writeBytes(folder / ".a.txt.new.Ab12Cd", "new a");
        writeBytes(folder / ".b.txt.new.Ef56Gh", "new b");
        // The marker goes in last, once the temporaries it names exist.
        writeBytes(folder / marker, c.text);
        // Each case's own change comes after the marker, as if made between the interruption and
        // the next opening.
        c.put(folder);
        EXPECT_EQ(afterNextOpening(folder), c.after);
        std::set<std::string> expected = namesOf(c.after);
        expected.insert(c.others.begin(), c.others.end());
        // Besides the expected files only the case's others may remain: temporaries and the marker
        // must be gone.
        EXPECT_EQ(filesIn(folder), expected);
    }
}
