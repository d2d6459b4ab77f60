#pragma once
#include <string_view>
#include <string>

#include "session/Screen.h"

namespace qingwu {

// `work`: the male office screen that explains the month's plan.
class OfficeScreen final : public Screen {
public:
    // The fixed picture its window shows.
    static constexpr std::string_view kPicture = "pict/work1.p";
    // The line above the clerk's words.
    static constexpr std::string_view kSpeaker = "人力资源主管：";
    OfficeScreen();
    // Opens the office (or keeps it open) and explains a plan of d work days and its pay.
    static void explainPlan(Session& session, int workDays, const std::string& workIncome);

private:
    void dismiss(Session& session);
};

}  // namespace qingwu
