#include "content/Tables.h"
#include "core/Numbers.h"
#include "core/VariantProfile.h"
#include "session/LotteryScreen.h"

#include "session/Session.h"
#include "venues/Lottery.h"

namespace qingwu {

LotteryScreen::LotteryScreen(Variant variant) : Screen(screenId(variant, ScreenRole::Lottery), variant, "彩票中心", true) {
    addButton("购买", [this](Session& s) { buyTicket(s); });
    // The disabled look-alike that takes the button's place once the month's ticket is drawn.
    const int twin = addButton("购买", nullptr);
    controls()[static_cast<std::size_t>(twin)].visible = false;
    controls()[static_cast<std::size_t>(twin)].enabled = false;
    controls()[static_cast<std::size_t>(addButton("退出", [this](Session& s) { s.close(id()); }))].isCancel = true;
}

LotteryScreen& LotteryScreen::openFor(Session& session, Variant variant) {
    auto& lottery = session.openScreen<LotteryScreen>(variant);
    session.showText(lottery, session.tables().messages.lotteryReady);
    lottery.control("购买", 1).visible = true;
    lottery.control("购买", 2).visible = false;
    return lottery;
}

void LotteryScreen::buyTicket(Session& session) {
    GameState* game = session.game();
    if (!game) return;
    session.random().reseed();
    const std::int64_t draw = lotteryDraw(session.random().randomUnit());
    const Prize prize = playTicket(session.tables(), *game, variant(), draw);
    session.lifeRecord().noteVenue("彩票 " + std::to_string(draw) +
                                   (prize.amount > 0 ? " " + formatPlainNumber(prize.amount) : std::string()));
    session.showText(*this, prize.text);
    if (prize.amount > 0 && variant() == Variant::Male)
        session.playSound(screenId(variant(), ScreenRole::Main), "sound/zhongjiang.wav");
    control("购买", 1).visible = false;
    control("购买", 2).visible = true;
    session.closeVenue(Venue::Lottery);
}

}  // namespace qingwu
