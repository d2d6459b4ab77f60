#pragma once
#include <string>
#include <string_view>

#include "content/DialogTexts.h"
#include "content/ScreenTexts.h"
#include "session/Screen.h"

namespace qingwu {

// `work`: the male office screen that explains the month's plan.
class OfficeScreen final : public Screen {
public:
    // The fixed picture its window shows.
    static constexpr std::string_view kPicture = "pict/work1.p";
    explicit OfficeScreen(const ScreenTexts::Office& texts);
    // The line above the clerk's words.
    const std::string& speaker() const { return texts_.speaker; }
    // Opens the office (or keeps it open) and explains a plan of d work days and its pay.
    static void explainPlan(Session& session, int workDays, const std::string& workIncome);

private:
    void dismiss(Session& session);

    const ScreenTexts::Office& texts_;
};

}  // namespace qingwu
