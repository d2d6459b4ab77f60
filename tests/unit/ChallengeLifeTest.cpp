// A challenge is the same life however often it is saved and loaded: played straight, or saved
// and loaded at every month — in the same run, in a new run, or after playing on and going back
// to the earlier save — it meets the same event, stock trend, prices and draws every month.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../TestTables.h"
#include "TestFiles.h"
#include "game/ChallengeCode.h"
#include "game/Game.h"
#include "record/SaveStore.h"

using namespace qingwu;
using namespace qingwu::test;

namespace {

// What a month of the life met: the prices of the venues visited before the month advance (the
// stock index, the house index, the lottery draw), then the event the advance drew, the stock
// trend and the event pool it left, and the money.
struct MonthSeen {
    std::int64_t stockIndex = 0;
    std::int64_t houseIndex = 0;
    std::int64_t ticket = 0;
    int event = -1;
    std::string trend;
    std::string eventPool;
    std::string money;
    bool operator==(const MonthSeen&) const = default;
};

void PrintTo(const MonthSeen& month, std::ostream* out) {
    *out << "{stock " << month.stockIndex << " house " << month.houseIndex << " ticket "
         << month.ticket << " event " << month.event << " trend '" << month.trend << "' pool '"
         << month.eventPool << "' money '" << month.money << "'}";
}

// Where the life is saved and loaded, once a month before the month advance.
enum class Reload {
    Never,        // played straight
    SameRun,      // saved and loaded into the game that saved it
    NewRun,       // saved, and loaded into a new game started the usual way
    EarlierSave,  // saved, played on two months, and the save loaded again
};

const char* nameOf(Reload reload) {
    switch (reload) {
        case Reload::Never:
            return "straight";
        case Reload::SameRun:
            return "loaded in the same run";
        case Reload::NewRun:
            return "loaded in a new run";
        case Reload::EarlierSave:
            return "loaded back from an earlier save";
    }
    return "?";
}

class ChallengeLife : public ::testing::Test {
protected:
    // The venues of a month, visited before its advance: the prices and the draw they showed.
    void visitVenues(Game& game, MonthSeen& month) {
        if (const std::optional<StockVisit> visit = game.openStockMarket(random_)) {
            month.stockIndex = visit->index;
            game.leaveStockMarket(*visit);
        }
        if (const std::optional<std::int64_t> index = game.openEstateAgency(random_)) {
            month.houseIndex = *index;
            game.leaveEstateAgency(false);
        }
        if (const std::optional<TicketOutcome> ticket = game.buyTicket(random_))
            month.ticket = ticket->draw;
    }

    // The month advance and the answer to its event: a third of the events taken, by the event
    // and the month, so that some of them move the event pool.
    void advance(Game& game, MonthSeen& month) {
        const MonthOutcome outcome = game.advanceMonth(random_);
        month.event = outcome.eventNumber;
        month.trend = game.state().stockTrend;
        month.eventPool = game.state().eventPoolSize;
        month.money = game.state().money;
        if (outcome.over()) return;
        const double played = 96 - game.state().monthsLeft.number();
        game.answer(static_cast<int>(played + outcome.eventNumber) % 3 == 0);
    }

    // The whole life of a code, saved and loaded as `reload` says.
    std::vector<MonthSeen> live(const ChallengeCode& code, Reload reload) {
        TempFolder home("qingwu-challenge-life");
        const SaveStore store(home.path() / "pict");
        auto game = std::make_unique<Game>(shippedTables(), code.variant);
        game->startChallenge(code);
        std::vector<MonthSeen> life;
        while (!game->over() && life.size() < 200) {
            MonthSeen month;
            visitVenues(*game, month);
            if (reload != Reload::Never) {
                if (!game->save(store, nullptr)) {
                    ADD_FAILURE() << "no save at month " << life.size();
                    return life;
                }
                if (reload == Reload::NewRun)
                    game = std::make_unique<Game>(shippedTables(), code.variant);
                if (reload == Reload::EarlierSave) {
                    // Played on from the save (unless that ends the life), then back to it.
                    auto ahead = std::make_unique<Game>(*game);
                    for (int extra = 0; extra < 2 && !ahead->over(); ++extra) {
                        MonthSeen ignored;
                        visitVenues(*ahead, ignored);
                        advance(*ahead, ignored);
                    }
                    if (!ahead->over()) game = std::move(ahead);
                }
                if (game->load(store, 0).result.status != LoadStatus::Matched) {
                    ADD_FAILURE() << "no load at month " << life.size();
                    return life;
                }
            }
            advance(*game, month);
            life.push_back(month);
        }
        return life;
    }

    ScriptedRandom random_{17};
};

// Challenges of both variants: the one of the report, made ones with other choices, a daily one.
std::vector<std::pair<std::string, ChallengeCode>> codes() {
    std::vector<std::pair<std::string, ChallengeCode>> table;
    for (const char* typed : {"0Q2J-EHKR-BV"})
        table.emplace_back(typed, *ChallengeCode::read(typed));
    const struct {
        Variant variant;
        std::uint32_t seed;
        std::array<int, 4> background;
        int difficulty;
    } made[] = {
        {Variant::Male, 20261213, {1, 2, 0, 3}, 3},
        {Variant::Female, 4242, {}, 0},
    };
    for (const auto& m : made) {
        ChallengeCode code;
        code.variant = m.variant;
        code.seed = m.seed;
        code.path = pathIntoGame(shippedTables(), m.variant);
        if (m.variant == Variant::Male) {
            code.background = m.background;
            code.difficulty = m.difficulty;
        }
        table.emplace_back(code.text(), code);
    }
    const ChallengeCode daily = dailyChallenge(shippedTables(), "2026-12-14");
    table.emplace_back("daily " + daily.text(), daily);
    return table;
}

}  // namespace

TEST_F(ChallengeLife, SavedAndLoadedAtEveryMonthItMeetsTheSameMonthsAsPlayedStraight) {
    bool poolMoved = false;
    bool female = false;
    for (const auto& [name, code] : codes()) {
        SCOPED_TRACE(name);
        female = female || code.variant == Variant::Female;
        const std::vector<MonthSeen> straight = live(code, Reload::Never);
        ASSERT_GE(straight.size(), 12u);
        for (const MonthSeen& month : straight)
            poolMoved = poolMoved || month.eventPool != straight.front().eventPool;
        for (const Reload reload : {Reload::SameRun, Reload::NewRun, Reload::EarlierSave}) {
            SCOPED_TRACE(nameOf(reload));
            const std::vector<MonthSeen> reloaded = live(code, reload);
            ASSERT_EQ(reloaded.size(), straight.size());
            for (std::size_t month = 0; month < straight.size(); ++month)
                ASSERT_EQ(reloaded[month], straight[month]) << "month " << month + 1;
        }
    }
    // The lives reach both variants and an answer that moves the event pool.
    EXPECT_TRUE(female);
    EXPECT_TRUE(poolMoved);
}
