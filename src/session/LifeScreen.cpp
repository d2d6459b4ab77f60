#include "session/LifeScreen.h"

#include "session/Session.h"

namespace qingwu {

LifeScreen::LifeScreen(Variant variant) : Screen(ScreenKind::Life, kId, variant, "人生轨迹", true) {
    for (const char* tab : {"人生轨迹", "人生日记"}) {
        Control control;
        control.caption = tab;
        control.kind = ControlKind::Option;
        control.group = "页";
        control.checked = std::string_view(tab) == "人生轨迹";
        const std::string page = std::string_view(tab) == "人生轨迹" ? "chart" : "diary";
        control.onPress = [this, page](Session&) { showPage(page); };
        addControl(std::move(control));
    }
    addButton("关闭", [](Session& s) { s.close(kId); });
}

LifeScreen& LifeScreen::openFor(Session& session, Variant variant) {
    return session.openScreen<LifeScreen>(variant);
}

NamedValues LifeScreen::values(const Session& session) const {
    const LifeRecord* record = session.lifeRecord();
    return {{"page", page_}, {"entries", std::to_string(record ? record->entries().size() : 0)}};
}

void LifeScreen::showPage(std::string page) {
    page_ = std::move(page);
    control("人生轨迹").checked = page_ == "chart";
    control("人生日记").checked = page_ == "diary";
    // The title names the page on show: the caption of its tab.
    setWindowCaption(page_ == "chart" ? "人生轨迹" : "人生日记");
}

}  // namespace qingwu
