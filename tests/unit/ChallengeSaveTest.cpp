// Saves of challenge games: a load goes on with the same challenge and the same dice; a save of a
// game without one takes the challenge file away; a challenge file that is not the loaded save's
// own is ignored, and the load is that of a game without a challenge.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../TestTables.h"
#include "TestFiles.h"
#include "core/Enumerations.h"
#include "core/Numbers.h"
#include "game/ChallengeCode.h"
#include "game/Game.h"
#include "persistence/SaveFormat.h"
#include "record/SaveStore.h"

using namespace qingwu;
using namespace qingwu::test;
namespace fs = std::filesystem;

namespace {

ChallengeCode codeOf(Variant variant, std::uint32_t seed) {
    ChallengeCode code;
    code.variant = variant;
    code.seed = seed;
    if (variant == Variant::Male) {
        code.background = {1, 2, 0, 3};
        code.difficulty = 1;
    }
    return code;
}

// What a stretch of play drew: the events, the stock trend after each month, the lottery draws
// and the stock indices of the visits.
struct Trail {
    std::vector<int> events;
    std::vector<std::string> trends;
    std::vector<std::int64_t> tickets;
    std::vector<std::int64_t> indices;
    bool operator==(const Trail&) const = default;
};

void PrintTo(const Trail& trail, std::ostream* out) {
    *out << "events " << ::testing::PrintToString(trail.events) << " trends "
         << ::testing::PrintToString(trail.trends) << " tickets "
         << ::testing::PrintToString(trail.tickets) << " indices "
         << ::testing::PrintToString(trail.indices);
}

Trail playOn(Game& game, int months) {
    ScriptedRandom random(11);
    Trail trail;
    for (int month = 0; month < months && !game.over(); ++month) {
        // The venues a load closes stay closed until the month advance.
        if (const std::optional<TicketOutcome> ticket = game.buyTicket(random)) trail.tickets.push_back(ticket->draw);
        if (const std::optional<StockVisit> visit = game.openStockMarket(random)) {
            trail.indices.push_back(visit->index);
            game.leaveStockMarket(*visit);
        }
        const MonthOutcome outcome = game.advanceMonth(random);
        trail.events.push_back(outcome.eventNumber);
        trail.trends.push_back(game.state().stockTrend);
        if (outcome.event && !outcome.over()) game.answer(month % 2 == 0);
    }
    return trail;
}

// The save pair keeps only some of the game's values; a load leaves the others as the game in
// memory had them. Sets those as they were in `before`, so that only the dice can part the games.
void keepUnsavedValues(Game& game, const GameState& before) {
    const std::span<const std::string_view> saved = savedFields(game.variant());
    for (std::string_view name : GameState::fieldNames())
        if (std::find(saved.begin(), saved.end(), name) == saved.end())
            game.overwriteFieldRaw(name, *before.field(name));
}

// A challenge game of the code played `months` months.
Game challengeGame(const ChallengeCode& code, int months) {
    Game game(shippedTables(), code.variant);
    game.startChallenge(code);
    playOn(game, months);
    return game;
}

// What a load into a fresh game of the variant gives: the challenge it plays ("none" without).
struct Reloaded {
    LoadStatus status;
    std::string money;
    std::string challenge;
    std::string dice;
    std::string unread;  // the name of the file that kept the challenge from being read
};

Reloaded reload(const SaveStore& store, Variant variant) {
    // The game loaded into plays a challenge of its own, which the load must not keep.
    Game game = challengeGame(codeOf(variant, 99), 1);
    const SaveStore::Loaded loaded = game.load(store, 0);
    return {loaded.result.status, game.state().money,
            game.challenge() ? game.challenge()->text() : "none", game.dicePosition(),
            loaded.unreadChallenge.filename().string()};
}

}  // namespace

TEST(ChallengeSave, ALoadGoesOnWithTheSameChallengeAndTheSameDice) {
    for (const Variant variant : {Variant::Male, Variant::Female}) {
        SCOPED_TRACE(variant == Variant::Male ? "male" : "female");
        TempFolder home("qingwu-challenge");
        const SaveStore store(home.path() / "pict");
        const ChallengeCode code = codeOf(variant, 20261213);
        Game played = challengeGame(code, 3);
        ASSERT_TRUE(played.save(store, nullptr));
        // The game saved goes on from a load of its own save, which closes the same venues for the
        // month as the load of the other game.
        ASSERT_EQ(played.load(store, 0).result.status, LoadStatus::Matched);
        const std::string position = played.dicePosition();
        const GameState atSave = played.state();
        const Trail expected = playOn(played, 6);
        ASSERT_EQ(expected.events.size(), 6u);

        Game loaded = challengeGame(codeOf(variant, 77), 2);
        ASSERT_EQ(loaded.load(store, 0).result.status, LoadStatus::Matched);
        ASSERT_NE(loaded.challenge(), nullptr);
        EXPECT_EQ(*loaded.challenge(), code);
        EXPECT_EQ(loaded.dicePosition(), position);
        keepUnsavedValues(loaded, atSave);
        EXPECT_EQ(playOn(loaded, 6), expected);
        // A game without the challenge's dice goes elsewhere from the same save.
        Game plain(shippedTables(), variant);
        std::error_code ignored;
        fs::remove(store.challengeFile(variant), ignored);
        ASSERT_EQ(plain.load(store, 0).result.status, LoadStatus::Matched);
        keepUnsavedValues(plain, atSave);
        EXPECT_NE(playOn(plain, 6), expected);
    }
}

TEST(ChallengeSave, ASaveWithoutAChallengeTakesTheFileAwayAndLoadsAsAnOrdinaryGame) {
    for (const Variant variant : {Variant::Male, Variant::Female}) {
        SCOPED_TRACE(variant == Variant::Male ? "male" : "female");
        TempFolder home("qingwu-challenge");
        const SaveStore store(home.path() / "pict");
        Game challenged = challengeGame(codeOf(variant, 4242), 2);
        ASSERT_TRUE(challenged.save(store, nullptr));
        EXPECT_TRUE(fs::is_regular_file(store.challengeFile(variant)));
        EXPECT_EQ(reload(store, variant).challenge, codeOf(variant, 4242).text());

        Game ordinary(shippedTables(), variant);
        ordinary.overwriteFieldRaw("money", " 31415");
        const std::set<std::string> before = filesIn(home.path() / "pict");
        ASSERT_TRUE(ordinary.save(store, nullptr));
        std::set<std::string> expected = before;
        expected.erase(store.challengeFile(variant).filename().string());
        EXPECT_EQ(filesIn(home.path() / "pict"), expected);
        const Reloaded after = reload(store, variant);
        EXPECT_EQ(after.status, LoadStatus::Matched);
        EXPECT_EQ(after.money, " 31415");
        EXPECT_EQ(after.challenge, "none");
        EXPECT_EQ(after.dice, "");
    }
}

TEST(ChallengeSave, AChallengeFileThatIsNotTheSavesOwnIsIgnored) {
    const ChallengeCode code = codeOf(Variant::Male, 777);
    const ChallengeCode female = codeOf(Variant::Female, 777);
    using Spoil =
        std::function<void(const SaveStore& store, const fs::path& file, const Game& game)>;
    const auto edit = [](const fs::path& file, std::string_view from, std::string_view to) {
        std::string bytes = readBytes(file);
        const std::size_t at = bytes.find(from);
        ASSERT_NE(at, std::string::npos);
        bytes.replace(at, from.size(), to);
        writeBytes(file, bytes);
    };
    const struct {
        const char* name;
        Spoil spoil;
        bool taken;
        // A file that is there but cannot be read is named, so that the player hears of it; a file
        // that reads but is not the save's own is silently ignored.
        bool unread = false;
    } cases[] = {
        {"its own", [](const SaveStore&, const fs::path&, const Game&) {}, true},
        {"its own with its line ends turned into CR LF",
         [](const SaveStore&, const fs::path& file, const Game&) {
             std::string bytes;
             for (char c : readBytes(file))
                 bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
             writeBytes(file, bytes);
         },
         true},
        {"of an earlier save",
         [](const SaveStore& store, const fs::path& file, const Game& game) {
             const std::string earlier = readBytes(file);
             Game later = game;
             playOn(later, 1);
             // The same game, saved again: only the save differs.
             for (std::string_view name : GameState::fieldNames())
                 later.overwriteFieldRaw(name, *game.state().field(name));
             ASSERT_TRUE(later.save(store, nullptr));
             writeBytes(file, earlier);
         },
         false},
        {"of the other variant",
         [&](const SaveStore& store, const fs::path&, const Game& game) {
             const SavedChallenge other{female.text(), game.dicePosition(), std::nullopt};
             ASSERT_TRUE(store.save(shippedTables().enumerations, game.state(), Variant::Male,
                                    &game.record(), nullptr, &other));
         },
         false},
        {"a code that fails its check",
         [&](const SaveStore&, const fs::path& file, const Game&) {
             const std::string text = code.text();
             edit(file, text, text.substr(0, text.size() - 1) + (text.back() == 'A' ? "B" : "A"));
         },
         false},
        {"dice that do not read",
         [&](const SaveStore&, const fs::path& file, const Game& game) {
             edit(file, game.dicePosition(), "1 2 x");
         },
         false},
        {"truncated",
         [](const SaveStore&, const fs::path& file, const Game&) {
             const std::string bytes = readBytes(file);
             writeBytes(file, bytes.substr(0, bytes.size() / 2));
         },
         false},
        {"a line more",
         [](const SaveStore&, const fs::path& file, const Game&) {
             writeBytes(file, readBytes(file) + "more\n");
         },
         false},
        {"noise",
         [](const SaveStore&, const fs::path& file, const Game&) {
             writeBytes(file, "\xFF\xFE noise\n");
         },
         false},
        {"too large",
         [](const SaveStore&, const fs::path& file, const Game&) {
             writeBytes(file, readBytes(file) + std::string(SavedChallenge::kMaxFileBytes, ' '));
         },
         false, true},
        {"a folder",
         [](const SaveStore&, const fs::path& file, const Game&) {
             fs::remove(file);
             fs::create_directories(file);
         },
         false, true},
        {"a link to its own copy",
         [](const SaveStore&, const fs::path& file, const Game&) {
             fs::rename(file, file.parent_path() / "copy");
             fs::create_symlink("copy", file);
         },
         false, true},
        {"a pipe",
         [](const SaveStore&, const fs::path& file, const Game&) {
             fs::remove(file);
             ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
         },
         false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder home("qingwu-challenge");
        const SaveStore store(home.path() / "pict");
        Game game = challengeGame(code, 2);
        game.overwriteFieldRaw("money", " 2718");
        ASSERT_TRUE(game.save(store, nullptr));
        c.spoil(store, store.challengeFile(Variant::Male), game);
        const Reloaded loaded = reload(store, Variant::Male);
        EXPECT_EQ(loaded.status, LoadStatus::Matched);
        EXPECT_EQ(loaded.money, " 2718");
        EXPECT_EQ(loaded.challenge, c.taken ? code.text() : "none");
        EXPECT_EQ(loaded.dice, c.taken ? game.dicePosition() : "");
        EXPECT_EQ(loaded.unread, c.unread ? "sav.chl" : "");
    }
}

TEST(ChallengeSave, AChallengeFileOfTheOtherFolderIsNotTheLoadedSaves) {
    // The same game saved as a challenge in the data folder and, at the same place in the order,
    // without one in the program folder: the load takes the program folder's save, alone.
    TempFolder root("qingwu-challenge");
    const fs::path program = root.path() / "pict";
    const fs::path data = root.path() / "data";
    Game game = challengeGame(codeOf(Variant::Female, 5), 2);
    ASSERT_TRUE(game.save(SaveStore(data), nullptr));
    ASSERT_TRUE(SaveStore(program).save(shippedTables().enumerations, game.state(), Variant::Female,
                                        &game.record()));
    EXPECT_TRUE(fs::exists(SaveStore(data).challengeFile(Variant::Female)));
    EXPECT_EQ(reload(SaveStore(program, {data}), Variant::Female).challenge, "none");
    // Where the challenge's save is the later one, it comes with it.
    ASSERT_TRUE(game.save(SaveStore(data, {program}), nullptr));
    EXPECT_EQ(reload(SaveStore(program, {data}), Variant::Female).challenge,
              codeOf(Variant::Female, 5).text());
}

TEST(ChallengeSave, ALoadRestoresTheStockTrendAndEventPoolAFileOfTheFirstFormatKeepsThoseInMemory) {
    const std::string longText(SavedChallenge::kMaxValueBytes + 1, '7');
    const struct {
        const char* name;
        std::string trend, pool;            // as the saved game held them
        std::string savedTrend, savedPool;  // as the file carries them
    } cases[] = {
        {"as the rules write them", " 95", " 87", " 95", " 87"},
        {"set without the blank", "103", "60", "103", "60"},
        {"the largest numbers", formatNumber(-1.7976931348623157e308),
         formatNumber(1.7976931348623157e308), formatNumber(-1.7976931348623157e308),
         formatNumber(1.7976931348623157e308)},
        // Only a hand-set value can be unprintable or long: its number is kept.
        {"unprintable or too long", "1\r\n2", longText, formatNumber(parseNumber("1\r\n2")),
         formatNumber(parseNumber(longText))},
    };
    for (const Variant variant : {Variant::Male, Variant::Female}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(variant == Variant::Male ? "male, " : "female, ") + c.name);
            TempFolder home("qingwu-challenge");
            const SaveStore store(home.path() / "pict");
            Game game = challengeGame(codeOf(variant, 31337), 3);
            ASSERT_TRUE(game.overwriteFieldRaw("stockTrend", Field(c.trend)));
            ASSERT_TRUE(game.overwriteFieldRaw("huanwork", Field(c.pool)));
            ASSERT_TRUE(game.save(store, nullptr));
            const fs::path file = store.challengeFile(variant);
            const std::string bytes = readBytes(file);
            EXPECT_TRUE(bytes.starts_with("qingwu-challenge 2\n" + codeOf(variant, 31337).text() +
                                          "\n" + game.dicePosition() + "\nstockTrend " +
                                          c.savedTrend + "\nhuanwork " + c.savedPool + "\nsave "))
                << bytes;

            // A new game, with a trend and a pool of its own, takes the saved ones with the dice.
            Game loaded(shippedTables(), variant);
            ASSERT_EQ(loaded.load(store, 0).result.status, LoadStatus::Matched);
            EXPECT_EQ(loaded.dicePosition(), game.dicePosition());
            EXPECT_EQ(loaded.state().stockTrend.text(), c.savedTrend);
            EXPECT_EQ(loaded.state().eventPoolSize.text(), c.savedPool);

            // The same file as the first format wrote it: the dice come back, the trend and the
            // pool stay those of the game in memory, as for every other value the pair leaves out.
            std::string format1 = bytes;
            format1.replace(format1.find(" 2\n"), 3, " 1\n");
            const std::size_t values = format1.find("stockTrend ");
            format1.erase(values, format1.find("save ") - values);
            writeBytes(file, format1);
            Game older(shippedTables(), variant);
            older.overwriteFieldRaw("stockTrend", " 111");
            older.overwriteFieldRaw("huanwork", " 66");
            ASSERT_EQ(older.load(store, 0).result.status, LoadStatus::Matched);
            ASSERT_NE(older.challenge(), nullptr);
            EXPECT_EQ(older.dicePosition(), game.dicePosition());
            EXPECT_EQ(older.state().stockTrend.text(), " 111");
            EXPECT_EQ(older.state().eventPoolSize.text(), " 66");
        }
    }
}
