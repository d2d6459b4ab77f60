/*
 * Plays a shared life back on the game's own screens. openFor checks the code, clears every
 * window, creates a game, starts the replay from the file, and opens a disabled main screen with
 * this window above it. tick plays up to speed_ months per call while the state is Playing. step
 * plays one month, stores its event, answer and result for values, syncs the screens, and calls
 * finish when no month is left or the choices are used up. finish either opens the ending or
 * settles the state on Ended or Mismatch.
 */
#include "session/ReplayScreen.h"

#include <utility>

#include "content/ScreenTexts.h"
#include "content/Tables.h"
#include "game/ChallengeCode.h"
#include "game/LifeReplay.h"
#include "record/LifeRecord.h"
#include "record/RecordWords.h"
#include "session/EndingScreen.h"
#include "session/MainScreen.h"
#include "session/Session.h"

namespace qingwu {

void ReplayScreen::openFor(Session& session, LifeFile file) {
    const SharedLifeTexts& texts = session.tables().screens.sharedLife;
    const std::optional<ChallengeCode> code = readPlayable(session.tables(), file.code);
    // The code must be playable and must belong to the same variant as the file; otherwise nothing
    // is closed and only a message is shown.
    if (!code || code->variant != file.variant) {
        session.report().message(texts.notPlayable);
        return;
    }
    // The playback takes the place of whatever stood on the screen: the splash screen and its
    // challenge window.
    session.windows().closeAll();
    const Variant variant = file.variant;
    // The code and the month count are copied out before the file is moved into startReplay.
    const std::string shownCode = file.code;
    const int months = file.months;
    Game& game = session.createGame(variant);
    session.running().startReplay(session.tables(), std::move(file));
    auto& main = session.windows().openScreen<MainScreen>(session.tables(), variant);
    // The main screen is disabled so that the player can only watch.
    session.windows().setEnabled(main, false);
    session.windows().openScreen<ReplayScreen>(session.tables(), shownCode, months);
    (void)game;
    session.syncScreens();
}

ReplayScreen::ReplayScreen(const Tables& tables, std::string code, int months)
    : Screen(ScreenKind::Replay, kId, Variant::Male, tables.screens.sharedLife.caption, true),
      texts_(tables.screens.sharedLife),
      code_(std::move(code)),
      months_(months) {
    // The five playback buttons carry roles 0..4; setState later finds them again by caption
    // through control().
    addButton(texts_.pause, [this](Session&) { setState(State::Paused); });
    markLast(ControlRole::Playback, 0);
    addButton(texts_.resume, [this](Session&) { setState(State::Playing); });
    markLast(ControlRole::Playback, 1);
    addButton(texts_.normalSpeed, [this](Session&) { setSpeed(1); });
    markLast(ControlRole::Playback, 2);
    addButton(texts_.fastSpeed, [this](Session&) { setSpeed(4); });
    markLast(ControlRole::Playback, 3);
    addButton(texts_.step, [this](Session& s) { step(s); });
    markLast(ControlRole::Playback, 4);
    addButton(texts_.leave, [](Session& s) { leave(s); });
    markLast(ControlRole::Close);
    // setState runs twice here, because setSpeed calls it again so that the speed buttons reflect
    // speed 1.
    setState(State::Playing);
    setSpeed(1);
}

void ReplayScreen::setState(State state) {
    state_ = state;
    // In Ended or Mismatch, pause and resume are both hidden and step and both speeds are
    // disabled. For example, Playing at speed 4 shows pause, hides resume, disables step, enables
    // normal speed and disables fast speed.
    const bool going = state == State::Playing || state == State::Paused;
    control(texts_.pause).visible = state == State::Playing;
    control(texts_.resume).visible = state == State::Paused;
    control(texts_.step).enabled = state == State::Paused;
    control(texts_.normalSpeed).enabled = going && speed_ != 1;
    control(texts_.fastSpeed).enabled = going && speed_ != 4;
}

void ReplayScreen::setSpeed(int speed) {
    speed_ = speed;
    setState(state_);
}

NamedValues ReplayScreen::values(const Session&) const {
    const char* state = state_ == State::Playing  ? "playing"
                        : state_ == State::Paused ? "paused"
                        : state_ == State::Ended  ? "ended"
                                                  : "mismatch";
    return {{"title", texts_.title.fill({code_})},
            {"progress", texts_.progress.fill({std::to_string(month_), std::to_string(months_)})},
            {"state", state},
            {"speed", std::to_string(speed_)},
            {"event", event_},
            {"answer", answer_},
            {"result", result_},
            {"verdict", state_ == State::Mismatch ? texts_.mismatch : state_ == State::Ended ? texts_.ended : ""}};
}

void ReplayScreen::tick(Session& session) {
    // At speed 4 a tick plays up to four months, and the loop stops early once step has moved the
    // state off Playing.
    for (int i = 0; i < speed_ && state_ == State::Playing; ++i) step(session);
}

void ReplayScreen::step(Session& session) {
    LifeReplay* replay = session.running().replay();
    // A finished or mismatched playback ignores further steps, whether they come from tick or from
    // the step button.
    if (!replay || state_ == State::Ended || state_ == State::Mismatch) return;
    const std::optional<LifeReplay::Month> month = replay->playMonth();
    if (!month) {
        finish(session);
        return;
    }
    month_ = month->number;
    const std::vector<LifeEntry>& entries = replay->game().record().entries();
    // The event is the prompt of the last record entry, or empty when the record has none.
    event_ = entries.empty() ? std::string() : entries.back().prompt;
    // An absent answer leaves the text empty; true shows the accepted wording and false the
    // declined wording.
    answer_ = month->accepted ? answerText(*month->accepted ? EventAnswer::Accepted : EventAnswer::Declined, {})
                              : std::string();
    result_ = month->answer.message;
    session.syncScreens();
    // The month's last choices (a lone answer) are played with the month: the life may end now.
    if (replay->choicesUsed()) finish(session);
}

void ReplayScreen::finish(Session& session) {
    LifeReplay* replay = session.running().replay();
    if (!replay) return;
    const LifeReplay::Outcome outcome = replay->finish(session.clock().today());
    // A reproduced life that is not over only reaches Ended, with no ending screen; a life that is
    // not reproduced reaches Mismatch and also gets a message.
    if (outcome != LifeReplay::Outcome::Reproduced || !replay->game().over()) {
        setState(outcome == LifeReplay::Outcome::Reproduced ? State::Ended : State::Mismatch);
        if (state_ == State::Mismatch) session.report().message(texts_.mismatch);
        return;
    }
    setState(State::Ended);
    EndingScreen::openFor(session, replay->game().variant());
}

// This is static and shared by the leave button and the close box: it discards the game and brings
// back the splash screen.
void ReplayScreen::leave(Session& session) {
    session.discardGame();
    session.showSplash();
}

void ReplayScreen::closeBox(Session& session) { leave(session); }

}  // namespace qingwu
