/*
 * Maps each kind of screen to a function that builds its view. kViews is indexed directly by the
 * numeric kind, and a compile-time check confirms that entry i holds kind i, so create is a single
 * array lookup. Most kinds use the make template; error help, the status and result popups, the
 * office and events use lambdas that pass fixed layouts, sizes and pictures to TextView or
 * PopupView.
 */
#include "content/NewGameTexts.h"
#include "screens/ViewFactory.h"

#include <array>

#include "core/ScreenRole.h"
#include "core/VariantProfile.h"
#include "screens/AboutView.h"
#include "screens/AchievementsView.h"
#include "screens/AuthorMessageView.h"
#include "screens/CarSupermarketView.h"
#include "screens/DailyCalendarView.h"
#include "screens/ChallengeView.h"
#include "screens/DifficultyView.h"
#include "screens/DisclaimerView.h"
#include "screens/DestinyView.h"
#include "screens/EndingView.h"
#include "screens/EstateAgencyView.h"
#include "screens/GameApp.h"
#include "screens/MatchmakingView.h"
#include "screens/HelpView.h"
#include "screens/HousePurchaseView.h"
#include "screens/HallView.h"
#include "screens/LifeView.h"
#include "screens/LotteryView.h"
#include "screens/MainView.h"
#include "screens/OpportunityEndingView.h"
#include "screens/OpportunityView.h"
#include "screens/PathConfirmView.h"
#include "screens/PathView.h"
#include "screens/PopupView.h"
#include "screens/QuitView.h"
#include "screens/ReplayView.h"
#include "screens/StartView.h"
#include "screens/StockMarketView.h"
#include "screens/TalentMarketView.h"
#include "screens/TextView.h"
#include "screens/StoryView.h"
#include "screens/TipView.h"
#include "screens/VersionPageView.h"
#include "session/OfficeScreen.h"
#include "session/ResultPopup.h"
#include "session/StatusPopup.h"

namespace qingwu {

namespace {

using Layout = PopupView::Layout;
using MakeView = ScreenView* (*)(GameApp&, const Screen&);

// One instantiation per view type, each a plain function matching MakeView; the view needs a
// constructor taking (GameApp&, const Screen&).
template <class View>
ScreenView* make(GameApp& app, const Screen& model) {
    return new View(app, model);
}

// The kind is stored only so inKindOrder can check the table; lookup uses the position.
struct ViewOf {
    ScreenKind kind;
    MakeView make;
};

// The view of every kind of screen, in the order of the kinds.
constexpr std::array<ViewOf, kScreenKindCount> kViews{{
    {ScreenKind::Start, make<StartView>},
    {ScreenKind::Disclaimer, make<DisclaimerView>},
    {ScreenKind::Path, make<PathView>},
    {ScreenKind::PathConfirm, make<PathConfirmView>},
    {ScreenKind::Difficulty, make<DifficultyView>},
    {ScreenKind::ErrorHelp,
     [](GameApp& app, const Screen& model) -> ScreenView* {
         // The help text comes from the new-game tables; TextView keeps the 600 width and grows
         // past the 300 height when the text needs it.
         return new TextView(app, model, qs(app.session().tables().newGame.errorHelp), QSize(600, 300));
     }},
    {ScreenKind::Tip, make<TipView>},
    {ScreenKind::Main, make<MainView>},
    {ScreenKind::StatusPopup,
     [](GameApp& app, const Screen& model) -> ScreenView* {
         // Each popup entry gives a layout, a picture size and its screen's fixed picture; the
         // last argument is empty except for the office, which passes its speaker.
         return new PopupView(app, model, Layout::PictureAbove, QSize(280, 180), qs(std::string(StatusPopup::kPicture)),
                              {});
     }},
    {ScreenKind::ResultPopup,
     [](GameApp& app, const Screen& model) -> ScreenView* {
         return new PopupView(app, model, Layout::IconBeside, QSize(48, 48), qs(std::string(ResultPopup::kPicture)), {});
     }},
    {ScreenKind::Office,
     [](GameApp& app, const Screen& model) -> ScreenView* {
         // The cast holds because this entry is reached only for office models.
         return new PopupView(app, model, Layout::PictureLeft, QSize(160, 300), qs(std::string(OfficeScreen::kPicture)),
                              qs(static_cast<const OfficeScreen&>(model).speaker()));
     }},
    {ScreenKind::Event,
     [](GameApp& app, const Screen& model) -> ScreenView* {
         // Events pass no picture name.
         return new PopupView(app, model, Layout::PictureAbove, QSize(320, 240), {}, {});
     }},
    {ScreenKind::TalentMarket, make<TalentMarketView>},
    {ScreenKind::StockMarket, make<StockMarketView>},
    {ScreenKind::EstateAgency, make<EstateAgencyView>},
    {ScreenKind::HousePurchase, make<HousePurchaseView>},
    {ScreenKind::CarSupermarket, make<CarSupermarketView>},
    {ScreenKind::Lottery, make<LotteryView>},
    {ScreenKind::Matchmaking, make<MatchmakingView>},
    {ScreenKind::Ending, make<EndingView>},
    {ScreenKind::Opportunity, make<OpportunityView>},
    {ScreenKind::OpportunityEnding, make<OpportunityEndingView>},
    {ScreenKind::VersionPage, make<VersionPageView>},
    {ScreenKind::Help, make<HelpView>},
    {ScreenKind::About, make<AboutView>},
    {ScreenKind::AuthorMessage, make<AuthorMessageView>},
    {ScreenKind::Story, make<StoryView>},
    {ScreenKind::Destiny, make<DestinyView>},
    {ScreenKind::Life, make<LifeView>},
    {ScreenKind::Hall, make<HallView>},
    {ScreenKind::Challenge, make<ChallengeView>},
    {ScreenKind::Achievements, make<AchievementsView>},
    {ScreenKind::DailyCalendar, make<DailyCalendarView>},
    {ScreenKind::Replay, make<ReplayView>},
    {ScreenKind::Quit, make<QuitView>},
}};

// constexpr so the static_assert below runs it at compile time.
constexpr bool inKindOrder() {
    for (std::size_t i = 0; i < kViews.size(); ++i)
        if (static_cast<std::size_t>(kViews[i].kind) != i) return false;
    return true;
}
// An entry out of place fails here, and so does a missing trailing entry, which is
// value-initialized with kind 0; an extra entry does not compile at all.
static_assert(inKindOrder(), "the view table lists every kind of screen in the order of the kinds");

}  // namespace

ScreenView* ViewFactory::create(GameApp& app, const Screen& model) {
    // A kind at or past the table's size gives nullptr, as the header promises for a screen
    // without a view.
    const auto kind = static_cast<std::size_t>(model.kind());
    return kind < kViews.size() ? kViews[kind].make(app, model) : nullptr;
}

}  // namespace qingwu
