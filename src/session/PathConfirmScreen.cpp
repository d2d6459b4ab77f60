/*
 * Confirms one career path picked on the path screen, for either variant. OK first looks up the
 * path's refusal for the variant. A non-empty refusal is shown as a message and sends the player
 * back to the path screen. Otherwise the male variant goes on to the difficulty screen, while the
 * female variant gets a game, its main screen and the tips at once. Reconsider closes this screen
 * and re-enables the path screen.
 */
#include "session/PathConfirmScreen.h"

#include "content/DialogTexts.h"
#include "content/Messages.h"
#include "core/ScreenRole.h"
#include "content/ScreenTexts.h"
#include "content/Tables.h"
#include "core/ScreenRole.h"
#include "session/DifficultyScreen.h"
#include "session/MainScreen.h"
#include "session/PathScreen.h"
#include "session/Session.h"
#include "session/TipScreen.h"

namespace qingwu {

PathConfirmScreen::PathConfirmScreen(const Tables& tables, Variant variant, int path)
    : Screen(ScreenRole::PathConfirm, tables, variant, tables.screens.pathConfirm.caption, false),
      path_(path) {
    const ScreenTexts::PathConfirm& texts = tables.screens.pathConfirm;
    controls()[static_cast<std::size_t>(addButton(texts.ok, [this](Session& s) { confirm(s); }))]
        .isDefault = true;
    markLast(ControlRole::Confirm);
    controls()[static_cast<std::size_t>(addButton(texts.reconsider, [this](Session& s) {
        reconsider(s);
    }))].isCancel = true;
    markLast(ControlRole::Back);
}

void PathConfirmScreen::confirm(Session& session) {
    const CareerPath& chosen = careerPaths(session.tables())[static_cast<std::size_t>(path_)];
    // Refusal slot 0 holds the male variant's text and slot 1 the female variant's.
    const std::string& refusal = chosen.refusal[variant() == Variant::Male ? 0 : 1];
    if (!refusal.empty()) {
        session.report().message(refusal);
        backToPaths(session);
        return;
    }
    if (variant() == Variant::Male) {
        session.windows().openScreen<DifficultyScreen>(session.tables());
    } else {
        session.createGame(Variant::Female);
        session.windows().openScreen<MainScreen>(session.tables(), Variant::Female);
        TipScreen::openFor(session);
    }
    // The next screens are opened before this screen, the path screen and `Form1` are closed.
    session.windows().close(id());
    session.windows().close(session.screenId(variant(), ScreenRole::Path));
    session.windows().close("Form1");
}

void PathConfirmScreen::reconsider(Session& session) { backToPaths(session); }

void PathConfirmScreen::backToPaths(Session& session) {
    const std::string paths = session.screenId(variant(), ScreenRole::Path);
    session.windows().close(id());
    // The path screen was disabled while this dialog was open, so it is enabled again here if it
    // still exists.
    if (Screen* screen = session.windows().find(paths)) session.windows().setEnabled(*screen, true);
}

}  // namespace qingwu
