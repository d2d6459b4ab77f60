/*
 * Shows the talent market, with one apply button for each row of tables.posts, each bound to its
 * row index. Pressing a button asks the game to apply for that post. A hire plays a sound on the
 * variant's main screen and shows the status popup with the result text. Any other outcome shows
 * the text as a message. Either way the market closes.
 */
#include "session/TalentMarketScreen.h"

#include "content/Post.h"
#include "core/ScreenRole.h"
#include "content/ScreenTexts.h"
#include "content/Tables.h"
#include "content/VenueTexts.h"
#include "core/Numbers.h"
#include "core/ScreenRole.h"
#include "session/Session.h"
#include "session/StatusPopup.h"
#include "venues/TalentMarket.h"

namespace qingwu {

TalentMarketScreen::TalentMarketScreen(const Tables& tables, Variant variant)
    : Screen(ScreenRole::TalentMarket, tables, variant, tables.screens.talentMarket.caption, true),
      texts_(tables.screens.talentMarket) {
    const ScreenTexts::TalentMarket& texts = texts_;
    // Row 0 gets the role Apply 0, so the buttons' roles follow the order of the posts.
    for (std::size_t row = 0; row < tables.posts.size(); ++row) {
        addButton(texts.apply, [this, row](Session& s) { apply(s, row); });
        markLast(ControlRole::Apply, static_cast<int>(row));
    }
}

TalentMarketScreen& TalentMarketScreen::openFor(Session& session, Variant variant) {
    return session.windows().openScreen<TalentMarketScreen>(session.tables(), variant);
}

void TalentMarketScreen::apply(Session& session, std::size_t row) {
    Game* game = session.currentGame();
    if (!game) return;
    // One application a month, whatever its outcome: the game closes the market on it.
    const std::optional<Application> applied = game->applyForPost(row);
    // With no application back, nothing is shown and the market stays open.
    if (!applied) return;
    const Application& application = *applied;
    if (application.hired) {
        // The sound goes to the variant's main screen, not to this screen, which closes right
        // after.
        session.report().playSound(session.screenId(variant(), ScreenRole::Main), "sound/shengzhi.wav");
        StatusPopup::show(session, variant(), "pict/sz01.p", application.text);
    } else {
        session.report().message(application.text);
    }
    session.windows().close(id());
}

}  // namespace qingwu
