#pragma once
// The readers of the content files, one per file, that `Tables::load` calls in turn. Each fills
// the tables of its kind and checks them against the tables read before it; the kinds are only
// named here, so a reader sees the kinds it includes itself.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentReader.h"

namespace qingwu {

struct Activity;
struct BackgroundGroup;
struct CarOffer;
struct DestinyChoice;
struct DiaryTexts;
struct EndingTables;
struct Enumerations;
class EventTable;
struct FieldLabel;
struct GameVersion;
struct HouseType;
struct MatchmakingAgency;
struct Messages;
struct Opportunity;
struct OpportunityEndingScenes;
struct OpportunityResult;
struct Post;
struct ReceptionistTexts;
struct StoryEntry;
class StoryScript;
class TextTemplate;
struct VariantProfile;

// The variants' tables in the content files, male first.
inline constexpr std::array<const char*, 2> kVariants{"male", "female"};

// A required integer that fits the game's int.
inline int whole(ContentTable& table, std::string_view key) {
    return static_cast<int>(table.integer(key));
}

// profile.toml: the variants' profiles, and the labels the effect texts name the attributes by.
void readProfiles(const ContentSource& source, std::array<VariantProfile, 2>& profiles,
                  std::vector<FieldLabel>& effectLabels);
// stories.toml: the story screens, each with a script file of its own.
void readStories(const ContentSource& source, std::array<StoryEntry, 3>& stories);
// activities.toml: each variant's twelve activities, and the partner of the activities' story.
void readActivities(const ContentSource& source, const std::vector<FieldLabel>& effectLabels,
                    std::array<std::vector<Activity>, 2>& activities, std::string& storyPartner);
// background.toml: the male new game's choices.
void readBackground(const ContentSource& source, std::vector<BackgroundGroup>& background);
// messages.toml.
void readMessages(const ContentSource& source, const GameVersion& version, Messages& messages);
// enumerations.toml: the rows of jobs, cars, houses and partners, and the posts, car offers and
// house offers of their rows; a post's line in the talent market is written with `postRow`.
void readEnumerations(const ContentSource& source, const TextTemplate& postRow,
                      Enumerations& enumerations, std::vector<Post>& posts,
                      std::vector<CarOffer>& carOffers, std::vector<HouseType>& houseOffers);
// matchmaking.toml: each variant's agency; its candidates ask the job table and name partners,
// and a girlfriend with a story of her own is hidden while her break-up lasts.
void readMatchmaking(const ContentSource& source, const Enumerations& enumerations,
                     const std::array<StoryEntry, 3>& stories,
                     std::array<MatchmakingAgency, 2>& agencies);
// opportunities.toml.
void readOpportunities(const ContentSource& source, std::vector<Opportunity>& opportunities,
                       std::vector<OpportunityResult>& results, OpportunityEndingScenes& ending);
// ending.toml.
void readEnding(const ContentSource& source, EndingTables& ending);
// destiny.toml: the receptionists and the female destiny story, whose messages name the changes
// by the effect labels and the age's label.
void readDestiny(const ContentSource& source, const std::vector<FieldLabel>& effectLabels,
                 const std::string& ageLabel, ReceptionistTexts& receptionist,
                 std::string& destinyOpening, std::vector<DestinyChoice>& destinyChoices);
// diary.toml: its activity phrases name every activity of either variant.
void readDiary(const ContentSource& source, const std::array<std::vector<Activity>, 2>& activities,
               DiaryTexts& diary);
// The event tables and the stories' scripts, after every other table: their effects name the
// profiles' labels and their conditions ask the job table, which they point into.
void readScripts(const ContentSource& source, const std::vector<FieldLabel>& effectLabels,
                 const Enumerations& enumerations, const std::array<StoryEntry, 3>& stories,
                 std::array<EventTable, 2>& events,
                 std::map<std::string, StoryScript, std::less<>>& scripts);

}  // namespace qingwu
