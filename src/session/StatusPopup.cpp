#include "session/StatusPopup.h"

#include "content/DialogTexts.h"
#include "content/ScreenTexts.h"
#include "content/Tables.h"
#include "session/Session.h"

namespace qingwu {

StatusPopup::StatusPopup(const ScreenTexts::StatusPopup& texts)
    : Screen(ScreenKind::StatusPopup, "Form17", Variant::Male, texts.caption, false), texts_(texts) {
    // One button for each variant at the same place; the male one is visible from the start.
    addButton(texts.close, [this](Session& s) { dismiss(s); });
    markLast(ControlRole::Dismiss);
    const int female = addButton(texts.close, [this](Session& s) { dismiss(s); });
    markLast(ControlRole::Dismiss);
    controls()[static_cast<std::size_t>(female)].visible = false;
    for (Control& control : controls()) control.isDefault = true;
}

void StatusPopup::show(Session& session, Variant variant, std::string picture, std::string text) {
    session.windows().block("Form17");
    auto& popup = session.windows().reopenScreen<StatusPopup>("Form17", session.tables().screens.statusPopup);
    session.report().showPicture(popup, std::move(picture));
    session.report().showText(popup, std::move(text));
    const bool male = variant == Variant::Male;
    popup.control(popup.texts_.close, 1).visible = male;
    popup.control(popup.texts_.close, 2).visible = !male;
}

void StatusPopup::resetForReuse() {
    clearShownState();
    controls()[0].visible = true;
    controls()[1].visible = false;
}

void StatusPopup::dismiss(Session& session) {
    // Closing the popup enables the main screen again, unless something else still blocks it.
    session.windows().close(id());
}

}  // namespace qingwu
