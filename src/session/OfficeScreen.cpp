/*
 * Opens the office window that explains the chosen work plan, with a single default OK button that
 * closes it.
 */
#include "session/OfficeScreen.h"

#include "content/DialogTexts.h"
#include "content/Messages.h"
#include "content/ScreenTexts.h"
#include "content/Tables.h"
#include "core/MonthlyPlan.h"
#include "core/Numbers.h"
#include "session/Session.h"

namespace qingwu {

OfficeScreen::OfficeScreen(const ScreenTexts::Office& texts)
    : Screen(ScreenKind::Office, "work", Variant::Male, texts.caption, true), texts_(texts) {
    controls()[static_cast<std::size_t>(addButton(texts.ok, [this](Session& s) { dismiss(s); }))]
        .isDefault = true;
    markLast(ControlRole::Dismiss);
}

void OfficeScreen::explainPlan(Session& session, int workDays, const std::string& workIncome) {
    const Messages& texts = session.tables().messages;
    // The reason follows the day count: kNormalWorkDays or more gives the overtime reason, exactly
    // kMinWorkDays gives the long-leave reason, and any other count gives the leave reason.
    const std::string& reason = workDays >= kNormalWorkDays ? texts.overtimeReason
                                : workDays == kMinWorkDays  ? texts.longLeaveReason
                                                            : texts.leaveReason;
    auto& office = session.windows().openScreen<OfficeScreen>(session.tables().screens.office);
    // The office message is filled with the reason, the day count as a formatted number and the
    // income text, in that order.
    session.report().showText(office, texts.office.fill({reason, formatNumber(workDays), workIncome}));
}

void OfficeScreen::dismiss(Session& session) { session.windows().close(id()); }

}  // namespace qingwu
