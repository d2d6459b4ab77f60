#pragma once
// What tells the two variants apart (content/profile.toml): screen ids, labels, numbers and
// colours. The engine asks the profile instead of comparing the variant.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Variant.h"

namespace qingwu {

// The screens that exist once per variant, under an id of each.
enum class ScreenRole {
    Main,
    Path,
    PathConfirm,
    Event,
    Ending,
    TalentMarket,
    StockMarket,
    EstateAgency,
    HousePurchase,
    CarSupermarket,
    Lottery,
    Matchmaking,
};
inline constexpr std::size_t kScreenRoleCount = 12;
// The names of the roles in the profile's screens table, in the order of the enumeration.
inline constexpr std::array<std::string_view, kScreenRoleCount> kScreenRoleNames{
    "main",         "path",          "pathConfirm",    "event",   "ending",     "talentMarket",
    "stockMarket",  "estateAgency",  "housePurchase",  "carSupermarket", "lottery", "matchmaking"};

// A field as the texts and the main screen call it ("金钱" for money).
struct FieldLabel {
    std::string field;
    std::string label;
};

// Every colour of the look, named for what it colours (content/profile.toml: the variants' own in
// [male.colours] and [female.colours], the shared ones in [colours]).
enum class Colour {
    Window,
    Panel,
    Border,
    Accent,
    Number,
    NumberBackground,
    Focus,
    DialogTop,
    Dialog,
    Button,
    ButtonBorder,
    ButtonHover,
    ButtonPressed,
    ButtonText,
    Page,
    PageBorder,
    Group,
    GroupBorder,
    Heading,
    Negative,
    Text,
    ButtonShine,
    DialogButtonShine,
    DisabledText,
    DisabledButton,
    DisabledBorder,
    TooltipText,
    Tooltip,
    InputBackground,
    PictureBackground,
    NewGameWindow,
    Title,
    Subtitle,
    Hint,
    QuietText,
    DisclaimerPrompt,
    DifficultyDescription,
    StartTitle,
    StartTitleShadow,
    StartLine,
    StartVersion,
    StartLink,
    LandscapeTop,
    LandscapeBottom,
    StartVeilTop,
    StartVeilMiddle,
    StartVeilBottom,
    LifeTab,
    LifeTabCheckedText,
    DiaryBackground,
    BannerTitle,
    BannerMotto,
    VenueNote,
    SpeechBackground,
    RuleText,
    CarRankText,
    CarRank,
    StaffPost,
    StaffPostBorder,
    StaffPostText,
    SupervisorPost,
    SupervisorPostBorder,
    SupervisorPostText,
    ManagerPost,
    ManagerPostBorder,
    ManagerPostText,
    ExecutivePost,
    ExecutivePostBorder,
    ExecutivePostText,
    StockBoardTop,
    StockBoardBottom,
    StockBoardBorder,
    StockBoardText,
    StockIndex,
    StockValue,
    StockNegativeValue,
    StockGain,
    StockPage,
    LotteryDisplay,
    LotteryDigits,
    LotteryDisplayBorder,
    Candidate,
    CandidateHover,
    CandidateDisabledText,
    CandidateDisabled,
    Letter,
    LetterBorder,
    MusicPlayer,
    Signature,
    DuskTop,
    DuskMiddle,
    DuskBottom,
    ScoreCardShine,
    NewRecordText,
    GoldTop,
    GoldBottom,
    GoldRim,
    GoldText,
    GoldLabel,
    GoldBorder,
    ShareNote,
    ShareNoteBorder,
    CardPaper,
    CardBackdrop,
    VersionTitle,
    VersionAddress,
    VersionHeadingText,
    VersionHeadingLeft,
    VersionHeadingRight,
    HallTable,
    HallGrid,
    HallSelectedText,
    HallHeaderText,
    HallBestLife,
    HallDeath,
    IndexBarBorder,
    IndexBar,
    LoveIndex,
    CareerIndex,
    OpportunityHint,
    ChartHealthLine,
    ChartAbilityLine,
    ChartExperienceLine,
    ChartHappinessLine,
    ChartMoralityLine,
    ChartSocialLine,
    ChartMoneyLine,
    ChartJobMark,
    ChartCarMark,
    ChartHouseMark,
    ChartPartnerMark,
    ChartMarriageMark,
    ChartLoadMark,
    ChartAccepted,
    ChartDeclined,
    ChartUnanswered,
    ChartEventBorder,
    ChartMarkOutline,
    ChartGuide,
    ChartHoverBorder,
    ChartHover,
    ChartBackdrop,
    ChartPlot,
    ChartGrid,
    ChartLabel,
};
inline constexpr std::size_t kColourCount = static_cast<std::size_t>(Colour::ChartLabel) + 1;
// The names of the colours in the profile, in the order of the enumeration.
inline constexpr std::array<std::string_view, kColourCount> kColourNames{
    "window", "panel", "border", "accent", "number", "numberBackground", "focus", "dialogTop",
    "dialog", "button", "buttonBorder", "buttonHover", "buttonPressed", "buttonText", "page",
    "pageBorder", "group", "groupBorder", "heading", "negative", "text", "buttonShine",
    "dialogButtonShine", "disabledText", "disabledButton", "disabledBorder", "tooltipText",
    "tooltip", "inputBackground", "pictureBackground", "newGameWindow", "title", "subtitle", "hint",
    "quietText", "disclaimerPrompt", "difficultyDescription", "startTitle", "startTitleShadow",
    "startLine", "startVersion", "startLink", "landscapeTop", "landscapeBottom", "startVeilTop",
    "startVeilMiddle", "startVeilBottom", "lifeTab", "lifeTabCheckedText", "diaryBackground",
    "bannerTitle", "bannerMotto", "venueNote", "speechBackground", "ruleText", "carRankText",
    "carRank", "staffPost", "staffPostBorder", "staffPostText", "supervisorPost",
    "supervisorPostBorder", "supervisorPostText", "managerPost", "managerPostBorder",
    "managerPostText", "executivePost", "executivePostBorder", "executivePostText", "stockBoardTop",
    "stockBoardBottom", "stockBoardBorder", "stockBoardText", "stockIndex", "stockValue",
    "stockNegativeValue", "stockGain", "stockPage", "lotteryDisplay", "lotteryDigits",
    "lotteryDisplayBorder", "candidate", "candidateHover", "candidateDisabledText",
    "candidateDisabled", "letter", "letterBorder", "musicPlayer", "signature", "duskTop",
    "duskMiddle", "duskBottom", "scoreCardShine", "newRecordText", "goldTop", "goldBottom",
    "goldRim", "goldText", "goldLabel", "goldBorder", "shareNote", "shareNoteBorder", "cardPaper",
    "cardBackdrop", "versionTitle", "versionAddress", "versionHeadingText", "versionHeadingLeft",
    "versionHeadingRight", "hallTable", "hallGrid", "hallSelectedText", "hallHeaderText",
    "hallBestLife", "hallDeath", "indexBarBorder", "indexBar", "loveIndex", "careerIndex",
    "opportunityHint", "chartHealthLine", "chartAbilityLine", "chartExperienceLine",
    "chartHappinessLine", "chartMoralityLine", "chartSocialLine", "chartMoneyLine", "chartJobMark",
    "chartCarMark", "chartHouseMark", "chartPartnerMark", "chartMarriageMark", "chartLoadMark",
    "chartAccepted", "chartDeclined", "chartUnanswered", "chartEventBorder", "chartMarkOutline",
    "chartGuide", "chartHoverBorder", "chartHover", "chartBackdrop", "chartPlot", "chartGrid",
    "chartLabel",
};

// A variant's colours, "#rrggbb" or (see-through) "#aarrggbb", by Colour.
using VariantColours = std::array<std::string, kColourCount>;

// The clerk who greets the player beside a venue's offers: a picture and a line.
struct VenueGreeter {
    std::string picture;  // empty: the venue has no greeter
    std::string text;
};

struct VariantProfile {
    std::array<std::string, kScreenRoleCount> screens;
    std::string name;            // "男生" / "女生": whose life the variant plays
    bool difficulty = false;     // whether its games are played at a chosen difficulty
    std::string socialLabel;     // "交际" / "魅力"
    // The attributes as the texts and the main screen name them: health, money, ability,
    // experience, happiness, morality, and social by socialLabel.
    std::vector<FieldLabel> attributeLabels;
    std::string ageLabel;  // "年龄"
    std::string eventPoolField;  // the field holding the event pool's size; empty: `eventPool`
    int eventPool = 0;
    std::string hiredEventPool;  // the pool size a new job writes; empty: none
    int fiveBlankPromptsFrom = 0;
    double scoreTop = 0;
    double scoreMiddle = 0;
    int loadLimit = 0;
    bool tamperFlagAsNumber = false;
    bool roundedFees = false;
    VariantColours colours;
    std::array<VenueGreeter, kScreenRoleCount> greeters;  // by screen role

    // The label of an attribute or of the age; empty for any other field.
    std::string_view labelOf(std::string_view field) const {
        if (field == "age") return ageLabel;
        for (const FieldLabel& label : attributeLabels)
            if (label.field == field) return label.label;
        return {};
    }

    const VenueGreeter& greeter(ScreenRole role) const { return greeters[static_cast<std::size_t>(role)]; }

    const std::string& screen(ScreenRole role) const { return screens[static_cast<std::size_t>(role)]; }
};

}  // namespace qingwu
