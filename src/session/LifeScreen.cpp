/*
 * Runs the life record window: two option tabs (chart and diary) and a close button. A tab press
 * calls showPage, which keeps page_, the checked state of both tabs and the window caption in
 * step. values() reports the page on show and how many entries the session's life record holds.
 */
#include "session/LifeScreen.h"

#include "content/DialogTexts.h"
#include "content/ScreenTexts.h"
#include "content/Tables.h"
#include "session/Session.h"

namespace qingwu {

LifeScreen::LifeScreen(const ScreenTexts::Life& texts, Variant variant)
    : Screen(ScreenKind::Life, kId, variant, texts.chart, true), texts_(texts) {
    // The two tabs are told apart by address rather than by caption. The chart tab starts checked
    // with role index 0, and the diary gets index 1.
    for (const std::string* tab : {&texts.chart, &texts.diary}) {
        Control control;
        control.caption = *tab;
        control.kind = ControlKind::Option;
        control.group = texts.tabs;
        control.checked = tab == &texts.chart;
        const std::string page = tab == &texts.chart ? "chart" : "diary";
        control.onPress = [this, page](Session&) { showPage(page); };
        addControl(std::move(control));
        markLast(ControlRole::Page, tab == &texts.chart ? 0 : 1);
    }
    addButton(texts.close, [](Session& s) { s.windows().close(kId); });
    markLast(ControlRole::Close);
}

LifeScreen& LifeScreen::openFor(Session& session, Variant variant) {
    return session.windows().openScreen<LifeScreen>(session.tables().screens.life, variant);
}

NamedValues LifeScreen::values(const Session& session) const {
    const LifeRecord* record = session.lifeRecord();
    // Without a life record the entry count reads 0.
    return {{"page", page_}, {"entries", std::to_string(record ? record->entries().size() : 0)}};
}

void LifeScreen::showPage(std::string page) {
    // page_ is stored first because the checks and the caption below all read it.
    page_ = std::move(page);
    control(texts_.chart).checked = page_ == "chart";
    control(texts_.diary).checked = page_ == "diary";
    // The title names the page on show: the caption of its tab.
    setWindowCaption(page_ == "chart" ? texts_.chart : texts_.diary);
}

}  // namespace qingwu
