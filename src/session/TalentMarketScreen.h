#pragma once
#include <cstddef>

#include "session/Screen.h"
#include "session/VenueBanner.h"

namespace qingwu {

// `Form10` / `Form10g`: the talent market, twelve posts with one "应聘" button each.
class TalentMarketScreen final : public Screen {
public:
    // The banner across the top of the venue's window.
    static constexpr VenueBanner kBanner{"💼", "人才市场", "每月一次应聘机会"};

    TalentMarketScreen(const Tables& tables, Variant variant);
    // Opens the market of the variant (or leaves it open).
    static TalentMarketScreen& openFor(Session& session, Variant variant);

private:
    void apply(Session& session, std::size_t row);
};

}  // namespace qingwu
