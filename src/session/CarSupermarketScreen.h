#pragma once
#include <cstddef>

#include "session/Screen.h"

namespace qingwu {

// `Form8` / `Form8g`: the car supermarket, five cars with one "购买" button each.
class CarSupermarketScreen final : public Screen {
public:
    explicit CarSupermarketScreen(Variant variant);
    // Opens the supermarket (or leaves it open) with the cars up to the one owned disabled.
    static CarSupermarketScreen& openFor(Session& session, Variant variant);

private:
    void buy(Session& session, std::size_t rank);
};

}  // namespace qingwu
