#pragma once
#include <string_view>

#include "content/ScreenTexts.h"
#include "content/VenueTexts.h"
#include "session/Screen.h"

namespace qingwu {

// `Form7` / `Form7g`: the lottery centre, one ticket a month drawn at once.
class LotteryScreen final : public Screen {
public:
    // The fixed picture its window shows.
    static constexpr std::string_view kPicture = "pict/caipiao.p";
    // The banner across the top of the venue's window.
    const VenueBanner& banner() const { return texts_.banner; }

    LotteryScreen(const Tables& tables, Variant variant);
    // Opens the lottery (or leaves it open) ready for a draw.
    static LotteryScreen& openFor(Session& session, Variant variant);

private:
    const ScreenTexts::Lottery& texts_;
    void buyTicket(Session& session);
};

}  // namespace qingwu
