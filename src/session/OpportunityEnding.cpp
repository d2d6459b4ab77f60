/*
 * Runs the male screen that shows how courtship and career turned out, as a short chain of scenes
 * that each replace the screen's picture and caption. openFor opens the screen, registers it as a
 * blocker, plays the ending sound on the main screen's player and picks the first scene from the
 * game's courtship result. All four buttons live on this one screen, and showOnly keeps at most
 * one of them visible, so the player steps through love, career, company and leave in that order.
 * leave hands over to the ending screen and closes both the main screen and this one.
 */
#include "session/OpportunityEnding.h"

#include "content/EndingTables.h"
#include "content/GameWindowTexts.h"
#include "content/Opportunity.h"
#include "core/ScreenRole.h"
#include "content/ScreenTexts.h"
#include "content/Tables.h"
#include "core/Enumerations.h"
#include "core/Numbers.h"
#include "core/ScreenRole.h"
#include "ending/Evaluation.h"
#include "session/EndingScreen.h"
#include "session/Session.h"
#include "stories/Opportunities.h"

namespace qingwu {

namespace {

// These values double as indexes into controls(): the constructor adds exactly these four buttons,
// in this order, and nothing else.
enum Button { Love = 0, Career = 1, Company = 2, Leave = 3 };

}  // namespace

OpportunityEnding::OpportunityEnding(const ScreenTexts::OpportunityEnding& texts)
    : Screen(ScreenKind::OpportunityEnding, "jiyujieju", Variant::Male, texts.caption, false) {
    // The three continue buttons share one caption, so markLast's second argument is what tells
    // them apart.
    addButton(texts.next, [this](Session& s) { continueLove(s); });
    markLast(ControlRole::Continue, Love);
    addButton(texts.next, [this](Session& s) { continueCareer(s); });
    markLast(ControlRole::Continue, Career);
    addButton(texts.next, [this](Session& s) { continueCompany(s); });
    markLast(ControlRole::Continue, Company);
    addButton(texts.leave, [this](Session& s) { leave(s); });
    markLast(ControlRole::Leave);
    // One of the four shows at a time: Enter presses it.
    for (Control& control : controls()) control.isDefault = true;
    // All four buttons start hidden, and openFor reveals the first one once it knows the courtship
    // result.
    showOnly(-1);
}

namespace {

// Both changes go through the report, so the picture and the caption are recorded as seen as well
// as set on the screen.
void show(Session& session, Screen& screen, const Scene& scene) {
    session.report().showPicture(screen, scene.picture);
    session.report().showCaption(screen, scene.caption);
}

}  // namespace

void OpportunityEnding::openFor(Session& session) {
    auto& screen =
        session.windows().openScreen<OpportunityEnding>(session.tables().screens.opportunityEnding);
    session.windows().block(screen.id());
    session.report().playSound(session.screenId(Variant::Male, ScreenRole::Main), "sound/jieju.mp3");
    Game* game = session.currentGame();
    // Without a current game the screen stays open with no scene and no visible button.
    if (!game) return;
    const OpportunityEndingScenes& scenes = opportunityEndingScenes(session.tables());
    // Only a marriage passes through the wedding scene first; the two other results go straight to
    // the career button.
    switch (game->openOpportunityEnding()) {
        case CourtshipEnd::NoPartner:
            show(session, screen, scenes.noPartner);
            screen.showOnly(Career);
            break;
        case CourtshipEnd::Married:
            show(session, screen, scenes.married);
            screen.showOnly(Love);
            break;
        case CourtshipEnd::NotYetWon:
            show(session, screen, scenes.notYetWon);
            screen.showOnly(Career);
            break;
    }
}

void OpportunityEnding::continueLove(Session& session) {
    show(session, *this, opportunityEndingScenes(session.tables()).wedding);
    showOnly(Career);
}

void OpportunityEnding::continueCareer(Session& session) {
    const GameState* game = session.game();
    if (!game) return;
    const OpportunityEndingScenes& scenes = opportunityEndingScenes(session.tables());
    // foundsCompany is checked first; only when it fails does the career chance choose between the
    // two refusals.
    if (foundsCompany(session.tables().ending, *game)) {
        const auto* company = scenes.companyFor(game->money.number());
        // When companyFor finds nothing for the money, the first company's founding scene is shown
        // instead.
        show(session, *this, company ? company->founded : scenes.companies.front().founded);
        showOnly(Company);
    } else if (game->careerChance.number() > session.tables().ending.careerBar) {
        show(session, *this, scenes.notEnoughCapital);
        showOnly(Leave);
    } else {
        show(session, *this, scenes.notEnoughChance);
        showOnly(Leave);
    }
}

void OpportunityEnding::continueCompany(Session& session) {
    const OpportunityEndingScenes& scenes = opportunityEndingScenes(session.tables());
    const GameState* game = session.game();
    // Without a game or a matching company, the generic farewell picture is used; the caption is
    // always the farewell caption.
    const auto* company = game ? scenes.companyFor(game->money.number()) : nullptr;
    session.report().showPicture(*this, company ? company->farewellPicture : scenes.farewell.picture);
    session.report().showCaption(*this, scenes.farewell.caption);
    showOnly(Leave);
}

void OpportunityEnding::leave(Session& session) {
    // The ending screen is opened first, and only then are the male main screen and this screen
    // closed.
    EndingScreen::openFor(session, Variant::Male);
    session.windows().close(session.screenId(Variant::Male, ScreenRole::Main));
    session.windows().close(id());
}

void OpportunityEnding::showOnly(int index) {
    // Any index outside 0..3, such as -1, hides all four buttons.
    for (int i = 0; i < 4; ++i) controls()[static_cast<std::size_t>(i)].visible = i == index;
}

}  // namespace qingwu
