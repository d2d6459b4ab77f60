/*
 * Builds the splash screen's buttons and home-page link and tags each with a control role, so
 * drivers can press by role. Its handlers open the disclaimer, the error help, the challenges, the
 * calendar and the home page.
 */
#include "session/StartScreen.h"

#include "content/DialogTexts.h"
#include "content/ScreenTexts.h"
#include "content/StartTexts.h"
#include "content/Tables.h"
#include "core/Site.h"
#include "session/ChallengeScreen.h"
#include "session/DailyCalendarScreen.h"
#include "session/DisclaimerScreen.h"
#include "session/ErrorHelpScreen.h"
#include "session/Session.h"

namespace qingwu {

StartScreen::StartScreen(const ScreenTexts::Start& texts)
    : Screen(ScreenKind::Start, "start", Variant::Male, texts.caption, false), texts_(texts) {
    controls()[static_cast<std::size_t>(addButton(texts.start, [this](Session& s) {
        startGame(s);
    }))].isDefault = true;
    markLast(ControlRole::StartGame);
    addButton(texts.errorHelp, [this](Session& s) { openErrorHelp(s); });
    markLast(ControlRole::ErrorHelp);
    addButton(texts.daily, [](Session& s) { ChallengeScreen::openFor(s, true); });
    // The daily challenge takes role index 1 of the Challenge role and the free challenge index 0.
    markLast(ControlRole::Challenge, 1);
    addButton(texts.calendar, [](Session& s) { DailyCalendarScreen::openFor(s, Variant::Male, true); });
    markLast(ControlRole::Calendar);
    addButton(texts.challenge, [](Session& s) { ChallengeScreen::openFor(s, false); });
    markLast(ControlRole::Challenge, 0);
    Control link;
    link.caption = "link";
    link.kind = ControlKind::Link;
    link.onPress = [this](Session& s) { openHomePage(s); };
    addControl(std::move(link));
    markLast(ControlRole::HomePage);
}

void StartScreen::startGame(Session& session) {
    // The disclaimer opens before the splash closes, so the window stack is never empty when
    // finish runs, which would end the program; this is also the first call here that needs the
    // full tables.
    session.windows().openScreen<DisclaimerScreen>(session.tables().screens.disclaimer);
    session.windows().close(id());
}

void StartScreen::openErrorHelp(Session& session) {
    session.windows().openScreen<ErrorHelpScreen>(session.tables().screens.errorHelp);
}

void StartScreen::openHomePage(Session& session) { session.report().browse(site::homePage()); }

}  // namespace qingwu
