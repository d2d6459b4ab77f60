#pragma once
#include "content/ScreenTexts.h"
#include "session/Screen.h"

namespace qingwu {

// `jiyujieju`: how love and career turned out, between the end of the months and the ending.
class OpportunityEnding final : public Screen {
public:
    explicit OpportunityEnding(const ScreenTexts::OpportunityEnding& texts);
    // Shows the love result; the main screen stays disabled.
    static void openFor(Session& session);

private:
    void continueLove(Session& session);
    void continueCareer(Session& session);
    void continueCompany(Session& session);
    void leave(Session& session);
    void showOnly(int index);
};

}  // namespace qingwu
