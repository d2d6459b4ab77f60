/*
 * Runs the real-estate agency screen: a clickable receptionist picture and buy, resell and leave
 * buttons, with the month's house question and index filled in when it opens. openFor runs
 * openAgency and then blocks the main screen. Each way out (buy, resell, leave) unblocks first.
 * Clicking the receptionist sends the talk to the game and shows whatever the answer carries,
 * which may open 小樱's outing story. values exposes the house line and index, and for the male
 * variant with a running game also the receptionist's talk counters.
 */
#include "session/EstateAgencyScreen.h"

#include "content/Messages.h"
#include "content/ReceptionistTexts.h"
#include "content/ScreenTexts.h"
#include <limits>
#include "content/Tables.h"
#include "content/VenueTexts.h"
#include "core/Enumerations.h"
#include "core/Numbers.h"
#include "core/ScreenRole.h"
#include "session/HousePurchaseScreen.h"
#include "session/Session.h"
#include "session/StoryScreen.h"
#include "venues/RealEstate.h"
#include "venues/Receptionist.h"

namespace qingwu {

EstateAgencyScreen::EstateAgencyScreen(const Tables& tables, Variant variant)
    : Screen(ScreenRole::EstateAgency, tables, variant, tables.screens.estateAgency.caption, false),
      texts_(tables.screens.estateAgency) {
    const ScreenTexts::EstateAgency& texts = texts_;
    // The receptionist is a picture control, not a button: pressing it talks. It is added first,
    // so it comes before the three buttons in controls().
    Control receptionist;
    receptionist.caption = "picture";
    receptionist.kind = ControlKind::Picture;
    receptionist.onPress = [this](Session& s) { talk(s); };
    addControl(std::move(receptionist));
    addButton(texts.buy, [this](Session& s) { buy(s); });
    markLast(ControlRole::Buy);
    addButton(texts.resell, [this](Session& s) { resell(s); });
    markLast(ControlRole::Sell);
    addButton(texts.leave, [this](Session& s) { leave(s); });
    markLast(ControlRole::Leave);
    // The screen starts with the greeting and picture for zero talks. openAgency changes them only
    // for the male variant, so the female agency keeps these.
    setTextSilently(agencyGreeting(tables.receptionist, 0));
    setPictureSilently(agencyPicture(tables.receptionist, 0));
}

EstateAgencyScreen& EstateAgencyScreen::openFor(Session& session, Variant variant) {
    auto& agency =
        session.windows().openScreen<EstateAgencyScreen>(session.tables(), variant);
    // The block happens even when openAgency returned early for lack of a game or an index, so the
    // agency still covers the main screen then.
    agency.openAgency(session);
    session.windows().block(agency.id());
    return agency;
}

NamedValues EstateAgencyScreen::values(const Session& session) const {
    NamedValues values{{"houseLine", houseLine_}, {"houseIndexShown", std::to_string(houseIndex_)}};
    const Game* game = session.currentGame();
    // The receptionist counters appear only for the male variant with a running game; otherwise
    // values has just the two house entries.
    if (variant() == Variant::Male && game) {
        values.emplace_back("talkCount", std::to_string(game->receptionistTalks()));
        values.emplace_back("talkOffset", std::to_string(game->talkOffset()));
    }
    return values;
}

void EstateAgencyScreen::syncControls(const Session& session) {
    const Game* game = session.currentGame();
    // Cached at each sync so receptionistAnswers() can be read without a session. It is false when
    // no game is running.
    answering_ = game && game->receptionistAnswers();
}

void EstateAgencyScreen::openAgency(Session& session) {
    Game* game = session.currentGame();
    if (!game) return;
    // The game closes the agency for the month as soon as it is entered.
    const std::optional<std::int64_t> index = game->openEstateAgency(session.random());
    // No index means the game did not open the agency, so the line, index and buttons keep their
    // constructed values.
    if (!index) return;
    if (variant() == Variant::Male) {
        const std::int64_t talks = game->receptionistTalks();
        // The second receptionist greets in her own words; 小樱's greeting is the screen's own.
        if (talks >= kStoryRemark) session.report().showText(*this, agencyGreeting(session.tables().receptionist, talks));
        session.report().showPicture(*this, agencyPicture(session.tables().receptionist, talks));
    }
    const GameState& state = game->state();
    houseLine_ = session.tables().messages.houseQuestion.fill({state.house});
    houseIndex_ = *index;
    // Any house text other than the table's no-house entry counts as owning one. Exactly one of
    // buy and resell is therefore enabled.
    const bool owner = state.house != session.tables().enumerations.noHouse().text;
    control(texts_.buy).enabled = !owner;
    control(texts_.resell).enabled = owner;
}

void EstateAgencyScreen::talk(Session& session) {
    Game* game = session.currentGame();
    // With no game, or when the game gives no answer, a click on the receptionist does nothing.
    const std::optional<ReceptionistAnswer> answer = game ? game->talkToReceptionist() : std::nullopt;
    if (!answer) return;
    // Each part of the answer is acted on separately: the line, then the picture, then the click
    // sound, then possibly the outing.
    if (answer->line) session.report().showText(*this, *answer->line);
    if (!answer->remark.picture.empty()) session.report().showPicture(*this, answer->remark.picture);
    if (answer->remark.sound) session.report().playSound(id(), "sound/button2.mp3");
    if (answer->remark.opensStory) beginOuting(session);
}

void EstateAgencyScreen::beginOuting(Session& session) {
    // 小樱's outing; turning her down reaches back to the visit through the game.
    StoryScreen::openFor(session, StoryScreen::Story::XiaoYing);
}

void EstateAgencyScreen::buy(Session& session) {
    session.report().playSound(id(), "sound/button2.mp3");
    // The main screen is usable again while the purchase screen is open.
    session.windows().unblock(id());
    HousePurchaseScreen::openFor(session, variant(), houseIndex_);
}

void EstateAgencyScreen::resell(Session& session) {
    session.report().playSound(id(), "sound/money.wav");
    // Unblocking comes before closing so the main screen is not left disabled. An empty deal
    // message shows nothing.
    session.windows().unblock(id());
    if (Game* game = session.currentGame()) {
        const Deal deal = game->resellHouse(houseIndex_);
        if (!deal.message.empty()) session.report().message(deal.message);
    }
    // The agency closes after a resale even when no game was running.
    session.windows().close(id());
}

void EstateAgencyScreen::leave(Session& session) {
    session.report().playSound(id(), "sound/button2.mp3");
    session.windows().unblock(id());
    // Only leaving this way carries the conversation over to the next visit.
    if (Game* game = session.currentGame()) game->leaveEstateAgency(true);
    session.windows().close(id());
}

}  // namespace qingwu
