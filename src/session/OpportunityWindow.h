#pragma once
#include <utility>

#include "core/GameState.h"
#include "content/ScreenTexts.h"
#include "session/Screen.h"

namespace qingwu {

// `jiyu`: an opportunity from an activity's world and four ways to react to it.
class OpportunityWindow final : public Screen {
public:
    explicit OpportunityWindow(const Tables& tables);
    // Shows the window for the opportunity in `jiyu`; an open window keeps its opportunity.
    static void openFor(Session& session);
    NamedValues values(const Session& session) const override;

private:
    const ScreenTexts::Opportunity& texts_;

    void choose(int option);
    void confirm(Session& session);

    int number_ = 0;
    int chosen_ = -1;
    bool hintShown_ = true;
    std::string aiqing_;
    std::string shiye_;
};

}  // namespace qingwu
