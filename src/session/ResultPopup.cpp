/*
 * Builds the reusable "msg" popup that shows an event's or meeting's result with one OK button per
 * variant. The constructor adds both buttons hidden; `show` blocks the main screen when asked,
 * reopens the kept screen, reports the optional icon and the text, then makes only the variant's
 * button visible. `resetForReuse` hides both buttons again for the next opening. Dismissing the
 * male button may first open the ShiNiang story, then closes the popup.
 */
#include "session/ResultPopup.h"

#include "content/DialogTexts.h"
#include "content/ScreenTexts.h"
#include "content/Tables.h"
#include "core/Numbers.h"
#include "session/Session.h"
#include "session/StoryScreen.h"
#include "content/StoryScript.h"

namespace qingwu {

ResultPopup::ResultPopup(const ScreenTexts::ResultPopup& texts)
    : Screen(ScreenKind::ResultPopup, "msg", Variant::Male, texts.caption, false), texts_(texts) {
    // Both buttons share the caption `texts.ok`, so `show` tells them apart by order: the male
    // one, added first, is the 1st control with that caption and the female one the 2nd.
    const int male = addButton(texts.ok, [this](Session& s) { dismissMale(s); });
    const int female = addButton(texts.ok, [this](Session& s) { dismissFemale(s); });
    controls()[static_cast<std::size_t>(male)].role = ControlRole::Dismiss;
    controls()[static_cast<std::size_t>(female)].role = ControlRole::Dismiss;
    controls()[static_cast<std::size_t>(male)].visible = false;
    controls()[static_cast<std::size_t>(female)].visible = false;
    // Both are marked default; since Enter presses the default button only while it is shown, the
    // single visible one answers Enter.
    for (Control& control : controls()) control.isDefault = true;
}

void ResultPopup::show(Session& session, Variant variant, std::string icon, std::string text, bool blocking) {
    if (blocking) session.windows().block("msg");
    auto& popup = session.windows().reopenScreen<ResultPopup>("msg", session.tables().screens.resultPopup);
    if (!icon.empty()) session.report().showPicture(popup, std::move(icon));
    session.report().showText(popup, std::move(text));
    const bool male = variant == Variant::Male;
    // Exactly one of the two buttons ends up visible, chosen by `variant`.
    popup.control(popup.texts_.ok, 1).visible = male;
    popup.control(popup.texts_.ok, 2).visible = !male;
}

void ResultPopup::resetForReuse() {
    clearShownState();
    for (Control& control : controls()) control.visible = false;
}

void ResultPopup::dismissMale(Session& session) {
    // 十娘's story goes on when the popup is dismissed in six fixed months.
    if (const GameState* game = session.game()) {
        const double months = game->monthsLeft.number();
        // The months left are compared exactly, so 21 triggers while 20 or 21.5 does not.
        const bool triggerMonth = months == 24 || months == 21 || months == 18 || months == 16 || months == 13 ||
                                  months == 4;
        const Girlfriend* shiNiang = StoryScreen::scriptOf(session.tables(), StoryScreen::Story::ShiNiang).girlfriend();
        // The story opens only when the month matches, the game's partner is that story's
        // girlfriend and the romance stage is still below 12; a script with no girlfriend never
        // triggers it.
        if (triggerMonth && shiNiang && game->partner == shiNiang->partner && game->romanceStage.number() < 12)
            StoryScreen::openFor(session, StoryScreen::Story::ShiNiang);
    }
    // The popup closes after the story may have been opened, and it closes either way.
    session.windows().close(id());
}

void ResultPopup::dismissFemale(Session& session) { session.windows().close(id()); }

}  // namespace qingwu
