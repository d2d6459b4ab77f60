#include "session/MainScreen.h"

#include <array>

#include "content/ScreenIds.h"
#include "content/Tables.h"
#include "core/Activities.h"
#include "core/MonthAdvance.h"
#include "core/MonthlyPlan.h"
#include "core/Site.h"
#include "core/VariantProfile.h"
#include "session/AboutScreen.h"
#include "session/AuthorMessageScreen.h"
#include "session/CarSupermarketScreen.h"
#include "session/DisclaimerScreen.h"
#include "session/EstateAgencyScreen.h"
#include "session/DestinyScreen.h"
#include "session/EventScreen.h"
#include "session/MatchmakingScreen.h"
#include "session/HallScreen.h"
#include "session/HelpScreen.h"
#include "session/LifeScreen.h"
#include "session/HousePurchaseScreen.h"
#include "session/LotteryScreen.h"
#include "session/OfficeScreen.h"
#include "session/OpportunityWindow.h"
#include "session/QuitScreen.h"
#include "session/SaveMenu.h"
#include "session/Session.h"
#include "session/StatusPopup.h"
#include "session/StoryScreen.h"
#include "session/StockMarketScreen.h"
#include "session/TalentMarketScreen.h"
#include "session/TipScreen.h"

namespace qingwu {

namespace {

struct VenueButton {
    Venue venue;
    std::string_view caption;
    bool hasTwin;  // closed by showing a disabled look-alike in its place, else disabled
    std::string_view icon;
};

constexpr std::array<VenueButton, kVenueCount> kVenues{{
    {Venue::StockMarket, "股票市场", false, "pict/icon/stock.png"},
    {Venue::TalentMarket, "人才市场", true, "pict/icon/talent.png"},
    {Venue::EstateAgency, "房产中介", true, "pict/icon/estate.png"},
    {Venue::CarSupermarket, "汽车超市", false, "pict/icon/car.png"},
    {Venue::Matchmaking, "红娘婚介", false, "pict/icon/matchmaking.png"},
    {Venue::Lottery, "彩票中心", true, "pict/icon/lottery.png"},
}};

struct VolumeEntry {
    std::string_view caption;
    int level;
};

constexpr std::array<VolumeEntry, 4> kVolumes{{
    {"音效最大", 100},
    {"音效中等", 60},
    {"音效变小", 30},
    {"音效关闭", 0},
}};

std::size_t venueIndex(Venue venue) { return static_cast<std::size_t>(venue); }

}  // namespace

MainScreen::MainScreen(const Tables& tables, Variant variant) : Screen(ScreenRole::Main, variant, "青梧志", true) {
    Control slider;
    slider.caption = "slider";
    slider.kind = ControlKind::Slider;
    slider.tooltip = "请选择你的工作与业余时间安排";
    sliderControl_ = addControl(std::move(slider));

    const int next = addButton("下个月", [this](Session& s) { advanceMonth(s); });
    controls()[static_cast<std::size_t>(next)].role = ControlRole::NextMonth;

    const auto rows = tables.activitiesOf(variant);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Control button;
        button.caption = std::string(rows[i].caption);
        button.tooltip = std::string(rows[i].tooltip);
        button.role = ControlRole::Activity;
        button.roleIndex = static_cast<int>(i);
        button.icon = rows[i].icon;
        button.onPress = [this, i](Session& s) { doActivityAt(s, i); };
        const int index = addControl(std::move(button));
        if (i == 0) firstActivity_ = index;
    }

    // Each venue: its button, then (for three of them) the disabled twin, hidden while open.
    for (const VenueButton& venue : kVenues) {
        const Venue which = venue.venue;
        const int index = addButton(std::string(venue.caption), [this, which](Session& s) { visitVenue(s, which); });
        controls()[static_cast<std::size_t>(index)].role = ControlRole::Venue;
        controls()[static_cast<std::size_t>(index)].roleIndex = static_cast<int>(which);
        controls()[static_cast<std::size_t>(index)].icon = std::string(venue.icon);
        venueButtons_[venueIndex(which)] = index;
        venueTwins_[venueIndex(which)] = -1;
        if (venue.hasTwin) {
            Control twin;
            twin.caption = std::string(venue.caption);
            twin.visible = false;
            twin.enabled = false;
            twin.role = ControlRole::Venue;
            twin.roleIndex = static_cast<int>(which);
            twin.icon = std::string(venue.icon);
            venueTwins_[venueIndex(which)] = addControl(std::move(twin));
        }
    }

    auto menu = [this](std::string_view group, std::string_view caption, std::function<void(Session&)> onPress) {
        Control entry;
        entry.caption = std::string(caption);
        entry.kind = ControlKind::MenuEntry;
        entry.group = std::string(group);
        entry.onPress = std::move(onPress);
        return addControl(std::move(entry));
    };
    menu("游戏", "新游戏", [this](Session& s) { newGame(s); });
    menu("游戏", "存档", [this](Session& s) { SaveMenu::save(s, this->variant()); });
    menu("游戏", "读档", [this](Session& s) { SaveMenu::load(s, *this); });
    menu("游戏", "人生轨迹", [this](Session& s) { LifeScreen::openFor(s, this->variant()); });
    menu("游戏", "人生档案", [this](Session& s) { HallScreen::openFor(s, this->variant()); });
    menu("游戏", "说明", [this](Session& s) { explain(s); });
    for (const VolumeEntry& volume : kVolumes) {
        const int index = menu("选项", volume.caption,
                               [this, volume](Session& s) { chooseVolume(s, volume.caption, volume.level); });
        controls()[static_cast<std::size_t>(index)].checked = false;
    }
    menu("帮助", "游戏帮助", [this](Session& s) {
        s.report().playSound(id(), "sound/button1.wav");
        s.windows().openScreen<HelpScreen>(s.tables().screens.help);
    });
    menu("帮助", "游戏提示", [this](Session& s) { showTips(s); });
    menu("帮助", "游戏官网", [](Session& s) { s.report().browse(site::homePage()); });
    menu("帮助", "成就排行", [](Session& s) { s.report().browse(site::resultsPage()); });
    menu("帮助", "作者留言", [](Session& s) { AuthorMessageScreen::openFor(s); });
    menu("帮助", "关于游戏",
         [](Session& s) { s.windows().openScreen<AboutScreen>(s.tables().screens.about); });
}

NamedValues MainScreen::statusLabels() const {
    const VariantProfile& profile = profileOf(variant());
    NamedValues labels;
    for (const FieldLabel& label : profile.attributeLabels) labels.emplace_back(label.field, label.label);
    labels.emplace_back("age", profile.ageLabel);
    return labels;
}

NamedValues MainScreen::values(const Session& session) const {
    const GameState* game = session.game();
    if (!game) return {};
    return {
        {"health", game->health},         {"money", game->money},
        {"ability", game->ability},       {"experience", game->experience},
        {"happiness", game->happiness},   {"morality", game->morality},
        {"social", game->social},         {"age", game->age},
        {"jobTitle", game->jobTitle},     {"car", game->car},
        {"house", game->house},           {"partner", game->partner},
        {"monthsLeft", game->monthsLeft}, {"freeHours", game->freeHours},
        {"workIncome", game->workIncome}, {"slider", std::to_string(game->workDays)},
    };
}

void MainScreen::syncControls(const Session& session) {
    const GameState* game = session.game();
    controls()[static_cast<std::size_t>(sliderControl_)].enabled = game && !game->planLocked;
    for (const VenueButton& venue : kVenues) {
        const std::size_t v = venueIndex(venue.venue);
        const bool open = session.running().venueOpen(venue.venue);
        Control& button = controls()[static_cast<std::size_t>(venueButtons_[v])];
        if (venueTwins_[v] >= 0) {
            button.visible = open;
            controls()[static_cast<std::size_t>(venueTwins_[v])].visible = !open;
        } else {
            button.enabled = open;
        }
    }
}

void MainScreen::slide(Session& session, int position) {
    Game* game = session.currentGame();
    if (!game || game->state().planLocked) return;
    if (variant() == Variant::Female) {
        // The female plan is explained before the numbers change.
        if (position >= kNormalWorkDays) {
            session.report().message(session.tables().messages.overtime);
        } else {
            session.report().message(session.tables().messages.leave);
            if (position == kMinWorkDays) session.report().message(session.tables().messages.minimumWorkDays);
        }
    }
    payFactor_ = *game->plan(position);
    if (variant() == Variant::Male) OfficeScreen::explainPlan(session, position, game->state().workIncome);
}

void MainScreen::closeBox(Session& session) {
    QuitScreen::askBefore(session, variant(), [](Session& s) { s.exitProgram(); });
}

void MainScreen::closeVenuesAfterLoad(Session& session) {
    for (Venue venue : {Venue::StockMarket, Venue::TalentMarket, Venue::EstateAgency, Venue::Lottery})
        session.running().closeVenue(venue);
    // A venue left open would go on trading with the game that was loaded over it: its screen
    // closes too, the purchase screen of the agency before the agency.
    const Variant v = variant();
    for (ScreenRole role : {ScreenRole::StockMarket, ScreenRole::TalentMarket, ScreenRole::HousePurchase,
                            ScreenRole::EstateAgency, ScreenRole::Lottery})
        session.windows().close(screenId(v, role));
}

bool MainScreen::venueOpen(Venue venue) const {
    const Control& control = controls()[static_cast<std::size_t>(venueButtons_[venueIndex(venue)])];
    return control.visible && control.enabled;
}

void MainScreen::doActivityAt(Session& session, std::size_t index) {
    Game* game = session.currentGame();
    if (!game) return;
    const ActivityOutcome outcome = game->doActivity(index);
    if (!outcome.done()) {
        session.report().message(outcome.refusal);
        return;
    }
    const Activity& activity = *outcome.activity;
    session.report().playSound(id(), std::string(activity.sound));
    StatusPopup::show(session, variant(), std::string(activity.picture), std::string(activity.popupText));
    if (outcome.girlfriendStory) StoryScreen::openFor(session, StoryScreen::Story::ZhaoJun);
    if (outcome.destinyStory) DestinyScreen::openFor(session);
    if (outcome.opportunity) OpportunityWindow::openFor(session);
}

void MainScreen::advanceMonth(Session& session) {
    Game* game = session.currentGame();
    if (!game) return;
    session.report().playSound(id(), "sound/next.wav");
    const MonthOutcome month = game->advanceMonth(session.random());
    payFactor_ = month.payFactor;
    session.running().notePlayedMonth();
    session.running().reopenVenues();
    EventScreen& event = EventScreen::openFor(session, variant(), month);
    session.windows().block(event.id());
    for (const GameOver& end : month.ends) {
        if (end.died) session.report().playSound(id(), "sound/die.wav");
        session.report().showPicture(event, end.picture);
        session.report().showText(event, end.text);
    }
    if (month.over()) {
        event.enterEndMode();
        session.endGame();
    }
}

void MainScreen::visitVenue(Session& session, Venue venue) {
    session.report().playSound(id(), "sound/button1.wav");
    // The stock market and the estate agency disable the main screen while they are open.
    switch (venue) {
        case Venue::StockMarket: StockMarketScreen::openFor(session, variant()); break;
        case Venue::TalentMarket: TalentMarketScreen::openFor(session, variant()); break;
        case Venue::EstateAgency:
            EstateAgencyScreen::openFor(session, variant());
            // The agency closes for the month as soon as it is entered.
            session.running().closeVenue(venue);
            break;
        case Venue::CarSupermarket: CarSupermarketScreen::openFor(session, variant()); break;
        case Venue::Matchmaking: MatchmakingScreen::openFor(session, variant()); break;
        case Venue::Lottery: LotteryScreen::openFor(session, variant()); break;
    }
}

void MainScreen::newGame(Session& session) {
    QuitScreen::askBefore(session, variant(), [](Session& s) {
        s.discardGame();
        s.windows().openScreen<DisclaimerScreen>(s.tables().screens.disclaimer);
    });
}

void MainScreen::explain(Session& session) {
    session.report().message(session.tables().messages.saveExplanation);
}

void MainScreen::chooseVolume(Session& session, std::string_view entry, int level) {
    for (const VolumeEntry& volume : kVolumes) control(volume.caption).checked = volume.caption == entry;
    session.report().setVolume(id(), level);
}

void MainScreen::showTips(Session& session) {
    session.report().playSound(id(), "sound/button1.wav");
    TipScreen::openFor(session);
}

}  // namespace qingwu
