#pragma once
#include "session/Screen.h"

namespace qingwu {

// `Form7` / `Form7g`: the lottery centre, one ticket a month drawn at once.
class LotteryScreen final : public Screen {
public:
    explicit LotteryScreen(Variant variant);
    // Opens the lottery (or leaves it open) ready for a draw.
    static LotteryScreen& openFor(Session& session, Variant variant);

private:
    void buyTicket(Session& session);
};

}  // namespace qingwu
