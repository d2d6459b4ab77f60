#pragma once
#include <cstddef>

#include "content/ScreenTexts.h"
#include "content/VenueTexts.h"
#include "session/Screen.h"

namespace qingwu {

// `Form8` / `Form8g`: the car supermarket, five cars with one "购买" button each.
class CarSupermarketScreen final : public Screen {
public:
    // The banner across the top of the venue's window.
    const VenueBanner& banner() const { return texts_.banner; }

    CarSupermarketScreen(const Tables& tables, Variant variant);
    // Opens the supermarket (or leaves it open) with the cars up to the one owned disabled.
    static CarSupermarketScreen& openFor(Session& session, Variant variant);

private:
    const ScreenTexts::CarSupermarket& texts_;
    void buy(Session& session, std::size_t rank);
};

}  // namespace qingwu
