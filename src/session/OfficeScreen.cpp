#include "session/OfficeScreen.h"

#include "core/Numbers.h"
#include "session/Session.h"

namespace qingwu {

OfficeScreen::OfficeScreen() : Screen("work", Variant::Male, "公司办公室", true) {
    controls()[static_cast<std::size_t>(addButton("知道了", [this](Session& s) { dismiss(s); }))].isDefault = true;
}

void OfficeScreen::explainPlan(Session& session, int workDays, const std::string& workIncome) {
    std::string message;
    if (workDays >= 22) {
        message = "    你现在向公司申请本月加班，超出正常工作日的时间，公司将按天发给你加班工资，你工作获得的经验与能力也会相应更多。你也可以再考虑一下，重新选择决定，但当你开始本月的活动后，就不能再修改工作时间。";
    } else if (workDays == 4) {
        message = "    你现在向公司申请长假，但公司有规定你每月至少要来上班四天，公司只发放四天的基本工资。你也可以再考虑一下，重新选择决定，但当你开始本月的活动后，就不能再修改工作时间。";
    } else {
        message = "    你现在向公司申请本月请假，少于正常工作日的时间，公司将按天扣减你的月工资，你工作获得的经验与能力也会相应减少。你也可以再考虑一下，重新选择决定，但当你开始本月的活动后，就不能再修改工作时间。";
    }
    auto& office = session.openScreen<OfficeScreen>();
    session.showText(office, message + "\r\n\r\n计划本月工作时间：" + formatNumber(workDays) + "天\r\n\r\n预计本月工资总计：" +
                                 workIncome + "元");
}

void OfficeScreen::dismiss(Session& session) { session.close(id()); }

}  // namespace qingwu
