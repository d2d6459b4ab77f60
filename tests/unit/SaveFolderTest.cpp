// Where a save is found and what may stop it: a program folder that cannot be written to for a
// while (its saves go to the user's data folder, and the save made last is the one loaded, in
// whichever folder it lies), names that only look like the game's temporaries, something standing
// at the commit marker's name, and another copy of the game keeping the folder busy. The game runs
// as an ordinary user, as a player would (the tests may run as root).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "core/ScreenRole.h"
#include "core/Enumerations.h"
#include "core/Numbers.h"
#include "core/RandomSource.h"
#include "core/VariantProfile.h"
#include "persistence/FileGroup.h"
#include "record/HallOfLives.h"
#include "record/SaveStore.h"
#include "session/Session.h"
#include "AsPlayer.h"
#include "TestFiles.h"
#include "../TestTables.h"

using namespace qingwu;
using namespace qingwu::test;
namespace fs = std::filesystem;

namespace {

const std::string kLoadNotRecorded = "读档完成，但存档文件无法更新，这次读档没有记入存档。";
const std::string kSaveFailed = "存档失败：存档文件无法写入，之前的存档保持不变。";
const std::string kBusySave = "存档正被另一个青梧志使用，请稍后再试。";
const std::string kBusyLoad = "存档正被另一个青梧志使用，请稍后再试。当前游戏的各项数值保持不变。";
const std::string kNoSave =
    "没有找到存档，无法读档。请先在“游戏”菜单中选择“存档”。当前游戏的各项数值保持不变。";

std::string inTheWay(const fs::path& entry) {
    return "存档失败：“" + entry.string() +
           "”占用了存档要用的名字，却不是本游戏的文件。请将它移走后再存档，之前的存档保持不变。";
}

// A program folder with a tip file, and the user's data folder beside it; both belong to the
// ordinary user.
struct Folders {
    TempFolder root{"qingwu-folders"};
    fs::path home = root.path() / "home";
    fs::path pict = home / "pict";
    fs::path data = root.path() / "data" / "qingwu" / "pict";

    Folders() {
        writeBytes(home / "游戏帮助" / "TIPOFDAY.TXT", "tip one\r\n");
        fs::create_directories(pict);
        fs::create_directories(data.parent_path());
    }
    // Call once everything the test puts there before playing is in place.
    void handOver() {
        giveToNobody(root.path());
        ::chmod(root.path().c_str(), 0755);
    }
};

// A player's session in a program folder, with the user's data folder from the environment.
class Player {
public:
    Player(const Folders& folders, Variant variant)
        : session_(shippedTables(), random_, folders.home), variant_(variant) {
        ::setenv("XDG_DATA_HOME", (folders.root.path() / "data").c_str(), 1);
        const bool male = variant == Variant::Male;
        session_.start();
        session_.press("start", "开始游戏");
        session_.press("Form1", "同意");
        session_.press("Form1", male ? "男生" : "女生");
        session_.press(male ? "Form2" : "Form2g", "找工作");
        session_.press(male ? "Form3" : "Form14", "确定");
        if (male) session_.press("nandu", "确定");
        session_.press("Tip", "关闭");
    }

    // Saves the game with this much money; the messages shown.
    std::string save(long long money) {
        session_.currentGame()->overwriteFieldRaw("money", Field(formatNumber(static_cast<double>(money))));
        return messagesOf(session_.press(shippedTables().profile(variant_).screen(ScreenRole::Main), "存档"));
    }
    // Loads into a game whose money is 0; the money then, and the messages shown.
    std::string load() {
        session_.currentGame()->overwriteFieldRaw("money", Field(" 0"));
        const std::string messages =
            messagesOf(session_.press(shippedTables().profile(variant_).screen(ScreenRole::Main), "读档"));
        return trimmed(session_.game()->money) + (messages.empty() ? "" : " " + messages);
    }

    Session& session() { return session_; }

private:
    static std::string messagesOf(const Report& report) {
        std::string messages;
        for (const Seen& seen : report)
            if (seen.kind == SeenKind::Message || seen.kind == SeenKind::Error)
                messages += seen.text + ";";
        return messages;
    }
    static std::string trimmed(const std::string& text) {
        return text.substr(text.find_first_not_of(' '));
    }

    ScriptedRandom random_{5};
    Session session_;
    Variant variant_;
};

}  // namespace

TEST(SaveFolders, TheLatestSaveLoadsWhereverItLiesAsTheProgramFolderTurnsReadOnlyAndBack) {
    enum class Do { Save, Load, ReadOnly, Writable };
    struct Step {
        Do what;
        long long money = 0;  // Save: the money saved
        std::string expected =
            {};  // what the player sees: the save's messages, or the money and messages of a load
    };
    const struct {
        const char* name;
        Variant variant;
        std::vector<Step> steps;
        std::string pictOrder, dataOrder;  // the order files after, "-" when there is none
    } cases[] = {
        {"male, saved in the program folder first",
         Variant::Male,
         {{Do::Save, 3311},
          {Do::ReadOnly},
          // Found, though it cannot be written to: it loads, and says its count stays unwritten.
          {Do::Load, 0, "3311 " + kLoadNotRecorded + ";"},
          {Do::Save, 8888},  // into the data folder
          {Do::Load, 0, "8888"},
          {Do::Writable},
          {Do::Load, 0, "8888"},  // not the older save of the program folder
          {Do::Save, 5555},       // the program folder again
          {Do::Load, 0, "5555"}},
         "3\n",
         "2\n"},
        {"male, saved in the data folder first",
         Variant::Male,
         {{Do::ReadOnly},
          {Do::Load, 0, "0 " + kNoSave + ";"},
          {Do::Save, 1111},
          {Do::Writable},
          {Do::Load, 0, "1111"},
          {Do::Save, 2222},
          {Do::ReadOnly},
          {Do::Load, 0, "2222 " + kLoadNotRecorded + ";"},
          {Do::Save, 3333},
          {Do::Writable},
          {Do::Load, 0, "3333"}},
         "2\n",
         "3\n"},
        {"female, saved in the program folder first",
         Variant::Female,
         {{Do::Save, 3311},
          {Do::ReadOnly},
          {Do::Load, 0, "3311"},
          {Do::Save, 8888},
          {Do::Writable},
          {Do::Load, 0, "8888"},
          {Do::Save, 7777},
          {Do::ReadOnly},
          {Do::Load, 0, "7777"}},
         "3\n",
         "2\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Folders folders;
        folders.handOver();
        const std::vector<std::string> seen = playAsPlayer([&] {
            Player player(folders, c.variant);
            std::vector<std::string> lines;
            for (const Step& step : c.steps) {
                switch (step.what) {
                    case Do::Save:
                        lines.push_back(player.save(step.money));
                        break;
                    case Do::Load:
                        lines.push_back(player.load());
                        break;
                    case Do::ReadOnly:
                        ::chmod(folders.pict.c_str(), 0555);
                        break;
                    case Do::Writable:
                        ::chmod(folders.pict.c_str(), 0755);
                        break;
                }
            }
            ::chmod(folders.pict.c_str(), 0755);
            return lines;
        });
        std::vector<std::string> expected;
        for (const Step& step : c.steps)
            if (step.what == Do::Save || step.what == Do::Load) expected.push_back(step.expected);
        EXPECT_EQ(seen, expected);

        const bool male = c.variant == Variant::Male;
        const std::set<std::string> pair =
            male ? std::set<std::string>{"sav.ini", "yz.ini", "sav.rec", "sav.seq"}
                 : std::set<std::string>{"savn.ini", "yzn.ini", "savn.rec", "savn.seq"};
        EXPECT_EQ(filesIn(folders.pict), pair);
        EXPECT_EQ(filesIn(folders.data), pair);
        EXPECT_EQ(readBytes(folders.pict / (male ? "sav.seq" : "savn.seq")), c.pictOrder);
        EXPECT_EQ(readBytes(folders.data / (male ? "sav.seq" : "savn.seq")), c.dataOrder);
    }
}

TEST(SaveFolders, TheHallOfLivesIsReadFromBothFoldersAsTheProgramFolderTurnsReadOnlyAndBack) {
    Folders folders;
    const std::string header = "format=qingwu-lives\tversion=1\n";
    auto line = [](const char* date) {
        return std::string("date=") + date +
               "\tvariant=female\tnandu=普通\tscore=10\tgrade=jj04\tdeath=none\tmoney=1\tjob=j\tpartner=p\tshown=10\n";
    };
    // A life kept in the program folder before.
    writeBytes(folders.pict / HallOfLives::kFileName, header + line("2026-01-01"));
    folders.handOver();
    const std::vector<std::string> seen = playAsPlayer([&] {
        Player player(folders, Variant::Female);
        std::vector<std::string> lines;
        auto keep = [&](const char* date) {
            std::optional<FinishedLife> life = HallOfLives::parse(header + line(date)).lives().front();
            lines.push_back(player.session().addToHall(*life) == HallOfLives::Failure::None ? "kept" : "lost");
            std::string dates;
            const HallOfLives hall = player.session().hallOfLives();
            for (const FinishedLife& kept : hall.lives()) dates += kept.date + " ";
            lines.push_back(dates);
        };
        ::chmod(folders.pict.c_str(), 0555);
        keep("2026-01-02");  // into the data folder, beside the program folder's
        ::chmod(folders.pict.c_str(), 0755);
        keep("2026-01-03");  // the program folder again
        ::chmod(folders.pict.c_str(), 0555);
        keep("2026-01-04");
        ::chmod(folders.pict.c_str(), 0755);
        return lines;
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"kept", "2026-01-01 2026-01-02 ", "kept",
                                              "2026-01-01 2026-01-02 2026-01-03 ", "kept",
                                              "2026-01-01 2026-01-02 2026-01-03 2026-01-04 "}));
    EXPECT_EQ(readBytes(folders.pict / HallOfLives::kFileName),
              header + line("2026-01-01") + line("2026-01-02") + line("2026-01-03"));
    EXPECT_EQ(readBytes(folders.data / HallOfLives::kFileName),
              header + line("2026-01-01") + line("2026-01-02") + line("2026-01-03") + line("2026-01-04"));
}

TEST(SaveFolders, OrderFilesDecideAndASaveWithoutOneCountsAsTheEarliest) {
    const auto gameWith = [](long long money) {
        GameState state(shippedTables().enumerations, Variant::Male);
        state.money = formatNumber(static_cast<double>(money));
        return state;
    };
    const struct {
        const char* name;
        std::string programOrder,
            dataOrder;        // "-": the file is missing (a save of an older version)
        bool savesToProgram;  // where saves go now
        std::string money;    // the money loaded: the program folder holds 100, the data folder 200
    } cases[] = {
        {"the data folder's save came later", "4\n", "5\n", true, " 200"},
        {"the program folder's save came later", "6\n", "5\n", false, " 100"},
        {"an older version's save in the program folder", "-", "1\n", true, " 200"},
        {"an older version's save in the data folder", "1\n", "-", false, " 100"},
        {"both older: the folder saves go to now", "-", "-", true, " 100"},
        {"both older, the other way round", "-", "-", false, " 200"},
        {"equal: the folder saves go to now", "3\n", "3\n", false, " 200"},
        {"an order file that is not a number counts as none", "5x\n", "1\n", true, " 200"},
        {"a number far too large counts as none", "99999999999999999999999\n", "1\n", true, " 200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder root("qingwu-order");
        const fs::path program = root.path() / "program" / "pict";
        const fs::path data = root.path() / "data";
        ASSERT_TRUE(SaveStore(program).save(shippedTables().enumerations, gameWith(100), Variant::Male));
        ASSERT_TRUE(SaveStore(data).save(shippedTables().enumerations, gameWith(200), Variant::Male));
        for (const auto& [folder, order] :
             {std::pair{program, c.programOrder}, std::pair{data, c.dataOrder}}) {
            fs::remove(folder / "sav.seq");
            if (order != "-") writeBytes(folder / "sav.seq", order);
        }
        const SaveStore store =
            c.savesToProgram ? SaveStore(program, {data}) : SaveStore(data, {program});
        GameState loaded(shippedTables().enumerations, Variant::Male);
        EXPECT_EQ(store.load(shippedTables().enumerations, loaded, Variant::Male).result.status, LoadStatus::Matched);
        EXPECT_EQ(loaded.money, c.money);
        // The next save comes after both, whichever came last.
        ASSERT_TRUE(store.save(shippedTables().enumerations, gameWith(300), Variant::Male));
        const auto number = [](const std::string& order) {
            return order == "-" || order.size() > 20 || order.find('x') != std::string::npos
                       ? 0
                       : std::stoull(order);
        };
        EXPECT_EQ(readBytes(store.orderFile(Variant::Male)),
                  std::to_string(std::max(number(c.programOrder), number(c.dataOrder)) + 1) + "\n");
        EXPECT_EQ(store.load(shippedTables().enumerations, loaded, Variant::Male).result.status, LoadStatus::Matched);
        EXPECT_EQ(loaded.money, " 300");
    }
}

TEST(SaveFolders, CleanUpRemovesOnlyTheGamesOwnTemporaries) {
    const struct {
        const char* name;
        bool regular;  // a file, or else a pipe
        bool removed;
    } cases[] = {
        // What a save, a hall write or the older way of saving leaves when cut short.
        {".sav.ini.new.Ab12Cd", true, true},
        {".yz.ini.new.Zz00zZ", true, true},
        {".sav.rec.new.q1W2e3", true, true},
        {".sav.seq.new.AAAAAA", true, true},
        {".sav.chl.new.Zx90Yw", true, true},
        {".sav.ini.commit.new.Xy34Zw", true, true},
        {".yz.ini.old.Ab12Cd", true, true},
        {".lives.txt.new.Mn56Op", true, true},
        // Look-alikes: another suffix, another length, another file, and anything not a file.
        {".sav.ini.new.my-notes.txt", true, false},
        {".yz.ini.old.keep", true, false},
        {".sav.ini.new.Ab12C", true, false},
        {".sav.ini.new.Ab12Cd7", true, false},
        {".sav.ini.new.Ab-2Cd", true, false},
        {".lives.txt.new.notes", true, false},
        {".lives.txt.old.Ab12Cd", true, false},
        {".sav.seq.old.Ab12Cd", true, false},
        {".sav.chl.old.Ab12Cd", true, false},
        {".sav.ini.new.Pp11Pp", false, false},
        {"sav.ini.new.Ab12Cd", true, false},
    };
    for (const bool byLoad : {true, false}) {
        SCOPED_TRACE(byLoad ? "a load" : "a save");
        Folders folders;
        {
            GameState saved(shippedTables().enumerations, Variant::Male);
            saved.money = " 4242";
            ASSERT_TRUE(SaveStore(folders.pict).save(shippedTables().enumerations, saved, Variant::Male));
        }
        for (const auto& c : cases) {
            if (c.regular)
                writeBytes(folders.pict / c.name, "mine");
            else
                ASSERT_EQ(::mkfifo((folders.pict / c.name).c_str(), 0644), 0);
        }
        folders.handOver();
        const std::vector<std::string> seen = playAsPlayer([&] {
            Player player(folders, Variant::Male);
            return std::vector<std::string>{byLoad ? player.load() : player.save(5)};
        });
        EXPECT_EQ(seen, std::vector<std::string>{byLoad ? "4242" : ""});
        for (const auto& c : cases) {
            EXPECT_EQ(fs::exists(fs::symlink_status(folders.pict / c.name)), !c.removed) << c.name;
            if (!c.removed && c.regular) {
                EXPECT_EQ(readBytes(folders.pict / c.name), "mine") << c.name;
            }
        }
    }
}

TEST(SaveFolders, SomethingAtTheMarkersNameIsNamedAndTheNextSaveGoesThroughOnceItIsGone) {
    const struct {
        const char* name;
        Variant variant;
        const char* marker;
        std::function<void(const fs::path& entry, const fs::path& outside)> make;
    } cases[] = {
        {"a folder", Variant::Male, ".sav.ini.commit",
         [](const fs::path& entry, const fs::path&) { fs::create_directories(entry / "inside"); }},
        {"a link", Variant::Male, ".sav.ini.commit",
         [](const fs::path& entry, const fs::path& outside) {
             fs::create_symlink(outside, entry);
         }},
        {"a pipe", Variant::Male, ".sav.ini.commit",
         [](const fs::path& entry, const fs::path&) {
             ASSERT_EQ(::mkfifo(entry.c_str(), 0644), 0);
         }},
        {"a folder, female", Variant::Female, ".savn.ini.commit",
         [](const fs::path& entry, const fs::path&) { fs::create_directories(entry); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Folders folders;
        const fs::path entry = folders.pict / c.marker;
        const fs::path outside = folders.root.path() / "outside.txt";
        writeBytes(outside, "qingwu commit\n");
        {
            GameState saved(shippedTables().enumerations, c.variant);
            saved.money = " 4242";
            ASSERT_TRUE(SaveStore(folders.pict).save(shippedTables().enumerations, saved, c.variant));
        }
        const std::set<std::string> before = filesIn(folders.pict);
        const std::string stateBefore =
            readBytes(folders.pict / (c.variant == Variant::Male ? "sav.ini" : "savn.ini"));
        c.make(entry, outside);
        folders.handOver();

        const std::vector<std::string> seen = playAsPlayer([&] {
            Player player(folders, c.variant);
            std::vector<std::string> lines{player.save(1), player.load(), player.save(2)};
            std::error_code error;
            fs::remove_all(entry, error);
            lines.push_back(player.save(3));
            lines.push_back(player.load());
            return lines;
        });
        // Loads go on meanwhile: the male load's count goes into the state file alone, which
        // needs no marker.
        EXPECT_EQ(seen, (std::vector<std::string>{inTheWay(entry) + ";", "4242",
                                                  inTheWay(entry) + ";", "", "3"}));
        EXPECT_EQ(readBytes(outside), "qingwu commit\n");
        std::set<std::string> after = before;
        after.insert(c.variant == Variant::Male ? "sav.rec" : "savn.rec");
        EXPECT_EQ(filesIn(folders.pict), after);
        EXPECT_NE(readBytes(folders.pict / (c.variant == Variant::Male ? "sav.ini" : "savn.ini")),
                  stateBefore);
    }
}

TEST(SaveFolders, OurOwnOrderFileOddlyPlacedNeverBlocksALoad) {
    const struct {
        const char* name;
        std::function<void(const fs::path& file)> make;
        std::string save;  // the save's messages
    } cases[] = {
        {"a folder", [](const fs::path& file) { fs::create_directories(file / "inside"); },
         kSaveFailed + ";"},
        {"a pipe", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, ""},
        {"a link to /dev/zero", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
         ""},
        {"mode 000",
         [](const fs::path& file) {
             writeBytes(file, "9\n");
             fs::permissions(file, fs::perms::none);
         },
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Folders folders;
        {
            GameState saved(shippedTables().enumerations, Variant::Male);
            saved.money = " 4242";
            ASSERT_TRUE(SaveStore(folders.pict).save(shippedTables().enumerations, saved, Variant::Male));
        }
        fs::remove(folders.pict / "sav.seq");
        c.make(folders.pict / "sav.seq");
        folders.handOver();
        const std::vector<std::string> seen = playAsPlayer([&] {
            Player player(folders, Variant::Male);
            return std::vector<std::string>{player.load(), player.save(77), player.load()};
        });
        const bool saved = c.save.empty();
        EXPECT_EQ(seen, (std::vector<std::string>{"4242", c.save, saved ? "77" : "4242"}));
        if (saved) {
            EXPECT_EQ(readBytes(folders.pict / "sav.seq"), "1\n");
        }
    }
}

// ---------------------------------------------------------------- another copy of the game

namespace {

// Another copy of the game, in a child process: it holds the save folder's lock until it is
// ended, or saves again and again.
class OtherCopy {
public:
    enum class Mode { HoldsTheLock, SavesWithoutPause };
    OtherCopy(const fs::path& folder, Mode mode) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::alarm(60);
            if (mode == Mode::HoldsTheLock) {
                const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
                if (fd < 0 || ::flock(fd, LOCK_EX) != 0 || ::write(ready[1], "x", 1) != 1)
                    ::_exit(3);
                while (true) ::pause();
            }
            // Each save keeps the lock a while, as on a slow disk, and the next one takes it again
            // at once: a load that merely looked now and then would hardly ever find it free.
            SaveStore store(folder);
            store.setStepHook([](FileGroup::Step step, std::string_view) {
                if (step == FileGroup::Step::Sync)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                return true;
            });
            GameState game(shippedTables().enumerations, Variant::Male);
            if (::write(ready[1], "x", 1) != 1) ::_exit(3);
            for (long long money = 1;; ++money) {
                game.money = formatNumber(static_cast<double>(money));
                store.save(shippedTables().enumerations, game, Variant::Male);
            }
        }
        ::close(ready[1]);
        char byte = 0;
        EXPECT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
    }
    ~OtherCopy() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    OtherCopy(const OtherCopy&) = delete;
    OtherCopy& operator=(const OtherCopy&) = delete;

private:
    pid_t pid_ = -1;
};

// Seconds since `start`.
double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// However loaded the machine, a wait of three seconds ends well within this.
constexpr double kFarBeyondTheWait = 20.0;

}  // namespace

TEST(SaveLock, AFolderKeptBusySaysSoInsteadOfWaitingOnOrBlamingTheFiles) {
    Folders folders;
    {
        GameState saved(shippedTables().enumerations, Variant::Male);
        saved.money = " 4242";
        ASSERT_TRUE(SaveStore(folders.pict).save(shippedTables().enumerations, saved, Variant::Male));
    }
    folders.handOver();
    const std::set<std::string> before = filesIn(folders.pict);
    const std::string stateBefore = readBytes(folders.pict / "sav.ini");
    OtherCopy other(folders.pict, OtherCopy::Mode::HoldsTheLock);
    const std::vector<std::string> seen = playAsPlayer(
        [&] {
            Player player(folders, Variant::Male);
            std::vector<std::string> lines;
            for (const bool load : {true, false}) {
                const auto start = std::chrono::steady_clock::now();
                lines.push_back(load ? player.load() : player.save(1));
                lines.push_back(secondsSince(start) < kFarBeyondTheWait ? "in time"
                                                                        : "waited too long");
            }
            return lines;
        },
        60);
    EXPECT_EQ(seen, (std::vector<std::string>{"0 " + kBusyLoad + ";", "in time", kBusySave + ";",
                                              "in time"}));
    EXPECT_EQ(filesIn(folders.pict), before);
    EXPECT_EQ(readBytes(folders.pict / "sav.ini"), stateBefore);
}

TEST(SaveLock, LoadsAndAnotherCopysSavesWithoutPauseTakeTurns) {
    TempFolder home("qingwu-contention");
    const fs::path folder = home.path() / "pict";
    {
        GameState first(shippedTables().enumerations, Variant::Male);
        first.money = formatNumber(0);  // before every save of the other copy
        ASSERT_TRUE(SaveStore(folder).save(shippedTables().enumerations, first, Variant::Male));
    }
    OtherCopy other(folder, OtherCopy::Mode::SavesWithoutPause);
    std::vector<long long> loadedMoney;
    for (int attempt = 0; attempt < 6; ++attempt) {
        SCOPED_TRACE("load " + std::to_string(attempt));
        GameState game(shippedTables().enumerations, Variant::Male);
        const auto start = std::chrono::steady_clock::now();
        const SaveStore::Loaded loaded = SaveStore(folder).load(shippedTables().enumerations, game, Variant::Male);
        EXPECT_LT(secondsSince(start), kFarBeyondTheWait);
        // Either the load got its turn and has a whole save, or it says the folder was busy.
        if (loaded.busy) {
            EXPECT_EQ(loaded.result.status, LoadStatus::UnreadableState);
            continue;
        }
        ASSERT_EQ(loaded.result.status, LoadStatus::Matched);
        loadedMoney.push_back(roundHalfEven(parseNumber(game.money)));
    }
    // The loads got their turns, and so did the saves between them: never an older save, and
    // newer ones as the loads went on (one side waiting in line, the other no longer barging in).
    ASSERT_GE(loadedMoney.size(), 2u);
    EXPECT_TRUE(std::is_sorted(loadedMoney.begin(), loadedMoney.end()))
        << ::testing::PrintToString(loadedMoney);
    EXPECT_GT(loadedMoney.back(), loadedMoney.front()) << ::testing::PrintToString(loadedMoney);
}
