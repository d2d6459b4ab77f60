#include "session/PathScreen.h"

#include "content/DialogTexts.h"
#include "content/Messages.h"
#include "content/ScreenTexts.h"
#include "content/Tables.h"
#include "core/ScreenRole.h"
#include "session/PathConfirmScreen.h"
#include "session/Session.h"

namespace qingwu {

std::span<const CareerPath> careerPaths(const Tables& tables) { return tables.messages.paths; }

PathScreen::PathScreen(const Tables& tables, Variant variant)
    : Screen(ScreenRole::Path, tables, variant, tables.screens.path.caption, false) {
    const std::span<const CareerPath> paths = careerPaths(tables);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const int button = addButton(paths[i].button, [this, i](Session& s) { choosePath(s, static_cast<int>(i)); });
        // Enter takes the one path that leads into the game.
        controls()[static_cast<std::size_t>(button)].isDefault = paths[i].refusal[0].empty();
        markLast(ControlRole::Path, static_cast<int>(i));
    }
}

void PathScreen::choosePath(Session& session, int path) {
    // The confirmation is a dialog of this screen: the path choice waits until it closes.
    session.windows().setEnabled(*this, false);
    auto& confirm = session.windows().openScreen<PathConfirmScreen>(session.tables(), variant(), path);
    const CareerPath& chosen = careerPaths(session.tables())[static_cast<std::size_t>(path)];
    session.report().showPicture(confirm, chosen.picture);
    session.report().showText(confirm, chosen.confirmation);
}

}  // namespace qingwu
