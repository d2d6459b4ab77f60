/*
 * Shows the hall of lives with a close button; values reports whether the hall was unavailable,
 * empty or read, and how many lives it holds. Exporting a challenge life takes two steps.
 * exportLife finds the life's kept file on the shelf beside the saves, remembers it and asks where
 * to save. fileChosen then writes the remembered life to the chosen path and clears it.
 */
#include "session/HallScreen.h"

#include <utility>

#include "content/ChallengeTexts.h"
#include "content/DialogTexts.h"
#include "content/ScreenTexts.h"
#include "content/SharedLifeTexts.h"
#include "game/LifeShelf.h"
#include "content/Tables.h"
#include "record/SaveStore.h"
#include "record/HallOfLives.h"
#include "session/LifeSharing.h"
#include "session/Session.h"

namespace qingwu {

HallScreen::HallScreen(const ScreenTexts::Hall& texts, Variant variant)
    : Screen(ScreenKind::Hall, kId, variant, texts.caption, true) {
    addButton(texts.close, [](Session& s) { s.windows().close(kId); });
    markLast(ControlRole::Close);
}

HallScreen& HallScreen::openFor(Session& session, Variant variant) {
    return session.windows().openScreen<HallScreen>(session.tables().screens.hall, variant);
}

void HallScreen::copyChallenge(Session& session, const std::string& code) {
    session.report().copyToClipboard(code);
    session.report().notice(session.tables().screens.challenge.copied.fill({code}));
}

std::optional<LifeFile> HallScreen::keptLife(const Session& session, const FinishedLife& life) {
    // Only challenge lives are kept on the shelf. A life without a challenge code, or a program
    // with no save folder, gives nothing.
    if (life.challenge.empty()) return std::nullopt;
    const std::optional<std::filesystem::path> folder = SaveStore::forProgramFolder(session.home()).folder();
    return folder ? LifeShelf(*folder).find(life) : std::nullopt;
}

void HallScreen::exportLife(Session& session, const FinishedLife& life) {
    exporting_ = keptLife(session, life);
    // Without a kept file, no save location is asked for and no export stays pending.
    if (!exporting_) return;
    session.report().askWhereToSave(id(), session.tables().screens.sharedLife.proposedName.fill({exporting_->code}));
}

void HallScreen::fileChosen(Session& session, const std::filesystem::path& path) {
    // exchange clears the pending life before writing, so a second file choice without a new
    // exportLife writes nothing.
    const std::optional<LifeFile> life = std::exchange(exporting_, std::nullopt);
    if (!life) return;
    writeSharedLife(session, *life, path);
}

NamedValues HallScreen::values(const Session& session) const {
    const HallOfLives& hall = session.hallOfLives();
    const char* state = hall.state() == HallOfLives::State::Unavailable ? "unavailable"
                        : hall.state() == HallOfLives::State::Empty     ? "empty"
                                                                        : "read";
    return {{"hall", state}, {"lives", std::to_string(hall.lives().size())}};
}

}  // namespace qingwu
