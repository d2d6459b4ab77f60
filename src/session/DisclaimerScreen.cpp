/*
 * Runs the opening notice window. Agreeing hides the agree and disagree buttons and plays a sound;
 * then either the challenge given to the constructor starts at once, or the male and female
 * buttons appear. Choosing a gender opens the path window and hides this one, and disagreeing
 * closes it. The gender buttons start hidden and carry their variant as the role index.
 */
#include "session/DisclaimerScreen.h"

#include <utility>

#include "content/DialogTexts.h"
#include "content/ScreenTexts.h"
#include "content/Tables.h"
#include "game/Game.h"
#include "session/MainScreen.h"
#include "session/PathScreen.h"
#include "session/TipScreen.h"
#include "session/Session.h"

namespace qingwu {

DisclaimerScreen::DisclaimerScreen(const ScreenTexts::Disclaimer& texts, std::optional<ChallengeCode> challenge)
    : Screen(ScreenKind::Disclaimer, "Form1", Variant::Male, texts.caption, true),
      texts_(texts),
      challenge_(std::move(challenge)) {
    const int agreed = addButton(texts.agree, [this](Session& s) { agree(s); });
    controls()[static_cast<std::size_t>(agreed)].isDefault = true;
    controls()[static_cast<std::size_t>(agreed)].role = ControlRole::Agree;
    addButton(texts.disagree, [this](Session& s) { disagree(s); });
    markLast(ControlRole::Disagree);
    const int male = addButton(texts.male, [this](Session& s) { choose(s, Variant::Male); });
    const int female = addButton(texts.female, [this](Session& s) { choose(s, Variant::Female); });
    for (const auto& [index, variant] :
         {std::pair{male, Variant::Male}, std::pair{female, Variant::Female}}) {
        // roleIndex holds the Variant's numeric value, so a gender button can be picked by its
        // variant.
        controls()[static_cast<std::size_t>(index)].role = ControlRole::Gender;
        controls()[static_cast<std::size_t>(index)].roleIndex = static_cast<int>(variant);
    }
    controls()[static_cast<std::size_t>(male)].visible = false;
    controls()[static_cast<std::size_t>(female)].visible = false;
}

NamedValues DisclaimerScreen::values(const Session&) const {
    return {{"notice", noticeShown_ ? "shown" : "hidden"}};
}

void DisclaimerScreen::agree(Session& session) {
    control(texts_.agree).visible = false;
    control(texts_.disagree).visible = false;
    // From here values() reports the notice as hidden.
    noticeShown_ = false;
    session.report().playSound(id(), "sound/zt.wma");
    if (challenge_) {
        startChallenge(session);
        return;
    }
    control(texts_.male).visible = true;
    control(texts_.female).visible = true;
}

void DisclaimerScreen::startChallenge(Session& session) {
    // The windows open in the order the usual start opens them for the variant.
    const Variant variant = challenge_->variant;
    if (variant == Variant::Male) TipScreen::openFor(session);
    session.createGame(variant);
    session.windows().openScreen<MainScreen>(session.tables(), variant);
    session.currentGame()->startChallenge(*challenge_);
    // The armed duel begins and the daily keeper is told only after startChallenge, because
    // gameStarted reads the game's challenge.
    session.beginArmedDuel();
    session.daily().gameStarted(session);
    if (variant == Variant::Female) TipScreen::openFor(session);
    session.windows().close(id());
}

void DisclaimerScreen::disagree(Session& session) {
    // With no other screen left, closing it ends the program.
    session.windows().close(id());
}

void DisclaimerScreen::choose(Session& session, Variant variant) {
    session.windows().openScreen<PathScreen>(session.tables(), variant);
    // This window is hidden rather than closed, so it stays among the windows.
    session.windows().hide(id());
}

}  // namespace qingwu
