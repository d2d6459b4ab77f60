#pragma once
// The words of the screens (screens.toml): each window's caption and its controls' captions. The
// words of each family of windows have a header of their own (content/StartTexts.h,
// content/MainTexts.h, content/VenueTexts.h, content/DialogTexts.h, content/ChallengeTexts.h,
// content/GameWindowTexts.h); this one only names them, so that changing the words of one family
// rebuilds only what shows them.
#include <memory>

#include "content/ContentSource.h"

namespace qingwu {

struct AboutTexts;
struct AchievementsTexts;
struct AuthorMessageTexts;
struct CarSupermarketTexts;
struct ChallengeTexts;
struct DailyCalendarTexts;
struct DestinyTexts;
struct DifficultyTexts;
struct DisclaimerTexts;
struct EndingScreenTexts;
struct ErrorHelpTexts;
struct EstateAgencyTexts;
struct EventTexts;
struct HallTexts;
struct HelpTexts;
struct HousePurchaseTexts;
struct LifeTexts;
struct LotteryTexts;
struct MainTexts;
struct MessageBoxTexts;
struct PopupTexts;
struct ShareCardTexts;
struct SharedLifeTexts;
struct MatchmakingTexts;
struct OfficeTexts;
struct OpportunityEndingTexts;
struct OpportunityTexts;
struct PathConfirmTexts;
struct PathTexts;
struct ResultPopupTexts;
struct StartTexts;
struct StatusPopupTexts;
struct StockMarketTexts;
struct StoryTexts;
struct TalentMarketTexts;
struct TipTexts;
struct VenueBanner;
struct VersionPageTexts;

// One table per screen; every text is required, so a screen never shows an empty caption. The
// texts live on the heap, one block for all, and the members are references into it.
struct ScreenTexts {
private:
    struct Parts;
    std::unique_ptr<Parts> parts_;  // first: the references below are bound to it

public:
    using Start = StartTexts;
    using Challenge = ChallengeTexts;
    using ErrorHelp = ErrorHelpTexts;
    using Disclaimer = DisclaimerTexts;
    using Path = PathTexts;
    using PathConfirm = PathConfirmTexts;
    using Difficulty = DifficultyTexts;
    using StatusPopup = StatusPopupTexts;
    using ResultPopup = ResultPopupTexts;
    using Office = OfficeTexts;
    using Tip = TipTexts;
    using Help = HelpTexts;
    using About = AboutTexts;
    using VersionPage = VersionPageTexts;
    using AuthorMessage = AuthorMessageTexts;
    using Hall = HallTexts;
    using Achievements = AchievementsTexts;
    using DailyCalendar = DailyCalendarTexts;
    using Life = LifeTexts;
    using Story = StoryTexts;
    using OpportunityEnding = OpportunityEndingTexts;
    using Ending = EndingScreenTexts;
    using ShareCard = ShareCardTexts;
    using TalentMarket = TalentMarketTexts;
    using StockMarket = StockMarketTexts;
    using EstateAgency = EstateAgencyTexts;
    using HousePurchase = HousePurchaseTexts;
    using CarSupermarket = CarSupermarketTexts;
    using Lottery = LotteryTexts;
    using Matchmaking = MatchmakingTexts;
    using Event = EventTexts;
    using Destiny = DestinyTexts;
    using Opportunity = OpportunityTexts;
    using MessageBox = MessageBoxTexts;
    using Popup = PopupTexts;
    using Main = MainTexts;

    ScreenTexts();
    ScreenTexts(ScreenTexts&& other) noexcept;
    // Takes over the texts of another; the references stay bound to this one's block.
    ScreenTexts& operator=(ScreenTexts&& other) noexcept;
    ~ScreenTexts();
    ScreenTexts(const ScreenTexts&) = delete;
    ScreenTexts& operator=(const ScreenTexts&) = delete;

    // Read on its own before the rest: the splash screen shows before the tables are loaded.
    const StartTexts& start;
    const ChallengeTexts& challenge;
    const ErrorHelpTexts& errorHelp;
    const DisclaimerTexts& disclaimer;
    const PathTexts& path;
    const PathConfirmTexts& pathConfirm;
    const DifficultyTexts& difficulty;
    const StatusPopupTexts& statusPopup;
    const ResultPopupTexts& resultPopup;
    const OfficeTexts& office;
    const TipTexts& tip;
    const HelpTexts& help;
    const AboutTexts& about;
    const VersionPageTexts& versionPage;
    const AuthorMessageTexts& authorMessage;
    const HallTexts& hall;
    const AchievementsTexts& achievements;
    const DailyCalendarTexts& daily;
    const LifeTexts& life;
    const SharedLifeTexts& sharedLife;
    const StoryTexts& story;
    const OpportunityEndingTexts& opportunityEnding;
    const EndingScreenTexts& ending;
    const ShareCardTexts& shareCard;
    const TalentMarketTexts& talentMarket;
    const StockMarketTexts& stockMarket;
    const EstateAgencyTexts& estateAgency;
    const HousePurchaseTexts& housePurchase;
    const CarSupermarketTexts& carSupermarket;
    const LotteryTexts& lottery;
    const MatchmakingTexts& matchmaking;
    const EventTexts& event;
    const DestinyTexts& destiny;
    const OpportunityTexts& opportunity;
    const MessageBoxTexts& messageBox;
    const PopupTexts& popup;
    const MainTexts& main;

private:
    explicit ScreenTexts(std::unique_ptr<Parts> parts);
    friend ScreenTexts readScreenTexts(const ContentSource& source);
};

// Reads screens.toml; throws ContentError naming file, table and key on a missing or unknown text.
ScreenTexts readScreenTexts(const ContentSource& source);

}  // namespace qingwu
