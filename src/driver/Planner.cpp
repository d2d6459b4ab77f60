#include "driver/Planner.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

#include "core/Enumerations.h"
#include "core/Numbers.h"
#include "events/EventRules.h"
#include "venues/CarSupermarket.h"
#include "venues/RealEstate.h"
#include "venues/TalentMarket.h"

namespace qingwu {

namespace {

// The month's bundles of activities, tried in order until the hours or the money run out. "运动"
// stands for the sport of the variant.
constexpr std::array<std::array<std::string_view, 6>, 6> kBundles{{
    {"在家睡觉休息", "在家睡觉休息", "运动", "回家看望父母", "在家睡觉休息", "在家睡觉休息"},  // rest
    {"参加学习培训", "阅读专业书籍", "参加学习培训", "在家睡觉休息", "", ""},                   // study
    {"出门旅游度假", "逛街购物吃饭", "同学朋友聚会", "在家睡觉休息", "", ""},                   // fun
    {"加班或做兼职", "加班或做兼职", "加班或做兼职", "在家睡觉休息", "", ""},                   // work
    {"在家睡觉休息", "回家看望父母", "运动", "阅读专业书籍", "参加学习培训", ""},               // balance
    {"同事疯狂派对", "同学朋友聚会", "在家睡觉休息", "回家看望父母", "", ""},                   // company
}};
constexpr std::array<int, 2> kWorkDays{22, 30};
// Cash kept out of the stock market for the month's activities and upkeep.
constexpr double kReserve = 8000;

int activityOf(const HeadlessGame& game, std::string_view caption) {
    if (caption == "运动") caption = game.variant() == Variant::Male ? "体育健身运动" : "塑身美体运动";
    return game.activityIndex(caption);
}

void note(std::vector<PlannerAction>* log, PlannerAction::Kind kind, double first = 0, double second = 0) {
    if (log) log->push_back({kind, first, second});
}

// The post with the best pay the player is fit for and can pay the fee of, if it pays more.
int bestPost(const HeadlessGame& game) {
    const GameState& state = game.state();
    const double fitness = std::min(parseNumber(state.ability), parseNumber(state.experience));
    const double money = parseNumber(state.money);
    int best = -1;
    int bestFactor = salaryFactorOf(state.jobTitle);
    const auto rows = posts();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int factor = salaryFactorOf(postJobTitle(rows[i]));
        if (rows[i].requirement <= fitness && postFee(rows[i], game.variant()) < money && factor > bestFactor) {
            best = static_cast<int>(i);
            bestFactor = factor;
        }
    }
    return best;
}

// What a possession adds to the ending's total beyond its price in money points.
double gainOf(double points, double price) { return points - price / 1000; }

}  // namespace

Planner::Planner(std::uint64_t seed, int rollouts, int horizon)
    : dice_(seed ^ 0x9E3779B97F4A7C15ull), rollouts_(rollouts), horizon_(horizon) {}

double plannerValue(const HeadlessGame& game) {
    const GameState& s = game.state();
    if (game.over() && std::string_view(game.cause()) != "none") return -1e7;
    const double health = parseNumber(s.health), happiness = parseNumber(s.happiness),
                 morality = parseNumber(s.morality);
    const double factor = salaryFactorOf(s.jobTitle);
    const double months = parseNumber(s.monthsLeft);
    double value = 1.5 * health + (parseNumber(s.money) + parseNumber(s.stockValue)) / 1000 +
                   parseNumber(s.ability) / 4 + parseNumber(s.experience) / 4 + happiness + 2 * morality +
                   1.5 * parseNumber(s.social) + factor * 47;
    // What the job still pays, and the stock it buys.
    value += factor * 1100 * months / 1000 * 1.5;
    // A thin margin over death is a risk that the months ahead may not forgive.
    for (double vital : {health, happiness, morality})
        if (vital < 80) value -= (80 - vital) * 30;
    return value;
}

bool Planner::answerFor(const HeadlessGame& game) const {
    // The player sees the prompt and the picture, not the number: every number that shows the
    // same prompt and picture is as likely as the drawn one.
    const EventTable& table = EventTable::of(game.variant());
    const EventEntry* drawn = table.find(game.eventNumber());
    if (!drawn) return true;
    const GameState& state = game.state();
    const std::string& prompt = drawn->prompt.pick(state);
    const std::int64_t picture = drawn->picture.pick(state);
    double accept = 0, decline = 0;
    for (const EventEntry& entry : table.entries()) {
        if (entry.picture.pick(state) != picture || entry.prompt.pick(state) != prompt) continue;
        HeadlessGame yes = game, no = game;
        answerEvent(yes.state(), &entry, true);
        answerEvent(no.state(), &entry, false);
        accept += plannerValue(yes);
        decline += plannerValue(no);
    }
    return accept >= decline;
}

Planner::Candidate Planner::cheapPlan(const HeadlessGame& game) const {
    const GameState& s = game.state();
    if (parseNumber(s.health) < 150) return {22, 0};
    if (parseNumber(s.happiness) < 150) return {22, 2};
    return {22, 4};
}

void Planner::playMonth(HeadlessGame& game, RandomSource& random, const Candidate& plan,
                        std::vector<PlannerAction>* log) {
    using K = PlannerAction::Kind;
    if (const int post = bestPost(game); post >= 0) {
        note(log, K::Post, post);
        game.applyForPost(static_cast<std::size_t>(post));
    }
    note(log, K::Plan, plan.workDays);
    game.plan(plan.workDays);
    for (std::string_view caption : kBundles[static_cast<std::size_t>(plan.bundle)]) {
        if (caption.empty()) break;
        const int index = activityOf(game, caption);
        if (index < 0) continue;
        note(log, K::Activity, index);
        const bool done = game.activity(static_cast<std::size_t>(index));
        if (game.opportunityOpen()) {
            note(log, K::Opportunity, 0);
            game.reactToOpportunity(0);
        }
        if (game.destinyOpen()) {
            // Letting him go costs no months of the game.
            note(log, K::Destiny, 2);
            game.chooseDestiny(2);
        }
        if (!done) break;
    }

    GameState& s = game.state();
    const bool lastMonth = parseNumber(s.monthsLeft) <= 1;
    const double money = parseNumber(s.money);
    const double holding = parseNumber(s.stockValue);
    if (lastMonth) {
        // Everything into cash, then the possessions that count for more than their price.
        if (holding > 0) {
            note(log, K::Stock, 0, -1);
            game.tradeStock(random, 0, -1);
        }
        int bestHouse = -1;
        double bestGain = 0;
        const std::int64_t index = houseIndexFor(parseNumber(s.monthsLeft), 0.5);
        static constexpr std::array<double, 8> kHousePoints{150, 200, 400, 500, 600, 800, 3000, 6000};
        for (std::size_t t = 0; t < houseTypes().size(); ++t) {
            const double price = housePrice(houseTypes()[t], index);
            if (price * 1.1 < parseNumber(s.money) && gainOf(kHousePoints[t], price * 1.1) > bestGain) {
                bestGain = gainOf(kHousePoints[t], price * 1.1);
                bestHouse = static_cast<int>(t);
            }
        }
        if (bestHouse >= 0 && s.house == kNoHouse) {
            note(log, K::House, bestHouse);
            game.buyHouse(random, static_cast<std::size_t>(bestHouse));
        }
        static constexpr std::array<double, 5> kCarPoints{50, 150, 500, 2000, 3000};
        for (int rank = 4; rank >= 0; --rank) {
            const CarOffer& offer = carOffers()[static_cast<std::size_t>(rank)];
            if (offer.price <= parseNumber(s.money) && ownedCarRank(s.car) < rank + 1 &&
                gainOf(kCarPoints[static_cast<std::size_t>(rank)], offer.price) > 0) {
                note(log, K::Car, rank);
                game.buyCar(static_cast<std::size_t>(rank));
                break;
            }
        }
    } else if (money > kReserve + 1000) {
        note(log, K::Stock, money - kReserve, 0);
        game.tradeStock(random, money - kReserve, 0);
    } else if (money < kReserve / 2 && holding > 1000) {
        const double sell = std::min(holding * 0.9, kReserve - money);
        note(log, K::Stock, 0, sell);
        game.tradeStock(random, 0, sell);
    }

    note(log, K::Advance);
    game.advance(random);
    if (game.over()) return;
    const bool accepted = answerFor(game);
    note(log, K::Answer, accepted ? 1 : 0);
    game.answer(accepted);
}

double Planner::rollout(const HeadlessGame& game, const Candidate& first) {
    HeadlessGame copy = game;
    ScriptedRandom random(dice_());
    playMonth(copy, random, first, nullptr);
    for (int month = 1; month < horizon_ && !copy.over(); ++month) playMonth(copy, random, cheapPlan(copy), nullptr);
    return plannerValue(copy);
}

void Planner::play(HeadlessGame& game, RandomSource& random, std::vector<PlannerAction>* log) {
    for (int month = 0; month < 200 && !game.over(); ++month) {
        Candidate best = cheapPlan(game);
        double bestValue = -std::numeric_limits<double>::infinity();
        for (int workDays : kWorkDays) {
            for (int bundle = 0; bundle < static_cast<int>(kBundles.size()); ++bundle) {
                const Candidate candidate{workDays, bundle};
                double total = 0;
                for (int r = 0; r < rollouts_; ++r) total += rollout(game, candidate);
                if (total > bestValue) {
                    bestValue = total;
                    best = candidate;
                }
            }
        }
        playMonth(game, random, best, log);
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
            case K::House: game.buyHouse(random, first); break;
            case K::Advance: game.advance(random); break;
            case K::Answer: game.answer(action.first != 0); break;
        }
    }
}

}  // namespace qingwu
