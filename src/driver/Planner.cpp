#include "driver/Planner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>

#include "content/CarOffer.h"
#include "content/EventTable.h"
#include "content/HouseType.h"
#include "content/MatchmakingAgency.h"
#include "content/Post.h"
#include "content/Tables.h"
#include "core/Enumerations.h"
#include "core/Numbers.h"
#include "core/VariantProfile.h"
#include "driver/ActivityRow.h"
#include "events/EventRules.h"
#include "stories/Candidates.h"
#include "venues/CarSupermarket.h"
#include "venues/Lottery.h"
#include "venues/RealEstate.h"
#include "venues/StockMarket.h"
#include "venues/TalentMarket.h"

namespace qingwu {

namespace {

// A month's bundle of activities, tried in order until the hours or the money run out.
struct Bundle {
    std::array<ActivityRow, 6> rows;
    std::size_t size;
    const ActivityRow* begin() const { return rows.data(); }
    const ActivityRow* end() const { return rows.data() + size; }
};

constexpr std::array<Bundle, 6> bundles() {
    using enum ActivityRow;
    return {{
        {{Sleep, Sleep, Sport, VisitParents, Sleep, Sleep}, 6},         // rest
        {{Training, ReadWorkBooks, Training, Sleep}, 4},                // study
        {{Travel, Shopping, MeetFriends, Sleep}, 4},                    // fun
        {{Overtime, Overtime, Overtime, Sleep}, 4},                     // work
        {{Sleep, VisitParents, Sport, ReadWorkBooks, Training}, 5},     // balance
        {{VisitParents, VisitParents, VisitParents, Sleep, Sleep}, 5},  // family
    }};
}
constexpr std::array<Bundle, 6> kBundles = bundles();
constexpr std::array<int, 2> kWorkDays{22, 30};
// Cash kept out of the stock market for the month's activities, upkeep, ticket and meeting.
constexpr double kReserve = 8000;
// The growth one side must have over the other before the holding moves (a round trip costs 1 %).
constexpr double kSwitchMargin = 0.004;

using K = PlannerAction::Kind;

void note(std::vector<PlannerAction>* log, PlannerAction::Kind kind, double first = 0, double second = 0) {
    if (log) log->push_back({kind, first, second});
}

bool male(const Game& game) { return game.variant() == Variant::Male; }

bool holdsHouse(const Game& game) { return game.state().house != game.tables().enumerations.noHouse().text; }

// The post with the best pay the player is fit for and can pay the fee of, if it pays more.
int bestPost(const Game& game) {
    const GameState& state = game.state();
    const double fitness = std::min(state.ability.number(), state.experience.number());
    const double money = state.money.number();
    int best = -1;
    int bestFactor = game.tables().enumerations.salaryFactorOf(state.jobTitle);
    const auto& rows = game.tables().posts;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int factor = game.tables().enumerations.salaryFactorOf(postJobTitle(rows[i]));
        if (rows[i].requirement <= fitness && postFee(rows[i], game.variant()) < money && factor > bestFactor) {
            best = static_cast<int>(i);
            bestFactor = factor;
        }
    }
    return best;
}

// The row of the post held, when the player is still fit for it and can pay its fee again.
int heldPost(const Game& game) {
    const GameState& state = game.state();
    const double fitness = std::min(state.ability.number(), state.experience.number());
    const auto& rows = game.tables().posts;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (postJobTitle(rows[i]) == state.jobTitle && rows[i].requirement <= fitness &&
            postFee(rows[i], game.variant()) < state.money.number())
            return static_cast<int>(i);
    return -1;
}

double eventPool(const Game& game, const GameState& state) {
    const VariantProfile& profile = game.tables().profile(game.variant());
    if (profile.eventPoolField.empty()) return profile.eventPool;
    return std::max(1.0, std::floor(state.field(profile.eventPoolField)->number()));
}

// The stock index the player expects at the next visit, from the index of this one: the trend
// read back from the index, its average move, and the average push of the month's events.
double expectedNextIndex(const Game& game, const GameState& state, double index) {
    const double months = state.monthsLeft.number();
    const auto fixedPart = [](double m) { return (100 - m) * 20 + (400 - 2 * m) * 0.5; };
    const double trend = std::max(1.0, (index - fixedPart(months)) / 15) * 1.03;
    const double pool = eventPool(game, state);
    double moved = 0;
    int counted = 0;
    for (const EventEntry& entry : game.tables().eventsOf(game.variant()).entries()) {
        if (entry.number >= pool) continue;
        ++counted;
        switch (entry.onShow.kind) {
            case OnShow::Kind::Multiply: moved += trend * entry.onShow.amount; break;
            case OnShow::Kind::Add: moved += trend + entry.onShow.amount; break;
            case OnShow::Kind::None: moved += trend; break;
        }
    }
    const double nextTrend = counted > 0 ? moved / counted : trend;
    return 15 * nextTrend + fixedPart(months - 1);
}

// The ending's total as it would stand with the stock turned into cash: what the last month's
// purchases are judged by.
double finalTotal(const Game& game) {
    Game cashed = game;
    Field money;
    money.setNumber(game.state().money.number() + game.state().stockValue.number());
    cashed.overwriteFieldRaw("money", money);
    return parseNumber(cashed.evaluation().totalScore);
}

// The best of several moves tried on copies: the index of the best, -1 when none beats staying.
template <typename Move>
int bestMove(const Game& game, int count, Move move) {
    double best = finalTotal(game);
    int chosen = -1;
    for (int i = 0; i < count; ++i) {
        Game copy = game;
        if (!move(copy, i)) continue;
        if (const double value = finalTotal(copy); value > best + 1e-9) {
            best = value;
            chosen = i;
        }
    }
    return chosen;
}

// At the estate agency, whose visit's index is `index`: buys house type `type`, or leaves by
// "离开" (`type` -1); true when a house was bought. A house held keeps the purchase screen shut.
bool buyHouseAt(Game& game, std::int64_t index, int type) {
    if (type < 0) {
        game.leaveEstateAgency(true);
        return false;
    }
    if (holdsHouse(game)) return false;
    return game.buyHouse(static_cast<std::size_t>(type), index).done;
}

// A visit of the stock market opened already: `buy` yuan of cash go into stock (0 for none) and
// `sell` yuan of the holding are sold (-1: all of it), and leaving books it.
void trade(Game& game, StockVisit visit, double buy, double sell) {
    visit.cash = game.state().money;  // the cash as it is when the trades are made
    if (buy > 0) game.tradeStock(visit, StockTrade::Buy, buy);
    if (sell < 0) sell = visit.holding;  // everything held
    if (sell > 0) game.tradeStock(visit, StockTrade::Sell, sell);
    game.leaveStockMarket(visit);
}

}  // namespace

// One month of the planner's as a turn of the game: the post before the plan, the plan and the
// bundle chosen, the best reaction to an opportunity, the venues after the activities, and the
// answer.
class Planner::Month final : public TurnPlayer {
public:
    Month(const Planner& planner, const Candidate& plan, const Outlook& outlook, std::vector<PlannerAction>* log)
        : planner_(planner), plan_(plan), outlook_(outlook), log_(log) {}

    void beforePlan(Game& game, RandomSource&) override {
        if (const int post = bestPost(game); post >= 0) {
            note(log_, K::Post, post);
            game.applyForPost(static_cast<std::size_t>(post));
        } else if (outlook_.applyAgain && eventPool(game, game.state()) < 89) {
            if (const int held = heldPost(game); held >= 0) {
                note(log_, K::Post, held);
                game.applyForPost(static_cast<std::size_t>(held));
            }
        }
    }

    int workDays(const Game&) override {
        note(log_, K::Plan, plan_.workDays);
        return plan_.workDays;
    }

    TurnActivities activities(const Game&) override {
        TurnActivities rows;
        for (ActivityRow activity : kBundles[static_cast<std::size_t>(plan_.bundle)]) rows.push(rowOf(activity));
        return rows;
    }

    void tried(std::size_t row, const ActivityOutcome&) override { note(log_, K::Activity, static_cast<double>(row)); }

    int reaction(const Game& game) override {
        // The reaction that raises the indices most.
        int option = 0;
        int bestGain = -1;
        for (int o = 0; o < 4; ++o) {
            Game copy = game;
            copy.reactToOpportunity(copy.opportunityNumber(), o);
            const int gain = static_cast<int>(copy.state().loveChance.number() + copy.state().careerChance.number());
            if (gain > bestGain) {
                bestGain = gain;
                option = o;
            }
        }
        note(log_, K::Opportunity, option);
        return option;
    }

    int destinyChoice(const Game&) override {
        // Letting him go costs no months of the game.
        note(log_, K::Destiny, 2);
        return 2;
    }

    void beforeAdvance(Game& game, RandomSource& random) override {
        const GameState& s = game.state();
        const bool lastMonth = s.monthsLeft.number() <= 1;
        // The lottery pays more than its price on average.
        if (planner_.knowledge(game).ticketEdge > 0 && s.money.number() > kTicketPrice) {
            note(log_, K::Ticket);
            game.buyTicket(random);
        }

        // The stock market, every month: the holding is revalued, then the money goes where it is
        // expected to grow more.
        if (const std::optional<StockVisit> visit = game.openStockMarket(random)) {
            const double money = s.money.number();
            double buy = 0, sell = 0;
            if (lastMonth) {
                sell = visit->holding > 0 ? -1 : 0;
            } else {
                const double index = static_cast<double>(visit->index);
                const double stockGrowth = expectedNextIndex(game, s, index) / index;
                const bool inStock = visit->holding > money;
                const double margin = inStock ? kSwitchMargin : -kSwitchMargin;
                if (stockGrowth + margin > outlook_.cashGrowth) {
                    if (money > kReserve + 1000) buy = money - kReserve;
                    else if (money < kReserve / 2 && visit->holding > 1000) sell = std::min(visit->holding * 0.9, kReserve - money);
                } else if (visit->holding >= kMinimumTrade) {
                    sell = -1;
                }
            }
            note(log_, K::Stock, buy, sell);
            trade(game, *visit, buy, sell);
        }

        if (lastMonth) planner_.lastMonthVenues(game, random, log_);
        note(log_, K::Advance);
    }

    bool accepts(const Game& game) override {
        const bool accepted = planner_.accepts(game, game.eventNumber());
        note(log_, K::Answer, accepted ? 1 : 0);
        return accepted;
    }

private:
    const Planner& planner_;
    Candidate plan_;
    const Outlook& outlook_;
    std::vector<PlannerAction>* log_;
};

Planner::Planner(const Tables& tables, std::uint64_t seed, int rollouts, int horizon)
    : dice_(seed ^ 0x9E3779B97F4A7C15ull), rollouts_(rollouts), horizon_(horizon) {
    for (Variant variant : {Variant::Male, Variant::Female}) {
        Knowledge& known = knowledge_[variant == Variant::Male ? 0 : 1];
        for (const qingwu::Candidate& person : candidates(tables, variant)) {
            Game probe(tables, variant, false);
            probe.overwriteFieldRaw("partner", Field(person.partner));
            known.suitors.push_back({person.requirement, parseNumber(probe.evaluation().partnerPoints),
                                     !person.romanceStage.empty()});
        }
        for (const EventEntry& entry : tables.eventsOf(variant).entries()) {
            bool share = false;
            for (const auto* side : {&entry.accept, &entry.decline})
                for (const Outcome& outcome : *side)
                    for (const Effect& item : outcome.effects)
                        share |= item.field == "money" && item.kind == Effect::Kind::Percent;
            if (share) known.shareEvents.push_back(&entry);
        }
        double prizes = 0;
        for (std::int64_t draw = 0; draw < 1000; ++draw) prizes += prizeFor(tables, draw, variant).amount;
        known.ticketEdge = prizes / 1000 - kTicketPrice;
    }
}

const Planner::Knowledge& Planner::knowledge(const Game& game) const { return knowledge_[male(game) ? 0 : 1]; }

double Planner::value(const Game& game) const { return valueOf(game, game.state()); }

double Planner::valueOf(const Game& game, const GameState& s) const {
    if (game.over() && std::string_view(game.endCause()) != "none") return -1e7;
    const double health = s.health.number(), happiness = s.happiness.number(),
                 morality = s.morality.number();
    const double factor = game.tables().enumerations.salaryFactorOf(s.jobTitle);
    const double months = s.monthsLeft.number();
    double value = 1.5 * health + (s.money.number() + s.stockValue.number()) / 1000 +
                   s.ability.number() / 4 + s.experience.number() / 4 + happiness + 2 * morality +
                   1.5 * s.social.number() + factor * 47;
    // What the job still pays.
    value += factor * 1100 * months / 1000 * 1.5;
    // The best partner the player would win today, or the one held.
    double partner = 0;
    const auto people = candidates(game.tables(), game.variant());
    const auto& suitor = knowledge(game).suitors;
    for (std::size_t i = 0; i < people.size(); ++i)
        if (s.partner == people[i].partner || suitor[i].requirement.holds(s)) partner = std::max(partner, suitor[i].points);
    value += partner;
    // A thin margin over death is a risk that the months ahead may not forgive.
    for (double vital : {health, happiness, morality})
        if (vital < 80) value -= (80 - vital) * 30;
    return value;
}

bool Planner::accepts(const Game& game, int number) const { return acceptsOn(game, game.state(), number); }

bool Planner::acceptsOn(const Game& game, const GameState& state, int number) const {
    const EventTable& table = game.tables().eventsOf(game.variant());
    const EventEntry* drawn = table.find(number);
    if (!drawn) return true;
    const std::string& prompt = drawn->prompt.pick(state);
    const std::int64_t picture = drawn->picture.pick(state);
    const double pool = eventPool(game, state);
    double accept = 0, decline = 0;
    for (const EventEntry& entry : table.entries()) {
        if ((entry.number >= pool && &entry != drawn) || entry.picture.pick(state) != picture ||
            entry.prompt.pick(state) != prompt)
            continue;
        // Answers tried on copies of the state: the game's own is never touched.
        GameState yes = state, no = state;
        answerEvent(yes, &entry, true);
        answerEvent(no, &entry, false);
        accept += valueOf(game, yes);
        decline += valueOf(game, no);
    }
    return accept >= decline;
}

double Planner::cashGrowth(const Game& game, double cash) const { return cashGrowthOn(game, game.state(), cash); }

double Planner::cashGrowthOn(const Game& game, const GameState& state, double cash) const {
    const double pool = eventPool(game, state);
    GameState held = state;
    held.money.setNumber(cash);
    double gained = 0;
    for (const EventEntry* entry : knowledge(game).shareEvents) {
        if (entry->number >= pool) continue;
        GameState copy = held;
        applyOnShow(copy, *entry);
        answerEvent(copy, entry, acceptsOn(game, copy, entry->number));
        gained += copy.money.number() - cash;
    }
    return 1 + gained / (pool * cash);
}

Planner::Outlook Planner::outlookFor(const Game& game) const {
    Outlook outlook;
    const GameState& s = game.state();
    const double wealth = std::max(20000.0, s.money.number() + s.stockValue.number());
    outlook.cashGrowth = cashGrowthOn(game, s, wealth);
    // The stock's growth as the player reckons it before this month's visit: the index expected
    // a month after the one expected now, both read on from the last index seen.
    const double last = s.stockIndexLast.number();
    GameState earlier = s;
    earlier.monthsLeft.setNumber(s.monthsLeft.number() + 1);
    const double now = expectedNextIndex(game, earlier, last);
    outlook.stockGrowth = now > 0 ? expectedNextIndex(game, s, now) / now : 1.03;
    if (male(game) && eventPool(game, s) < 89 && bestPost(game) < 0) {
        if (const int row = heldPost(game); row >= 0) {
            GameState restored = s;
            restored.eventPoolSize = "89";
            const double gain = (cashGrowthOn(game, restored, wealth) - outlook.cashGrowth) * wealth;
            outlook.applyAgain = outlook.cashGrowth > outlook.stockGrowth &&
                                 gain > postFee(game.tables().posts[static_cast<std::size_t>(row)], game.variant());
        }
    }
    return outlook;
}

Planner::Candidate Planner::cheapPlan(const Game& game) const {
    const GameState& s = game.state();
    if (s.health.number() < 150) return {22, 0};
    if (s.happiness.number() < 150) return {22, 2};
    return {22, 4};
}

void Planner::lastMonthVenues(Game& game, RandomSource& random, std::vector<PlannerAction>* log) const {
    // The estate agency: the house held is resold when its price counts for more than its points,
    // a house bought when its points count for more than its price (tried at this visit's index).
    const std::size_t types = game.tables().houseOffers.size();
    const std::int64_t middling = houseIndexFor(game.state().monthsLeft.number(), 0.5);
    const bool worthAVisit = holdsHouse(game) || bestMove(game, static_cast<int>(types), [&](Game& copy, int t) {
                                                     return buyHouseAt(copy, middling, t);
                                                 }) >= 0;
    if (worthAVisit) {
        if (const std::optional<std::int64_t> index = game.openEstateAgency(random)) {
            int choice = -1;
            if (holdsHouse(game)) {
                Game sold = game;
                sold.resellHouse(*index);
                if (finalTotal(sold) > finalTotal(game)) choice = -2;
            } else {
                choice = bestMove(game, static_cast<int>(types),
                                  [&](Game& copy, int t) { return buyHouseAt(copy, *index, t); });
            }
            note(log, K::Agency, choice);
            if (choice == -2) game.resellHouse(*index);
            else buyHouseAt(game, *index, choice);
        }
    }
    // The car supermarket: the car that adds most to the total, as often as one still does.
    for (int guard = 0; guard < 5; ++guard) {
        const int rank = bestMove(game, static_cast<int>(game.tables().carOffers.size()), [&](Game& copy, int r) {
            return static_cast<int>(ownedCarRank(game.tables().carOffers, copy.state().car)) < r + 1 &&
                   copy.buyCar(static_cast<std::size_t>(r)).bought;
        });
        if (rank < 0) break;
        note(log, K::Car, rank);
        game.buyCar(static_cast<std::size_t>(rank));
    }
    // The matchmaking agency: the partner worth most whose wish the player meets now; no story
    // can start any more.
    const auto people = candidates(game.tables(), game.variant());
    const int chosen = bestMove(game, static_cast<int>(people.size()), [&](Game& copy, int i) {
        return copy.state().partner != people[static_cast<std::size_t>(i)].partner &&
               copy.meet(static_cast<std::size_t>(i)).value_or(false);
    });
    if (chosen >= 0) {
        note(log, K::Meet, chosen);
        game.meet(static_cast<std::size_t>(chosen));
    }
}

void Planner::playMonth(Game& game, RandomSource& random, const Candidate& plan, const Outlook& outlook,
                        std::vector<PlannerAction>* log) const {
    Month month(*this, plan, outlook, log);
    game.playTurn(month, random);
}

double Planner::rollout(const Game& game, const Candidate& first, const Outlook& outlook, std::uint64_t seed) const {
    Game copy = game;
    ScriptedRandom random(seed);
    playMonth(copy, random, first, outlook, nullptr);
    for (int month = 1; month < horizon_ && !copy.over(); ++month)
        playMonth(copy, random, cheapPlan(copy), outlook, nullptr);
    return value(copy);
}

void Planner::play(Game& game, RandomSource& random, std::vector<PlannerAction>* log) {
    std::vector<std::uint64_t> seeds(static_cast<std::size_t>(rollouts_));
    for (int month = 0; month < 200 && !game.over(); ++month) {
        const Outlook outlook = outlookFor(game);
        // Every candidate meets the same futures, so that they differ by the plan alone.
        for (auto& seed : seeds) seed = dice_();
        Candidate best = cheapPlan(game);
        double bestValue = -std::numeric_limits<double>::infinity();
        for (int workDays : kWorkDays) {
            for (int bundle = 0; bundle < static_cast<int>(kBundles.size()); ++bundle) {
                const Candidate candidate{workDays, bundle};
                double total = 0;
                for (std::uint64_t seed : seeds) total += rollout(game, candidate, outlook, seed);
                if (total > bestValue) {
                    bestValue = total;
                    best = candidate;
                }
            }
        }
        playMonth(game, random, best, outlook, log);
    }
}

namespace {

// A logged game played again, month by month: each question of the turn is answered by the next
// actions of the log.
class Replay final : public TurnPlayer {
public:
    Replay(const std::vector<PlannerAction>& log, const ActionLook& look)
        : log_(log), look_(look) {}

    bool done() const { return next_ >= log_.size(); }

    void beforePlan(Game& game, RandomSource&) override {
        while (at(K::Post)) {
            game.applyForPost(index(take()));
            looked();
        }
    }

    int workDays(const Game& game) override {
        return at(K::Plan) ? static_cast<int>(take().first) : game.state().workDays;
    }

    TurnActivities activities(const Game&) override {
        // The plan is set.
        looked();
        // The month's activities with the answers to the windows they opened, in the order given.
        TurnActivities rows;
        reactions_.clear();
        destinies_.clear();
        while (at(K::Activity) || at(K::Opportunity) || at(K::Destiny)) {
            const PlannerAction& action = take();
            if (action.kind == K::Activity && rows.size < rows.rows.size()) rows.push(index(action));
            if (action.kind == K::Opportunity) reactions_.push_back(static_cast<int>(action.first));
            if (action.kind == K::Destiny) destinies_.push_back(static_cast<int>(action.first));
        }
        return rows;
    }

    void tried(std::size_t, const ActivityOutcome& outcome) override { looked(&outcome); }
    int reaction(const Game&) override { return next(reactions_); }
    int destinyChoice(const Game&) override { return next(destinies_); }

    void beforeAdvance(Game& game, RandomSource& random) override {
        for (bool venue = true; venue && !done();) {
            const PlannerAction& action = log_[next_];
            switch (action.kind) {
                case K::Ticket: game.buyTicket(random); break;
                case K::Stock:
                    if (const std::optional<StockVisit> visit = game.openStockMarket(random))
                        trade(game, *visit, action.first, action.second);
                    break;
                case K::Car: game.buyCar(index(action)); break;
                case K::Agency:
                    if (const std::optional<std::int64_t> houseIndex = game.openEstateAgency(random)) {
                        if (action.first == -2) game.resellHouse(*houseIndex);
                        else buyHouseAt(game, *houseIndex, static_cast<int>(action.first));
                    }
                    break;
                case K::Meet: game.meet(index(action)); break;
                default: venue = false; continue;
            }
            ++next_;
            looked();
        }
        if (at(K::Advance)) ++next_;
    }

    bool accepts(const Game&) override {
        // The month advance is done.
        looked();
        return at(K::Answer) ? take().first != 0 : false;
    }

private:
    void looked(const ActivityOutcome* activity = nullptr) const {
        if (look_) look_(activity);
    }
    bool at(K kind) const { return !done() && log_[next_].kind == kind; }
    const PlannerAction& take() { return log_[next_++]; }
    static std::size_t index(const PlannerAction& action) { return static_cast<std::size_t>(action.first); }
    static int next(std::vector<int>& answers) {
        if (answers.empty()) return 0;
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }

    const std::vector<PlannerAction>& log_;
    std::size_t next_ = 0;
    std::vector<int> reactions_, destinies_;
    const ActionLook& look_;
};

}  // namespace

void replayActions(Game& game, RandomSource& random, const std::vector<PlannerAction>& log,
                   const ActionLook& look) {
    Replay replay(log, look);
    while (!replay.done() && !game.over()) {
        game.playTurn(replay, random);
        // The event is answered.
        if (look) look(nullptr);
    }
}

}  // namespace qingwu
