#pragma once
#include <cstddef>

#include "session/Screen.h"
#include "session/VenueBanner.h"

namespace qingwu {

// `Form8` / `Form8g`: the car supermarket, five cars with one "购买" button each.
class CarSupermarketScreen final : public Screen {
public:
    // The banner across the top of the venue's window.
    static constexpr VenueBanner kBanner{"🚗", "汽车超市", "有车一族，说走就走"};

    CarSupermarketScreen(const Tables& tables, Variant variant);
    // Opens the supermarket (or leaves it open) with the cars up to the one owned disabled.
    static CarSupermarketScreen& openFor(Session& session, Variant variant);

private:
    void buy(Session& session, std::size_t rank);
};

}  // namespace qingwu
