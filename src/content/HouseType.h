#pragma once
// A house type of the estate agency as content reads it.
#include <string>

namespace qingwu {

struct HouseType {
    std::string baseLabel;     // the label in the agency's list of base prices
    double basePrice = 0;      // yuan at an index of 100
    std::string purchaseLine;  // the purchase screen's line, the price follows it
    int ability = 0;
    int experience = 0;
    int happiness = 0;
    std::string house;  // the `HouseKind` text of the owner
    std::string named;  // the type as the messages name it
};

}  // namespace qingwu
