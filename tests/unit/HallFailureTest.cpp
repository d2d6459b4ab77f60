// The hall of lives and the life record when writing goes wrong or their files are hostile: every
// failure names its reason in the player's words and leaves the files as they were; what is
// written always reads back; lives this version cannot show survive its rewrites.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "content/Messages.h"
#include "core/Activities.h"
#include "core/Enumerations.h"
#include "record/SaveStore.h"
#include "record/HallOfLives.h"
#include "record/LifeRecord.h"
#include "record/LineFields.h"
#include "session/EndingScreen.h"
#include "TestFiles.h"
#include "../TestTables.h"

using namespace qingwu;
using namespace qingwu::test;
namespace fs = std::filesystem;
using Failure = HallOfLives::Failure;
using Step = FileGroup::Step;

namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

FinishedLife aLife(std::string job = "国内中小公司基层员工") {
    FinishedLife l;
    l.date = "2026-03-01";
    l.variant = Variant::Female;
    l.difficulty = "普通";
    l.score = "5123";
    l.grade = "jj03";
    l.death = "none";
    l.money = "120000";
    l.job = std::move(job);
    l.partner = "你已经结婚了";
    return l;
}

const std::string kOldLife = "date=2026-01-01\tvariant=male\tnandu=普通\tscore=10\tgrade=jj04\tdeath=none\tmoney=1\tjob=j\tpartner=p";

// A hook that fails one step of the writing with an error, as the disk would.
FileGroup::StepHook failAt(Step failing, int error) {
    return [failing, error](Step step, std::string_view) {
        if (step != failing) return true;
        errno = error;
        return false;
    };
}

// Adds a life as an ordinary user would (the tests may run as root, whom no permission stops)
// in a child process, and returns why it failed.
Failure addAsPlayer(const fs::path& folder) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(20);
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setresgid(kNoGroup, kNoGroup, kNoGroup) != 0 ||
                                 ::setresuid(kNobody, kNobody, kNobody) != 0))
            ::_exit(99);
        HallOfLives hall = HallOfLives::open(folder);
        hall.add(folder, aLife());
        ::_exit(static_cast<int>(hall.failure()));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) < 10) << "status " << status;
    return static_cast<Failure>(WEXITSTATUS(status));
}

}  // namespace

TEST(HallFailure, EveryFailedWriteNamesItsReasonAndLeavesTheHallAsItWas) {
    const std::string oldHall = HallOfLives().toFile() + kOldLife + "\n";
    const struct {
        const char* name;
        // Prepares the folder (the hall file is `hall`); returns the folder to add to.
        std::function<std::optional<fs::path>(const fs::path& folder)> prepare;
        FileGroup::StepHook hook;
        bool asPlayer;
        Failure failure;
        const char* message;
    } cases[] = {
        {"the disk full as the file is made", [&](const fs::path& f) { writeBytes(f / "lives.txt", oldHall); return f; },
         failAt(Step::Create, ENOSPC), false, Failure::DiskFull, "这段人生没能记入人生档案：磁盘已满，写不下新的记录。"},
        {"the disk full as it is written", [&](const fs::path& f) { writeBytes(f / "lives.txt", oldHall); return f; },
         failAt(Step::Write, ENOSPC), false, Failure::DiskFull, "这段人生没能记入人生档案：磁盘已满，写不下新的记录。"},
        {"the quota full as it reaches the disk", [&](const fs::path& f) { writeBytes(f / "lives.txt", oldHall); return f; },
         failAt(Step::Sync, EDQUOT), false, Failure::DiskFull, "这段人生没能记入人生档案：磁盘已满，写不下新的记录。"},
        {"a broken disk at the rename", [&](const fs::path& f) { writeBytes(f / "lives.txt", oldHall); return f; },
         failAt(Step::Rename, 0), false, Failure::Failed, "这段人生没能记入人生档案：写入磁盘时出错。"},
        {"a read-only folder",
         [&](const fs::path& f) {
             writeBytes(f / "lives.txt", oldHall);
             // The player may reach the folder and read the hall, not write there.
             fs::permissions(f.parent_path(), fs::perms::others_exec | fs::perms::group_exec, fs::perm_options::add);
             if (::geteuid() == 0) {
                 EXPECT_EQ(::chown(f.c_str(), kNobody, kNoGroup), 0);
             }
             fs::permissions(f, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
             return f;
         },
         {}, true, Failure::NotWritable, "这段人生没能记入人生档案：存档文件夹不允许写入。"},
        {"a hall that is a folder", [](const fs::path& f) { fs::create_directories(f / "lives.txt" / "inside"); return f; },
         {}, false, Failure::Unusable,
         "这段人生没能记入人生档案：人生档案文件 lives.txt 无法使用（它不是一个可以读写的普通文件，或者大得异常），原有的记录保持不变。"},
        {"a hall that is a pipe", [](const fs::path& f) { EXPECT_EQ(::mkfifo((f / "lives.txt").c_str(), 0644), 0); return f; },
         {}, false, Failure::Unusable,
         "这段人生没能记入人生档案：人生档案文件 lives.txt 无法使用（它不是一个可以读写的普通文件，或者大得异常），原有的记录保持不变。"},
        {"a hall far too large",
         [](const fs::path& f) {
             writeBytes(f / "lives.txt", std::string(HallOfLives::kMaxFileBytes + 1, '\n'));
             return f;
         },
         {}, false, Failure::Unusable,
         "这段人生没能记入人生档案：人生档案文件 lives.txt 无法使用（它不是一个可以读写的普通文件，或者大得异常），原有的记录保持不变。"},
        {"no save folder at all", [](const fs::path&) { return std::optional<fs::path>(); }, {}, false, Failure::NoFolder,
         "这段人生没能记入人生档案：找不到可以写入的存档文件夹。"},
        {"a file where the save folder should be",
         [](const fs::path& f) {
             writeBytes(f / "pict", "not a folder");
             return f / "pict";
         },
         {}, false, Failure::NoFolder, "这段人生没能记入人生档案：找不到可以写入的存档文件夹。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder home;
        const fs::path folder = home.path() / "pict";
        fs::create_directories(folder);
        const std::optional<fs::path> target = c.prepare(folder);
        // What the folder held before, byte for byte where it is a file.
        std::map<std::string, std::string> before;
        if (fs::is_directory(folder))
            for (const auto& entry : fs::directory_iterator(folder))
                before[entry.path().filename().string()] =
                    fs::is_regular_file(fs::symlink_status(entry)) ? readBytes(entry.path()) : "<not a file>";

        Failure failure;
        if (c.asPlayer) {
            failure = addAsPlayer(*target);
        } else {
            HallOfLives hall = HallOfLives::open(target);
            EXPECT_FALSE(hall.add(target, aLife(), c.hook));
            failure = hall.failure();
        }
        EXPECT_EQ(failure, c.failure);
        EXPECT_EQ(EndingScreen::hallMessage(shippedTables().messages, failure), c.message);

        std::map<std::string, std::string> after;
        if (fs::is_directory(folder))
            for (const auto& entry : fs::directory_iterator(folder))
                after[entry.path().filename().string()] =
                    fs::is_regular_file(fs::symlink_status(entry)) ? readBytes(entry.path()) : "<not a file>";
        EXPECT_EQ(after, before);
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    }
    EXPECT_EQ(EndingScreen::hallMessage(shippedTables().messages, Failure::None), "");
    EXPECT_EQ(EndingScreen::hallMessage(shippedTables().messages, Failure::Busy), "这段人生没能记入人生档案：存档文件夹正被另一个青梧志使用。");
}

TEST(HallFailure, AFullDiskOfTheSystemIsNamedToo) {
    // The file size limit makes the real write fail, no hook involved.
    TempFolder home;
    const std::string oldHall = HallOfLives().toFile() + kOldLife + "\n";
    writeBytes(home.path() / "lives.txt", oldHall);
    HallOfLives hall = HallOfLives::open(home.path());
    {
        FileSizeLimit limit;
        EXPECT_FALSE(hall.add(home.path(), aLife()));
    }
    EXPECT_EQ(hall.failure(), Failure::DiskFull);
    EXPECT_EQ(readBytes(home.path() / "lives.txt"), oldHall);
    EXPECT_EQ(filesIn(home.path()), (std::set<std::string>{"lives.txt"}));
}

TEST(HallFailure, WhatIsWrittenReadsBackAndLivesItCannotShowSurvive) {
    TempFolder home;
    const fs::path file = home.path() / "lives.txt";
    // A newer version's life with a field this one does not know, a life damaged in a value, a
    // second header: carried over as they are. Lines that are no lives go at the next rewrite.
    const std::string newer = kOldLife + "\tmood=开心";
    const std::string damaged = "date=2026-1-1\tvariant=male\tnandu=普通\tscore=ten\tgrade=jj04\tdeath=none\tmoney=1\tjob=j\tpartner=p";
    const std::string longest = "date=2026-01-02\tnote=" + std::string(HallOfLives::kMaxLineBytes - 21, 'x');
    ASSERT_EQ(longest.size(), HallOfLives::kMaxLineBytes);
    const std::string notLives[] = {
        "just some words",
        "format=qingwu-lives\tversion=1",
        "date=2026-01-03\tjob=\xFF",
        "date=2026-01-04\tnote=" + std::string(HallOfLives::kMaxLineBytes, 'y'),
        "score=1\tdate=2026-01-05",
        "date=2026-01-06\tbroken",
    };
    std::string bytes = HallOfLives().toFile() + newer + "\n";
    for (const std::string& line : notLives) bytes += line + "\n";
    bytes += damaged + "\r\n" + kOldLife + "\n" + longest + "\n";
    writeBytes(file, bytes);

    // A job title of 1,500 characters, and bytes that are no UTF-8 in the partner.
    std::string job;
    for (int i = 0; i < 1500; ++i) job += "职";
    FinishedLife life = aLife(job);
    life.partner = "你的\xC3女友";
    HallOfLives hall = HallOfLives::open(home.path());
    ASSERT_EQ(hall.lives().size(), 1u);
    ASSERT_TRUE(hall.add(home.path(), life));
    EXPECT_EQ(hall.failure(), Failure::None);

    const std::string written = readBytes(file);
    std::vector<std::string> lines;
    for (std::size_t begin = 0, end; (end = written.find('\n', begin)) != std::string::npos; begin = end + 1)
        lines.push_back(written.substr(begin, end - begin));
    ASSERT_EQ(lines.size(), 6u) << written;
    EXPECT_EQ(lines[0], "format=qingwu-lives\tversion=1");
    EXPECT_EQ(lines[1], newer);
    EXPECT_EQ(lines[2], damaged);
    EXPECT_EQ(lines[3], kOldLife);
    EXPECT_EQ(lines[4], longest);
    // The new life's line fits, its job cut at a character, and it reads back as it was kept.
    EXPECT_LE(lines[5].size(), HallOfLives::kMaxLineBytes);
    EXPECT_GT(lines[5].size(), HallOfLives::kMaxLineBytes - 8);
    EXPECT_TRUE(lines::validUtf8(lines[5]));
    const HallOfLives read = HallOfLives::open(home.path());
    ASSERT_EQ(read.lives().size(), 2u);
    EXPECT_EQ(read.lives(), hall.lives());
    const FinishedLife& kept = read.lives().back();
    EXPECT_TRUE(job.starts_with(kept.job));
    EXPECT_GT(kept.job.size(), 3000u);
    EXPECT_EQ(kept.partner, "你的?女友");
    EXPECT_EQ(kept.score, "5123");

    // Another rewrite keeps everything again, byte for byte, and the next life after it.
    ASSERT_TRUE(hall.add(home.path(), aLife()));
    EXPECT_TRUE(readBytes(file).starts_with(written));
}

TEST(HallFailure, TheOldestLivesGoFirstShownOrNot) {
    TempFolder home;
    // A full hall, every other life from a newer version.
    constexpr int kFull = static_cast<int>(HallOfLives::kMaxLives);
    std::string bytes = HallOfLives().toFile();
    for (int i = 0; i < kFull; ++i)
        bytes += "date=2026-01-01\tvariant=male\tnandu=普通\tscore=" + std::to_string(i) +
                 "\tgrade=jj04\tdeath=none\tmoney=1\tjob=j\tpartner=p" + (i % 2 ? "\tmood=1" : "") + "\n";
    writeBytes(home.path() / "lives.txt", bytes);
    HallOfLives hall = HallOfLives::open(home.path());
    EXPECT_EQ(hall.lives().size(), HallOfLives::kMaxLives / 2);
    ASSERT_TRUE(hall.add(home.path(), aLife()));
    ASSERT_TRUE(hall.add(home.path(), aLife()));
    const std::string written = readBytes(home.path() / "lives.txt");
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), kFull + 1);
    // Lives 0 (shown) and 1 (carried) went; 2 is the oldest now.
    EXPECT_TRUE(written.starts_with(HallOfLives().toFile() + "date=2026-01-01\tvariant=male\tnandu=普通\tscore=2\t"));
    const HallOfLives read = HallOfLives::open(home.path());
    ASSERT_EQ(read.lives().size(), HallOfLives::kMaxLives / 2 + 1);
    EXPECT_EQ(read.lives().front().score, "2");
}

TEST(HallFailure, TheLifeRecordNeverWritesWhatItCannotReadBack) {
    // Months of the longest items, each a run of backslashes (twice as long once escaped): as
    // written whole, each line would pass the longest line that is read and the file the largest.
    const struct {
        const char* name;
        int months;
        std::size_t items;
    } cases[] = {{"one crowded month", 1, LifeRecord::kMaxItems}, {"a crowded life", 96, LifeRecord::kMaxItems},
                 {"an ordinary life", 96, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameState state(shippedTables().enumerations, Variant::Male);
        LifeRecord record;
        record.start(state);
        const std::string item(LifeRecord::kMaxItemBytes, '\\');
        for (int month = 1; month <= c.months; ++month) {
            for (std::size_t i = 0; i < c.items; ++i) {
                record.noteActivity(c.items > 3 ? item : "加班或做兼职");
                record.noteVenue(c.items > 3 ? VenueAction{VenueKind::Other, item, std::nullopt}
                                             : VenueAction{VenueKind::CarBought, "经济实用中档车", 120000});
                record.noteMilestone(c.items > 3 ? Milestone{MilestoneKind::Other, item, 0}
                                                 : Milestone{MilestoneKind::Story, "gf", 0});
            }
            state.monthsLeft = " " + std::to_string(96 - month);
            record.closeMonth(state, 3, "你遇到了一件事。");
        }
        record.noteActivity(item);
        const std::string file = record.toFile("12345", state.monthsLeft);
        EXPECT_LE(file.size(), LifeRecord::kMaxFileBytes);
        for (std::size_t begin = 0, end; (end = file.find('\n', begin)) != std::string::npos; begin = end + 1)
            EXPECT_LE(end - begin, LifeRecord::kMaxLineBytes);
        const std::optional<LifeRecord> read = LifeRecord::fromFile(file, "12345", state.monthsLeft);
        ASSERT_TRUE(read.has_value());
        ASSERT_EQ(read->entries().size(), record.entries().size());
        for (std::size_t i = 0; i < record.entries().size(); ++i) {
            const LifeEntry& kept = read->entries()[i];
            const LifeEntry& full = record.entries()[i];
            EXPECT_EQ(kept.month, full.month);
            EXPECT_EQ(kept.prompt, full.prompt);
            // What had to go are the last items of a list; an ordinary life loses nothing.
            const auto keepsTheFirst = [](const auto& kept, const auto& full) {
                ASSERT_LE(kept.size(), full.size());
                EXPECT_TRUE(std::equal(kept.begin(), kept.end(), full.begin()));
            };
            keepsTheFirst(kept.activities, full.activities);
            keepsTheFirst(kept.venues, full.venues);
            keepsTheFirst(kept.milestones, full.milestones);
            if (c.items <= 3) {
                EXPECT_EQ(kept, full);
            }
        }
    }
}
