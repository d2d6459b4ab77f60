#include "session/EstateAgencyScreen.h"

#include <limits>

#include "content/Tables.h"
#include "core/Enumerations.h"
#include "core/Numbers.h"
#include "core/VariantProfile.h"
#include "session/HousePurchaseScreen.h"
#include "session/Session.h"
#include "session/StoryScreen.h"
#include "venues/RealEstate.h"
#include "venues/Receptionist.h"

namespace qingwu {

EstateAgencyScreen::EstateAgencyScreen(const Tables& tables, Variant variant)
    : Screen(screenId(variant, ScreenRole::EstateAgency), variant, "房产中介", false) {
    Control receptionist;
    receptionist.caption = "picture";
    receptionist.kind = ControlKind::Picture;
    receptionist.onPress = [this](Session& s) { talk(s); };
    addControl(std::move(receptionist));
    addButton("购买", [this](Session& s) { buy(s); });
    addButton("转售", [this](Session& s) { resell(s); });
    addButton("离开", [this](Session& s) { leave(s); });
    setTextSilently(agencyGreeting(tables.receptionist, 0));
    setPictureSilently(agencyPicture(tables.receptionist, 0));
}

EstateAgencyScreen& EstateAgencyScreen::openFor(Session& session, Variant variant) {
    auto& agency = session.openScreen<EstateAgencyScreen>(session.tables(), variant);
    agency.openAgency(session);
    session.block(agency.id());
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
        if (talkCount_ >= kStoryRemark) session.showText(*this, agencyGreeting(session.tables().receptionist, talkCount_));
        session.showPicture(*this, agencyPicture(session.tables().receptionist, talkCount_));
    }
    houseLine_ = session.tables().messages.houseQuestion.fill({game->house});
    session.random().reseed();
    houseIndex_ = houseIndexFor(game->monthsLeft.number(), session.random().randomUnit());
    const bool owner = game->house != session.tables().enumerations.noHouse().text;
    control("购买").enabled = !owner;
    control("转售").enabled = owner;
}

void EstateAgencyScreen::talk(Session& session) {
    if (!receptionistAnswers()) return;
    if (talkCount_ < std::numeric_limits<std::int64_t>::max()) ++talkCount_;
    const Remark remark = receptionistRemark(session.tables().receptionist, talkCount_);
    if (const auto line = receptionistLine(session.tables().receptionist, talkCount_)) session.showText(*this, *line);
    if (!remark.picture.empty()) session.showPicture(*this, remark.picture);
    if (remark.sound) session.playSound(id(), "sound/button2.mp3");
    if (remark.countAfter) talkCount_ = *remark.countAfter;
    if (remark.endsVisit) answering_ = false;
    if (remark.opensStory) beginOuting(session);
}

void EstateAgencyScreen::beginOuting(Session& session) {
    // 小樱's outing; its second choice reaches back through setTalkOffset.
    StoryScreen::openFor(session, StoryScreen::Story::XiaoYing);
}

void EstateAgencyScreen::buy(Session& session) {
    session.playSound(id(), "sound/button2.mp3");
    // The main screen is usable again while the purchase screen is open.
    session.unblock(id());
    HousePurchaseScreen::openFor(session, variant(), houseIndex_);
}

void EstateAgencyScreen::resell(Session& session) {
    session.playSound(id(), "sound/money.wav");
    session.unblock(id());
    if (GameState* game = session.game()) {
        const std::string house = game->house;
        const HouseType* type = houseTypeOf(session.tables().houseOffers, house);
        const Deal deal = resellHouse(session.tables(), *game, houseIndex_);
        if (deal.done)
            session.lifeRecord().noteVenue("卖房 " + house + " " +
                                           formatPlainNumber(type ? housePrice(*type, houseIndex_) : 0));
        if (!deal.message.empty()) session.message(deal.message);
    }
    session.close(id());
}

void EstateAgencyScreen::leave(Session& session) {
    session.playSound(id(), "sound/button2.mp3");
    session.unblock(id());
    // Only leaving this way carries the conversation over to the next visit.
    if (GameState* game = session.game(); game && variant() == Variant::Male)
        game->agentTalks.setNumber(static_cast<double>(talkCount_) + parseNumber(talkOffset_));
    session.close(id());
}

}  // namespace qingwu
