/*
 * Builds the main game window and turns its presses into calls on the running game. The
 * constructor adds controls in a fixed order: the slider, the next-month button, one button per
 * activity of the variant, each venue's button with an optional disabled twin, and finally the
 * game, options and help menus. It keeps the control indices it needs later. values() and
 * statusLabels() feed the status panel, and syncControls() sets the slider and venue buttons from
 * the running game. The handlers call the game and then open whichever follow-up screens its
 * outcome asks for.
 */
#include "session/MainScreen.h"

#include <array>

#include "content/ChallengeTexts.h"
#include "content/DialogTexts.h"
#include "content/MainTexts.h"
#include "content/Messages.h"
#include "core/ScreenRole.h"
#include "content/ScreenTexts.h"
#include "content/Tables.h"
#include "core/Activities.h"
#include "core/MonthAdvance.h"
#include "core/MonthlyPlan.h"
#include "core/Site.h"
#include "game/Game.h"
#include "core/VariantProfile.h"
#include "session/AboutScreen.h"
#include "session/AuthorMessageScreen.h"
#include "session/CarSupermarketScreen.h"
#include "session/DisclaimerScreen.h"
#include "session/EstateAgencyScreen.h"
#include "session/DestinyScreen.h"
#include "session/EventScreen.h"
#include "session/MatchmakingScreen.h"
#include "session/AchievementsScreen.h"
#include "session/DailyCalendarScreen.h"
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

// Fixed layout data for one venue: which venue it is, how its button looks while closed, and its
// icon path.
struct VenueButton {
    Venue venue;
    bool hasTwin;  // closed by showing a disabled look-alike in its place, else disabled
    std::string_view icon;
};

// Venue buttons are added in this order. The twin column decides which venues get a second, hidden
// control recorded in venueTwins_.
constexpr std::array<VenueButton, kVenueCount> kVenues{{
    {Venue::StockMarket, false, "pict/icon/stock.png"},
    {Venue::TalentMarket, true, "pict/icon/talent.png"},
    {Venue::EstateAgency, true, "pict/icon/estate.png"},
    {Venue::CarSupermarket, false, "pict/icon/car.png"},
    {Venue::Matchmaking, false, "pict/icon/matchmaking.png"},
    {Venue::Lottery, true, "pict/icon/lottery.png"},
}};

// The sound levels of the volume menu's entries, loudest first.
constexpr std::array<int, 4> kVolumeLevels{100, 60, 30, 0};

// A venue's enum value indexes venueButtons_, venueTwins_ and texts.venues, so each value must be
// below kVenueCount.
std::size_t venueIndex(Venue venue) { return static_cast<std::size_t>(venue); }

}  // namespace

MainScreen::MainScreen(const Tables& tables, Variant variant)
    : Screen(ScreenRole::Main, tables, variant, tables.screens.main.caption, true),
      texts_(tables.screens.main),
      profile_(tables.profile(variant)) {
    const ScreenTexts::Main& texts = texts_;
    Control slider;
    slider.caption = "slider";
    slider.kind = ControlKind::Slider;
    slider.tooltip = texts.slider;
    // The slider's index is kept so syncControls can enable or disable it.
    sliderControl_ = addControl(std::move(slider));

    const int next = addButton(texts.nextMonth, [this](Session& s) { advanceMonth(s); });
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
        // Only the first activity's control index is kept. The other activities follow it in row
        // order, each with its row index as role index.
        if (i == 0) firstActivity_ = index;
    }

    // Each venue: its button, then (for three of them) the disabled twin, hidden while open.
    for (const VenueButton& venue : kVenues) {
        const Venue which = venue.venue;
        const std::string& caption = texts.venues[venueIndex(which)];
        // The lambda captures the venue by value, so each button visits its own venue.
        const int index = addButton(caption, [this, which](Session& s) { visitVenue(s, which); });
        controls()[static_cast<std::size_t>(index)].role = ControlRole::Venue;
        controls()[static_cast<std::size_t>(index)].roleIndex = static_cast<int>(which);
        controls()[static_cast<std::size_t>(index)].icon = std::string(venue.icon);
        venueButtons_[venueIndex(which)] = index;
        // Every venue starts with -1 here, and only a venue with a twin overwrites it.
        // syncControls reads -1 as "disable the button instead of swapping".
        venueTwins_[venueIndex(which)] = -1;
        if (venue.hasTwin) {
            // The twin copies the caption, role, role index and icon so it looks like the button.
            // It starts hidden and is never enabled.
            Control twin;
            twin.caption = caption;
            twin.visible = false;
            twin.enabled = false;
            twin.role = ControlRole::Venue;
            twin.roleIndex = static_cast<int>(which);
            twin.icon = std::string(venue.icon);
            venueTwins_[venueIndex(which)] = addControl(std::move(twin));
        }
    }

    // Adds one menu entry under the given group and returns its control index, which the volume
    // loop uses to reach each entry.
    auto menu = [this](std::string_view group, std::string_view caption, std::function<void(Session&)> onPress) {
        Control entry;
        entry.caption = std::string(caption);
        entry.kind = ControlKind::MenuEntry;
        entry.group = std::string(group);
        entry.onPress = std::move(onPress);
        return addControl(std::move(entry));
    };
    menu(texts.gameMenu, texts.newGame, [this](Session& s) { newGame(s); });
    menu(texts.gameMenu, texts.save, [this](Session& s) { SaveMenu::save(s, this->variant()); });
    menu(texts.gameMenu, texts.load, [this](Session& s) { SaveMenu::load(s, *this); });
    menu(texts.gameMenu, texts.lifeRecord, [this](Session& s) { LifeScreen::openFor(s, this->variant()); });
    menu(texts.gameMenu, texts.hall, [this](Session& s) { HallScreen::openFor(s, this->variant()); });
    menu(texts.gameMenu, texts.achievements, [this](Session& s) { AchievementsScreen::openFor(s, this->variant()); });
    menu(texts.gameMenu, texts.daily, [this](Session& s) { DailyCalendarScreen::openFor(s, this->variant(), false); });
    menu(texts.gameMenu, texts.explain, [this](Session& s) { explain(s); });
    // Volume entries follow kVolumeLevels, so entry v sets kVolumeLevels[v]: entry 0 gives 100 and
    // entry 3 gives 0. None starts checked.
    for (std::size_t v = 0; v < kVolumeLevels.size(); ++v) {
        const int index = menu(texts.optionsMenu, texts.volumes[v], [this, v](Session& s) { chooseVolume(s, v); });
        controls()[static_cast<std::size_t>(index)].checked = false;
    }
    menu(texts.helpMenu, texts.help, [this](Session& s) {
        s.report().playSound(id(), "sound/button1.wav");
        s.windows().openScreen<HelpScreen>(s.tables().screens.help);
    });
    menu(texts.helpMenu, texts.tips, [this](Session& s) { showTips(s); });
    menu(texts.helpMenu, texts.homePage, [](Session& s) { s.report().browse(site::homePage()); });
    menu(texts.helpMenu, texts.ranking, [](Session& s) { s.report().browse(site::resultsPage()); });
    menu(texts.helpMenu, texts.authorMessage, [](Session& s) { AuthorMessageScreen::openFor(s); });
    menu(texts.helpMenu, texts.about,
         [](Session& s) { s.windows().openScreen<AboutScreen>(s.tables().screens.about); });
}

// One row per attribute label in the profile's order, with the age label appended last.
NamedValues MainScreen::statusLabels() const {
    const VariantProfile& profile = profile_;
    NamedValues labels;
    for (const FieldLabel& label : profile.attributeLabels) labels.emplace_back(label.field, label.label);
    labels.emplace_back("age", profile.ageLabel);
    return labels;
}

NamedValues MainScreen::values(const Session& session) const {
    const GameState* game = session.game();
    // With no game state the panel gets no values at all, not even the slider.
    if (!game) return {};
    NamedValues values{
        {"health", game->health},         {"money", game->money},
        {"ability", game->ability},       {"experience", game->experience},
        {"happiness", game->happiness},   {"morality", game->morality},
        {"social", game->social},         {"age", game->age},
        {"jobTitle", game->jobTitle},     {"car", game->car},
        {"house", game->house},           {"partner", game->partner},
        {"monthsLeft", game->monthsLeft}, {"freeHours", game->freeHours},
        {"workIncome", game->workIncome}, {"slider", std::to_string(game->workDays)},
    };
    // A challenge game names its code beside the plan; a game started the usual way shows nothing.
    const Game* running = session.currentGame();
    if (running && running->challenge()) {
        const ScreenTexts::Challenge& texts = session.tables().screens.challenge;
        // A practice life of the day's challenge says so beside its code.
        values.emplace_back("challenge", texts.label.fill({running->challenge()->text()}) +
                                             (session.daily().practice() ? texts.practiceMark : std::string()));
    }
    // A duel shows the friend's values of the same month beside the player's.
    if (const Duel* duel = session.duel(); duel && running)
        for (const Duel::Row& row : duel->monthRows(*running)) values.emplace_back("friend." + row.key, row.theirs);
    return values;
}

// Without a running game every venue counts as open, while the slider is enabled only when a game
// runs and its plan is not locked.
void MainScreen::syncControls(const Session& session) {
    const Game* game = session.currentGame();
    controls()[static_cast<std::size_t>(sliderControl_)].enabled = game && !game->state().planLocked;
    for (const VenueButton& venue : kVenues) {
        const std::size_t v = venueIndex(venue.venue);
        const bool open = !game || game->venueOpen(venue.venue);
        Control& button = controls()[static_cast<std::size_t>(venueButtons_[v])];
        // A venue with a twin swaps visibility between its button and the twin. A venue without
        // one keeps its button visible and only toggles enabled.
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
    // Ignored without a game or once the plan is locked, the same condition under which
    // syncControls disables the slider.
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
    // The pay factor is stored before the male variant opens the office window, which gets the
    // chosen days and the game's work income as they stand after the plan.
    payFactor_ = *game->plan(position);
    if (variant() == Variant::Male) OfficeScreen::explainPlan(session, position, game->state().workIncome);
}

void MainScreen::closeBox(Session& session) {
    // The close box asks first, and the program exits only through the confirmation's callback.
    QuitScreen::askBefore(session, variant(), [](Session& s) { s.exitProgram(); });
}

void MainScreen::closeVenueScreensForLoad(Session& session) {
    // A venue left open would go on trading with the game that was loaded over it: the screens of
    // the venues a load closes close with them, the purchase screen of the agency before the
    // agency.
    for (ScreenRole role : {ScreenRole::StockMarket, ScreenRole::TalentMarket, ScreenRole::HousePurchase,
                            ScreenRole::EstateAgency, ScreenRole::Lottery})
        session.windows().close(profile_.screen(role));
}

bool MainScreen::venueOpen(Venue venue) const {
    // Reads the button as the last syncControls left it. A twinned venue's button is hidden while
    // closed and any other is disabled, so both visible and enabled must hold.
    const Control& control = controls()[static_cast<std::size_t>(venueButtons_[venueIndex(venue)])];
    return control.visible && control.enabled;
}

void MainScreen::doActivityAt(Session& session, std::size_t index) {
    Game* game = session.currentGame();
    if (!game) return;
    const ActivityOutcome outcome = game->doActivity(index);
    // A refused activity only reports its refusal: no sound, popup or story.
    if (!outcome.done()) {
        session.report().message(outcome.refusal);
        return;
    }
    const Activity& activity = *outcome.activity;
    session.report().playSound(id(), std::string(activity.sound));
    StatusPopup::show(session, variant(), std::string(activity.picture), std::string(activity.popupText));
    // After the status popup, the girlfriend story, the destiny story and the opportunity window
    // open in that order, each only if the outcome flags it.
    if (outcome.girlfriendStory) StoryScreen::openFor(session, StoryScreen::Story::ZhaoJun);
    if (outcome.destinyStory) DestinyScreen::openFor(session);
    if (outcome.opportunity) OpportunityWindow::openFor(session);
}

void MainScreen::advanceMonth(Session& session) {
    Game* game = session.currentGame();
    if (!game) return;
    session.report().playSound(id(), "sound/next.wav");
    const MonthOutcome month = game->advanceMonth(session.random());
    // The month outcome replaces the pay factor the slider last set.
    payFactor_ = month.payFactor;
    session.running().notePlayedMonth();
    EventScreen& event = EventScreen::openFor(session, variant(), month);
    // The event window is opened and blocked before any ending is written into it.
    session.windows().block(event.id());
    // A month may carry several endings. Each adds its picture and text to the event window, and a
    // death also plays the death sound.
    for (const GameOver& end : month.ends) {
        if (end.died) session.report().playSound(id(), "sound/die.wav");
        session.report().showPicture(event, end.picture);
        session.report().showText(event, end.text);
    }
    // Only after every ending is shown does the window switch to end mode and the session end the
    // game.
    if (month.over()) {
        event.enterEndMode();
        session.endGame();
    }
}

void MainScreen::visitVenue(Session& session, Venue venue) {
    session.report().playSound(id(), "sound/button1.wav");
    // The stock market and the estate agency disable the main screen while they are open.
    switch (venue) {
        // Each venue opens through its own screen's openFor with this screen's variant. The main
        // screen itself stays as it is here.
        case Venue::StockMarket: StockMarketScreen::openFor(session, variant()); break;
        case Venue::TalentMarket: TalentMarketScreen::openFor(session, variant()); break;
        case Venue::EstateAgency: EstateAgencyScreen::openFor(session, variant()); break;
        case Venue::CarSupermarket: CarSupermarketScreen::openFor(session, variant()); break;
        case Venue::Matchmaking: MatchmakingScreen::openFor(session, variant()); break;
        case Venue::Lottery: LotteryScreen::openFor(session, variant()); break;
    }
}

void MainScreen::newGame(Session& session) {
    // Asks before discarding the game. On confirmation the game is discarded and the disclaimer
    // screen opens.
    QuitScreen::askBefore(session, variant(), [](Session& s) {
        s.discardGame();
        s.windows().openScreen<DisclaimerScreen>(s.tables().screens.disclaimer);
    });
}

void MainScreen::explain(Session& session) {
    session.report().message(session.tables().messages.saveExplanation);
}

void MainScreen::chooseVolume(Session& session, std::size_t entry) {
    // Checks only the chosen entry and sets its level. For example, entry 1 checks the second
    // entry and sets the volume to 60.
    for (std::size_t v = 0; v < kVolumeLevels.size(); ++v) control(texts_.volumes[v]).checked = v == entry;
    session.report().setVolume(id(), kVolumeLevels[entry]);
}

void MainScreen::showTips(Session& session) {
    session.report().playSound(id(), "sound/button1.wav");
    TipScreen::openFor(session);
}

}  // namespace qingwu
