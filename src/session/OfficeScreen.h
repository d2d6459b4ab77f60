#pragma once
#include <string>

#include "session/Screen.h"

namespace qingwu {

// `work`: the male office screen that explains the month's plan.
class OfficeScreen final : public Screen {
public:
    OfficeScreen();
    // Opens the office (or keeps it open) and explains a plan of d work days and its pay.
    static void explainPlan(Session& session, int workDays, const std::string& workIncome);

private:
    void dismiss(Session& session);
};

}  // namespace qingwu
