#include "record/AchievementFacts.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "content/Opportunity.h"
#include "core/Activities.h"
#include "core/Enumerations.h"

namespace qingwu {

namespace {

// Counts of what the record holds, the entries' and the month in progress's alike.
struct LifeCounts {
    int carsBought = 0, housesBought = 0, lotteryPrizes = 0, partners = 0, postsTaken = 0,
        matches = 0, opportunities = 0;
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
                    biggestPrize = std::max(biggestPrize, action.amount.value_or(0));
                    break;
                default:
                    break;
            }
        }
    }

    void milestones(const std::vector<Milestone>& turns, std::string_view noPartner) {
        for (const Milestone& turn : turns) {
            switch (turn.kind) {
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
                    death = turn.text;
                    break;
                default:
                    break;
            }
        }
    }

    void activitiesDone(const std::vector<std::string>& captions) {
        activities.insert(captions.begin(), captions.end());
    }
};

}  // namespace

ConditionFacts achievementFacts(const Tables& tables, const AchievementMoment& moment) {
    ConditionFacts facts;
    const Variant variant = moment.variant;
    LifeCounts life;
    if (const LifeRecord* record = moment.record) {
        const std::string& noPartner = tables.enumerations.noPartner(variant).text;
        for (const LifeEntry& entry : record->entries()) {
            life.venues(entry.venues);
            life.milestones(entry.milestones, noPartner);
            life.activitiesDone(entry.activities);
        }
        life.venues(record->pendingVenues());
        life.milestones(record->pendingMilestones(), noPartner);
        life.activitiesDone(record->pendingActivities());
    }
    int tried = 0;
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

    // The end: the record tells it at once, the ending's verdict when it is judged.
    std::string death = life.death;
    bool graduated = life.graduated;
    const FinishedLife* ending = moment.ending;
    if (ending) {
        if (ending->death == "none")
            graduated = true;
        else
            death = ending->death;
        facts.set(Fact::Grade, ending->grade);
    }
    const bool scored = ending && ending->scored();
    facts.set(Fact::Scored, scored);
    facts.set(Fact::Score, scored ? std::strtod(ending->score.c_str(), nullptr) : 0.0);
    facts.set(Fact::Ended, moment.ending || graduated || !death.empty());
    facts.set(Fact::ReachedThirty, graduated && death.empty());
    facts.set(Fact::Death, death);
    facts.set(Fact::CompanyFounded, moment.companyFounded);

    facts.set(Fact::Variant, variant == Variant::Male ? "male" : "female");
    facts.set(Fact::Challenge, moment.challenge);

    int male = 0, female = 0;
    std::set<std::string> grades;
    const std::vector<FinishedLife> none;
    const std::vector<FinishedLife>& lives = moment.hall ? moment.hall->lives() : none;
    for (const FinishedLife& past : lives) {
        if (past.death == "none") ++(past.variant == Variant::Male ? male : female);
        grades.insert(past.grade);
    }
    facts.set(Fact::HallLives, static_cast<double>(lives.size()));
    facts.set(Fact::HallMaleFinished, male);
    facts.set(Fact::HallFemaleFinished, female);
    facts.set(Fact::HallGrades, static_cast<double>(grades.size()));
    return facts;
}

}  // namespace qingwu
