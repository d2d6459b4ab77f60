#pragma once
#include <cstddef>

#include "content/ScreenTexts.h"
#include "content/VenueTexts.h"
#include "session/Screen.h"

namespace qingwu {

// `Form10` / `Form10g`: the talent market, twelve posts with one "应聘" button each.
class TalentMarketScreen final : public Screen {
public:
    // The banner across the top of the venue's window.
    const VenueBanner& banner() const { return texts_.banner; }

    TalentMarketScreen(const Tables& tables, Variant variant);
    // Opens the market of the variant (or leaves it open).
    static TalentMarketScreen& openFor(Session& session, Variant variant);

private:
    const ScreenTexts::TalentMarket& texts_;
    void apply(Session& session, std::size_t row);
};

}  // namespace qingwu
