// The save files: the check value, both load procedures on good and broken files, the writing of
// a save (encoding, atomic replacement) and where the files go.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "../fuzz/LoaderProperties.h"
#include "core/Enumerations.h"
#include "core/GameState.h"
#include "core/Numbers.h"
#include "persistence/CheckValue.h"
#include "persistence/GbkText.h"
#include "persistence/SaveFormat.h"
#include "record/SaveStore.h"
#include "TestFiles.h"
#include "../TestTables.h"

using namespace qingwu;
using namespace qingwu::test;
namespace fs = std::filesystem;

namespace {

// A game that has been played a little, with a value in every field a save carries.
GameState playedGame(Variant variant) {
    // Numbers are written as text with a leading blank, and saveLines writes them back byte for
    // byte, so the expected save bytes further down repeat these exact strings. tamperFlag is the
    // one field written bare, as "0".
    GameState state(shippedTables().enumerations, variant);
    state.health = " 187";
    state.money = " 45210";
    state.ability = " 612";
    state.experience = " 598";
    state.happiness = " 176";
    state.morality = " 233";
    state.social = " 140";
    state.age = " 24";
    state.freeHours = " 80";
    state.monthsLeft = " 70";
    state.jobTitle = "国内知名公司基层员工";
    state.workIncome = " 3300";
    state.car = "你有一辆小型节油低档车";
    state.house = "你有1室1厅的房子";
    // Each variant has its own partner list (see partnersOf), so the partner text depends on the
    // variant.
    state.partner = variant == Variant::Male ? "你的女友是飞燕" : "你的男友是灵运";
    state.stockValue = " 12000";
    state.stockIndexLast = " 2210";
    state.difficulty = "幸运中等";
    state.scorePercent = " 90";
    state.loveChance = " 4";
    state.careerChance = " 3";
    state.tamperFlag = "0";
    state.loadCount = " 2";
    return state;
}

// The game in memory when a load starts: a different game, with its own unsaved values.
GameState gameBeforeLoad(Variant variant) {
    // Sets fields that neither save layout carries, plus workDays and planLocked, so a load that
    // touches unsaved state shows up as a difference. loadCount " 7" is the base the load cases
    // count from: a female load makes it " 8", and a male load that is refused or tampered leaves
    // it at " 7".
    GameState state(shippedTables().enumerations, variant);
    state.money = " 777";
    state.romanceStage = "5";
    state.stockTrend = " 120";
    state.agentTalks = " 14";
    state.opportunityCode = "3";
    state.eventPoolSize = " 87";
    state.professionalReadingCount = " 12";
    state.parentVisitCount = " 3";
    state.loadCount = " 7";
    state.workDays = 11;
    state.planLocked = true;
    return state;
}

// The exact bytes a save writes into the state file: the variant's field lines, encoded as GBK
// with CRLF endings.
std::string stateBytes(const GameState& state, Variant variant) { return encodeLines(saveLines(state, variant)); }

// The check file holds one line, the check value of the whole game, encoded the same way as the
// state file.
std::string checkBytes(const GameState& state) {
    const std::string line[] = {checkValueOf(shippedTables().enumerations, state)};
    return encodeLines(line);
}

}  // namespace

// ---------------------------------------------------------------- check value

TEST(CheckValue, OfTheStartingGamesIsFixed) {
    // The weights and codes are part of the save format: a change would turn old saves "edited".
    EXPECT_EQ(checkValueOf(shippedTables().enumerations, GameState(shippedTables().enumerations, Variant::Male)), "127938");
    // The two starting games differ, so each variant pins its own value.
    EXPECT_EQ(checkValueOf(shippedTables().enumerations, GameState(shippedTables().enumerations, Variant::Female)), "128040");
}

// Adds 1 to each of the twelve numeric fields in turn. Each change must move the value, so a term
// whose weight were dropped to zero would be caught here.
TEST(CheckValue, EveryNumericTermCounts) {
    const GameState base = playedGame(Variant::Male);
    const std::string baseValue = checkValueOf(shippedTables().enumerations, base);
    for (const char* field : {"health", "money", "stockValue", "ability", "experience", "happiness", "morality",
                              "social", "age", "freeHours", "monthsLeft", "workIncome"}) {
        GameState changed = base;
        *changed.field(field) = addRounded(*changed.field(field), 1);
        EXPECT_NE(checkValueOf(shippedTables().enumerations, changed), baseValue) << field;
    }
    // Money and the stock's value are one term: moving money into stock keeps the value.
    GameState moved = base;
    // Money and stockValue are summed with the same weight, so moving 5000 from one to the other
    // cancels out in the sum.
    moved.money = addRounded(moved.money, -5000);
    moved.stockValue = addRounded(moved.stockValue, 5000);
    EXPECT_EQ(checkValueOf(shippedTables().enumerations, moved), baseValue);
    // Fields outside the sum leave it alone.
    for (const char* field : {"stockIndexLast", "nandu", "jieju", "aiqing", "shiye", "tamperFlag", "loadCount",
                              "romanceStage", "stockTrend", "huanwork"}) {
        // Each listed field is overwritten with a number; the value must stay the same, which
        // shows these fields are outside the sum.
        GameState changed = base;
        *changed.field(field) = " 1234";
        EXPECT_EQ(checkValueOf(shippedTables().enumerations, changed), baseValue) << field;
    }
}

// Each pair must give the same check value. The first cases show that the leading blank doesn't
// matter. "24.0" reads as 24, and "140abc" reads its leading number, 140. Text with no number
// ("abc"), and empty text, read as 0. Extra leading blanks are skipped.
TEST(CheckValue, ReadsNumbersAsTheGameDoes) {
    const GameState base = playedGame(Variant::Female);
    const struct {
        const char* field;
        const char* text;
        const char* sameAs;
    } cases[] = {
        {"health", "187", " 187"},       {"money", "45210", " 45210"}, {"workIncome", "3300", " 3300"},
        {"monthsLeft", "70", " 70"},     {"age", "24.0", " 24"},       {"social", "140abc", " 140"},
        {"happiness", "abc", " 0"},      {"ability", "", " 0"},        {"freeHours", "  80", " 80"},
    };
    for (const auto& c : cases) {
        GameState a = base, b = base;
        *a.field(c.field) = c.text;
        *b.field(c.field) = c.sameAs;
        EXPECT_EQ(checkValueOf(shippedTables().enumerations, a), checkValueOf(shippedTables().enumerations, b)) << c.field << " \"" << c.text << '"';
    }
}

// Each row pairs an enumeration with its code function. The texts column starts empty; the lists
// built below take its place in the same order.
TEST(CheckValue, EveryEnumerationTextHasACodeOfItsOwn) {
    const struct {
        const char* name;
        std::vector<std::string_view> texts;
        long (*code)(const Enumerations&, std::string_view);
    } enumerations[] = {
        {"job", {}, jobCheckCode}, {"car", {}, carCheckCode}, {"house", {}, houseCheckCode}, {"partner", {}, partnerCheckCode}};
    std::vector<std::string_view> jobs, cars, houses, partners;
    for (const auto& kind : std::span<const JobTitle>(shippedTables().enumerations.jobs)) jobs.push_back(kind.text);
    for (const auto& kind : std::span<const CarKind>(shippedTables().enumerations.cars)) cars.push_back(kind.text);
    for (const auto& kind : std::span<const HouseKind>(shippedTables().enumerations.houses)) houses.push_back(kind.text);
    // The partner lists of both variants go into one list, so a partner code must also differ from
    // every partner code of the other variant.
    for (Variant v : {Variant::Male, Variant::Female})
        for (const auto& kind : shippedTables().enumerations.partnersOf(v)) partners.push_back(kind.text);
    const std::vector<std::string_view>* lists[] = {&jobs, &cars, &houses, &partners};
    // The index e walks the enumerations and lists arrays together, so their order must stay job,
    // car, house, partner in both.
    for (std::size_t e = 0; e < 4; ++e) {
        SCOPED_TRACE(enumerations[e].name);
        std::set<long> codes;
        for (std::string_view text : *lists[e]) {
            const long code = enumerations[e].code(shippedTables().enumerations, text);
            // A listed text must get a code below 100000; reaching that bound is reported as the
            // text having no listed code.
            EXPECT_LT(code, 100000) << text << " has no listed code";
            // set::insert returns false in .second for a code already seen, which flags two texts
            // that share a code.
            EXPECT_TRUE(codes.insert(code).second) << text << " shares its code";
        }
        // Texts only an edited save brings: codes of their own, never a listed one.
        for (std::string_view odd : {"", "外星人", "你还没有", "???"}) {
            // Texts not in any table must not collide with a listed code. Asking twice must give
            // the same code, so the code comes from the text alone.
            EXPECT_EQ(codes.count(enumerations[e].code(shippedTables().enumerations, odd)), 0u) << odd;
            EXPECT_EQ(enumerations[e].code(shippedTables().enumerations, odd), enumerations[e].code(shippedTables().enumerations, odd));
        }
        // Two different unknown texts must get different codes, so an edited enumeration line
        // can't pass for another edited one.
        EXPECT_NE(enumerations[e].code(shippedTables().enumerations, "外星人"), enumerations[e].code(shippedTables().enumerations, "火星人"));
    }
    // Every enumeration field takes part in the value.
    const GameState base = playedGame(Variant::Male);
    // Writing an unknown text into each enumeration field must change the value, which proves each
    // of the four fields feeds the sum.
    for (const char* field : {"jobTitle", "car", "house", "partner"}) {
        GameState changed = base;
        *changed.field(field) = "外星人";
        EXPECT_NE(checkValueOf(shippedTables().enumerations, changed), checkValueOf(shippedTables().enumerations, base)) << field;
    }
}

// A large negative money makes the sum negative; the value is then written with a leading minus
// sign.
TEST(CheckValue, IsWrittenInPlainDecimal) {
    GameState poor(shippedTables().enumerations, Variant::Male);
    poor.money = "-9000000";
    EXPECT_EQ(checkValueOf(shippedTables().enumerations, poor).front(), '-');
    GameState fraction(shippedTables().enumerations, Variant::Male);
    fraction.money = " 2000.1";  // 0.3 more than the start: floored away
    EXPECT_EQ(checkValueOf(shippedTables().enumerations, fraction), checkValueOf(shippedTables().enumerations, GameState(shippedTables().enumerations, Variant::Male)));
    // 1e308 parses, but the weighted sum leaves the range of numbers, so the value becomes "0" and
    // no error is raised.
    GameState huge(shippedTables().enumerations, Variant::Male);
    huge.money = "1e308";  // the sum leaves the range of numbers: it reads as 0
    EXPECT_EQ(checkValueOf(shippedTables().enumerations, huge), "0");
    // No variant of the game may give a value with a leading blank or any character other than
    // digits and '-'. A loaded check line is compared as text, so this form matters.
    for (const GameState& state : {poor, fraction, huge, playedGame(Variant::Female)}) {
        const std::string value = checkValueOf(shippedTables().enumerations, state);
        EXPECT_NE(value.front(), ' ');
        EXPECT_EQ(value.find_first_not_of("-0123456789"), std::string::npos) << value;
    }
    // Sixteen lines, one short of the female save's seventeen, give an empty string rather than a
    // number.
    EXPECT_EQ(checkValueOfLines(shippedTables().enumerations, std::vector<std::string>(16, " 1")), "");
}

// ---------------------------------------------------------------- the save files

TEST(SaveFile, HoldsTheFieldsAsGbkLinesWithCrLf) {
    // The store is rooted at a "pict" folder that doesn't exist yet, so the first save must create
    // it.
    TempFolder home("qingwu-save");
    const SaveStore store(home.path() / "pict");
    for (Variant variant : {Variant::Male, Variant::Female}) {
        SCOPED_TRACE(variant == Variant::Male ? "male" : "female");
        const GameState state = playedGame(variant);
        ASSERT_TRUE(store.save(shippedTables().enumerations, state, variant));
        // Both layouts share their first 17 lines, from health to stockIndexLast. The male save
        // appends six more: difficulty, scorePercent, loveChance, careerChance, the bare
        // tamperFlag and loadCount.
        const std::string bytes = readBytes(store.stateFile(variant));
        const std::string partnerGbk = utf8ToGbk(state.partner);
        std::string expected = " 187\r\n 45210\r\n 612\r\n 598\r\n 176\r\n 233\r\n 140\r\n 24\r\n 80\r\n 70\r\n" +
                               utf8ToGbk("国内知名公司基层员工") + "\r\n 3300\r\n" + utf8ToGbk("你有一辆小型节油低档车") +
                               "\r\n" + utf8ToGbk("你有1室1厅的房子") + "\r\n" + partnerGbk + "\r\n 12000\r\n 2210\r\n";
        if (variant == Variant::Male) expected += utf8ToGbk("幸运中等") + "\r\n 90\r\n 4\r\n 3\r\n0\r\n 2\r\n";
        EXPECT_EQ(bytes, expected);
        // The check file is the value followed by CRLF and nothing else.
        EXPECT_EQ(readBytes(store.checkFile(variant)), checkValueOf(shippedTables().enumerations, state) + "\r\n");
        // 17 + 6 = 23 lines for male and 17 for female, counted after converting the bytes back to
        // UTF-8.
        EXPECT_EQ(splitLines(gbkToUtf8(bytes)).size(), variant == Variant::Male ? 23u : 17u);
    }
    // After one save of each variant the folder holds exactly three files per variant: the state
    // file, the check file and a .seq file. No temporary file is left behind.
    EXPECT_EQ(
        filesIn(home.path() / "pict"),
        (std::set<std::string>{"sav.ini", "yz.ini", "sav.seq", "savn.ini", "yzn.ini", "savn.seq"}));
}

// A second save overwrites both files in place.
TEST(SaveFile, ANewSaveReplacesTheOldOne) {
    TempFolder home("qingwu-save");
    const SaveStore store(home.path() / "pict");
    GameState state = playedGame(Variant::Male);
    ASSERT_TRUE(store.save(shippedTables().enumerations, state, Variant::Male));
    state.money = "-350";
    ASSERT_TRUE(store.save(shippedTables().enumerations, state, Variant::Male));
    // Index 1 is the money line. A negative amount is written with its minus sign and no leading
    // blank.
    EXPECT_EQ(splitLines(gbkToUtf8(readBytes(store.stateFile(Variant::Male))))[1], "-350");
    EXPECT_EQ(readBytes(store.checkFile(Variant::Male)), checkValueOf(shippedTables().enumerations, state) + "\r\n");
    // Replacing the files leaves no temporary files and no copies of the old ones.
    EXPECT_EQ(filesIn(home.path() / "pict"),
              (std::set<std::string>{"sav.ini", "yz.ini", "sav.seq"}));
}

// Each pass blocks one of the two files, so both orders of replacement are covered.
TEST(SaveFile, ASaveThatCannotBeWrittenKeepsTheLastOne) {
    // One of the two files cannot be replaced (a folder stands in its place): neither changes.
    for (const bool blockState : {true, false}) {
        SCOPED_TRACE(blockState ? "state file blocked" : "check file blocked");
        TempFolder home("qingwu-save");
        const fs::path folder = home.path() / "pict";
        const SaveStore store(folder);
        const GameState first = playedGame(Variant::Male);
        ASSERT_TRUE(store.save(shippedTables().enumerations, first, Variant::Male));
        const fs::path blocked = blockState ? store.stateFile(Variant::Male) : store.checkFile(Variant::Male);
        // A non-empty folder can't be replaced by a file rename, so writing that file fails while
        // the other could still succeed.
        fs::remove(blocked);
        fs::create_directories(blocked / "inside");
        const std::string otherBefore =
            readBytes(blockState ? store.checkFile(Variant::Male) : store.stateFile(Variant::Male));

        GameState second = first;
        second.money = " 1";
        // The save must report failure, and the file that could have been replaced must still hold
        // the first save. The pair is therefore written both or neither.
        EXPECT_FALSE(store.save(shippedTables().enumerations, second, Variant::Male));
        EXPECT_EQ(readBytes(blockState ? store.checkFile(Variant::Male) : store.stateFile(Variant::Male)), otherBefore);
        EXPECT_TRUE(fs::is_directory(blocked / "inside"));
        // The blocked name still shows in the set because the folder stands there. Any extra name
        // would be a temporary file left after the failure.
        EXPECT_EQ(filesIn(folder), (std::set<std::string>{"sav.ini", "yz.ini", "sav.seq"}))
            << "temporary files left behind";
    }
}

// chooseFolder prefers <program>/pict while the program folder can hold it.
TEST(SaveFile, GoesToTheUserDataFolderWhenTheProgramFolderIsNotWritable) {
    TempFolder root("qingwu-save");
    const fs::path program = root.path() / "program";
    const fs::path user = root.path() / "data" / "qingwu" / "pict";
    fs::create_directories(program);
    EXPECT_EQ(SaveStore::chooseFolder(program, user), program / "pict");
    // A program folder whose "pict" is not a folder cannot hold saves.
    writeBytes(program / "pict", "not a folder");
    // When "pict" is a plain file, the user folder is chosen instead.
    EXPECT_EQ(SaveStore::chooseFolder(program, user), user);
    // With no user folder to fall back on, no folder is chosen at all.
    EXPECT_EQ(SaveStore::chooseFolder(program, std::nullopt), std::nullopt);
    writeBytes(root.path() / "blocked", "a file");
    // A user path that runs through a plain file can't be created, so it is refused here rather
    // than at save time.
    EXPECT_EQ(SaveStore::chooseFolder(program, root.path() / "blocked" / "pict"), std::nullopt);

    // Saving there creates the folder; loading reads from it.
    const SaveStore store(SaveStore::chooseFolder(program, user));
    const GameState saved = playedGame(Variant::Female);
    // The user path doesn't exist before this save, so save creates the missing folders.
    ASSERT_TRUE(store.save(shippedTables().enumerations, saved, Variant::Female));
    EXPECT_TRUE(fs::exists(user / "savn.ini"));
    GameState loaded(shippedTables().enumerations, Variant::Female);
    EXPECT_EQ(store.load(shippedTables().enumerations, loaded, Variant::Female).result.status, LoadStatus::Matched);
    EXPECT_EQ(loaded.money, saved.money);
    // With no folder at all a save fails and a load finds nothing.
    const SaveStore nowhere(std::nullopt);
    EXPECT_FALSE(nowhere.save(shippedTables().enumerations, saved, Variant::Female));
    EXPECT_EQ(nowhere.load(shippedTables().enumerations, loaded, Variant::Female).result.status, LoadStatus::MissingState);
}

// The installed marker file overrides the writability check, even though program/pict already
// exists as a folder.
TEST(SaveFile, AnInstalledProgramFolderIsNeverWrittenTo) {
    TempFolder root;
    const fs::path program = root.path() / "program";
    const fs::path user = root.path() / "data" / "qingwu" / "pict";
    fs::create_directories(program / "pict");
    writeBytes(program / SaveStore::kInstalledMarker, "installed\n");
    // Writable (as for root) and all: the saves go to the user's data folder, or nowhere.
    EXPECT_EQ(SaveStore::chooseFolder(program, user), user);
    EXPECT_EQ(SaveStore::chooseFolder(program, std::nullopt), std::nullopt);
    writeBytes(root.path() / "blocked", "a file");
    EXPECT_EQ(SaveStore::chooseFolder(program, root.path() / "blocked" / "pict"), std::nullopt);

    const SaveStore store(SaveStore::chooseFolder(program, user));
    ASSERT_TRUE(store.save(shippedTables().enumerations, playedGame(Variant::Male), Variant::Male));
    EXPECT_TRUE(fs::exists(user / "sav.ini"));
    // The program's own pict folder stays empty; the save went only to the user folder.
    EXPECT_EQ(filesIn(program / "pict"), std::set<std::string>{});
}

// userFolder uses the first argument when it is an absolute path. If it is unset, empty or
// relative, it falls back to <home>/.local/share. Each result then gets the program's subfolder
// and "pict". With no usable home either, there is no folder.
TEST(SaveFile, UserDataFolderFollowsTheEnvironment) {
    const struct {
        const char* xdg;
        const char* home;
        std::optional<fs::path> expected;
    } cases[] = {
        {"/data/me", "/home/me", fs::path("/data/me/qingwu/pict")},
        {nullptr, "/home/me", fs::path("/home/me/.local/share/qingwu/pict")},
        {"", "/home/me", fs::path("/home/me/.local/share/qingwu/pict")},
        {"relative/dir", "/home/me", fs::path("/home/me/.local/share/qingwu/pict")},
        {nullptr, nullptr, std::nullopt},
        {nullptr, "", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(SaveStore::userFolder(c.xdg, c.home), c.expected) << (c.xdg ? c.xdg : "-");
}

// ---------------------------------------------------------------- the load procedures

namespace {

// One load scenario: which files to write, the status the load must report, and checks on the game
// before and after.
struct LoadCase {
    const char* name;
    Variant variant;
    // Writes the files into the save folder (the game saved is playedGame of the variant).
    std::function<void(const SaveStore&)> files;
    // The status the load must report for these files.
    LoadStatus status;
    // Checks the game after the load (given the game before it).
    std::function<void(const GameState& before, const GameState& after)> expect;
    // When true, the state file after the load must equal the encoding of the game in memory after
    // the load. When false, it must keep the bytes it had before.
    bool stateFileRewritten;
};

// Writes a state file and its matching check value, the pair a load should accept.
void writeSave(const SaveStore& store, Variant variant, const GameState& state) {
    writeBytes(store.stateFile(variant), stateBytes(state, variant));
    writeBytes(store.checkFile(variant), checkBytes(state));
}

// The same save with one line of the state file replaced.
std::function<void(const SaveStore&)> editedLine(Variant variant, std::size_t line, std::string text) {
    // The line number is 1-based. The check value is computed from the unedited game, so an edit
    // to any line that feeds the sum makes the pair mismatch.
    return [=](const SaveStore& store) {
        const GameState saved = playedGame(variant);
        std::vector<std::string> lines = saveLines(saved, variant);
        lines[line - 1] = text;
        writeBytes(store.stateFile(variant), encodeLines(lines));
        writeBytes(store.checkFile(variant), checkBytes(saved));
    };
}

// The first `count` saved fields of the game after the load are those of the saved game.
void expectSavedFields(const GameState& after, const GameState& saved, std::size_t count) {
    // Uses the male field order for both variants. This works because the female fields are
    // exactly the first 17 male fields, so count must stay at or below the variant's line count.
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view name = savedFields(Variant::Male)[i];
        EXPECT_EQ(*after.field(name), *saved.field(name)) << name;
    }
}

// Every field a load may set is skipped: the variant's saved fields, plus tamperFlag and
// loadCount. The female file carries neither of the last two, yet a female load changes them.
// Every other field, and workDays and planLocked, must survive the load.
void expectUnsavedKept(const GameState& before, const GameState& after, Variant variant) {
    for (std::string_view name : GameState::fieldNames()) {
        bool saved = name == "tamperFlag" || name == "loadCount";
        for (std::string_view field : savedFields(variant)) saved = saved || field == name;
        if (!saved) {
            EXPECT_EQ(*after.field(name), *before.field(name)) << name;
        }
    }
    EXPECT_EQ(after.workDays, before.workDays);
    EXPECT_EQ(after.planLocked, before.planLocked);
}

// A load that found nothing to load: every field as it was, the female attempt counted.
std::function<void(const GameState&, const GameState&)> nothingLoaded(Variant variant) {
    // loadCount is checked apart from the other fields. A female load counts even a refused
    // attempt (7 to 8); a refused male load leaves it at 7.
    return [variant](const GameState& before, const GameState& after) {
        for (std::string_view name : GameState::fieldNames()) {
            if (name == "loadCount") continue;
            EXPECT_EQ(*after.field(name), *before.field(name)) << name;
        }
        EXPECT_EQ(after.loadCount, variant == Variant::Female ? " 8" : " 7");
        EXPECT_EQ(after.workDays, before.workDays);
    };
}

}  // namespace

TEST(Load, FollowsTheVariantsProcedures) {
    const Variant M = Variant::Male, F = Variant::Female;
    const GameState maleSave = playedGame(M), femaleSave = playedGame(F);
    // The count line is read as a number and rounded half to even before one is added. So "3.5"
    // becomes 4 and then " 5". Text that is no number counts as 0 and becomes " 1".
    const LoadCase cases[] = {
        {"male, matching: lines 1-23, then one more load counted", M,
         [&](const SaveStore& s) { writeSave(s, M, maleSave); }, LoadStatus::Matched,
         [&](const GameState& before, const GameState& after) {
             // The 22 fields include the loaded tamperFlag. loadCount, the 23rd, is checked on its
             // own because the load raises it.
             expectSavedFields(after, maleSave, 22);
             EXPECT_EQ(after.loadCount, " 3");  // the file's 2, plus this load
             expectUnsavedKept(before, after, M);
         },
         true},
        {"male, money edited: lines 1-21, marked, count kept", M, editedLine(M, 2, " 9999999"), LoadStatus::Tampered,
         [&](const GameState& before, const GameState& after) {
             // A tampered male load still takes the edited money line as it stands.
             EXPECT_EQ(after.money, " 9999999");
             expectSavedFields(after, maleSave, 1);
             EXPECT_EQ(after.difficulty, maleSave.difficulty);
             EXPECT_EQ(after.careerChance, maleSave.careerChance);
             EXPECT_EQ(after.tamperFlag, "1");
             EXPECT_EQ(after.loadCount, " 7");
             expectUnsavedKept(before, after, M);
         },
         true},
        {"male, a marked save stays marked when it matches", M, editedLine(M, 22, "1"), LoadStatus::Matched,
         [](const GameState&, const GameState& after) {
             // tamperFlag is outside the sum, so a "1" written into it still matches, and the flag
             // is loaded as "1".
             EXPECT_EQ(after.tamperFlag, "1");
             EXPECT_EQ(after.loadCount, " 3");
         },
         true},
        {"male, the count is rounded half to even before it rises", M, editedLine(M, 23, "3.5"), LoadStatus::Matched,
         [](const GameState&, const GameState& after) { EXPECT_EQ(after.loadCount, " 5"); }, true},
        {"male, a count that is no number starts again", M, editedLine(M, 23, "viele"), LoadStatus::Matched,
         [](const GameState&, const GameState& after) { EXPECT_EQ(after.loadCount, " 1"); }, true},
        {"male, numbers without their blank still match", M,
         [&](const SaveStore& s) {
             // Strips the leading blank from every line. The sum reads each number by value, so
             // the same check value must still match.
             std::vector<std::string> lines = saveLines(maleSave, M);
             for (std::string& line : lines)
                 if (!line.empty() && line.front() == ' ') line.erase(0, 1);
             writeBytes(s.stateFile(M), encodeLines(lines));
             writeBytes(s.checkFile(M), checkBytes(maleSave));
         },
         LoadStatus::Matched,
         [](const GameState&, const GameState& after) {
             // Loaded text is kept exactly as read, without its blank. The count is written anew,
             // so it has its blank again.
             EXPECT_EQ(after.money, "45210");
             EXPECT_EQ(after.loadCount, " 3");
         },
         true},
        {"male, a line that is no number is loaded as it stands", M, editedLine(M, 5, "很快乐"), LoadStatus::Tampered,
         [](const GameState&, const GameState& after) {
             // Text that is no number adds 0 to the sum instead of 176, which breaks the match.
             // The text itself is still loaded unchanged.
             EXPECT_EQ(after.happiness, "很快乐");
             EXPECT_EQ(after.tamperFlag, "1");
         },
         true},
        {"female, matching: lines 1-17, every attempt counted", F,
         [&](const SaveStore& s) { writeSave(s, F, femaleSave); }, LoadStatus::Matched,
         [&](const GameState& before, const GameState& after) {
             // All 17 female lines are loaded and the count rises from 7 to 8. The female file has
             // no flag line, so a match leaves the flag and difficulty as they were in memory.
             expectSavedFields(after, femaleSave, 17);
             EXPECT_EQ(after.loadCount, " 8");
             EXPECT_EQ(after.tamperFlag, "0");
             EXPECT_EQ(after.difficulty, before.difficulty);
             expectUnsavedKept(before, after, F);
         },
         false},
        {"female, partner edited: loaded and marked", F, editedLine(F, 15, "你的男友是志摩"), LoadStatus::Tampered,
         [&](const GameState& before, const GameState& after) {
             // A tampered female load still takes all 17 lines, money included, and counts the
             // attempt like a match. stateFileRewritten is false: the female file is not rewritten
             // even when marked.
             EXPECT_EQ(after.partner, "你的男友是志摩");
             EXPECT_EQ(after.money, femaleSave.money);
             EXPECT_EQ(after.tamperFlag, "1");
             EXPECT_EQ(after.loadCount, " 8");
             expectUnsavedKept(before, after, F);
         },
         false},
        {"female, a male file: its first 17 lines", F,
         [&](const SaveStore& s) {
             // A female load reads only the first 17 lines of this male file. The summed terms all
             // lie within those lines, so the check matches and the six extra lines are ignored.
             writeBytes(s.stateFile(F), stateBytes(femaleSave, M));
             writeBytes(s.checkFile(F), checkBytes(femaleSave));
         },
         LoadStatus::Matched, [&](const GameState&, const GameState& after) { EXPECT_EQ(after.difficulty, "作弊"); }, false},
        // Broken files: nothing loaded, nothing written.
        {"male, no save yet", M, [](const SaveStore&) {}, LoadStatus::MissingState, nothingLoaded(M), false},
        {"female, no save yet", F, [](const SaveStore&) {}, LoadStatus::MissingState, nothingLoaded(F), false},
        {"male, no check file", M, [&](const SaveStore& s) { writeBytes(s.stateFile(M), stateBytes(maleSave, M)); },
         LoadStatus::MissingCheck, nothingLoaded(M), false},
        {"female, no check file", F, [&](const SaveStore& s) { writeBytes(s.stateFile(F), stateBytes(femaleSave, F)); },
         LoadStatus::MissingCheck, nothingLoaded(F), false},
        {"male, empty state file", M,
         [&](const SaveStore& s) {
             // A zero-byte state file gets its own status, distinct from a short one.
             writeBytes(s.stateFile(M), "");
             writeBytes(s.checkFile(M), checkBytes(maleSave));
         },
         LoadStatus::EmptyState, nothingLoaded(M), false},
        {"male, 22 lines", M,
         [&](const SaveStore& s) {
             std::vector<std::string> lines = saveLines(maleSave, M);
             // Dropping the loadCount line leaves 22 lines, one short of the male layout. The
             // whole load is refused rather than partly read.
             lines.pop_back();
             writeBytes(s.stateFile(M), encodeLines(lines));
             writeBytes(s.checkFile(M), checkBytes(maleSave));
         },
         LoadStatus::ShortState, nothingLoaded(M), false},
        {"male, a female file (17 lines)", M,
         [&](const SaveStore& s) {
             // A female-layout file has too few lines for a male load, even though its check value
             // would match.
             writeBytes(s.stateFile(M), stateBytes(maleSave, F));
             writeBytes(s.checkFile(M), checkBytes(maleSave));
         },
         LoadStatus::ShortState, nothingLoaded(M), false},
        {"female, 16 lines", F,
         [&](const SaveStore& s) {
             std::vector<std::string> lines = saveLines(femaleSave, F);
             lines.pop_back();
             writeBytes(s.stateFile(F), encodeLines(lines));
             writeBytes(s.checkFile(F), checkBytes(femaleSave));
         },
         LoadStatus::ShortState, nothingLoaded(F), false},
        {"male, bytes that are not GBK", M,
         [&](const SaveStore& s) {
             // The first 23 lines are intact, yet bytes that fail to decode anywhere in the file
             // refuse the whole load.
             writeBytes(s.stateFile(M), stateBytes(maleSave, M) + "\x81\x20\r\n");
             writeBytes(s.checkFile(M), checkBytes(maleSave));
         },
         LoadStatus::DamagedState, nothingLoaded(M), false},
        {"female, a character cut off at the end", F,
         [&](const SaveStore& s) {
             // A single trailing byte that leaves the last character incomplete also counts as
             // damage.
             writeBytes(s.stateFile(F), stateBytes(femaleSave, F) + "\xB0");
             writeBytes(s.checkFile(F), checkBytes(femaleSave));
         },
         LoadStatus::DamagedState, nothingLoaded(F), false},
        {"male, a NUL byte", M,
         [&](const SaveStore& s) {
             // A NUL byte is refused even though the rest of the file decodes.
             writeBytes(s.stateFile(M), std::string("\0", 1) + stateBytes(maleSave, M));
             writeBytes(s.checkFile(M), checkBytes(maleSave));
         },
         LoadStatus::DamagedState, nothingLoaded(M), false},
        {"male, far too large", M,
         [&](const SaveStore& s) {
             // Appends kMaxSaveFileSize bytes to a save that already has content, so the file is
             // larger than that constant.
             writeBytes(s.stateFile(M), stateBytes(maleSave, M) + std::string(kMaxSaveFileSize, '1'));
             writeBytes(s.checkFile(M), checkBytes(maleSave));
         },
         LoadStatus::DamagedState, nothingLoaded(M), false},
        {"male, state file is a folder", M, [](const SaveStore& s) { fs::create_directories(s.stateFile(M)); },
         LoadStatus::UnreadableState, nothingLoaded(M), false},
        {"female, empty check file", F,
         [&](const SaveStore& s) {
             writeBytes(s.stateFile(F), stateBytes(femaleSave, F));
             // An empty check file is reported apart from a missing one. No value is compared, so
             // nothing is loaded.
             writeBytes(s.checkFile(F), "");
         },
         LoadStatus::EmptyCheck, nothingLoaded(F), false},
        {"male, check file not GBK", M,
         [&](const SaveStore& s) {
             writeBytes(s.stateFile(M), stateBytes(maleSave, M));
             // These bytes don't decode, so the check file is damaged rather than a mismatch.
             writeBytes(s.checkFile(M), "\xFF\xFF\r\n");
         },
         LoadStatus::DamagedCheck, nothingLoaded(M), false},
        {"female, check file is a folder", F,
         [&](const SaveStore& s) {
             writeBytes(s.stateFile(F), stateBytes(femaleSave, F));
             // A folder in place of the check file is reported as unreadable; only this status
             // tells it apart from a missing file.
             fs::create_directories(s.checkFile(F));
         },
         LoadStatus::UnreadableCheck, nothingLoaded(F), false},
        // A check line that is there but wrong is an edit, not a broken file.
        {"male, check value with a blank before it", M,
         [&](const SaveStore& s) {
             // The check line is compared as text, so a leading blank makes it a mismatch: the
             // state is loaded and marked. The male state file is rewritten as on any successful
             // read.
             writeBytes(s.stateFile(M), stateBytes(maleSave, M));
             writeBytes(s.checkFile(M), " " + checkBytes(maleSave));
         },
         LoadStatus::Tampered, [](const GameState&, const GameState& after) { EXPECT_EQ(after.tamperFlag, "1"); },
         true},
        {"female, an empty first check line", F,
         [&](const SaveStore& s) {
             // Only the first check line is compared. An empty first line mismatches even though
             // the right value follows on the next line.
             writeBytes(s.stateFile(F), stateBytes(femaleSave, F));
             writeBytes(s.checkFile(F), "\r\n" + checkBytes(femaleSave));
         },
         LoadStatus::Tampered, [](const GameState&, const GameState& after) { EXPECT_EQ(after.tamperFlag, "1"); },
         false},
    };
    // Each case gets its own folder, so files from one case can't leak into the next.
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder home("qingwu-save");
        const SaveStore store(home.path() / "pict");
        // The folder is created before the case writes its files directly into it.
        fs::create_directories(home.path() / "pict");
        c.files(store);
        // Files that are absent, or that are folders, read as "". Those cases are skipped in the
        // after-load comparisons below.
        const std::string stateBefore = fs::is_regular_file(store.stateFile(c.variant)) ? readBytes(store.stateFile(c.variant)) : "";
        const std::string checkBefore = fs::is_regular_file(store.checkFile(c.variant)) ? readBytes(store.checkFile(c.variant)) : "";

        const GameState before = gameBeforeLoad(c.variant);
        GameState after = before;
        // Loads into a copy, so before stays available to the case's checks.
        const SaveStore::Loaded loaded = store.load(shippedTables().enumerations, after, c.variant);
        EXPECT_EQ(loaded.result.status, c.status);
        // No case here limits the disk, so a male rewrite must never fail.
        EXPECT_FALSE(loaded.rewriteFailed);
        c.expect(before, after);

        // The check file is never written by a load; the male state file is, from memory.
        if (fs::is_regular_file(store.checkFile(c.variant))) {
            EXPECT_EQ(readBytes(store.checkFile(c.variant)), checkBefore);
        }
        if (c.stateFileRewritten) {
            // The rewrite comes from memory after the load, so it carries the new count and the
            // forced flag, not the lines that were read.
            EXPECT_EQ(readBytes(store.stateFile(c.variant)), stateBytes(after, c.variant));
        } else if (fs::is_regular_file(store.stateFile(c.variant))) {
            EXPECT_EQ(readBytes(store.stateFile(c.variant)), stateBefore);
        }
    }
}

// Three loads straight after a save must all match and leave the flag unset.
TEST(Load, SaveThenLoadAtOnceMatchesAndCounts) {
    for (Variant variant : {Variant::Male, Variant::Female}) {
        TempFolder home("qingwu-save");
        const SaveStore store(home.path() / "pict");
        GameState game = playedGame(variant);
        game.loadCount = variant == Variant::Male ? " 2" : " 6";
        ASSERT_TRUE(store.save(shippedTables().enumerations, game, variant));
        for (int load = 1; load <= 3; ++load) {
            EXPECT_EQ(store.load(shippedTables().enumerations, game, variant).result.status, LoadStatus::Matched);
            EXPECT_EQ(game.tamperFlag, "0");
        }
        // Male: counted from the file, which each load rewrites; female: in memory only.
        EXPECT_EQ(game.loadCount, variant == Variant::Male ? " 5" : " 9");
        const std::vector<std::string> lines = splitLines(gbkToUtf8(readBytes(store.stateFile(variant))));
        if (variant == Variant::Male) {
            // Index 22 is the 23rd line, the male loadCount.
            EXPECT_EQ(lines[22], " 5");
        }
    }
}

// The money line is edited after the save, so the old check value no longer matches.
TEST(Load, AMarkedMaleGameStaysMarkedThroughLaterSaves) {
    TempFolder home("qingwu-save");
    const SaveStore store(home.path() / "pict");
    GameState game = playedGame(Variant::Male);
    ASSERT_TRUE(store.save(shippedTables().enumerations, game, Variant::Male));
    std::vector<std::string> lines = saveLines(game, Variant::Male);
    lines[1] = " 50000000";
    writeBytes(store.stateFile(Variant::Male), encodeLines(lines));
    ASSERT_EQ(store.load(shippedTables().enumerations, game, Variant::Male).result.status, LoadStatus::Tampered);
    // The new save writes tamperFlag "1" into the state file along with a fresh check value over
    // the edited money.
    ASSERT_TRUE(store.save(shippedTables().enumerations, game, Variant::Male));  // a fresh save: the check value matches again
    GameState next(shippedTables().enumerations, Variant::Male);
    EXPECT_EQ(store.load(shippedTables().enumerations, next, Variant::Male).result.status, LoadStatus::Matched);
    // The new load matches, but it loads the flag from the file, so the game stays marked.
    EXPECT_EQ(next.tamperFlag, "1");
    EXPECT_EQ(next.money, " 50000000");
}

// Starts from a new female game, so all ten loads are counted from its starting count.
TEST(Load, CountsTenFemaleLoadsAsTen) {
    TempFolder home("qingwu-save");
    const SaveStore store(home.path() / "pict");
    GameState game(shippedTables().enumerations, Variant::Female);
    ASSERT_TRUE(store.save(shippedTables().enumerations, game, Variant::Female));
    // Each female load adds one in memory, and the load result is ignored here.
    for (int i = 0; i < 10; ++i) store.load(shippedTables().enumerations, game, Variant::Female);
    EXPECT_EQ(game.loadCount, " 10");
    // The eleventh load reaches " 11", so the count doesn't stop at ten.
    store.load(shippedTables().enumerations, game, Variant::Female);
    EXPECT_EQ(game.loadCount, " 11");
}

TEST(SaveFile, AFullDiskKeepsTheLastSave) {
    TempFolder home("qingwu-save");
    const SaveStore store(home.path() / "pict");
    GameState game = playedGame(Variant::Female);
    ASSERT_TRUE(store.save(shippedTables().enumerations, game, Variant::Female));
    const std::string stateBefore = readBytes(store.stateFile(Variant::Female));
    const std::string checkBefore = readBytes(store.checkFile(Variant::Female));
    game.money = " 1";
    {
        // full limits file writes only inside these braces, so the earlier save and the reads that
        // follow are not affected.
        const FileSizeLimit full;
        EXPECT_FALSE(store.save(shippedTables().enumerations, game, Variant::Female));
    }
    // The failed save leaves both files as they were and no temporary file behind.
    EXPECT_EQ(readBytes(store.stateFile(Variant::Female)), stateBefore);
    EXPECT_EQ(readBytes(store.checkFile(Variant::Female)), checkBefore);
    EXPECT_EQ(filesIn(home.path() / "pict"),
              (std::set<std::string>{"savn.ini", "yzn.ini", "savn.seq"}));
}

TEST(Load, ReportsAFailedRewriteOfTheMaleFile) {
    TempFolder home("qingwu-save");
    const SaveStore store(home.path() / "pict");
    GameState game = playedGame(Variant::Male);
    ASSERT_TRUE(store.save(shippedTables().enumerations, game, Variant::Male));
    const std::string stateBefore = readBytes(store.stateFile(Variant::Male));
    SaveStore::Loaded loaded;
    {
        // Only the load runs under the limit, so only its rewrite of the male file can fail.
        const FileSizeLimit full;
        loaded = store.load(shippedTables().enumerations, game, Variant::Male);
    }
    // A failed rewrite doesn't change the status. It is reported separately through rewriteFailed,
    // while the game in memory is loaded and counted.
    EXPECT_EQ(loaded.result.status, LoadStatus::Matched);
    EXPECT_TRUE(loaded.rewriteFailed);
    EXPECT_EQ(game.loadCount, " 3");  // loaded and counted in memory all the same
    EXPECT_EQ(readBytes(store.stateFile(Variant::Male)), stateBefore);
    // The state file keeps its old bytes, and the failed rewrite leaves no temporary file.
    EXPECT_EQ(filesIn(home.path() / "pict"),
              (std::set<std::string>{"sav.ini", "yz.ini", "sav.seq"}));
}

// ---------------------------------------------------------------- odd files

TEST(Load, KeepsItsPropertiesOnEveryFileOfTheFuzzCorpus) {
    // checkLoaderProperties returns "" when every property holds for one input, or else a
    // description of the failure.
    int count = 0;
    for (const auto& entry : fs::directory_iterator(QINGWU_FUZZ_CORPUS)) {
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(fuzz::checkLoaderProperties(readBytes(entry.path())), "");
        ++count;
    }
    // At least 20 files must be read, so an empty or missing corpus can't pass.
    EXPECT_GE(count, 20);
}

TEST(Load, CorpusCoversEveryOutcome) {
    std::set<LoadStatus> seen;
    for (const auto& entry : fs::directory_iterator(QINGWU_FUZZ_CORPUS)) {
        // Each corpus file holds a variant, a state file and a check file. loadFromFiles runs on
        // these bytes directly, without touching disk.
        const fuzz::LoaderInput input = fuzz::splitInput(readBytes(entry.path()));
        GameState game = fuzz::gameInMemory(input.variant);
        seen.insert(loadFromFiles(shippedTables().enumerations, game, input.variant, input.stateFile, input.checkFile).status);
    }
    // Counting in a set gives 1 exactly when a status was seen at least once, so each listed
    // outcome must come from some corpus file.
    for (LoadStatus status : {LoadStatus::Matched, LoadStatus::Tampered, LoadStatus::MissingState, LoadStatus::EmptyState,
                              LoadStatus::ShortState, LoadStatus::DamagedState, LoadStatus::MissingCheck,
                              LoadStatus::EmptyCheck, LoadStatus::DamagedCheck})
        EXPECT_EQ(seen.count(status), 1u) << static_cast<int>(status);
}
