#include "screens/ViewFactory.h"

#include "content/Texts.h"
#include "core/VariantProfile.h"
#include "screens/AboutView.h"
#include "screens/AuthorMessageView.h"
#include "screens/CarSupermarketView.h"
#include "screens/DifficultyView.h"
#include "screens/DisclaimerView.h"
#include "screens/DestinyView.h"
#include "screens/EndingView.h"
#include "screens/EstateAgencyView.h"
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
#include "screens/StartView.h"
#include "screens/StockMarketView.h"
#include "screens/TalentMarketView.h"
#include "screens/TextView.h"
#include "screens/StoryView.h"
#include "screens/TipView.h"
#include "screens/VersionPageView.h"
#include "session/OfficeScreen.h"
#include "session/QuitScreen.h"
#include "session/ResultPopup.h"
#include "session/StatusPopup.h"
#include "session/StoryScreen.h"

namespace qingwu {

ScreenView* ViewFactory::create(GameApp& app, const Screen& model) {
    const std::string& id = model.id();
    using Layout = PopupView::Layout;
    const auto is = [&id](ScreenRole role) { return variantOfScreen(id, role).has_value(); };
    if (id == "start") return new StartView(app, model);
    if (id == "Form1") return new DisclaimerView(app, model);
    if (is(ScreenRole::Path)) return new PathView(app, model);
    if (is(ScreenRole::PathConfirm)) return new PathConfirmView(app, model);
    if (id == "nandu") return new DifficultyView(app, model);
    if (id == "help") return new TextView(app, model, qs(contentText("newgame.toml", "errorHelp")), QSize(600, 300));
    if (id == "Tip") return new TipView(app, model);
    if (is(ScreenRole::Main)) return new MainView(app, model);
    if (id == "Form17") return new PopupView(app, model, Layout::PictureAbove, QSize(280, 180), qs(std::string(StatusPopup::kPicture)), {});
    if (id == "msg") return new PopupView(app, model, Layout::IconBeside, QSize(48, 48), qs(std::string(ResultPopup::kPicture)), {});
    if (id == "work")
        return new PopupView(app, model, Layout::PictureLeft, QSize(160, 300),
                             qs(std::string(OfficeScreen::kPicture)),
                             qs(static_cast<const OfficeScreen&>(model).speaker()));
    if (is(ScreenRole::Event)) return new PopupView(app, model, Layout::PictureAbove, QSize(320, 273), {}, {});
    if (is(ScreenRole::TalentMarket)) return new TalentMarketView(app, model);
    if (is(ScreenRole::StockMarket)) return new StockMarketView(app, model);
    if (is(ScreenRole::EstateAgency)) return new EstateAgencyView(app, model);
    if (is(ScreenRole::HousePurchase)) return new HousePurchaseView(app, model);
    if (is(ScreenRole::CarSupermarket)) return new CarSupermarketView(app, model);
    if (is(ScreenRole::Lottery)) return new LotteryView(app, model);
    if (is(ScreenRole::Ending)) return new EndingView(app, model);
    if (id == "jiyu") return new OpportunityView(app, model);
    if (id == "jiyujieju") return new OpportunityEndingView(app, model);
    if (id == "ad") return new VersionPageView(app, model);
    if (id == "Form12") return new HelpView(app, model);
    if (id == "Aboutfrm") return new AboutView(app, model);
    if (id == "zhuce") return new AuthorMessageView(app, model);
    if (dynamic_cast<const StoryScreen*>(&model)) return new StoryView(app, model);
    if (is(ScreenRole::Matchmaking)) return new MatchmakingView(app, model);
    if (id == "man") return new DestinyView(app, model);
    if (id == "life") return new LifeView(app, model);
    if (id == "lives") return new HallView(app, model);
    if (id == QuitScreen::kId) return new QuitView(app, model);
    return nullptr;
}

}  // namespace qingwu
