#include "session/EstateAgencyScreen.h"

#include <limits>

#include "content/Messages.h"
#include "content/ReceptionistTexts.h"
#include "content/ScreenTexts.h"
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
    : Screen(ScreenRole::EstateAgency, variant, tables.screens.estateAgency.caption, false),
      texts_(tables.screens.estateAgency) {
    const ScreenTexts::EstateAgency& texts = texts_;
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
    setTextSilently(agencyGreeting(tables.receptionist, 0));
    setPictureSilently(agencyPicture(tables.receptionist, 0));
}

EstateAgencyScreen& EstateAgencyScreen::openFor(Session& session, Variant variant) {
    auto& agency =
        session.windows().openScreen<EstateAgencyScreen>(session.tables(), variant);
    agency.openAgency(session);
    session.windows().block(agency.id());
    return agency;
}

NamedValues EstateAgencyScreen::values(const Session&) const {
    NamedValues values{{"houseLine", houseLine_}, {"houseIndexShown", std::to_string(houseIndex_)}};
    if (variant() == Variant::Male) {
        values.emplace_back("talkCount", std::to_string(talkCount_));
        values.emplace_back("talkOffset", talkOffset_);
    }
    return values;
}

void EstateAgencyScreen::openAgency(Session& session) {
    GameState* game = session.game();
    if (!game) return;
    if (variant() == Variant::Male) {
        talkCount_ = roundHalfEven(game->agentTalks.number());
        // The second receptionist greets in her own words; 小樱's greeting is the screen's own.
        if (talkCount_ >= kStoryRemark) session.report().showText(*this, agencyGreeting(session.tables().receptionist, talkCount_));
        session.report().showPicture(*this, agencyPicture(session.tables().receptionist, talkCount_));
    }
    houseLine_ = session.tables().messages.houseQuestion.fill({game->house});
    houseIndex_ = session.currentGame()->openEstateAgency(session.random());
    const bool owner = game->house != session.tables().enumerations.noHouse().text;
    control(texts_.buy).enabled = !owner;
    control(texts_.resell).enabled = owner;
}

void EstateAgencyScreen::talk(Session& session) {
    if (!receptionistAnswers()) return;
    if (talkCount_ < std::numeric_limits<std::int64_t>::max()) ++talkCount_;
    const Remark remark = receptionistRemark(session.tables().receptionist, talkCount_);
    if (const auto line = receptionistLine(session.tables().receptionist, talkCount_)) session.report().showText(*this, *line);
    if (!remark.picture.empty()) session.report().showPicture(*this, remark.picture);
    if (remark.sound) session.report().playSound(id(), "sound/button2.mp3");
    if (remark.countAfter) talkCount_ = *remark.countAfter;
    if (remark.endsVisit) answering_ = false;
    if (remark.opensStory) beginOuting(session);
}

void EstateAgencyScreen::beginOuting(Session& session) {
    // 小樱's outing; its second choice reaches back through setTalkOffset.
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
    session.windows().unblock(id());
    if (Game* game = session.currentGame()) {
        const Deal deal = game->resellHouse(houseIndex_);
        if (!deal.message.empty()) session.report().message(deal.message);
    }
    session.windows().close(id());
}

void EstateAgencyScreen::leave(Session& session) {
    session.report().playSound(id(), "sound/button2.mp3");
    session.windows().unblock(id());
    // Only leaving this way carries the conversation over to the next visit.
    if (Game* game = session.currentGame())
        game->leaveEstateAgency(static_cast<double>(talkCount_) + parseNumber(talkOffset_));
    session.windows().close(id());
}

}  // namespace qingwu
