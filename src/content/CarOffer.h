#pragma once
// An offer of the car supermarket as content reads it.
#include <string>

namespace qingwu {

struct CarOffer {
    std::string caption;  // the offer's line: model, price and monthly cost
    std::string model;    // the model as the purchase message names it
    double price = 0;
    int bonus = 0;    // added to ability, experience and happiness
    std::string car;  // the `CarKind` text of the owner
};

}  // namespace qingwu
