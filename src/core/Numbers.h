#pragma once
// Number conventions of the game state: every number is stored as decimal text.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace qingwu {

// Reads the leading number of a field's text; anything that is not a finite number reads as 0.
double parseNumber(std::string_view text);

// Writes a number as a field's text: " 2200", " 0", "-350", " 60.6" (at most 15 significant digits).
std::string formatNumber(double value);

// formatNumber written over `out`, reusing its storage: the hot rules update fields in place.
void formatNumberInto(std::string& out, double value);

// The same number without the leading blank ("2200", "-3"): totals and amounts inside texts.
std::string formatPlainNumber(double value);

// Rounds to the nearest whole number, ties to the even neighbour; saturates at the 64-bit range.
inline std::int64_t roundHalfEven(double value) {
    if (value != value) return 0;  // not a number
    constexpr double limit = 9223372036854775808.0;  // 2^63
    if (value >= limit) return std::numeric_limits<std::int64_t>::max();
    if (value < -limit) return std::numeric_limits<std::int64_t>::min();
    // Adding and taking away 2^52 leaves a whole number rounded as the hardware rounds: to the
    // nearest, ties to even (nearbyint in the default mode, without the library call). From 2^52
    // on every double is already whole.
    constexpr double wholeFrom = 4503599627370496.0;  // 2^52
    if (value >= 0) {
        if (value < wholeFrom) value = (value + wholeFrom) - wholeFrom;
    } else if (value > -wholeFrom) {
        value = (value - wholeFrom) + wholeFrom;
    }
    return static_cast<std::int64_t>(value);
}

// The largest whole number not above the value (finite input expected; non-finite gives 0).
inline double floorNumber(double value) {
    if (value - value != 0.0) return 0.0;  // an infinity or not a number
    return std::floor(value);
}

// Parse, add, round half-even and write back: the usual update of a number field.
std::string addRounded(std::string_view field, double delta);

namespace detail {
// The conversions without their shortcut for whole numbers: the reference the shortcuts must
// agree with byte for byte.
double parseNumberGeneral(std::string_view text);
std::string formatNumberGeneral(double value);
}  // namespace detail

}  // namespace qingwu
