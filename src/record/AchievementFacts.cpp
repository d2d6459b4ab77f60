/*
 * Turns one moment of a game into the ConditionFacts that achievement conditions read.
 * achievementFacts feeds every entry of the life record, then the month still in progress, through
 * one LifeCounts. It takes the end from the record's milestones unless a judged ending overrides
 * it, and it tallies the hall of lives. achievementHolds then tests a condition against those
 * facts, and a moment marked Unscored, or of the other variant, never holds. asksHall tells which
 * conditions depend on the hall rather than on the running life.
 */
#include "record/AchievementFacts.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "content/Achievement.h"
#include "content/Opportunity.h"
#include "content/StoryEntry.h"
#include "core/Activities.h"
#include "core/Enumerations.h"
#include "core/ScoreShown.h"

namespace qingwu {

namespace {

// Counts of what the record holds, the entries' and the month in progress's alike.
struct LifeCounts {
    // Each counter is a plain tally of matching actions or milestones over the entries and the
    // pending month alike. Only the activity captions are counted once per caption.
    int carsBought = 0, housesBought = 0, lotteryPrizes = 0, partners = 0, postsTaken = 0,
        matches = 0, opportunities = 0, romances = 0;
    double biggestPrize = 0;
    bool married = false, graduated = false;
    std::string death;
    std::set<std::string, std::less<>> activities;

    void venues(const std::vector<VenueAction>& actions) {
        for (const VenueAction& action : actions) {
            switch (action.kind) {
                case VenueKind::CarBought:
                    ++carsBought;
                    break;
                case VenueKind::HouseBought:
                    ++housesBought;
                    break;
                case VenueKind::Hired:
                    ++postsTaken;
                    break;
                case VenueKind::Matched:
                    ++matches;
                    break;
                case VenueKind::LotteryWon:
                    ++lotteryPrizes;
                    // A prize with no amount counts as a prize of 0, so it raises lotteryPrizes
                    // but never biggestPrize.
                    biggestPrize = std::max(biggestPrize, action.amount.value_or(0));
                    break;
                default:
                    break;
            }
        }
    }

    void milestones(const std::vector<Milestone>& turns, std::string_view noPartner,
                    const std::array<StoryEntry, 3>& loveStories) {
        for (const Milestone& turn : turns) {
            switch (turn.kind) {
                // The opportunity window is a story of the record too, but no love story.
                case MilestoneKind::Story:
                    // A story milestone adds one romance when its text is the holiday romance's
                    // name or the screen of any of the three love stories. Any other story adds
                    // nothing.
                    romances += turn.text == kHolidayRomanceStory ||
                                        std::any_of(loveStories.begin(), loveStories.end(),
                                                    [&](const StoryEntry& story) {
                                                        return story.screen == turn.text;
                                                    })
                                    ? 1
                                    : 0;
                    break;
                // A partner lost is a turn of the record too: only a partner found counts.
                case MilestoneKind::Partner:
                    partners += turn.text != noPartner ? 1 : 0;
                    break;
                case MilestoneKind::Marriage:
                    married = true;
                    break;
                case MilestoneKind::Opportunity:
                    ++opportunities;
                    break;
                case MilestoneKind::Graduate:
                    graduated = true;
                    break;
                case MilestoneKind::Death:
                    // Each death milestone overwrites the one before, so the latest one in the
                    // record is the cause kept.
                    death = turn.text;
                    break;
                default:
                    break;
            }
        }
    }

    void activitiesDone(const std::vector<std::string>& captions) {
        // Kept as a set, so an activity done in many months counts once, and captions are compared
        // whole.
        activities.insert(captions.begin(), captions.end());
    }
};

// A life of the hall that counts towards the achievements of the hall: it reached thirty and its
// ending showed a score (a line written before the hall kept the shown score counts by its score).
bool countsForHall(const FinishedLife& life) {
    if (life.death != "none" || !life.scored()) return false;
    // An empty shown score accepts the life on its score alone; a shown score must be ranked and
    // above zero.
    return life.shown.empty() || (life.ranked() && life.shownValue() > 0);
}

}  // namespace

ConditionFacts achievementFacts(const Tables& tables, const AchievementMoment& moment) {
    ConditionFacts facts;
    const Variant variant = moment.variant;
    LifeCounts life;
    // What the player held when the record began (or began anew after a load): money gained is
    // counted from there, so that a rich start earns nothing by itself.
    double startWealth = moment.state.money.number() + moment.state.stockValue.number();
    if (const LifeRecord* record = moment.record) {
        const std::string& noPartner = tables.enumerations.noPartner(variant).text;
        for (const LifeEntry& entry : record->entries()) {
            // The first entry and each restart entry reset the start to what that entry held, so
            // only the last such point counts. Text that strtod cannot read gives 0.
            if (&entry == &record->entries().front() || entry.restart)
                startWealth = std::strtod(entry.money.c_str(), nullptr) +
                              std::strtod(entry.stockValue.c_str(), nullptr);
            life.venues(entry.venues);
            life.milestones(entry.milestones, noPartner, tables.stories);
            life.activitiesDone(entry.activities);
        }
        // The month in progress is counted after the entries, through the same LifeCounts.
        life.venues(record->pendingVenues());
        life.milestones(record->pendingMilestones(), noPartner, tables.stories);
        life.activitiesDone(record->pendingActivities());
    }
    int tried = 0;
    // Only captions of this variant's activities are counted, so a caption the table does not have
    // adds nothing to ActivitiesTried.
    for (const Activity& activity : tables.activitiesOf(variant))
        tried += life.activities.contains(activity.caption) ? 1 : 0;

    facts.set(Fact::CarsBought, life.carsBought);
    facts.set(Fact::HousesBought, life.housesBought);
    facts.set(Fact::LotteryPrizes, life.lotteryPrizes);
    facts.set(Fact::BiggestPrize, life.biggestPrize);
    facts.set(Fact::Partners, life.partners);
    facts.set(Fact::Married, life.married);
    facts.set(Fact::ActivitiesTried, tried);
    facts.set(Fact::PostsTaken, life.postsTaken);
    facts.set(Fact::Matches, life.matches);
    facts.set(Fact::Opportunities, life.opportunities);
    facts.set(Fact::Romances, life.romances);
    // Current money minus startWealth. For example, a start with 1000 money and 500 in stock, and
    // 4000 money now, gives 2500.
    facts.set(Fact::MoneyGained, moment.state.money.number() - startWealth);

    // The end: the record tells it at once, the ending's verdict when it is judged.
    std::string death = life.death;
    bool graduated = life.graduated;
    const FinishedLife* ending = moment.ending;
    if (ending) {
        // A judged ending whose death is "none" means the life reached thirty; any other death
        // replaces the one the record gave.
        if (ending->death == "none")
            graduated = true;
        else
            death = ending->death;
        // Grade is set only when an ending exists.
        facts.set(Fact::Grade, ending->grade);
    }
    const bool scored = ending && ending->scored();
    facts.set(Fact::Scored, scored);
    facts.set(Fact::Score, scored ? std::strtod(ending->score.c_str(), nullptr) : 0.0);
    // Ended holds once an ending exists or the record already shows thirty or a death.
    // ReachedThirty needs thirty with no death at all.
    facts.set(Fact::Ended, moment.ending || graduated || !death.empty());
    facts.set(Fact::ReachedThirty, graduated && death.empty());
    facts.set(Fact::Death, death);
    facts.set(Fact::CompanyFounded, moment.companyFounded);

    facts.set(Fact::Variant, variant == Variant::Male ? "male" : "female");
    facts.set(Fact::Challenge, moment.challenge);
    // Unscored marks a moment whose score the profile withholds or whose ending shows none.
    // achievementHolds refuses every achievement then.
    facts.set(Fact::Unscored,
              scoreUnshown(tables.profile(variant), moment.state) || (ending && !ending->scored()));

    int male = 0, female = 0;
    std::set<std::string> grades;
    for (const FinishedLife& past : moment.hall) {
        // Only lives that countsForHall accepts count as finished, split by variant. Every life's
        // grade, counted or not, joins the distinct grades.
        if (countsForHall(past)) ++(past.variant == Variant::Male ? male : female);
        grades.insert(past.grade);
    }
    facts.set(Fact::HallLives, static_cast<double>(moment.hall.size()));
    facts.set(Fact::HallMaleFinished, male);
    facts.set(Fact::HallFemaleFinished, female);
    facts.set(Fact::HallFinished, male + female);
    facts.set(Fact::HallGrades, static_cast<double>(grades.size()));
    return facts;
}

bool achievementHolds(const Achievement& achievement, const GameState& state,
                      const ConditionFacts& facts) {
    if (facts[Fact::Unscored].number() != 0) return false;
    // An achievement with `only` set needs the variant fact to match; without it, either variant
    // may earn it.
    if (achievement.only &&
        facts[Fact::Variant] != (*achievement.only == Variant::Male ? "male" : "female"))
        return false;
    return achievement.condition.holds(state, facts);
}

bool asksHall(const Achievement& achievement) {
    // Any one of the five hall facts is enough.
    for (Fact fact : {Fact::HallLives, Fact::HallMaleFinished, Fact::HallFemaleFinished,
                      Fact::HallFinished, Fact::HallGrades})
        if (achievement.condition.asks(fact)) return true;
    return false;
}

}  // namespace qingwu
