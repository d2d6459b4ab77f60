#include "driver/HeadlessGame.h"

#include "core/Enumerations.h"
#include "core/Numbers.h"

namespace qingwu {

HeadlessGame::HeadlessGame(const Tables& tables, Variant variant, const std::array<int, 5>& background)
    : game_(tables, variant, false) {
    game_.chooseBackground(background);
}

void HeadlessGame::plan(int workDays) { game_.plan(workDays); }

bool HeadlessGame::activity(std::size_t index) {
    const ActivityOutcome outcome = game_.doActivity(index);
    if (!outcome.done()) return false;
    // A girlfriend's story needs a girlfriend, whom only the matchmaking agency brings: the
    // headless games never meet one, so no story screen is missed here.
    if (outcome.opportunity) opportunityOpen_ = true;
    if (outcome.destinyStory) destinyOpen_ = true;
    return true;
}

void HeadlessGame::reactToOpportunity(int option) {
    if (!opportunityOpen_) return;
    game_.reactToOpportunity(game_.opportunityNumber(), option);
    opportunityOpen_ = false;
}

void HeadlessGame::chooseDestiny(int choice) {
    if (!destinyOpen_) return;
    game_.chooseDestiny(choice);
    destinyOpen_ = false;
}

void HeadlessGame::advance(RandomSource& random) { game_.advanceMonth(random); }

void HeadlessGame::answer(bool accepted) {
    if (game_.over()) return;
    game_.answer(accepted);
}

bool HeadlessGame::applyForPost(std::size_t row) { return game_.applyForPost(row).hired; }

StockVisit HeadlessGame::openStockMarket(RandomSource& random) const { return game_.openStockMarket(random); }

void HeadlessGame::tradeStock(StockVisit visit, double buy, double sell) {
    visit.cash = state().money;  // the cash as it is when the trades are made
    if (buy > 0) game_.tradeStock(visit, StockTrade::Buy, buy);
    if (sell < 0) sell = visit.holding;  // everything held
    if (sell > 0) game_.tradeStock(visit, StockTrade::Sell, sell);
    game_.leaveStockMarket(visit);
}

void HeadlessGame::tradeStock(RandomSource& random, double buy, double sell) {
    tradeStock(openStockMarket(random), buy, sell);
}

bool HeadlessGame::buyCar(std::size_t rank) { return game_.buyCar(rank).bought; }

std::int64_t HeadlessGame::openEstateAgency(RandomSource& random) const { return game_.openEstateAgency(random); }

bool HeadlessGame::buyHouseAt(std::int64_t index, int type) {
    if (type < 0) {
        // "离开" writes the receptionist's counter back, in its own form.
        game_.leaveEstateAgency(static_cast<double>(roundHalfEven(state().agentTalks.number())));
        return false;
    }
    // "不买走人" when a house is held: the purchase screen cannot open.
    if (state().house != game_.tables().enumerations.noHouse().text) return false;
    return game_.buyHouse(static_cast<std::size_t>(type), index).done;
}

bool HeadlessGame::resellHouse(std::int64_t index) { return game_.resellHouse(index).done; }

double HeadlessGame::buyTicket(RandomSource& random) { return game_.buyTicket(random).prize.amount; }

bool HeadlessGame::meet(std::size_t index) { return game_.meet(index); }

}  // namespace qingwu
