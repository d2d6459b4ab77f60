#include "session/StatusPopup.h"

#include "session/Session.h"

namespace qingwu {

StatusPopup::StatusPopup() : Screen(ScreenKind::StatusPopup, "Form17", Variant::Male, "状态变化", false) {
    // One button for each variant at the same place; the male one is visible from the start.
    addButton("点击关闭", [this](Session& s) { dismiss(s); });
    const int female = addButton("点击关闭", [this](Session& s) { dismiss(s); });
    controls()[static_cast<std::size_t>(female)].visible = false;
    for (Control& control : controls()) control.isDefault = true;
}

void StatusPopup::show(Session& session, Variant variant, std::string picture, std::string text) {
    session.block("Form17");
    auto& popup = session.reopenScreen<StatusPopup>("Form17");
    session.showPicture(popup, std::move(picture));
    session.showText(popup, std::move(text));
    const bool male = variant == Variant::Male;
    popup.control("点击关闭", 1).visible = male;
    popup.control("点击关闭", 2).visible = !male;
}

void StatusPopup::resetForReuse() {
    clearShownState();
    controls()[0].visible = true;
    controls()[1].visible = false;
}

void StatusPopup::dismiss(Session& session) {
    // Closing the popup enables the main screen again, unless something else still blocks it.
    session.close(id());
}

}  // namespace qingwu
