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
#include "core/Enumerations.h"
#include "core/Numbers.h"
#include "core/VariantProfile.h"
#include "driver/ActivityRow.h"
#include "ending/Evaluation.h"
#include "core/Condition.h"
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

void note(std::vector<PlannerAction>* log, PlannerAction::Kind kind, double first = 0, double second = 0) {
    if (log) log->push_back({kind, first, second});
}

bool male(const HeadlessGame& game) { return game.variant() == Variant::Male; }

// The post with the best pay the player is fit for and can pay the fee of, if it pays more.
int bestPost(const HeadlessGame& game) {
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
int heldPost(const HeadlessGame& game) {
    const GameState& state = game.state();
    const double fitness = std::min(state.ability.number(), state.experience.number());
    const auto& rows = game.tables().posts;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (postJobTitle(rows[i]) == state.jobTitle && rows[i].requirement <= fitness &&
            postFee(rows[i], game.variant()) < state.money.number())
            return static_cast<int>(i);
    return -1;
}

// The candidates of a variant with their requirements parsed once and the points the ending
// gives for each, read from the ending itself.
struct Suitor {
    Condition requirement;
    double points;
    bool story;  // a success starts her story: met only when no month is left for it
};

// Worked out once per tables: the planner asks for them every month.
const std::vector<Suitor>& suitors(const Tables& tables, Variant variant) {
    const auto build = [&](Variant v) {
        std::vector<Suitor> all;
        for (const Candidate& person : candidates(tables, v)) {
            GameState probe(tables.enumerations, v);
            probe.partner = std::string(person.partner);
            all.push_back({person.requirement, parseNumber(evaluate(tables, probe, v).partnerPoints),
                           !person.romanceStage.empty()});
        }
        return all;
    };
    static const Tables* builtFor = nullptr;
    static std::vector<Suitor> maleSuitors, femaleSuitors;
    if (builtFor != &tables) {
        maleSuitors = build(Variant::Male);
        femaleSuitors = build(Variant::Female);
        builtFor = &tables;
    }
    return variant == Variant::Male ? maleSuitors : femaleSuitors;
}

// The events that move cash by a share of it, the only ones where cash and stock differ.
const std::vector<const EventEntry*>& shareEvents(const Tables& tables, Variant variant) {
    const auto build = [&](Variant v) {
        std::vector<const EventEntry*> found;
        for (const EventEntry& entry : tables.eventsOf(v).entries()) {
            bool share = false;
            for (const auto* side : {&entry.accept, &entry.decline})
                for (const Outcome& outcome : *side)
                    for (const Effect& item : outcome.effects)
                        share |= item.field == "money" && item.kind == Effect::Kind::Percent;
            if (share) found.push_back(&entry);
        }
        return found;
    };
    static const Tables* builtFor = nullptr;
    static std::vector<const EventEntry*> maleEvents, femaleEvents;
    if (builtFor != &tables) {
        maleEvents = build(Variant::Male);
        femaleEvents = build(Variant::Female);
        builtFor = &tables;
    }
    return variant == Variant::Male ? maleEvents : femaleEvents;
}

double eventPool(const HeadlessGame& game) {
    const VariantProfile& profile = game.tables().profile(game.variant());
    if (profile.eventPoolField.empty()) return profile.eventPool;
    return std::max(1.0, std::floor(game.state().field(profile.eventPoolField)->number()));
}

// What a ticket is worth beyond its price, by the prize table.
double ticketEdge(const Tables& tables, Variant variant) {
    double prizes = 0;
    for (std::int64_t draw = 0; draw < 1000; ++draw) prizes += prizeFor(tables, draw, variant).amount;
    return prizes / 1000 - kTicketPrice;
}

// The stock index the player expects at the next visit, from the index of this one: the trend
// read back from the index, its average move, and the average push of the month's events.
double expectedNextIndex(const HeadlessGame& game, double index) {
    const double months = game.state().monthsLeft.number();
    const auto fixedPart = [](double m) { return (100 - m) * 20 + (400 - 2 * m) * 0.5; };
    const double trend = std::max(1.0, (index - fixedPart(months)) / 15) * 1.03;
    const double pool = eventPool(game);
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
double finalTotal(const HeadlessGame& game) {
    GameState state = game.state();
    state.money.setNumber(state.money.number() + state.stockValue.number());
    return parseNumber(evaluate(game.tables(), state, game.variant()).totalScore);
}

// The best of several moves tried on copies: the index of the best, -1 when none beats staying.
template <typename Move>
int bestMove(const HeadlessGame& game, int count, Move move) {
    double best = finalTotal(game);
    int chosen = -1;
    for (int i = 0; i < count; ++i) {
        HeadlessGame copy = game;
        if (!move(copy, i)) continue;
        if (const double value = finalTotal(copy); value > best + 1e-9) {
            best = value;
            chosen = i;
        }
    }
    return chosen;
}

}  // namespace

Planner::Planner(std::uint64_t seed, int rollouts, int horizon)
    : dice_(seed ^ 0x9E3779B97F4A7C15ull), rollouts_(rollouts), horizon_(horizon) {}

double plannerValue(const HeadlessGame& game) {
    const GameState& s = game.state();
    if (game.over() && std::string_view(game.cause()) != "none") return -1e7;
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
    const auto& suitor = suitors(game.tables(), game.variant());
    for (std::size_t i = 0; i < people.size(); ++i)
        if (s.partner == people[i].partner || suitor[i].requirement.holds(s)) partner = std::max(partner, suitor[i].points);
    value += partner;
    // A thin margin over death is a risk that the months ahead may not forgive.
    for (double vital : {health, happiness, morality})
        if (vital < 80) value -= (80 - vital) * 30;
    return value;
}

bool plannerAccepts(const HeadlessGame& game, int number) {
    const EventTable& table = game.tables().eventsOf(game.variant());
    const EventEntry* drawn = table.find(number);
    if (!drawn) return true;
    const GameState& state = game.state();
    const std::string& prompt = drawn->prompt.pick(state);
    const std::int64_t picture = drawn->picture.pick(state);
    const double pool = eventPool(game);
    double accept = 0, decline = 0;
    for (const EventEntry& entry : table.entries()) {
        if ((entry.number >= pool && &entry != drawn) || entry.picture.pick(state) != picture ||
            entry.prompt.pick(state) != prompt)
            continue;
        HeadlessGame yes = game, no = game;
        answerEvent(yes.state(), &entry, true);
        answerEvent(no.state(), &entry, false);
        accept += plannerValue(yes);
        decline += plannerValue(no);
    }
    return accept >= decline;
}

double cashGrowthFor(const HeadlessGame& game, double cash) {
    const double pool = eventPool(game);
    HeadlessGame held = game;
    held.state().money.setNumber(cash);
    double gained = 0;
    for (const EventEntry* entry : shareEvents(game.tables(), game.variant())) {
        if (entry->number >= pool) continue;
        HeadlessGame copy = held;
        applyOnShow(copy.state(), *entry);
        answerEvent(copy.state(), entry, plannerAccepts(copy, entry->number));
        gained += copy.state().money.number() - cash;
    }
    return 1 + gained / (pool * cash);
}

Planner::Outlook Planner::outlookFor(const HeadlessGame& game) const {
    Outlook outlook;
    const GameState& s = game.state();
    const double wealth = std::max(20000.0, s.money.number() + s.stockValue.number());
    outlook.cashGrowth = cashGrowthFor(game, wealth);
    // The stock's growth as the player reckons it before this month's visit: the index expected
    // a month after the one expected now, both read on from the last index seen.
    const double last = s.stockIndexLast.number();
    HeadlessGame earlier = game;
    earlier.state().monthsLeft.setNumber(s.monthsLeft.number() + 1);
    const double now = expectedNextIndex(earlier, last);
    outlook.stockGrowth = now > 0 ? expectedNextIndex(game, now) / now : 1.03;
    if (male(game) && eventPool(game) < 89 && bestPost(game) < 0) {
        if (const int row = heldPost(game); row >= 0) {
            HeadlessGame restored = game;
            restored.state().eventPoolSize = "89";
            const double gain = (cashGrowthFor(restored, wealth) - outlook.cashGrowth) * wealth;
            outlook.applyAgain = outlook.cashGrowth > outlook.stockGrowth &&
                                 gain > postFee(game.tables().posts[static_cast<std::size_t>(row)], game.variant());
        }
    }
    return outlook;
}

Planner::Candidate Planner::cheapPlan(const HeadlessGame& game) const {
    const GameState& s = game.state();
    if (s.health.number() < 150) return {22, 0};
    if (s.happiness.number() < 150) return {22, 2};
    return {22, 4};
}

void Planner::lastMonthVenues(HeadlessGame& game, RandomSource& random, std::vector<PlannerAction>* log) {
    using K = PlannerAction::Kind;
    GameState& s = game.state();
    // The estate agency: the house held is resold when its price counts for more than its points,
    // a house bought when its points count for more than its price (tried at this visit's index).
    const std::size_t types = game.tables().houseOffers.size();
    const std::int64_t middling = houseIndexFor(s.monthsLeft.number(), 0.5);
    const bool worthAVisit = s.house != game.tables().enumerations.noHouse().text ||
                             bestMove(game, static_cast<int>(types), [&](HeadlessGame& copy, int t) {
                                 return copy.buyHouseAt(middling, t);
                             }) >= 0;
    if (worthAVisit) {
        const std::int64_t index = game.openEstateAgency(random);
        int choice = -1;
        if (s.house != game.tables().enumerations.noHouse().text) {
            HeadlessGame sold = game;
            sold.resellHouse(index);
            if (finalTotal(sold) > finalTotal(game)) choice = -2;
        } else {
            choice = bestMove(game, static_cast<int>(types),
                              [&](HeadlessGame& copy, int t) { return copy.buyHouseAt(index, t); });
        }
        note(log, K::Agency, choice);
        if (choice == -2) game.resellHouse(index);
        else game.buyHouseAt(index, choice);
    }
    // The car supermarket: the car that adds most to the total, as often as one still does.
    for (int guard = 0; guard < 5; ++guard) {
        const int rank = bestMove(game, static_cast<int>(game.tables().carOffers.size()), [&](HeadlessGame& copy, int r) {
            return static_cast<int>(ownedCarRank(game.tables().carOffers, copy.state().car)) < r + 1 && copy.buyCar(static_cast<std::size_t>(r));
        });
        if (rank < 0) break;
        note(log, K::Car, rank);
        game.buyCar(static_cast<std::size_t>(rank));
    }
    // The matchmaking agency: the partner worth most whose wish the player meets now; no story
    // can start any more.
    const auto people = candidates(game.tables(), game.variant());
    const int chosen = bestMove(game, static_cast<int>(people.size()), [&](HeadlessGame& copy, int i) {
        return copy.state().partner != people[static_cast<std::size_t>(i)].partner &&
               copy.meet(static_cast<std::size_t>(i));
    });
    if (chosen >= 0) {
        note(log, K::Meet, chosen);
        game.meet(static_cast<std::size_t>(chosen));
    }
}

void Planner::playMonth(HeadlessGame& game, RandomSource& random, const Candidate& plan, const Outlook& outlook,
                        std::vector<PlannerAction>* log) {
    using K = PlannerAction::Kind;
    if (const int post = bestPost(game); post >= 0) {
        note(log, K::Post, post);
        game.applyForPost(static_cast<std::size_t>(post));
    } else if (outlook.applyAgain && eventPool(game) < 89) {
        if (const int held = heldPost(game); held >= 0) {
            note(log, K::Post, held);
            game.applyForPost(static_cast<std::size_t>(held));
        }
    }
    note(log, K::Plan, plan.workDays);
    game.plan(plan.workDays);
    for (ActivityRow activity : kBundles[static_cast<std::size_t>(plan.bundle)]) {
        const std::size_t index = rowOf(activity);
        note(log, K::Activity, static_cast<double>(index));
        const bool done = game.activity(index);
        if (game.opportunityOpen()) {
            // The reaction that raises the indices most.
            int option = 0;
            int bestGain = -1;
            for (int o = 0; o < 4; ++o) {
                HeadlessGame copy = game;
                copy.reactToOpportunity(o);
                const int gain = static_cast<int>(copy.state().loveChance.number() + copy.state().careerChance.number());
                if (gain > bestGain) {
                    bestGain = gain;
                    option = o;
                }
            }
            note(log, K::Opportunity, option);
            game.reactToOpportunity(option);
        }
        if (game.destinyOpen()) {
            // Letting him go costs no months of the game.
            note(log, K::Destiny, 2);
            game.chooseDestiny(2);
        }
        if (!done) break;
    }

    GameState& s = game.state();
    const bool lastMonth = s.monthsLeft.number() <= 1;
    // The lottery pays more than its price on average.
    if (ticketEdge(game.tables(), game.variant()) > 0 && s.money.number() > kTicketPrice) {
        note(log, K::Ticket);
        game.buyTicket(random);
    }

    // The stock market, every month: the holding is revalued, then the money goes where it is
    // expected to grow more.
    const StockVisit visit = game.openStockMarket(random);
    const double money = s.money.number();
    double buy = 0, sell = 0;
    if (lastMonth) {
        sell = visit.holding > 0 ? -1 : 0;
    } else {
        const double stockGrowth = expectedNextIndex(game, static_cast<double>(visit.index)) / static_cast<double>(visit.index);
        const bool inStock = visit.holding > money;
        const double margin = inStock ? kSwitchMargin : -kSwitchMargin;
        if (stockGrowth + margin > outlook.cashGrowth) {
            if (money > kReserve + 1000) buy = money - kReserve;
            else if (money < kReserve / 2 && visit.holding > 1000) sell = std::min(visit.holding * 0.9, kReserve - money);
        } else if (visit.holding >= kMinimumTrade) {
            sell = -1;
        }
    }
    note(log, K::Stock, buy, sell);
    game.tradeStock(visit, buy, sell);

    if (lastMonth) lastMonthVenues(game, random, log);

    note(log, K::Advance);
    game.advance(random);
    if (game.over()) return;
    const bool accepted = plannerAccepts(game, game.eventNumber());
    note(log, K::Answer, accepted ? 1 : 0);
    game.answer(accepted);
}

double Planner::rollout(const HeadlessGame& game, const Candidate& first, const Outlook& outlook, std::uint64_t seed) {
    HeadlessGame copy = game;
    ScriptedRandom random(seed);
    playMonth(copy, random, first, outlook, nullptr);
    for (int month = 1; month < horizon_ && !copy.over(); ++month)
        playMonth(copy, random, cheapPlan(copy), outlook, nullptr);
    return plannerValue(copy);
}

void Planner::play(HeadlessGame& game, RandomSource& random, std::vector<PlannerAction>* log) {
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

void replayActions(HeadlessGame& game, RandomSource& random, const std::vector<PlannerAction>& log) {
    using K = PlannerAction::Kind;
    for (const PlannerAction& action : log) {
        const auto first = static_cast<std::size_t>(action.first);
        switch (action.kind) {
            case K::Plan: game.plan(static_cast<int>(action.first)); break;
            case K::Activity: game.activity(first); break;
            case K::Opportunity: game.reactToOpportunity(static_cast<int>(action.first)); break;
            case K::Destiny: game.chooseDestiny(static_cast<int>(action.first)); break;
            case K::Post: game.applyForPost(first); break;
            case K::Stock: game.tradeStock(random, action.first, action.second); break;
            case K::Car: game.buyCar(first); break;
            case K::Agency: {
                const std::int64_t index = game.openEstateAgency(random);
                if (action.first == -2) game.resellHouse(index);
                else game.buyHouseAt(index, static_cast<int>(action.first));
                break;
            }
            case K::Ticket: game.buyTicket(random); break;
            case K::Meet: game.meet(first); break;
            case K::Advance: game.advance(random); break;
            case K::Answer: game.answer(action.first != 0); break;
        }
    }
}

}  // namespace qingwu
