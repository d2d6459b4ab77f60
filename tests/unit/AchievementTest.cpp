// The achievements: their table in the content, the facts a moment of a game gives their
// conditions, and for every achievement a small life that earns it beside one that just misses it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "../TestTables.h"
#include "TestFiles.h"
#include "content/Achievement.h"
#include "content/Tables.h"
#include "core/Activities.h"
#include "core/Enumerations.h"
#include "core/VariantProfile.h"
#include "record/AchievementBook.h"
#include "record/AchievementFacts.h"
#include "record/HallOfLives.h"
#include "record/LifeRecord.h"
#include "game/Game.h"
#include "session/DifficultyScreen.h"

using namespace qingwu;

namespace {

const Tables& tables() {
    return shippedTables();
}

std::string loadFailure(const ContentSource& source) {
    try {
        Tables::load(source);
    } catch (const ContentError& error) {
        return error.what();
    }
    return "loaded";
}

// A line of the hall of lives; `shown` the score the ending showed (none: a line written before
// the hall kept it).
std::string hallLine(Variant variant, std::string_view death, std::string_view grade,
                     std::string_view shown = {}) {
    return "date=2026-01-01\tvariant=" + std::string(variant == Variant::Male ? "male" : "female") +
           "\tnandu=普通\tscore=30000\tgrade=" + std::string(grade) +
           "\tdeath=" + std::string(death) + "\tmoney=1\tjob=j\tpartner=p" +
           (shown.empty() ? std::string() : "\tshown=" + std::string(shown)) + "\n";
}

// One moment of a small life, made by hand: the state, the record with its month in progress,
// the ending's verdict, the flags and the hall.
struct Life {
    explicit Life(Variant v = Variant::Male) : variant(v), state(tables().enumerations, v) {
        record.start(state);
    }

    // The month advance: what the month held joins an entry.
    void closeMonth() {
        state.monthsLeft.add(-1);
        record.closeMonth(state, -1, "");
    }
    // The month advance that ended the life: "none" at thirty, or the attribute that ran out.
    void end(std::string_view cause) {
        closeMonth();
        record.noteEnd(cause);
        record.finish();
    }
    // The ending's verdict as the hall keeps it.
    void judge(std::string grade, std::string score = "40000", std::string death = "none") {
        FinishedLife life;
        life.date = "2026-03-01";
        life.variant = variant;
        life.difficulty = state.difficulty;
        life.score = std::move(score);
        life.grade = std::move(grade);
        life.death = std::move(death);
        ending = std::move(life);
    }
    void hallOf(const std::vector<std::string>& lines) {
        std::string bytes = "format=qingwu-lives\tversion=1\n";
        for (const std::string& line : lines) bytes += line;
        hall = HallOfLives::parse(bytes);
    }

    ConditionFacts facts() const {
        return achievementFacts(
            tables(), {state, variant, &record, ending ? &*ending : nullptr, companyFounded, challenge,
                       hall ? std::span<const FinishedLife>(hall->lives()) : std::span<const FinishedLife>()});
    }

    Variant variant;
    GameState state;
    LifeRecord record;
    std::optional<FinishedLife> ending;
    bool companyFounded = false;
    bool challenge = false;
    std::optional<HallOfLives> hall;
};

const Achievement& achievement(std::string_view id) {
    for (const Achievement& item : tables().achievements.list)
        if (item.id == id) return item;
    throw std::logic_error("no achievement " + std::string(id));
}

const std::vector<std::string>& maleActivities() {
    static const std::vector<std::string> captions = [] {
        std::vector<std::string> out;
        for (const Activity& activity : tables().activitiesOf(Variant::Male))
            out.push_back(activity.caption);
        return out;
    }();
    return captions;
}

}  // namespace

TEST(Achievements, TheTableHoldsTwentySevenWithTheirWords) {
    const AchievementTable& table = tables().achievements;
    ASSERT_EQ(table.list.size(), 27u);
    std::set<std::string> ids;
    for (const Achievement& item : table.list) {
        SCOPED_TRACE(item.id);
        EXPECT_TRUE(ids.insert(item.id).second);
        EXPECT_FALSE(item.name.empty());
        EXPECT_FALSE(item.description.empty());
        EXPECT_FALSE(item.icon.empty());
    }
    for (const char* id :
         {"first_car", "first_house", "first_million", "married", "thirty", "jj01", "challenge",
          "top_post", "every_activity", "all_round", "lottery", "both_variants", "ten_lives"})
        EXPECT_TRUE(ids.contains(id)) << id;
    EXPECT_EQ(table.list.front().id, "first_car");  // the file's order
    EXPECT_EQ(table.notice.fill({"有车一族"}), "获得成就：有车一族");
    GameState state(tables().enumerations, Variant::Female);
    state.age = " 25";
    EXPECT_EQ(earningLife(table, state), "25岁，国内中小公司基层员工");

    // What only one variant's rules offer is that variant's own, and each variant can reach as
    // many as the other.
    const std::map<std::string, Variant> own = {
        {"married", Variant::Male},           {"own_company", Variant::Male},
        {"hard_mode", Variant::Male},         {"female_partner", Variant::Female},
        {"female_boss", Variant::Female},     {"female_high_score", Variant::Female}};
    int male = 0, female = 0;
    for (const Achievement& item : table.list) {
        SCOPED_TRACE(item.id);
        const auto found = own.find(item.id);
        ASSERT_EQ(item.only.has_value(), found != own.end());
        if (item.only) {
            EXPECT_EQ(*item.only, found->second);
        }
        male += !item.only || *item.only == Variant::Male ? 1 : 0;
        female += !item.only || *item.only == Variant::Female ? 1 : 0;
    }
    EXPECT_EQ(male, female);
    EXPECT_EQ(table.onlyIn.fill({tables().profile(Variant::Female).name}), "女生版");
}

TEST(Achievements, BrokenAchievementsAreRefusedWithTheirMessage) {
    const struct {
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {"icon = \"🚗\"\n", "icon = \"🚗\"\nicons = \"🚙\"\n",
         "achievements.toml: achievement[0]: icons: unknown key"},
        {"life = \"{age}岁，{job}\"\n", "life = \"{age}岁，{job}\"\nlives = \"\"\n",
         "achievements.toml: lives: unknown key"},
        {"condition = \"carsBought >= 1\"", "condition = \"carsBougt >= 1\"",
         "achievements.toml: achievement[0]: condition: condition 'carsBougt >= 1': unknown term "
         "'carsBougt'"},
        {"condition = \"housesBought >= 1\"", "condition = \"housesBought >=\"",
         "achievements.toml: achievement[1]: condition: condition 'housesBought >=': expected a "
         "number"},
        {"condition = \"carsBought >= 1\"", "condition = \"\"",
         "achievements.toml: achievement[0]: condition: condition '': unknown term ''"},
        {"condition = \"carsBought >= 1\"\n", "",
         "achievements.toml: achievement[0]: condition: missing"},
        {"id = \"first_house\"", "id = \"first_car\"",
         "achievements.toml: achievement[1]: id: appears twice: first_car"},
        {"id = \"first_car\"", "id = \"first car\"",
         "achievements.toml: achievement[0]: id: must be lower-case letters, digits and '_': first "
         "car"},
        {"id = \"first_car\"", "id = \"FirstCar\"",
         "achievements.toml: achievement[0]: id: must be lower-case letters, digits and '_': "
         "FirstCar"},
        {"name = \"有车一族\"", "name = \"有车\\n一族\"",
         "achievements.toml: achievement[0]: name: must be one line"},
        {"description = \"买下人生中的第一辆车\"", "description = \"  \"",
         "achievements.toml: achievement[0]: description: must not be empty"},
        {"icon = \"🚗\"", "icon = \"car\"",
         "achievements.toml: achievement[0]: icon: must be an emoji"},
        {"icon = \"🚗\"", "icon = \"\"",
         "achievements.toml: achievement[0]: icon: must be an emoji"},
        {"icon = \"🚗\"", "icon = \"🚗\"\nvariant = \"boy\"",
         "achievements.toml: achievement[0]: variant: must be male or female: boy"},
        {"onlyIn = \"{version}版\"", "onlyIn = \"版\"",
         "achievements.toml: onlyIn: missing placeholder {version}"},
        {"notice = \"获得成就：{name}\"", "notice = \"获得成就\"",
         "achievements.toml: notice: missing placeholder {name}"},
        {"life = \"{age}岁，{job}\"", "life = \"{age}岁，{post}\"",
         "achievements.toml: life: unknown placeholder {post}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        EXPECT_EQ(loadFailure(editedContent("achievements.toml", c.from, c.to)), c.message);
    }
    const ContentSource real = contentFolder(QINGWU_CONTENT_DIR);
    EXPECT_EQ(loadFailure([&](std::string_view name) {
                  return name == "achievements.toml" ? std::string() : real(name);
              }),
              "achievements.toml: missing content file");
    // The event tables still know no fact: the record's terms are the achievements' alone.
    EXPECT_EQ(loadFailure(editedContent("matchmaking.toml", "requirement = \"money >= 2000000\"",
                                        "requirement = \"money >= 2000000 and married\"")),
              "matchmaking.toml: male.candidate[1]: requirement: condition 'money >= 2000000 and "
              "married': unknown "
              "field 'married'");
}

TEST(Achievements, TheFactsCountWhatTheRecordHolds) {
    Life life;
    const std::string& noPartner = tables().enumerations.noPartner(Variant::Male).text;
    // A closed month and the month in progress both count.
    life.record.noteVenue({VenueKind::CarBought, "经济实用中档车", 120000});
    life.record.noteVenue({VenueKind::CarSold, "经济实用中档车", 80000});
    life.record.noteVenue({VenueKind::LotteryWon, "7", 50000});
    life.record.noteVenue({VenueKind::LotteryLost, "8", std::nullopt});
    life.record.noteActivity(maleActivities()[0]);
    life.record.noteActivity(maleActivities()[0]);
    life.record.noteActivity("打麻将");  // no activity of the table
    life.state.partner = "你的女友是施施";
    life.record.observe(life.state);
    life.closeMonth();
    life.record.noteVenue({VenueKind::CarBought, "时尚拉风跑车", std::nullopt});
    life.record.noteVenue({VenueKind::HouseBought, "1室1厅", 200000});
    life.record.noteVenue({VenueKind::LotteryWon, "995", 500000});
    life.record.noteVenue({VenueKind::Hired, "国内知名公司基层员工", std::nullopt});
    life.record.noteVenue({VenueKind::Refused, "海外驻华公司高层老总", std::nullopt});
    life.record.noteVenue({VenueKind::Matched, "阿禅", std::nullopt});
    life.record.noteVenue({VenueKind::Unmatched, "圆圆", std::nullopt});
    life.record.noteMilestone({MilestoneKind::Opportunity, "随缘", 3});
    // The opportunity window is a story of the record, but no love story; the receptionist's is.
    life.record.noteMilestone({MilestoneKind::Story, "jiyu", 0});
    life.record.noteMilestone({MilestoneKind::Story, "gfxy", 0});
    life.record.noteActivity(maleActivities()[5]);
    // Money gained counts from the money and stock held when the record began (2000 and 0).
    life.state.money = " 501000";
    // A partner lost is no partner found.
    life.state.partner = noPartner;
    life.record.observe(life.state);
    ConditionFacts facts = life.facts();
    const struct {
        Fact fact;
        const char* text;
    } expected[] = {
        {Fact::CarsBought, "2"},
        {Fact::HousesBought, "1"},
        {Fact::LotteryPrizes, "2"},
        {Fact::BiggestPrize, "500000"},
        {Fact::Partners, "1"},
        {Fact::Married, "0"},
        {Fact::ActivitiesTried, "2"},
        {Fact::PostsTaken, "1"},
        {Fact::Matches, "1"},
        {Fact::Opportunities, "1"},
        {Fact::Romances, "1"},
        {Fact::MoneyGained, "499000"},
        {Fact::Ended, "0"},
        {Fact::ReachedThirty, "0"},
        {Fact::Death, ""},
        {Fact::Grade, ""},
        {Fact::Scored, "0"},
        {Fact::Variant, "male"},
        {Fact::Challenge, "0"},
        {Fact::Unscored, "0"},
        {Fact::HallLives, "0"},
        {Fact::HallFinished, "0"},
    };
    auto trimmed = [](const Field& field) {
        const std::string& text = field.text();
        return text.substr(std::min(text.find_first_not_of(' '), text.size()));
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(std::string(ConditionFacts::names()[static_cast<std::size_t>(e.fact)]));
        EXPECT_EQ(trimmed(facts[e.fact]), e.text);
    }

    // The end, first from the record alone, then with the ending's verdict and the hall.
    life.record.noteMilestone({MilestoneKind::Marriage, {}, 0});
    life.end("none");
    facts = life.facts();
    EXPECT_EQ(facts[Fact::Married].number(), 1);
    EXPECT_EQ(facts[Fact::Ended].number(), 1);
    EXPECT_EQ(facts[Fact::ReachedThirty].number(), 1);
    EXPECT_EQ(facts[Fact::Grade].text(), "");
    life.judge("jj02", "45000");
    life.companyFounded = true;
    life.challenge = true;
    // A life of the dream difficulty showed 总分 0: it is in the hall but counts for nothing.
    life.hallOf({hallLine(Variant::Male, "none", "jj02"), hallLine(Variant::Male, "health", "jj04"),
                 hallLine(Variant::Female, "none", "jj03"),
                 hallLine(Variant::Female, "none", "jj03", "30000"),
                 hallLine(Variant::Male, "none", "jj01", "0")});
    facts = life.facts();
    EXPECT_EQ(facts[Fact::Grade].text(), "jj02");
    EXPECT_EQ(facts[Fact::Score].number(), 45000);
    EXPECT_EQ(facts[Fact::Scored].number(), 1);
    EXPECT_EQ(facts[Fact::CompanyFounded].number(), 1);
    EXPECT_EQ(facts[Fact::Challenge].number(), 1);
    EXPECT_EQ(facts[Fact::HallLives].number(), 5);
    EXPECT_EQ(facts[Fact::HallMaleFinished].number(), 1);
    EXPECT_EQ(facts[Fact::HallFemaleFinished].number(), 2);
    EXPECT_EQ(facts[Fact::HallFinished].number(), 3);
    EXPECT_EQ(facts[Fact::HallGrades].number(), 4);
    EXPECT_EQ(facts[Fact::Unscored].number(), 0);

    // A death, told by the record before the ending judges it, and a score that does not count.
    Life died(Variant::Female);
    died.end("health");
    facts = died.facts();
    EXPECT_EQ(facts[Fact::Ended].number(), 1);
    EXPECT_EQ(facts[Fact::ReachedThirty].number(), 0);
    EXPECT_EQ(facts[Fact::Death].text(), "health");
    EXPECT_EQ(facts[Fact::Variant].text(), "female");
    died.judge("jj04", std::string(FinishedLife::kNoScore), "health");
    facts = died.facts();
    EXPECT_EQ(facts[Fact::Scored].number(), 0);
    EXPECT_EQ(facts[Fact::Score].number(), 0);
    EXPECT_EQ(facts[Fact::Unscored].number(), 1);

    // A load after a record of another game: money gained counts from where the record began
    // anew, money and stock alike.
    Life loaded;
    loaded.state.money = " 800000";
    loaded.state.stockValue = " 200000";
    loaded.record.restartAt(loaded.state);
    loaded.state.money = " 1500000";
    loaded.state.stockValue = " 0";
    EXPECT_EQ(loaded.facts()[Fact::MoneyGained].number(), 500000);

    // Without a record, an ending's verdict alone tells how the life ended.
    Life judgedOnly;
    judgedOnly.record = LifeRecord();
    judgedOnly.judge("jj01");
    facts = judgedOnly.facts();
    EXPECT_EQ(facts[Fact::Ended].number(), 1);
    EXPECT_EQ(facts[Fact::ReachedThirty].number(), 1);
}

// For every achievement, a small life that earns it and one that just misses it.
TEST(Achievements, EachIsEarnedByItsLifeAndMissedJustShortOfIt) {
    using Setup = std::function<void(Life&, bool earn)>;
    auto boughtCar = [](Life& life, bool earn) {
        life.record.noteVenue(
            {earn ? VenueKind::CarBought : VenueKind::CarSold, "小型节油低档车", 40000});
    };
    auto thirtyAs = [](Life& life, bool earn) { life.end(earn ? "none" : "happiness"); };
    const std::map<std::string, std::pair<Variant, Setup>> cases = {
        {"first_car", {Variant::Male, boughtCar}},
        {"first_house",
         {Variant::Female,
          [](Life& life, bool earn) {
              // A house bought in an earlier month counts as much as one bought this month.
              if (earn) life.record.noteVenue({VenueKind::HouseBought, "2室1厅", 300000});
              life.closeMonth();
              life.record.noteVenue({VenueKind::HouseSold, "2室1厅", 300000});
          }}},
        // A million more than the 2000 the life began with.
        {"first_million",
         {Variant::Male,
          [](Life& life, bool earn) { life.state.money = earn ? "1002000" : "1001999"; }}},
        // Wedded at thirty: a man wedded who dies before it misses it.
        {"married",
         {Variant::Male,
          [](Life& life, bool earn) {
              life.state.partner = "你的女友是昭君";
              life.record.observe(life.state);
              life.record.noteMilestone({MilestoneKind::Marriage, {}, 0});
              life.end(earn ? "none" : "health");
          }}},
        {"thirty", {Variant::Female, thirtyAs}},
        {"jj01",
         {Variant::Male,
          [](Life& life, bool earn) {
              life.end("none");
              life.judge(earn ? "jj01" : "jj02");
          }}},
        {"challenge",
         {Variant::Female,
          [](Life& life, bool earn) {
              life.challenge = true;
              life.end(earn ? "none" : "morality");
          }}},
        // A love story lived (here the holiday romance); a partner the matchmaker found, and the
        // opportunity window's story, are none.
        {"first_love",
         {Variant::Female,
          [](Life& life, bool earn) {
              life.record.noteVenue({VenueKind::Matched, "太白", std::nullopt});
              life.state.partner = "你的男友是太白";
              life.record.observe(life.state);
              life.record.noteMilestone({MilestoneKind::Story, earn ? "man" : "jiyu", 0});
          }}},
        {"new_post",
         {Variant::Male,
          [](Life& life, bool earn) {
              life.record.noteVenue({earn ? VenueKind::Hired : VenueKind::Refused,
                                     "国内知名公司基层员工", std::nullopt});
          }}},
        {"lottery",
         {Variant::Male,
          [](Life& life, bool earn) {
              life.record.noteVenue(earn
                                        ? VenueAction{VenueKind::LotteryWon, "3", 50000}
                                        : VenueAction{VenueKind::LotteryLost, "500", std::nullopt});
          }}},
        {"stock",
         {Variant::Female,
          [](Life& life, bool earn) { life.state.stockValue = earn ? "100000" : "99999"; }}},
        {"matchmaker",
         {Variant::Female,
          [](Life& life, bool earn) {
              life.record.noteVenue(
                  {earn ? VenueKind::Matched : VenueKind::Unmatched, "相如", std::nullopt});
          }}},
        {"every_activity",
         {Variant::Male,
          [](Life& life, bool earn) {
              // Spread over months, each done once; the miss leaves the last one out.
              const auto& captions = maleActivities();
              for (std::size_t i = 0; i + (earn ? 0 : 1) < captions.size(); ++i) {
                  life.record.noteActivity(captions[i]);
                  if (i % 3 == 2) life.closeMonth();
              }
              life.record.noteActivity(captions[0]);
          }}},
        {"boss",
         {Variant::Male,
          [](Life& life, bool earn) {
              life.state.jobTitle = earn ? "国内中小公司高层老总" : "海外驻华公司中层经理";
          }}},
        {"top_post",
         {Variant::Female,
          [](Life& life, bool earn) {
              life.state.jobTitle = earn ? "海外驻华公司高层老总" : "国内知名公司高层老总";
          }}},
        // A company founded at thirty; the ending of a man who died founds none that counts.
        {"own_company",
         {Variant::Male,
          [](Life& life, bool earn) {
              life.end(earn ? "none" : "happiness");
              life.companyFounded = true;
          }}},
        {"ten_million",
         {Variant::Male,
          [](Life& life, bool earn) { life.state.money = earn ? "10002000" : "10001999"; }}},
        {"villa",
         {Variant::Female,
          [](Life& life, bool earn) {
              life.state.house = earn ? "你有城区超豪华别墅" : "你有市郊豪华小别墅";
          }}},
        {"sports_car",
         {Variant::Male,
          [](Life& life, bool earn) {
              life.state.car = earn ? "你有一辆时尚拉风跑车" : "你有一辆超豪华享受高档车";
          }}},
        {"all_round",
         {Variant::Female,
          [](Life& life, bool earn) {
              for (Field* field : {&life.state.health, &life.state.ability, &life.state.experience,
                                   &life.state.happiness, &life.state.morality, &life.state.social})
                  *field = "751";
              if (!earn) life.state.social = "750";
              life.end("none");
          }}},
        {"hard_mode",
         {Variant::Male,
          [](Life& life, bool earn) {
              // The hardest difficulty alone is not enough: the score must reach ten thousand.
              life.state.difficulty = "现实最难";
              life.end("none");
              life.judge("jj03", earn ? "10000" : "9999.5");
          }}},
        {"early_end",
         {Variant::Female, [](Life& life, bool earn) { life.end(earn ? "health" : "none"); }}},
        {"both_variants",
         {Variant::Male,
          [](Life& life, bool earn) {
              life.hallOf({hallLine(Variant::Male, "none", "jj02"),
                           hallLine(Variant::Male, "none", "jj03"),
                           hallLine(Variant::Female, earn ? "none" : "morality", "jj04")});
          }}},
        // Ten lives that reached thirty; ten lives of which one died fall short.
        {"ten_lives",
         {Variant::Female,
          [](Life& life, bool earn) {
              std::vector<std::string> lines(9, hallLine(Variant::Female, "none", "jj04"));
              lines.push_back(hallLine(Variant::Male, earn ? "none" : "health", "jj04"));
              life.hallOf(lines);
          }}},
        {"female_partner",
         {Variant::Female,
          [](Life& life, bool earn) {
              life.state.partner = "你的男友是太白";
              life.record.observe(life.state);
              life.end(earn ? "none" : "health");
          }}},
        {"female_boss",
         {Variant::Female,
          [](Life& life, bool earn) {
              life.state.jobTitle = "国内知名公司高层老总";
              life.end(earn ? "none" : "happiness");
          }}},
        {"female_high_score",
         {Variant::Female,
          [](Life& life, bool earn) {
              life.end("none");
              life.judge("jj03", earn ? "10000" : "9999.5");
          }}},
    };
    // Every achievement of the table has its case.
    std::set<std::string> covered, listed;
    for (const auto& [id, setup] : cases) covered.insert(id);
    for (const Achievement& item : tables().achievements.list) listed.insert(item.id);
    EXPECT_EQ(covered, listed);

    for (const auto& [id, setup] : cases) {
        SCOPED_TRACE(id);
        const Achievement& goal = achievement(id);
        for (const bool earn : {true, false}) {
            Life life(setup.first);
            setup.second(life, earn);
            const ConditionFacts facts = life.facts();
            EXPECT_EQ(goal.condition.holds(life.state, facts), earn) << (earn ? "earns" : "misses");
            // The book names it among the newly held exactly then, and never once it is earned.
            const AchievementBook empty;
            const auto held = empty.newlyHeld(tables().achievements, life.state, facts);
            EXPECT_EQ(std::find(held.begin(), held.end(), &goal) != held.end(), earn);
        }
        // A variant's own: the same life in the other variant's game earns nothing of it.
        if (goal.only) {
            Life other(*goal.only == Variant::Male ? Variant::Female : Variant::Male);
            setup.second(other, true);
            EXPECT_FALSE(achievementHolds(goal, other.state, other.facts())) << "other variant";
        }
    }
}

// Nothing is earned while the ending would show no score: the dream difficulty's share of 0, a
// tampered save, more loads than the variant allows. What was earned before stays earned.
TEST(Achievements, NoneIsEarnedWhileTheScoreIsNotShown) {
    const struct {
        Variant variant;
        const char* field;
        const char* value;
        bool earns;
    } cases[] = {
        {Variant::Male, "jieju", "0", false},      {Variant::Male, "jieju", "60", true},
        {Variant::Male, "tamperFlag", "1", false}, {Variant::Male, "loadCount", "10", false},
        {Variant::Male, "loadCount", "9", true},   {Variant::Female, "tamperFlag", "1", false},
        {Variant::Female, "loadCount", "11", false}, {Variant::Female, "loadCount", "10", true},
        // The female game shows its whole total whatever the share says.
        {Variant::Female, "jieju", "0", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + "=" + c.value);
        Life life(c.variant);
        *life.state.field(c.field) = c.value;
        life.record.noteVenue({VenueKind::CarBought, "小型节油低档车", 40000});
        life.end("none");
        const ConditionFacts facts = life.facts();
        EXPECT_EQ(facts[Fact::Unscored].number() == 0, c.earns);
        const AchievementBook empty;
        const auto held = empty.newlyHeld(tables().achievements, life.state, facts);
        EXPECT_EQ(!held.empty(), c.earns);
        // The condition itself holds; only the rule of the unshown score keeps it back.
        EXPECT_TRUE(achievement("first_car").condition.holds(life.state, facts));
    }
    // Earned before the score was withheld: still earned, and nothing new.
    test::TempFolder home;
    const std::filesystem::path folder = home.path() / "pict";
    AchievementBook book = AchievementBook::open(tables().achievements, folder);
    Life life;
    life.record.noteVenue({VenueKind::CarBought, "小型节油低档车", 40000});
    ASSERT_EQ(book.earnHeld(folder, tables().achievements, life.state, life.facts(), "2026-03-01",
                            life.variant)
                  .size(),
              1u);
    life.state.tamperFlag = "1";
    life.record.noteVenue({VenueKind::HouseBought, "1室1厅", 200000});
    EXPECT_TRUE(book.earnHeld(folder, tables().achievements, life.state, life.facts(), "2026-03-02",
                              life.variant)
                    .empty());
    EXPECT_NE(AchievementBook::open(tables().achievements, folder).find("first_car"), nullptr);
    EXPECT_EQ(AchievementBook::open(tables().achievements, folder).find("first_house"), nullptr);
}

// A book earned under the earlier rules (when a rich start, a death at 22 or a partner from the
// matchmaker earned what they no longer do) keeps every achievement it holds, with its day.
TEST(Achievements, ABookEarnedUnderTheEarlierRulesKeepsWhatItHas) {
    const char* const earlier[] = {"first_car",   "first_house",   "first_million", "married",
                                   "thirty",      "jj01",          "challenge",     "first_love",
                                   "new_post",    "lottery",       "stock",         "matchmaker",
                                   "every_activity", "boss",       "top_post",      "own_company",
                                   "ten_million", "villa",         "sports_car",    "all_round",
                                   "hard_mode",   "early_end",     "both_variants", "ten_lives"};
    std::string bytes = "format=qingwu-achievements\tversion=1\n";
    for (const char* id : earlier)
        bytes += std::string("id=") + id + "\tdate=2025-06-01\tvariant=male\tlife=22岁，国内中小公司基层员工\n";
    const AchievementTable& table = tables().achievements;
    const AchievementBook book = AchievementBook::parse(table, bytes);
    ASSERT_EQ(book.earned().size(), std::size(earlier));
    for (const char* id : earlier) {
        SCOPED_TRACE(id);
        const EarnedAchievement* kept = book.find(id);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->date, "2025-06-01");
    }
    // Only the achievements added since stay open, and the book writes back what it read.
    Life life;
    std::vector<std::string> open;
    for (const std::string& line : book.driverLines(table))
        if (line.find(" open ") != std::string::npos) open.push_back(line.substr(12, line.find(' ', 12) - 12));
    EXPECT_EQ(open, (std::vector<std::string>{"female_partner", "female_boss", "female_high_score"}));
    EXPECT_EQ(book.toFile(), bytes);
}

TEST(Achievements, AFreshLifeEarnsNothing) {
    for (const Variant variant : {Variant::Male, Variant::Female}) {
        const Life life(variant);
        const AchievementBook empty;
        EXPECT_TRUE(empty.newlyHeld(tables().achievements, life.state, life.facts()).empty());
    }
    // Nor the start of any difficulty, however rich: the money it gives is no money gained.
    for (int difficulty = 0; difficulty < 4; ++difficulty) {
        SCOPED_TRACE(difficulty);
        std::array<int, 5> background = DifficultyScreen::kPreselected;
        background[DifficultyScreen::kDifficultyGroup] = difficulty;
        Game game(tables(), Variant::Male);
        game.chooseBackground(background);
        game.actionDone();
        const ConditionFacts facts = achievementFacts(
            tables(), {game.state(), Variant::Male, &game.record(), nullptr, false, false, {}});
        const AchievementBook empty;
        EXPECT_TRUE(empty.newlyHeld(tables().achievements, game.state(), facts).empty());
        // Even with the dream difficulty's unshown score set aside, its starting values alone
        // earn nothing of the money.
        for (const char* id : {"first_million", "ten_million", "stock"})
            EXPECT_FALSE(achievement(id).condition.holds(game.state(), facts)) << id;
    }
}

TEST(Achievements, EarnedAtTheMomentItFirstHoldsAndNeverAgain) {
    test::TempFolder home;
    const std::filesystem::path folder = home.path() / "pict";
    const AchievementTable& table = tables().achievements;
    AchievementBook book = AchievementBook::open(table, folder);
    Life life;
    auto step = [&](const std::string& date) {
        std::vector<std::string> ids;
        for (const Achievement* earned :
             book.earnHeld(folder, table, life.state, life.facts(), date, life.variant))
            ids.push_back(earned->id);
        return ids;
    };
    using Ids = std::vector<std::string>;
    EXPECT_EQ(step("2026-03-01"), Ids{});
    // A car bought: earned at once, in the month in progress.
    life.record.noteVenue({VenueKind::CarBought, "小型节油低档车", 40000});
    EXPECT_EQ(step("2026-03-01"), Ids{"first_car"});
    EXPECT_EQ(book.failure(), AchievementBook::Failure::None);
    life.closeMonth();
    life.record.noteVenue({VenueKind::CarBought, "经济实用中档车", 120000});
    EXPECT_EQ(step("2026-03-02"), Ids{});
    // Two at one moment, in the table's order.
    life.state.age = " 24";
    life.state.money = " 1500000";
    life.record.noteVenue({VenueKind::HouseBought, "1室1厅", 200000});
    EXPECT_EQ(step("2026-03-02"), (Ids{"first_house", "first_million"}));
    // The end, then the hall the life joined.
    life.end("none");
    EXPECT_EQ(step("2026-03-03"), Ids{"thirty"});
    life.judge("jj03");
    life.hallOf(
        {hallLine(Variant::Male, "none", "jj03"), hallLine(Variant::Female, "none", "jj02")});
    EXPECT_EQ(step("2026-03-03"), Ids{"both_variants"});
    EXPECT_EQ(step("2026-03-04"), Ids{});

    const AchievementBook kept = AchievementBook::open(table, folder);
    ASSERT_EQ(kept.earned().size(), 5u);
    EXPECT_EQ(kept.find("first_car")->life, "22岁，国内中小公司基层员工");
    EXPECT_EQ(kept.find("first_million")->life, "24岁，国内中小公司基层员工");
    EXPECT_EQ(kept.find("first_million")->date, "2026-03-02");
    EXPECT_EQ(kept.find("both_variants")->variant, Variant::Male);
    // The next life earns only what it newly reaches.
    Life next(Variant::Female);
    next.record.noteVenue({VenueKind::CarBought, "小型节油低档车", 40000});
    next.record.noteMilestone({MilestoneKind::Story, "man", 0});
    AchievementBook again = AchievementBook::open(table, folder);
    std::vector<std::string> ids;
    for (const Achievement* earned :
         again.earnHeld(folder, table, next.state, next.facts(), "2026-04-01", next.variant))
        ids.push_back(earned->id);
    EXPECT_EQ(ids, Ids{"first_love"});
}
