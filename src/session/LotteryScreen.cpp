/*
 * Runs the lottery window: a Buy button, a hidden disabled twin with the same caption, and a quit
 * button flagged as cancel. Each call to openFor shows the ready text, shows the real button and
 * hides the twin. A drawn ticket shows its prize text and swaps the two. The button therefore
 * cannot be pressed again until openFor resets it.
 */
#include "content/Messages.h"
#include "core/ScreenRole.h"
#include "content/ScreenTexts.h"
#include "content/Tables.h"
#include "content/VenueTexts.h"
#include "core/Numbers.h"
#include "core/ScreenRole.h"
#include "session/LotteryScreen.h"

#include "session/Session.h"
#include "venues/Lottery.h"

namespace qingwu {

LotteryScreen::LotteryScreen(const Tables& tables, Variant variant)
    : Screen(ScreenRole::Lottery, tables, variant, tables.screens.lottery.caption, true), texts_(tables.screens.lottery) {
    const ScreenTexts::Lottery& texts = texts_;
    addButton(texts.buy, [this](Session& s) { buyTicket(s); });
    markLast(ControlRole::Buy);
    // The disabled look-alike that takes the button's place once the month's ticket is drawn.
    const int twin = addButton(texts.buy, nullptr);
    markLast(ControlRole::Buy);
    controls()[static_cast<std::size_t>(twin)].visible = false;
    controls()[static_cast<std::size_t>(twin)].enabled = false;
    controls()[static_cast<std::size_t>(addButton(texts.quit, [this](Session& s) {
        s.windows().close(id());
    }))].isCancel = true;
    markLast(ControlRole::Leave);
}

LotteryScreen& LotteryScreen::openFor(Session& session, Variant variant) {
    auto& lottery = session.windows().openScreen<LotteryScreen>(session.tables(), variant);
    session.report().showText(lottery, session.tables().messages.lotteryReady);
    lottery.control(lottery.texts_.buy, 1).visible = true;
    lottery.control(lottery.texts_.buy, 2).visible = false;
    return lottery;
}

void LotteryScreen::buyTicket(Session& session) {
    Game* game = session.currentGame();
    if (!game) return;
    const std::optional<TicketOutcome> ticket = game->buyTicket(session.random());
    // Without an outcome no text is shown and the buttons are not swapped.
    if (!ticket) return;
    const Prize& prize = ticket->prize;
    session.report().showText(*this, prize.text);
    // The win sound plays only for a prize above zero in the male variant, and it plays on the
    // main screen's window.
    if (prize.amount > 0 && variant() == Variant::Male)
        session.report().playSound(session.screenId(variant(), ScreenRole::Main), "sound/zhongjiang.wav");
    control(texts_.buy, 1).visible = false;
    control(texts_.buy, 2).visible = true;
}

}  // namespace qingwu
