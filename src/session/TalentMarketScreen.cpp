#include "core/Numbers.h"
#include "core/VariantProfile.h"
#include "session/TalentMarketScreen.h"

#include "session/Session.h"
#include "session/StatusPopup.h"
#include "venues/TalentMarket.h"

namespace qingwu {

TalentMarketScreen::TalentMarketScreen(const Tables& tables, Variant variant)
    : Screen(screenId(variant, ScreenRole::TalentMarket), variant, "人才市场", true) {
    for (std::size_t row = 0; row < tables.posts.size(); ++row)
        addButton("应聘", [this, row](Session& s) { apply(s, row); });
}

TalentMarketScreen& TalentMarketScreen::openFor(Session& session, Variant variant) {
    return session.openScreen<TalentMarketScreen>(session.tables(), variant);
}

void TalentMarketScreen::apply(Session& session, std::size_t row) {
    GameState* game = session.game();
    if (!game) return;
    const Application application = applyForPost(session.tables(), *game, variant(), session.tables().posts[row]);
    session.lifeRecord().noteVenue((application.hired ? "应聘 " : "应聘未成 ") + postJobTitle(session.tables().posts[row]));
    if (application.hired) {
        session.playSound(screenId(variant(), ScreenRole::Main), "sound/shengzhi.wav");
        StatusPopup::show(session, variant(), "pict/sz01.p", application.text);
    } else {
        session.message(application.text);
    }
    // One application a month, whatever its outcome.
    session.closeVenue(Venue::TalentMarket);
    session.close(id());
}

}  // namespace qingwu
