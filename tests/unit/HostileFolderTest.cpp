// A program folder that holds something else where the game expects its state, check and tip
// files, or the challenge beside a save: a folder, a pipe, a link to a device or to a file
// outside, a file nobody may read, a file far too large. Each gets its message or its fallback at
// once, and nothing is written outside the folder. The game runs as an ordinary user, as a player
// would (the tests may run as root).
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "../TestTables.h"
#include "AsPlayer.h"
#include "TestFiles.h"
#include "core/Enumerations.h"
#include "core/RandomSource.h"
#include "game/ChallengeCode.h"
#include "game/Game.h"
#include "record/SaveStore.h"
#include "session/Session.h"

using namespace qingwu;
using namespace qingwu::test;
namespace fs = std::filesystem;

namespace {

enum class Target { State, Check, Tip };
enum class Hostile { Folder, Pipe, LinkToDevice, LinkOutside, NoPermission, Oversize };

const char* nameOf(Target target) {
    switch (target) {
        case Target::State: return "state file";
        case Target::Check: return "check file";
        case Target::Tip: return "tip file";
    }
    return "?";
}

const char* nameOf(Hostile kind) {
    switch (kind) {
        case Hostile::Folder: return "a folder";
        case Hostile::Pipe: return "a pipe";
        case Hostile::LinkToDevice: return "a link to /dev/zero";
        case Hostile::LinkOutside: return "a link outside the folder";
        case Hostile::NoPermission: return "mode 000";
        case Hostile::Oversize: return "too large";
    }
    return "?";
}

const std::string kTipFallback =
    "文件 游戏帮助/TIPOFDAY.TXT 没有被找到吗? \r\n\r\n"
    "创建文本文件名为 游戏帮助/TIPOFDAY.TXT 使用记事本每行写一条提示。 然后将它存放在应用程序所在的目录 ";
const std::string kStateUnreadable = "存档文件无法打开，无法读档。当前游戏的各项数值保持不变。";
const std::string kStateDamaged = "存档文件已损坏，里面不是本游戏能识别的文字，无法读档。当前游戏的各项数值保持不变。";
const std::string kCheckUnreadable = "存档的校验文件无法打开，无法读档。当前游戏的各项数值保持不变。";
const std::string kCheckDamaged = "存档的校验文件已损坏，无法读档。当前游戏的各项数值保持不变。";
const std::string kSaveFailed = "存档失败：存档文件无法写入，之前的存档保持不变。";

// The messages of a report, as one line.
std::string messagesOf(const Report& report) {
    std::string messages;
    for (const Seen& seen : report)
        if (seen.kind == SeenKind::Message || seen.kind == SeenKind::Error) messages += formatSeen(seen) + ";";
    return messages;
}

// A new male game, its tip, a load, a save and a load again, as the player sees them.
std::vector<std::string> playSaveAndLoad(const fs::path& home) {
    ScriptedRandom random(3);
    Session session(shippedTables(), random, home);
    session.start();
    for (const auto& [screen, control] : std::vector<std::pair<const char*, const char*>>{
             {"start", "开始游戏"}, {"Form1", "同意"}, {"Form1", "男生"}, {"Form2", "找工作"}, {"Form3", "确定"}})
        session.press(screen, control);
    std::string tip = "<no tip shown>";
    for (const Seen& seen : session.press("nandu", "确定"))
        if (seen.kind == SeenKind::Text && seen.screen == "Tip") tip = seen.text;
    session.press("Tip", "关闭");
    const std::string load = messagesOf(session.press("Form4", "读档"));
    const std::string money = session.game()->money;
    const std::string save = messagesOf(session.press("Form4", "存档"));
    const std::string reload = messagesOf(session.press("Form4", "读档"));
    return {"tip " + escapeText(tip), "load " + load, "money " + money, "save " + save, "reload " + reload};
}

std::string expectedMessage(const std::string& text) { return text.empty() ? "" : "message " + text + ";"; }

}  // namespace

TEST(HostileFolder, EveryOddFileGetsItsMessageOrFallbackAndNothingOutsideChanges) {
    for (Target target : {Target::State, Target::Check, Target::Tip}) {
        for (Hostile kind : {Hostile::Folder, Hostile::Pipe, Hostile::LinkToDevice, Hostile::LinkOutside,
                             Hostile::NoPermission, Hostile::Oversize}) {
            SCOPED_TRACE(std::string(nameOf(target)) + " is " + nameOf(kind));
            TempFolder root("qingwu-hostile");
            const fs::path home = root.path() / "home";
            const fs::path outside = root.path() / "outside";
            writeBytes(home / "游戏帮助" / "TIPOFDAY.TXT", "tip one\r\ntip two\r\n");
            GameState saved(shippedTables().enumerations, Variant::Male);
            saved.money = " 4242";
            ASSERT_TRUE(SaveStore(home / "pict").save(shippedTables().enumerations, saved, Variant::Male));
            const fs::path file = target == Target::State   ? home / "pict" / "sav.ini"
                                  : target == Target::Check ? home / "pict" / "yz.ini"
                                                            : home / "游戏帮助" / "TIPOFDAY.TXT";
            // What lies outside is what the game would take for its own if it followed the link.
            const std::string outsideBytes = target == Target::Tip ? std::string("outside tip\r\n") : readBytes(file);
            writeBytes(outside / "file", outsideBytes);

            fs::remove(file);
            switch (kind) {
                case Hostile::Folder: fs::create_directories(file / "inside"); break;
                case Hostile::Pipe: ASSERT_EQ(::mkfifo(file.c_str(), 0666), 0); break;
                case Hostile::LinkToDevice: fs::create_symlink("/dev/zero", file); break;
                case Hostile::LinkOutside: fs::create_symlink(outside / "file", file); break;
                case Hostile::NoPermission:
                    writeBytes(file, outsideBytes);
                    fs::permissions(file, fs::perms::none);
                    break;
                case Hostile::Oversize: {
                    const std::size_t size = target == Target::Tip ? 1024 * 1024 + 1 : kMaxSaveFileSize + 1;
                    writeBytes(file, outsideBytes + std::string(size, '1'));
                    break;
                }
            }
            giveToNobody(root.path());
            ::chmod(root.path().c_str(), 0755);
            const auto outsideBefore = fs::last_write_time(outside / "file");

            const std::vector<std::string> seen = playAsPlayer([&] {
                ::setenv("XDG_DATA_HOME", (root.path() / "data").c_str(), 1);
                return playSaveAndLoad(home);
            });

            const bool brokenSave = target != Target::Tip;
            const bool folderInTheWay = brokenSave && kind == Hostile::Folder;
            std::string loadMessage;
            if (target == Target::State) loadMessage = kind == Hostile::Oversize ? kStateDamaged : kStateUnreadable;
            if (target == Target::Check) loadMessage = kind == Hostile::Oversize ? kCheckDamaged : kCheckUnreadable;
            const std::vector<std::string> expected = {
                "tip " + escapeText(target == Target::Tip ? kTipFallback : "tip one"),
                "load " + expectedMessage(loadMessage),
                std::string("money ") + (brokenSave ? "2000" : " 4242"),
                "save " + expectedMessage(folderInTheWay ? kSaveFailed : ""),
                "reload " + expectedMessage(folderInTheWay ? loadMessage : ""),
            };
            EXPECT_EQ(seen, expected);

            // Nothing outside the folder changed or appeared.
            EXPECT_EQ(readBytes(outside / "file"), outsideBytes);
            EXPECT_EQ(fs::last_write_time(outside / "file"), outsideBefore);
            EXPECT_EQ(filesIn(outside), std::set<std::string>{"file"});
            EXPECT_EQ(filesIn(root.path()), (std::set<std::string>{"home", "outside"}));
            // A save replaces what stood in a file's place, a folder aside.
            if (brokenSave && !folderInTheWay) {
                EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
                EXPECT_EQ(filesIn(home / "pict"),
                          (std::set<std::string>{"sav.ini", "sav.rec", "sav.seq", "yz.ini"}));
            }
        }
    }
}

namespace {

// A new male game (the usual way), a load, an activity, a save and a load again, as the player
// sees them: the messages, and the challenge and money the load left.
std::vector<std::string> loadSaveAndLoad(const fs::path& home) {
    ScriptedRandom random(3);
    Session session(shippedTables(), random, home);
    session.start();
    for (const auto& [screen, control] :
         std::vector<std::pair<const char*, const char*>>{{"start", "开始游戏"},
                                                          {"Form1", "同意"},
                                                          {"Form1", "男生"},
                                                          {"Form2", "找工作"},
                                                          {"Form3", "确定"},
                                                          {"nandu", "确定"},
                                                          {"Tip", "关闭"}})
        session.press(screen, control);
    auto challenge = [&] {
        const ChallengeCode* code = session.currentGame()->challenge();
        return code ? code->text() : std::string("none");
    };
    const std::string load = messagesOf(session.press("Form4", "读档"));
    const std::string loaded = challenge() + " " + session.game()->money;
    // Played on a little as the game it now is, so that the next save is another save.
    session.press("Form4", "出门旅游度假");
    session.pressRole("Form17", ControlRole::Dismiss);
    const std::string save = messagesOf(session.press("Form4", "存档"));
    const std::string reload = messagesOf(session.press("Form4", "读档"));
    return {"load " + load, "loaded " + loaded, "save " + save, "reload " + reload,
            "reloaded " + challenge()};
}

}  // namespace

TEST(HostileFolder, AChallengeThatCannotBeReadIsNamedTheGameGoesOnWithoutItAndNoSaveRemovesIt) {
    // The challenge file itself, or the order file that tells whose save it is.
    for (const char* target : {"sav.chl", "sav.seq"}) {
        for (Hostile kind : {Hostile::Folder, Hostile::Pipe, Hostile::LinkOutside,
                             Hostile::NoPermission, Hostile::Oversize}) {
            SCOPED_TRACE(std::string(target) + " is " + nameOf(kind));
            TempFolder root("qingwu-hostile");
            const fs::path home = root.path() / "home";
            const fs::path pict = home / "pict";
            const fs::path outside = root.path() / "outside";
            const ChallengeCode code = *ChallengeCode::read("0Q2J-EHKR-BV");
            Game game(shippedTables(), Variant::Male);
            game.startChallenge(code);
            game.overwriteFieldRaw("money", " 4242");
            ASSERT_TRUE(game.save(SaveStore(pict), nullptr));
            const fs::path file = pict / target;
            const std::string challengeBytes = readBytes(pict / "sav.chl");
            const std::string bytes = readBytes(file);
            writeBytes(outside / "file", bytes);

            fs::remove(file);
            switch (kind) {
                case Hostile::Folder:
                    fs::create_directories(file / "inside");
                    break;
                case Hostile::Pipe:
                    ASSERT_EQ(::mkfifo(file.c_str(), 0666), 0);
                    break;
                case Hostile::LinkOutside:
                    fs::create_symlink(outside / "file", file);
                    break;
                case Hostile::NoPermission:
                    writeBytes(file, bytes);
                    fs::permissions(file, fs::perms::none);
                    break;
                case Hostile::Oversize:
                    writeBytes(file, bytes + std::string(64 * 1024, '1'));
                    break;
                case Hostile::LinkToDevice:
                    break;
            }
            giveToNobody(root.path());
            ::chmod(root.path().c_str(), 0755);
            const auto before = fs::symlink_status(file).type();

            const std::vector<std::string> seen = playAsPlayer([&] {
                ::setenv("XDG_DATA_HOME", (root.path() / "data").c_str(), 1);
                return loadSaveAndLoad(home);
            });

            const std::string named = "message 读档完成，但挑战存档用到的文件“" + file.string() +
                                      "”无法读取，这局游戏将作为普通游戏继续。;";
            const bool challengeFile = std::string_view(target) == "sav.chl";
            // A folder where the order file goes keeps every save out, as for the pair's files;
            // anything else there the save replaces, and the challenge file, whose save is gone
            // now, is silently not the loaded save's.
            const bool saveFails = !challengeFile && kind == Hostile::Folder;
            const std::vector<std::string> expected = {
                "load " + named,
                "loaded none  4242",
                "save " + expectedMessage(saveFails ? kSaveFailed : ""),
                "reload " + std::string(challengeFile || saveFails ? named : ""),
                "reloaded none",
            };
            EXPECT_EQ(seen, expected);

            // No save removed the challenge file; one that could not be read stands as it was.
            EXPECT_EQ(readBytes(outside / "file"), bytes);
            if (challengeFile) {
                EXPECT_EQ(fs::symlink_status(file).type(), before);
                EXPECT_EQ(fs::exists(file / "inside"), kind == Hostile::Folder);
            } else {
                ::chmod((pict / "sav.chl").c_str(), 0644);
                EXPECT_EQ(readBytes(pict / "sav.chl"), challengeBytes);
            }
        }
    }
}
