#pragma once
// Every table the rules use, read from the content files once and checked as a whole: a broken
// table stops the load with a message that names file, table and key.
#include <array>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "content/Achievement.h"
#include "content/AuthorTexts.h"
#include "content/CarOffer.h"
#include "content/ContentReader.h"
#include "content/EndingNames.h"
#include "content/GameVersion.h"
#include "content/HelpTexts.h"
#include "content/NewGameTexts.h"
#include "content/ScreenTexts.h"
#include "content/EventTable.h"
#include "content/HouseType.h"
#include "content/MatchmakingAgency.h"
#include "content/Opportunity.h"
#include "content/Post.h"
#include "content/StoryScript.h"
#include "content/TextTemplate.h"
#include "core/Activities.h"
#include "core/Background.h"
#include "core/Enumerations.h"
#include "core/MonthAdvance.h"
#include "core/VariantProfile.h"

namespace qingwu {

// The ending's tables of one variant.
struct EndingTexts {
    // The band sentences of health, money, ability, experience, happiness, morality, social.
    std::array<std::vector<std::string>, 7> bands;
    struct Verdict {
        std::string sentence;
        std::string label;
    };
    Verdict married, unmarried, company, employee;  // the female variant has `unmarried` only
};

struct EndingTables {
    std::array<EndingTexts, 2> variants;  // male, female
    // Bars above which the marriage and the company succeed.
    double loveBar = 0, careerBar = 0, moneyBar = 0, socialBar = 0;
    struct GoldPart {
        double full = 0;
        int maximum = 0;
    };
    // health, money, ability, experience, happiness, morality, social, job, car, house, partner
    std::array<GoldPart, 11> gold{};
    struct Grade {
        std::string picture;
        std::string motto;
    };
    Grade perfect, imperfect, chocolate, feather;
};

// The female destiny story: its opening and its three choices.
struct DestinyChoice {
    std::string caption;
    std::string outcome;  // the text that follows the choice
    std::string message;  // names the changes
    std::vector<Effect> changes;
};

// The estate agency's receptionists.
struct ReceptionistTexts {
    std::vector<std::string> remarks;               // 小樱's remark n is remarks[n-1]
    std::vector<std::vector<std::string>> visits;   // her picture per remark, visit by visit
    std::string picture, greeting;                  // the agency while 小樱 is there
    std::string secondPicture, secondGreeting;      // and after she has left
    std::string standingLine;
    std::vector<std::string> secondLines;           // remarks 89 to 98 but 92
};

// One of the graduate's career paths, with its confirmation and, for the paths that do not lead
// on, the refusal that "确定" brings in each variant.
struct CareerPath {
    std::string button;
    std::string picture;
    std::string confirmation;
    std::array<std::string, 2> refusal;  // male, female; empty for the path that leads on
};

// A prize of the lottery: the draw values it covers and what it pays.
struct LotteryPrize {
    std::int64_t from = 0, to = 0;
    double amount = 0;
    int happiness = 0;
    std::array<std::string, 2> text;  // male, female
};

// The game's messages (messages.toml): fixed texts, and templates composed from names and numbers.
struct Messages {
    std::string noMoney, noTime;
    GameOverScenes ends;
    std::vector<CareerPath> paths;
    std::string overtimeReason, longLeaveReason, leaveReason, overtime, leave, minimumWorkDays;
    TextTemplate office;  // reason, days, income
    std::string saveExplanation, saveFailed, loadNotRecorded, nothingChanged;
    std::string missingState, unreadableState, emptyState, damagedState;
    std::string missingCheck, unreadableCheck, emptyCheck, damagedCheck;
    TextTemplate shortState;  // found, needed
    std::string savedNotice, loadedNotice, copiedNotice;
    TextTemplate shareCardNotice;  // path
    TextTemplate shareCardFailed;  // path
    std::string quitCaption, quitQuestion, quitSave, quitDiscard, quitCancel;
    std::string saveBusy;
    TextTemplate saveInTheWay;  // entry
    // A finished life that could not join the hall of lives, and why.
    TextTemplate hallFailed;  // reason
    std::string hallNoFolder, hallNotWritable, hallDiskFull, hallUnusable, hallBusy, hallWriteFailed;
    // Earned achievements that could not be written, and why (the hall's reasons but this one).
    TextTemplate achievementsFailed;  // reason
    std::string achievementsUnusable;
    std::string applicationFailed;
    TextTemplate postRow;  // company, level, pay
    TextTemplate hired;    // company, level, fee, gain, social
    std::string carTooDear;
    TextTemplate carBought;  // model, bonus
    std::string houseTooDear;
    TextTemplate houseBought;  // house, experience, ability, happiness, upkeep
    TextTemplate houseResold;  // house
    TextTemplate houseQuestion;  // house
    std::string buyTooMuch, sellTooMuch;
    TextTemplate buyTooSmall, buyLastHundred, sellTooSmall;  // minimum: the least trade
    std::string lotteryReady, noPrize;
    std::vector<LotteryPrize> prizes;
    TextTemplate brokenUp;  // name
    TextTemplate deepened;  // name, amount
    TextTemplate resultOpening;  // job, car, house, partner
    TextTemplate resultScored;   // score, gold
    std::string resultUnscored, newRecord, invitation;
    TextTemplate shareStats;  // health, money, ability, experience, happiness, morality, socialLabel, social, job, car, house, partner
    // Per variant (male, female): stats, score, gold; optional marriage, career, difficulty.
    std::array<TextTemplate, 2> shareScored;
    // Per variant: stats; optional marriage, career.
    std::array<TextTemplate, 2> shareUnscored;
    std::string opportunityOpening;
    TextTemplate tipsMissing;  // file
    std::string helpHeading;
    TextTemplate helpLayout;        // help, heading, notice
    struct Track {
        std::string sound, title;
    };
    std::vector<Track> tracks;  // the author's message's music, in the order it cycles
};

// The words of the life diary (diary.toml); the blanks of each template are named beside it.
struct DiaryTexts {
    // How the diary closes a sentence: the marks that end one, the stop it adds where none does,
    // and the pauses it drops from a sentence's end.
    std::vector<std::string> sentenceEnds, pauses;
    std::string fullStop;
    // Counts in words: the digits from zero to nine, two as a count, and ten.
    std::vector<std::string> digits;
    std::string two, ten;
    TextTemplate yuan, tenThousandYuan, hundredMillionYuan;  // amount
    // The words that begin the texts of what the player owns; a visit tells the thing without them.
    std::string ownerWords;
    TextTemplate startHeading;                  // age
    TextTemplate monthHeading, restartHeading;  // month, age
    TextTemplate start;                         // age, standing
    TextTemplate restart;                       // standing
    TextTemplate employed;                      // job, money
    TextTemplate unemployed;                    // money
    TextTemplate activities;                    // list
    std::string separator, lastSeparator, quietMonth;
    std::map<std::string, TextTemplate, std::less<>> activityPhrases;  // by caption: count
    TextTemplate otherActivity;                                         // caption, count
    TextTemplate hired, refused;  // post
    struct Trade {
        TextTemplate bought, sold;                  // item, price
        TextTemplate boughtUnpriced, soldUnpriced;  // item
    };
    Trade car, house;
    TextTemplate stockBought, stockSold;  // amount
    TextTemplate lotteryDrawn;            // number
    TextTemplate lotteryWon;              // number, prize
    TextTemplate lotteryLost;             // number
    TextTemplate matched, unmatched;      // name
    TextTemplate decision;                // question, answer, result
    std::string agreed, declined, undecided;
    TextTemplate chose;  // caption
    std::string jobLost;
    TextTemplate jobChanged;       // job
    TextTemplate owned;            // owns
    TextTemplate intoDebt, outOfDebt;  // money
    TextTemplate rose, fell;       // before, after
    TextTemplate partnerFound, partnerLost;  // partner
    std::string marriage;
    TextTemplate opportunity;         // situation, choice
    TextTemplate opportunityUnknown;  // choice
    TextTemplate choice;              // choice
    std::map<std::string, std::string, std::less<>> stories;  // by the screen that tells the story
    TextTemplate otherStory;                                  // id
    std::string graduated;
    std::map<std::string, std::string, std::less<>> deaths;  // by cause
    std::string otherEnd;
    // The chart beside the diary.
    struct Chart {
        std::string moneyAxis, moneyLegend;                // the money axis's title, its line's legend
        std::string accepted, declined, unanswered;        // the legend of the event bars
        std::string eventsRow, turnsRow;                   // the rows of the event bars and the turns
        std::string start;                                 // the time axis at the start
        TextTemplate month;                                // month
        TextTemplate age;                                  // age
        TextTemplate hoverStart;                           // age
        TextTemplate hoverMonth;                           // month, age
        TextTemplate hoverMoney;                           // money
        std::string minus;                                 // a money tick below zero
        TextTemplate tenThousand, hundredMillion;          // amount: money ticks
        std::string empty;                                 // a record without entries
        // The turns' chips, by kind: job, car, house, partner, marriage, load.
        std::string jobGlyph, carGlyph, houseGlyph, partnerGlyph, marriageGlyph, loadGlyph;
        TextTemplate jobMark;                              // job
        std::string marriageMark, loadMark;
        TextTemplate eventTip;                             // month
        std::string acceptedTip, declinedTip, unansweredTip;
        TextTemplate otherTip;                             // caption
        TextTemplate markTip;                              // month, text
    };
    Chart chart;
};

// A story screen: its id, its window's caption and the script it plays.
struct StoryEntry {
    std::string screen, caption, script;
};

// Every table of the game, loaded once at start (the program's main, a test's fixture) and
// handed to the rules as `const Tables&`. The conditions inside point into its job table, so it
// moves but is never copied.
class Tables {
public:
    // Reads and checks every content file of a source; throws ContentError on the first fault.
    static Tables load(const ContentSource& source);
    // The compiled-in content files, which the build's validation has checked.
    static Tables loadEmbedded();

    Tables() = default;
    Tables(Tables&&) = default;
    Tables& operator=(Tables&&) = default;
    Tables(const Tables&) = delete;
    Tables& operator=(const Tables&) = delete;

    // The tables of a variant.
    std::span<const Activity> activitiesOf(Variant variant) const { return activities[index(variant)]; }
    const VariantProfile& profile(Variant variant) const { return profiles[index(variant)]; }
    const MatchmakingAgency& agency(Variant variant) const { return agencies[index(variant)]; }
    const EventTable& eventsOf(Variant variant) const { return events[index(variant)]; }
    // The story script of a content file ("story-zhaojun.toml"); throws ContentError for a file
    // that no story names.
    const StoryScript& script(std::string_view file) const;
    // The message that stands for an activity's refusal; empty for none.
    const std::string& refusalText(ActivityRefusal refusal) const;

    // Every picture and sound the catalogue names, with where it is named first.
    std::map<std::string, std::string> mediaNames() const;

    std::array<std::vector<Activity>, 2> activities;  // male, female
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
    // The labels effect texts name the attributes by ("金钱-200", "魅力+5"): both variants', each
    // once.
    std::vector<FieldLabel> effectLabels;
    std::array<StoryEntry, 3> stories;  // 昭君, 十娘, 小樱: in the order of StoryScreen::Story
    Messages messages;
    DiaryTexts diary;
    ScreenTexts screens;  // the windows' captions and their controls'
    GameVersion version;  // the version the player sees
    AuthorTexts author;   // the author's letter, the about box, the version page
    NewGameTexts newGame;  // the notice of terms, the introduction, the paths' exclamation, the error help
    HelpTexts help;       // the help screen's text
    EndingNames endingNames;  // the names of the grades and of the ends of a life
    AchievementTable achievements;  // ours: goals beside the score, in the order they are shown
    std::array<EventTable, 2> events;                              // male, female
    std::map<std::string, StoryScript, std::less<>> scripts;  // by file, for each of `stories`

private:
    static std::size_t index(Variant variant) { return variant == Variant::Male ? 0 : 1; }
};

// Checks the content files of a folder-like source as the build does, with the names of the asset
// recipe: the message of the first fault, or empty when all is well.
std::string validateContent(const ContentSource& source, const std::set<std::string>& recipeNames);

// The file of every picture and sound of an asset recipe folder.
std::set<std::string> recipeNames(const std::string& recipeFolder);

}  // namespace qingwu
