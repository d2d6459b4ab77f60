#pragma once
// Every table the rules use, read from the content files once and checked as a whole: a broken
// table stops the load with a message that names file, table and key.
//
// Each kind of content has a header of its own (content/Messages.h, content/DiaryTexts.h,
// core/Activities.h …) and a reader of its own; this header only names the kinds, so that a file
// that includes it sees the kinds it includes itself, and changing one kind rebuilds what uses it.
#include <array>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentSource.h"
#include "core/Variant.h"

namespace qingwu {

struct AchievementTable;
struct AuthorTexts;
struct Activity;
enum class ActivityRefusal;
struct BackgroundGroup;
struct CarOffer;
struct DestinyChoice;
struct DiaryTexts;
struct EndingNames;
struct EndingTables;
struct Enumerations;
class EventTable;
struct FieldLabel;
struct GameVersion;
struct HelpDocument;
struct HouseType;
struct Look;
struct MatchmakingAgency;
struct Messages;
struct NewGameTexts;
struct Opportunity;
struct OpportunityEndingScenes;
struct OpportunityResult;
struct Post;
struct ReceptionistTexts;
struct ScreenTexts;
struct StartTexts;
struct StoryEntry;
class StoryScript;
struct VariantProfile;

// Every table of the game, loaded once at start (the program's main, a test's fixture) and
// handed to the rules as `const Tables&`. The tables live on the heap, one block for all, and the
// members below are references into it: the conditions inside point into its job table, so it
// moves (the block stays where it is) but is never copied, and is never changed once loaded.
class Tables {
    struct Parts;
    std::unique_ptr<Parts> parts_;  // first: the references below are bound to it

public:
    // Reads and checks every content file of a source; throws ContentError on the first fault.
    static Tables load(const ContentSource& source);
    // The compiled-in content files, which the build's validation has checked.
    static Tables loadEmbedded();
    // The splash screen's words alone, from the compiled-in files: the game shows its first
    // window before it loads the rest (the full tables hold the same words in `screens.start`).
    static StartTexts loadEmbeddedStart();
    // The variants' colours alone, from the compiled-in files, for the first window's look (the
    // full tables hold the same colours in each variant's profile).
    static Look loadEmbeddedLook();

    Tables();
    Tables(Tables&& other) noexcept;
    ~Tables();
    // The references cannot be bound anew, and nothing replaces loaded tables.
    Tables& operator=(Tables&&) = delete;
    Tables(const Tables&) = delete;
    Tables& operator=(const Tables&) = delete;

    // The tables of a variant.
    std::span<const Activity> activitiesOf(Variant variant) const {
        return activitiesOf_[index(variant)];
    }
    const VariantProfile& profile(Variant variant) const { return *profileOf_[index(variant)]; }
    const MatchmakingAgency& agency(Variant variant) const { return *agencyOf_[index(variant)]; }
    const EventTable& eventsOf(Variant variant) const { return *eventsOf_[index(variant)]; }
    // The story script of a content file ("story-zhaojun.toml"); throws ContentError for a file
    // that no story names.
    const StoryScript& script(std::string_view file) const;
    // The message that stands for an activity's refusal; empty for none.
    const std::string& refusalText(ActivityRefusal refusal) const;

    // Every picture and sound the catalogue names, with where it is named first.
    std::map<std::string, std::string> mediaNames() const;

    const std::array<std::vector<Activity>, 2>& activities;  // male, female
    const std::string& activityStoryPartner;
    const std::vector<BackgroundGroup>& background;
    const Enumerations& enumerations;
    const std::vector<Post>& posts;
    const std::vector<CarOffer>& carOffers;
    const std::vector<HouseType>& houseOffers;
    const std::array<MatchmakingAgency, 2>& agencies;
    const std::vector<Opportunity>& opportunities;
    const std::vector<OpportunityResult>& opportunityResults;
    const OpportunityEndingScenes& opportunityEnding;
    const EndingTables& ending;
    const std::string& destinyOpening;
    const std::vector<DestinyChoice>& destinyChoices;
    const ReceptionistTexts& receptionist;
    const std::array<VariantProfile, 2>& profiles;
    // The labels effect texts name the attributes by ("金钱-200", "魅力+5"): both variants', each
    // once.
    const std::vector<FieldLabel>& effectLabels;
    const std::array<StoryEntry, 3>&
        stories;  // 昭君, 十娘, 小樱: in the order of StoryScreen::Story
    const Messages& messages;
    const DiaryTexts& diary;
    const GameVersion& version;         // the version the player sees
    const AuthorTexts& author;          // the author's letter, the about box, the version page
    const NewGameTexts& newGame;        // the notice of terms, the introduction, the paths' exclamation
    const HelpDocument& help;           // the help screen's text
    const EndingNames& endingNames;     // the names of the grades and of the ends of a life
    const ScreenTexts& screens;  // the windows' captions and their controls'
    const AchievementTable&
        achievements;  // ours: goals beside the score, in the order they are shown
    const std::array<EventTable, 2>& events;  // male, female
    const std::map<std::string, StoryScript, std::less<>>&
        scripts;  // by file, for each of `stories`

private:
    explicit Tables(std::unique_ptr<Parts> parts);
    static std::size_t index(Variant variant) { return variant == Variant::Male ? 0 : 1; }

    // The tables of each variant, which the rules ask for every month, found once when the
    // references are bound.
    std::array<std::span<const Activity>, 2> activitiesOf_;
    std::array<const VariantProfile*, 2> profileOf_{};
    std::array<const MatchmakingAgency*, 2> agencyOf_{};
    std::array<const EventTable*, 2> eventsOf_{};
};

// Checks the content files of a folder-like source as the build does, with the names of the asset
// recipe: the message of the first fault, or empty when all is well.
std::string validateContent(const ContentSource& source, const std::set<std::string>& recipeNames);

// The file of every picture and sound of an asset recipe folder.
std::set<std::string> recipeNames(const std::string& recipeFolder);

}  // namespace qingwu
