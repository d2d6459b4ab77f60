// A shared life plays again through the engine: every choice the record kept, with the
// challenge's dice, brings the same months and the same ending — also for a life with loads in it,
// whose replay follows the path actually lived. A file damaged, edited or of another version is
// refused, and a life that does not end as its file claims says so.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../TestTables.h"
#include "TestFiles.h"
#include "content/CarOffer.h"
#include "content/HouseType.h"
#include "content/Post.h"
#include "content/StoryEntry.h"
#include "content/StoryScript.h"
#include "game/ChallengeCode.h"
#include "game/Game.h"
#include "game/LifeChoice.h"
#include "game/LifeFile.h"
#include "game/LifeReplay.h"
#include "game/LifeShelf.h"
#include "record/SaveStore.h"
#include "stories/Candidates.h"

using namespace qingwu;
using namespace qingwu::test;

namespace {

TEST(LifeChoice, EveryKindReadsBackAndBrokenWordsAreRefused) {
    GameState state(shippedTables().enumerations, Variant::Male);
    state.partner = "你的女友是昭君, 50%";
    state.workDays = 18;
    const struct {
        std::string word;
        ChoiceKind kind;
        std::array<std::int64_t, 3> numbers;
    } words[] = {
        {choiceWord(ChoiceKind::Plan, 22), ChoiceKind::Plan, {22, 0, 0}},
        {choiceWord(ChoiceKind::NextMonth), ChoiceKind::NextMonth, {}},
        {choiceWord(ChoiceKind::Opportunity, 3, 1), ChoiceKind::Opportunity, {3, 1, 0}},
        {choiceWord(ChoiceKind::StoryLine, 2, 5, 11), ChoiceKind::StoryLine, {2, 5, 11}},
        {choiceWord(ChoiceKind::House, 4, -120), ChoiceKind::House, {4, -120, 0}},
        {amountWord(ChoiceKind::StockSell, 1234.5), ChoiceKind::StockSell, {}},
    };
    for (const auto& w : words) {
        SCOPED_TRACE(w.word);
        const std::optional<Choice> read = readChoice(w.word);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->kind, w.kind);
        EXPECT_EQ(read->numbers, w.numbers);
    }
    EXPECT_EQ(readChoice(amountWord(ChoiceKind::StockBuy, 0.1))->amount, 0.1);

    // A load keeps every field as its text stood, blanks, commas and Chinese included.
    const std::optional<Choice> load = readChoice(loadWord(state, "3 1 0 2 0 0"));
    ASSERT_TRUE(load && load->load);
    for (std::size_t i = 0; i < GameState::fieldCount; ++i) EXPECT_EQ(load->load->fields[i], state.fieldAt(i).text());
    EXPECT_EQ(load->load->workDays, 18);
    EXPECT_EQ(load->load->dicePosition, "3 1 0 2 0 0");

    for (const char* broken : {"", "z", "w", "w2x", "o3", "o3:", "o3:1:2", "g1:2", "b", "bx", "binf", "n1", "R",
                               "R1,2", "w 22"})
        EXPECT_FALSE(readChoice(broken)) << "'" << broken << "'";
}

// A player of many kinds of choice, drawn from its own seed: the plan, activities (with the
// opportunities and destiny stories they open), every venue, stories' steps, and now and then a
// save, or a load of the last save after playing on a little (so the fields a save does not hold
// come from a path that was given up).
class LifeReplayTest : public ::testing::Test {
protected:
    // Each of the player's actions is followed by the record's look at the state, as the screens
    // follow theirs.
    void playMonth(Game& game) {
        playActions(game);
        game.actionDone();
        game.advanceMonth(random_);
        game.actionDone();
        if (!game.over()) game.answer(roll(2) == 0);
        game.actionDone();
    }

    void playActions(Game& game) {
        const Tables& tables = shippedTables();
        game.plan(std::uniform_int_distribution<int>(0, 30)(pick_));
        const std::size_t activities = tables.activitiesOf(game.variant()).size();
        for (int i = 0, n = roll(4); i < n; ++i) {
            const ActivityOutcome outcome = game.doActivity(static_cast<std::size_t>(roll(static_cast<int>(activities))));
            if (outcome.opportunity) game.reactToOpportunity(game.opportunityNumber(), roll(4));
            if (outcome.destinyStory) game.chooseDestiny(roll(3));
            if (!outcome.done()) break;
        }
        if (roll(3) == 0) game.applyForPost(static_cast<std::size_t>(roll(static_cast<int>(tables.posts.size()))));
        if (std::optional<StockVisit> visit = game.openStockMarket(random_)) {
            game.tradeStock(*visit, roll(2) ? StockTrade::Buy : StockTrade::Sell, roll(5) * 1000.5);
            game.leaveStockMarket(*visit);
        }
        if (roll(4) == 0) game.buyCar(static_cast<std::size_t>(roll(static_cast<int>(tables.carOffers.size()))));
        if (std::optional<std::int64_t> index = game.openEstateAgency(random_)) {
            for (int i = 0, n = roll(3); i < n; ++i) game.talkToReceptionist();
            if (roll(6) == 0) game.buyHouse(static_cast<std::size_t>(roll(static_cast<int>(tables.houseOffers.size()))), *index);
            else if (roll(8) == 0) game.resellHouse(*index);
            game.leaveEstateAgency(roll(2) == 0);
        }
        if (roll(2) == 0) game.buyTicket(random_);
        if (roll(5) == 0) game.meet(static_cast<std::size_t>(roll(static_cast<int>(candidates(tables, game.variant()).size()))));
        if (roll(10) == 0) {
            const StoryScript& script = tables.script(tables.stories[0].script);
            game.storyLine(script.parts().front(), 1);
            game.endStoryPart(script.parts().front().end);
        }
    }

    // A whole life of a code; with `loads`, saves and loads along the way.
    std::unique_ptr<Game> live(const ChallengeCode& code, bool loads) {
        TempFolder home("qingwu-life-replay");
        const SaveStore store(home.path() / "pict");
        auto game = std::make_unique<Game>(shippedTables(), code.variant);
        game->startChallenge(code);
        bool saved = false;
        for (int month = 0; !game->over() && month < 200; ++month) {
            playMonth(*game);
            if (!loads || game->over()) continue;
            if (roll(6) == 0) saved = game->save(store, nullptr);
            if (saved && roll(9) == 0) {
                for (int extra = 0; extra < 2 && !game->over(); ++extra) playMonth(*game);
                if (!game->over()) game->load(store, 0);
            }
        }
        game->finish();
        game->judgeClosedLife("2026-12-14");
        return game;
    }

    int roll(int sides) { return std::uniform_int_distribution<int>(0, sides - 1)(pick_); }

    std::mt19937 pick_{20261214};
    ScriptedRandom random_{5};
};

std::vector<ChallengeCode> codes() {
    std::vector<ChallengeCode> out;
    for (const char* date : {"2026-12-14", "2026-12-15", "2027-01-03", "2027-02-20"})
        out.push_back(dailyChallenge(shippedTables(), date));
    for (const char* typed : {"0Q22-EHKR-BA", "G000-5N5B-1W"}) out.push_back(*ChallengeCode::read(typed));
    return out;
}

TEST_F(LifeReplayTest, ALifeReplaysToTheSameMonthsAndEndingWithAndWithoutLoads) {
    bool female = false, male = false, loaded = false;
    for (const ChallengeCode& code : codes()) {
        for (const bool loads : {false, true}) {
            SCOPED_TRACE(code.text() + (loads ? " with loads" : " straight"));
            const std::unique_ptr<Game> lived = live(code, loads);
            ASSERT_TRUE(lived->record().choicesWhole());
            (code.variant == Variant::Male ? male : female) = true;
            for (const std::string& word : lived->record().choices()) loaded = loaded || word.front() == 'R';

            const std::optional<LifeFile> file = LifeFile::parse(LifeFile::ofGame(*lived).toText());
            ASSERT_TRUE(file);
            LifeReplay replay(shippedTables(), *file);
            ASSERT_EQ(replay.playToEnd("2026-12-14"), LifeReplay::Outcome::Reproduced);
            EXPECT_EQ(*replay.game().judged(), *lived->judged());
            // Every month alike after the first (the record starts with the first action the
            // screens report, which this player reports only after a month's actions).
            std::vector<std::string> months = lived->record().driverLines();
            std::vector<std::string> replayed = replay.game().record().driverLines();
            ASSERT_EQ(months.size(), replayed.size());
            ASSERT_GT(months.size(), 12u);
            for (std::size_t month = 2; month < months.size(); ++month) EXPECT_EQ(replayed[month], months[month]);
            EXPECT_EQ(replay.game().record().choices(), lived->record().choices());
        }
    }
    EXPECT_TRUE(male && female && loaded);
}

TEST_F(LifeReplayTest, ALifeThatEndsOtherwiseThanItsFileClaimsSaysSo) {
    const ChallengeCode code = dailyChallenge(shippedTables(), "2026-12-14");
    const LifeFile honest = LifeFile::ofGame(*live(code, false));
    ASSERT_GT(honest.months, 12);

    LifeFile boasted = honest;
    boasted.shown = honest.shown == "100" ? "99" : "100";
    LifeReplay boast(shippedTables(), *LifeFile::parse(boasted.toText()));
    EXPECT_EQ(boast.playToEnd("2026-12-14"), LifeReplay::Outcome::Mismatch);

    // A choice that another path would need: an activity the variant lacks, a house at a price the
    // visit did not draw, a month advance too few.
    auto changed = [&](auto change) {
        LifeFile file = honest;
        change(file.choices);
        file.months = 0;
        for (const std::string& word : file.choices) file.months += word == "n";
        return LifeReplay(shippedTables(), file).playToEnd("2026-12-14");
    };
    EXPECT_EQ(changed([](auto& c) { c.insert(c.begin(), "a99"); }), LifeReplay::Outcome::Diverged);
    EXPECT_EQ(changed([](auto& c) { c.insert(c.begin(), {"H", "h0:-999999"}); }), LifeReplay::Outcome::Diverged);
    EXPECT_EQ(changed([](auto& c) { c.erase(std::find(c.rbegin(), c.rend(), "n").base() - 1); }),
              LifeReplay::Outcome::Diverged);

    LifeFile elsewhere = honest;
    elsewhere.variant = code.variant == Variant::Male ? Variant::Female : Variant::Male;
    EXPECT_EQ(LifeReplay(shippedTables(), elsewhere).playToEnd("2026-12-14"), LifeReplay::Outcome::NotPlayable);
}

TEST_F(LifeReplayTest, AFileDamagedEditedOrOfAnotherVersionIsRefused) {
    const std::string text = LifeFile::ofGame(*live(dailyChallenge(shippedTables(), "2026-12-15"), false)).toText();
    ASSERT_TRUE(LifeFile::parse(text));
    auto replaced = [&](std::string_view from, std::string_view to) {
        std::string out = text;
        out.replace(out.find(from), from.size(), to);
        return out;
    };
    const std::size_t choices = text.find("choices=");
    const struct {
        const char* name;
        std::string bytes;
        LifeFile::Fault fault;
    } cases[] = {
        {"empty", "", LifeFile::Fault::Damaged},
        {"a choice edited", text.substr(0, choices + 8) + "w30" + text.substr(text.find(' ', choices)),
         LifeFile::Fault::Damaged},
        {"a better score claimed", replaced("shown=", "shown=9"), LifeFile::Fault::Damaged},
        {"no check line", text.substr(0, text.rfind("check=")), LifeFile::Fault::Damaged},
        {"cut short", text.substr(0, text.size() / 2), LifeFile::Fault::Damaged},
        {"another format", replaced("qingwu-life", "qingwu-lives"), LifeFile::Fault::Damaged},
        {"a newer version", replaced("version=1", "version=2"), LifeFile::Fault::OtherVersion},
        {"too large", text + std::string(LifeFile::kMaxFileBytes, '\n'), LifeFile::Fault::Damaged},
    };
    for (const auto& c : cases) {
        LifeFile::Fault fault = LifeFile::Fault::None;
        EXPECT_FALSE(LifeFile::parse(c.bytes, &fault)) << c.name;
        EXPECT_EQ(fault, c.fault) << c.name;
    }
}

}  // namespace

namespace {

TEST_F(LifeReplayTest, AFileIsReadOnlyWhenItIsARegularFileWithinItsBoundsAndWrittenWhole) {
    TempFolder folder("qingwu-life-file");
    const LifeFile life = LifeFile::ofGame(*live(dailyChallenge(shippedTables(), "2026-12-16"), false));
    const std::filesystem::path file = folder.path() / "life.txt";
    ASSERT_TRUE(life.writeTo(file));
    EXPECT_EQ(test::readBytes(file), life.toText());
    // Written again in place: the whole new file, and no temporary left beside it.
    LifeFile other = life;
    other.choices.pop_back();
    ASSERT_TRUE(other.writeTo(file));
    EXPECT_EQ(test::readBytes(file), other.toText());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);

    std::filesystem::create_directory(folder.path() / "a folder");
    std::filesystem::create_symlink(file, folder.path() / "a link");
    const struct {
        const char* name;
        LifeFile::Fault fault;
    } cases[] = {{"missing", LifeFile::Fault::Unreadable},
                 {"a folder", LifeFile::Fault::Unreadable},
                 {"a link", LifeFile::Fault::Unreadable}};
    for (const auto& c : cases) {
        LifeFile::Fault fault = LifeFile::Fault::None;
        EXPECT_FALSE(LifeFile::readFrom(folder.path() / c.name, &fault)) << c.name;
        EXPECT_EQ(fault, c.fault) << c.name;
    }
    const std::optional<LifeFile> read = LifeFile::readFrom(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->choices, other.choices);
    // A folder that does not exist takes no file.
    EXPECT_FALSE(life.writeTo(folder.path() / "nowhere" / "life.txt"));
}

TEST_F(LifeReplayTest, TheShelfKeepsEachChallengeLifeOfADayAndFindsTheOneTheHallNames) {
    TempFolder saves("qingwu-life-shelf");
    const LifeShelf shelf(saves.path());
    const ChallengeCode code = dailyChallenge(shippedTables(), "2026-12-17");
    const std::unique_ptr<Game> first = live(code, false);
    const std::unique_ptr<Game> second = live(code, true);
    ASSERT_TRUE(shelf.keep(LifeFile::ofGame(*first), "2026-12-17"));
    ASSERT_TRUE(shelf.keep(LifeFile::ofGame(*second), "2026-12-17"));
    EXPECT_TRUE(std::filesystem::is_regular_file(saves.path() / "lives" / (code.text() + "-2026-12-17-2.txt")));

    FinishedLife life = *second->judged();
    life.date = "2026-12-17";
    const std::optional<LifeFile> found = shelf.find(life);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->choices, second->record().choices());

    // Another day, another code, a life that ended otherwise, or a hall line edited so that its
    // code or date could reach outside the folder: nothing.
    FinishedLife elsewhere = life;
    elsewhere.date = "2026-12-18";
    FinishedLife otherwise = life;
    otherwise.shown = "1";
    FinishedLife climbing = life;
    climbing.challenge = "../../" + life.challenge;
    FinishedLife plain = life;
    plain.challenge.clear();
    for (const FinishedLife& missing : {elsewhere, otherwise, climbing, plain}) EXPECT_FALSE(shelf.find(missing));
    LifeFile outside = LifeFile::ofGame(*first);
    outside.code = "../x";
    EXPECT_FALSE(shelf.keep(outside, "2026-12-17"));
}

}  // namespace

namespace {

TEST_F(LifeReplayTest, TheShelfLetsTheLivesThatEndedFirstGoPastItsBound) {
    TempFolder saves("qingwu-life-shelf-bound");
    const LifeShelf shelf(saves.path(), 3);
    const ChallengeCode code = dailyChallenge(shippedTables(), "2026-12-19");
    const LifeFile life = LifeFile::ofGame(*live(code, false));
    const std::filesystem::path lives = saves.path() / "lives";
    std::filesystem::create_directories(lives);
    // Files of the player's own beside them stay, whatever their names.
    for (const char* own : {"notes.txt", "0000-AAAA-00-2000-01-01-1.txt.bak"}) test::writeBytes(lives / own, "mine");
    for (const char* date : {"2026-12-20", "2026-12-03", "2026-12-19", "2026-12-19", "2026-12-21"})
        ASSERT_TRUE(shelf.keep(life, date)) << date;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(lives)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    const std::string c = code.text();
    EXPECT_EQ(names, (std::vector<std::string>{"0000-AAAA-00-2000-01-01-1.txt.bak", c + "-2026-12-19-2.txt",
                                               c + "-2026-12-20-1.txt", c + "-2026-12-21-1.txt", "notes.txt"}));
}

}  // namespace
