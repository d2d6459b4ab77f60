#include "driver/HeadlessGame.h"

#include "core/Background.h"
#include "core/Enumerations.h"
#include "core/MonthAdvance.h"
#include "core/MonthlyPlan.h"
#include "core/Numbers.h"
#include "events/EventRules.h"
#include "session/DestinyScreen.h"
#include "core/Condition.h"
#include "stories/Candidates.h"
#include "venues/CarSupermarket.h"
#include "venues/Lottery.h"
#include "venues/RealEstate.h"
#include "venues/StockMarket.h"
#include "venues/TalentMarket.h"
#include "session/OpportunityWindow.h"

namespace qingwu {

HeadlessGame::HeadlessGame(const Tables& tables, Variant variant, const std::array<int, 5>& background)
    : tables_(&tables), variant_(variant), state_(tables.enumerations, variant) {
    if (variant == Variant::Male) applyBackground(state_, tables.background, background);
}

void HeadlessGame::plan(int workDays) {
    if (!state_.planLocked) applyWorkDays(state_, tables_->enumerations, workDays);
}

int HeadlessGame::activityIndex(std::string_view caption) const {
    const auto rows = tables_->activitiesOf(variant_);
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].caption == caption) return static_cast<int>(i);
    return -1;
}

bool HeadlessGame::activity(std::size_t index) {
    const ActivityResult result = doActivity(state_, variant_, tables_->activitiesOf(variant_)[index], tables_->activityStoryPartner);
    if (result.refusal != ActivityRefusal::None) return false;
    // A girlfriend's story needs a girlfriend, whom only the matchmaking agency brings: the
    // headless games never meet one, so no story screen is missed here.
    if (result.opportunity) opportunityOpen_ = true;
    if (result.destinyStory) destinyOpen_ = true;
    return true;
}

void HeadlessGame::reactToOpportunity(int option) {
    if (!opportunityOpen_) return;
    OpportunityWindow::react(*tables_, state_, static_cast<int>(roundHalfEven(state_.opportunityCode.number())), option);
    opportunityOpen_ = false;
}

void HeadlessGame::chooseDestiny(int choice) {
    if (!destinyOpen_) return;
    DestinyScreen::applyChoice(*tables_, state_, choice);
    destinyOpen_ = false;
}

void HeadlessGame::advance(RandomSource& random) {
    bookMonth(state_, tables_->enumerations, random);
    eventNumber_ = drawEventNumber(tables_->profile(variant_), state_, random);
    if (const EventEntry* entry = tables_->eventsOf(variant_).find(eventNumber_)) applyOnShow(state_, *entry);
    const std::vector<GameOver> ends = checkGameOver(state_, tables_->messages.ends);
    if (!ends.empty()) {
        over_ = true;
        cause_ = ends.back().cause;
        cashInStock(state_);
    }
}

void HeadlessGame::answer(bool accepted) {
    if (over_) return;
    answerEvent(state_, tables_->eventsOf(variant_).find(eventNumber_), accepted);
}

bool HeadlessGame::applyForPost(std::size_t row) {
    return qingwu::applyForPost(*tables_, state_, variant_, tables_->posts[row]).hired;
}

HeadlessGame::StockVisit HeadlessGame::openStockMarket(RandomSource& random) const {
    random.reseed();
    const double r = random.randomUnit();
    const std::int64_t index = stockIndexFor(state_.stockTrend.number(), state_.monthsLeft.number(), r);
    return {index, revaluedHolding(state_.stockValue.number(), index, state_.stockIndexLast.number())};
}

void HeadlessGame::tradeStock(const StockVisit& visit, double buy, double sell) {
    Portfolio portfolio{state_.money.number(), visit.holding, {}};
    Field cash = state_.money;  // written back as it is when nothing was traded
    if (buy > 0) {
        const Portfolio after = buyStock(tables_->messages, portfolio.cash, portfolio.holding, buy);
        if (after.refusal.empty()) {
            portfolio = after;
            cash.setNumber(after.cash);
        }
    }
    if (sell < 0) sell = portfolio.holding;  // everything held
    if (sell > 0) {
        const Portfolio after = sellStock(tables_->messages, cash.number(), portfolio.holding, sell);
        if (after.refusal.empty()) {
            portfolio = after;
            cash.setNumber(after.cash);
        }
    }
    state_.stockIndexLast.setNumber(static_cast<double>(visit.index));
    state_.stockValue.setNumber(portfolio.holding);
    state_.money = cash;
}

void HeadlessGame::tradeStock(RandomSource& random, double buy, double sell) {
    tradeStock(openStockMarket(random), buy, sell);
}

bool HeadlessGame::buyCar(std::size_t rank) { return qingwu::buyCar(*tables_, state_, tables_->carOffers[rank]).bought; }

std::int64_t HeadlessGame::openEstateAgency(RandomSource& random) const {
    random.reseed();
    return houseIndexFor(state_.monthsLeft.number(), random.randomUnit());
}

bool HeadlessGame::buyHouseAt(std::int64_t index, int type) {
    if (type < 0) {
        // "离开" writes the receptionist's counter back, in its own form.
        if (variant_ == Variant::Male)
            state_.agentTalks.setNumber(static_cast<double>(roundHalfEven(state_.agentTalks.number())));
        return false;
    }
    // "不买走人" when a house is held: the purchase screen cannot open.
    if (state_.house != tables_->enumerations.noHouse().text) return false;
    return qingwu::buyHouse(*tables_, state_, tables_->houseOffers[static_cast<std::size_t>(type)], index).done;
}

bool HeadlessGame::resellHouse(std::int64_t index) { return qingwu::resellHouse(*tables_, state_, index).done; }

double HeadlessGame::buyTicket(RandomSource& random) {
    random.reseed();
    return playTicket(*tables_, state_, variant_, lotteryDraw(random.randomUnit())).amount;
}

bool HeadlessGame::meet(std::size_t index) {
    return meetCandidate(*tables_, state_, variant_, candidates(*tables_, variant_)[index]);
}

}  // namespace qingwu
