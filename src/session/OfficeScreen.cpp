#include "session/OfficeScreen.h"

#include "content/Tables.h"
#include "core/MonthlyPlan.h"
#include "core/Numbers.h"
#include "session/Session.h"

namespace qingwu {

OfficeScreen::OfficeScreen() : Screen("work", Variant::Male, "公司办公室", true) {
    controls()[static_cast<std::size_t>(addButton("知道了", [this](Session& s) { dismiss(s); }))].isDefault = true;
}

void OfficeScreen::explainPlan(Session& session, int workDays, const std::string& workIncome) {
    const Messages& texts = session.tables().messages;
    const std::string& reason = workDays >= kNormalWorkDays ? texts.overtimeReason
                                : workDays == kMinWorkDays  ? texts.longLeaveReason
                                                            : texts.leaveReason;
    auto& office = session.openScreen<OfficeScreen>();
    session.showText(office, texts.office.fill({reason, formatNumber(workDays), workIncome}));
}

void OfficeScreen::dismiss(Session& session) { session.close(id()); }

}  // namespace qingwu
