#pragma once
#include <cstddef>
#include <cstdint>

#include "content/ScreenTexts.h"
#include "content/VenueTexts.h"
#include "session/Screen.h"

namespace qingwu {

// `Form9` / `Form9g`: the eight house types at this month's prices, opened from the agency.
class HousePurchaseScreen final : public Screen {
public:
    // The banner across the top of the venue's window.
    const VenueBanner& banner() const { return texts_.banner; }

    HousePurchaseScreen(const Tables& tables, Variant variant,
                        std::int64_t houseIndex);
    // Opens the purchase screen at the agency's index (or leaves it open).
    static HousePurchaseScreen& openFor(Session& session, Variant variant, std::int64_t houseIndex);

    NamedValues values(const Session& session) const override;

private:
    const ScreenTexts::HousePurchase& texts_;
    void buy(Session& session, std::size_t type);
    void walkAway(Session& session);

    std::int64_t houseIndex_;
};

}  // namespace qingwu
