/*
 * Loads every content file into one heap block, Parts, and exposes it through const reference
 * members bound to that block. Moving a Tables hands over the pointer, so the tables never change
 * address. `load` calls the readers in an order where each one gets what earlier readers filled,
 * and builds the Tables only once all have succeeded. The embedded loaders read the same way from
 * embeddedContent(); `script` and `refusalText` answer lookups in the loaded tables.
 */
#include "content/Tables.h"

#include "content/Achievement.h"
#include "content/AuthorTexts.h"
#include "content/CarOffer.h"
#include "content/ContentError.h"
#include "content/DestinyChoice.h"
#include "content/DiaryTexts.h"
#include "content/EndingNames.h"
#include "content/EndingTables.h"
#include "content/EventTable.h"
#include "content/GameVersion.h"
#include "content/HelpDocument.h"
#include "content/HouseType.h"
#include "content/Look.h"
#include "content/MatchmakingAgency.h"
#include "content/Messages.h"
#include "content/NewGameTexts.h"
#include "content/Opportunity.h"
#include "content/Post.h"
#include "content/ReceptionistTexts.h"
#include "content/ScreenTexts.h"
#include "content/StartTexts.h"
#include "content/StoryEntry.h"
#include "content/StoryScript.h"
#include "content/TableReaders.h"
#include "core/Activities.h"
#include "core/Background.h"
#include "core/Enumerations.h"
#include "core/VariantProfile.h"

namespace qingwu {

// The tables themselves, in one block that stays put when the Tables that owns it moves.
struct Tables::Parts {
    std::array<std::vector<Activity>, 2> activities;
    std::string activityStoryPartner;
    std::vector<BackgroundGroup> background;
    Enumerations enumerations;
    std::vector<Post> posts;
    std::vector<CarOffer> carOffers;
    std::vector<HouseType> houseOffers;
    std::array<MatchmakingAgency, 2> agencies;
    std::vector<Opportunity> opportunities;
    std::vector<OpportunityResult> opportunityResults;
    OpportunityEndingScenes opportunityEnding;
    EndingTables ending;
    std::string destinyOpening;
    std::vector<DestinyChoice> destinyChoices;
    ReceptionistTexts receptionist;
    std::array<VariantProfile, 2> profiles;
    std::vector<FieldLabel> effectLabels;
    std::array<StoryEntry, 3> stories;
    Messages messages;
    DiaryTexts diary;
    GameVersion version;
    AuthorTexts author;
    NewGameTexts newGame;
    HelpDocument help;
    EndingNames endingNames;
    // Assigned by move in load; ScreenTexts keeps its own block, so its references stay bound to
    // the one held here.
    ScreenTexts screens;
    AchievementTable achievements;
    std::array<EventTable, 2> events;
    std::map<std::string, StoryScript, std::less<>> scripts;
};

// Delegates, so the references are bound in one constructor only.
Tables::Tables() : Tables(std::make_unique<Parts>()) {}

// The block changes owner without moving, so addresses taken into it before the move stay valid.
Tables::Tables(Tables&& other) noexcept : Tables(std::move(other.parts_)) {}

// Each reference reads parts_, so they depend on parts_ being initialized before them.
Tables::Tables(std::unique_ptr<Parts> parts)
    : parts_(std::move(parts)),
      activities(parts_->activities),
      activityStoryPartner(parts_->activityStoryPartner),
      background(parts_->background),
      enumerations(parts_->enumerations),
      posts(parts_->posts),
      carOffers(parts_->carOffers),
      houseOffers(parts_->houseOffers),
      agencies(parts_->agencies),
      opportunities(parts_->opportunities),
      opportunityResults(parts_->opportunityResults),
      opportunityEnding(parts_->opportunityEnding),
      ending(parts_->ending),
      destinyOpening(parts_->destinyOpening),
      destinyChoices(parts_->destinyChoices),
      receptionist(parts_->receptionist),
      profiles(parts_->profiles),
      effectLabels(parts_->effectLabels),
      stories(parts_->stories),
      messages(parts_->messages),
      diary(parts_->diary),
      version(parts_->version),
      author(parts_->author),
      newGame(parts_->newGame),
      help(parts_->help),
      endingNames(parts_->endingNames),
      screens(parts_->screens),
      achievements(parts_->achievements),
      events(parts_->events),
      scripts(parts_->scripts) {
    // Per-variant access, with index 0 male and 1 female as in kVariants.
    for (std::size_t v = 0; v < 2; ++v) {
        activitiesOf_[v] = parts_->activities[v];
        profileOf_[v] = &parts_->profiles[v];
        agencyOf_[v] = &parts_->agencies[v];
        eventsOf_[v] = &parts_->events[v];
    }
}

Tables::~Tables() = default;

Tables Tables::load(const ContentSource& source) {
    // Filled in a fresh block: if a reader throws, the unique_ptr frees it and no Tables exists.
    auto parts = std::make_unique<Parts>();
    Parts& p = *parts;
    p.version = readGameVersion(source);  // before the texts that show it
    readProfiles(source, p.profiles, p.effectLabels);  // first: the labels of the effect texts
    // The stories come before matchmaking and scripts, which check against them.
    readStories(source, p.stories);
    readActivities(source, p.effectLabels, p.activities, p.activityStoryPartner);
    readBackground(source, p.background);
    readMessages(source, p.version, p.messages);
    // The posts' rows are written with messages.postRow, so messages must be read first.
    readEnumerations(source, p.messages.postRow, p.enumerations, p.posts, p.carOffers,
                     p.houseOffers);
    // The agencies ask the job table and the stories, both read above.
    readMatchmaking(source, p.enumerations, p.stories, p.agencies);
    readOpportunities(source, p.opportunities, p.opportunityResults, p.opportunityEnding);
    readEnding(source, p.ending);
    // The destiny texts take the age label from the male profile.
    readDestiny(source, p.effectLabels, p.profiles[0].ageLabel, p.receptionist, p.destinyOpening,
                p.destinyChoices);
    readDiary(source, p.activities, p.diary);
    p.screens = readScreenTexts(source);
    p.author = readAuthorTexts(source, p.version);
    p.newGame = readNewGameTexts(source);
    p.help = readHelpDocument(source);
    // The ending names are checked against the ending tables read above.
    p.endingNames = readEndingNames(source, p.ending);
    p.achievements = readAchievements(source, p.enumerations.jobs);
    // Last: the events and scripts need the labels, the job table and the stories.
    readScripts(source, p.effectLabels, p.enumerations, p.stories, p.events, p.scripts);
    return Tables(std::move(parts));
}

Tables Tables::loadEmbedded() {
    return load(embeddedContent());
}

StartTexts Tables::loadEmbeddedStart() {
    return readStartTexts(embeddedContent());
}

Look Tables::loadEmbeddedLook() {
    return readLook(embeddedContent());
}

// std::less<> lets find take the string_view without building a string. A file that no story names
// throws ContentError.
const StoryScript& Tables::script(std::string_view file) const {
    const auto found = scripts.find(file);
    if (found == scripts.end())
        throw ContentError(std::string(file) + ": no story names this script");
    return found->second;
}

const std::string& Tables::refusalText(ActivityRefusal refusal) const {
    // A static empty string, so the returned reference outlives the call; None and any unlisted
    // value get it.
    static const std::string none;
    switch (refusal) {
        case ActivityRefusal::NoMoney:
            return messages.noMoney;
        case ActivityRefusal::NoTime:
            return messages.noTime;
        case ActivityRefusal::None:
            break;
    }
    return none;
}

}  // namespace qingwu
