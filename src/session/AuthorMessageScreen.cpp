/*
 * Shows the author's message window and plays its music, stepping through the message tracks one
 * per press of the change-music button and showing each track's title.
 */
#include "session/AuthorMessageScreen.h"

#include "content/DialogTexts.h"
#include "content/Messages.h"
#include "content/ScreenTexts.h"
#include "content/Tables.h"
#include "session/Session.h"

namespace qingwu {

AuthorMessageScreen::AuthorMessageScreen(const ScreenTexts::AuthorMessage& texts)
    : Screen(ScreenKind::AuthorMessage, "zhuce", Variant::Male, texts.caption, true) {
    addButton(texts.changeMusic, [this](Session& s) { changeMusic(s); });
    markLast(ControlRole::ChangeMusic);
}

void AuthorMessageScreen::openFor(Session& session) {
    // An open message keeps its window and the track now playing; only a first opening starts
    // track 0.
    if (session.windows().find("zhuce")) return;
    auto& screen = session.windows().openScreen<AuthorMessageScreen>(session.tables().screens.authorMessage);
    screen.play(session, 0);
}

void AuthorMessageScreen::play(Session& session, std::size_t track) {
    track_ = track;
    const auto& tracks = session.tables().messages.tracks;
    session.report().playSound(id(), tracks[track_].sound);
    session.report().showText(*this, tracks[track_].title);
}

// Wraps past the last track: with 3 tracks, track 2 goes to 0.
void AuthorMessageScreen::changeMusic(Session& session) { play(session, (track_ + 1) % session.tables().messages.tracks.size()); }

}  // namespace qingwu
