#pragma once
#include <cstddef>
#include <cstdint>

#include "session/Screen.h"

namespace qingwu {

// `Form9` / `Form9g`: the eight house types at this month's prices, opened from the agency.
class HousePurchaseScreen final : public Screen {
public:
    HousePurchaseScreen(Variant variant, std::int64_t houseIndex);
    // Opens the purchase screen at the agency's index (or leaves it open).
    static HousePurchaseScreen& openFor(Session& session, Variant variant, std::int64_t houseIndex);

    NamedValues values(const Session& session) const override;

private:
    void buy(Session& session, std::size_t type);
    void walkAway(Session& session);

    std::int64_t houseIndex_;
};

}  // namespace qingwu
