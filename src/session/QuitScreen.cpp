#include "session/QuitScreen.h"

#include <utility>

#include "content/Messages.h"
#include "content/Tables.h"
#include "session/SaveMenu.h"
#include "session/Session.h"

namespace qingwu {

QuitScreen::QuitScreen(const Tables& tables, Variant variant, std::function<void(Session&)> proceed)
    : Screen(ScreenKind::Quit, kId, variant, tables.messages.quitCaption, false),
      proceed_(std::move(proceed)) {
    const Messages& texts = tables.messages;
    save_ = addButton(texts.quitSave, [this](Session& s) { saveFirst(s); });
    // Enter saves: the answer that loses nothing.
    controls()[static_cast<std::size_t>(save_)].isDefault = true;
    addButton(texts.quitDiscard, [this](Session& s) { carryOut(s); });
    const int cancel = addButton(texts.quitCancel, [this](Session& s) { s.windows().close(id()); });
    // Escape only takes the question back.
    controls()[static_cast<std::size_t>(cancel)].isCancel = true;
}

void QuitScreen::askBefore(Session& session, Variant variant,
                           std::function<void(Session&)> proceed) {
    if (!session.running().unsavedMonths() || session.running().finished()) {
        proceed(session);
        return;
    }
    // Asked again while the question is up (the close box after "新游戏"): the latest request
    // is the one its answer carries out.
    if (auto* open = dynamic_cast<QuitScreen*>(session.windows().find(kId))) {
        open->proceed_ = std::move(proceed);
        return;
    }
    auto& question = session.windows().openScreen<QuitScreen>(session.tables(), variant, std::move(proceed));
    session.report().showText(question, session.tables().messages.quitQuestion);
    session.windows().block(kId);
}

void QuitScreen::syncControls(const Session& session) {
    const auto& blockers = session.windows().blockers();
    const bool onlyThis = blockers.size() == (blockers.contains(std::string_view(kId)) ? 1u : 0u);
    controls()[static_cast<std::size_t>(save_)].enabled = onlyThis;
}

void QuitScreen::saveFirst(Session& session) {
    // A failed save has shown its message: nothing closes, the player chooses again.
    if (!SaveMenu::save(session, variant())) return;
    carryOut(session);
}

void QuitScreen::carryOut(Session& session) {
    // What was asked closes every screen of the game, this one with them.
    const std::function<void(Session&)> action = proceed_;
    action(session);
    session.windows().close(id());
}

}  // namespace qingwu
