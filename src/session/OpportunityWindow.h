#pragma once
#include <utility>

#include "core/GameState.h"
#include "session/Screen.h"

namespace qingwu {

// `jiyu`: an opportunity from an activity's world and four ways to react to it.
class OpportunityWindow final : public Screen {
public:
    explicit OpportunityWindow(const Tables& tables);
    // Shows the window for the opportunity in `jiyu`; an open window keeps its opportunity.
    static void openFor(Session& session);
    // The rule of a confirmed reaction: the love and career points of option `option` (0–3) of
    // opportunity `number` (none for an unknown one or no option) join `aiqing` and `shiye`.
    // Returns the points given.
    static std::pair<int, int> react(const Tables& tables, GameState& game, int number, int option);
    NamedValues values(const Session& session) const override;

private:
    void choose(int option);
    void confirm(Session& session);

    int number_ = 0;
    int chosen_ = -1;
    bool hintShown_ = true;
    std::string aiqing_;
    std::string shiye_;
};

}  // namespace qingwu
