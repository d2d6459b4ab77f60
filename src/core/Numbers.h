#pragma once
// Number conventions of the game state: every number is stored as decimal text.
#include <cstdint>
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
std::int64_t roundHalfEven(double value);

// The largest whole number not above the value (finite input expected; non-finite gives 0).
double floorNumber(double value);

// Parse, add, round half-even and write back: the usual update of a number field.
std::string addRounded(std::string_view field, double delta);

namespace detail {
// The conversions without their shortcut for whole numbers: the reference the shortcuts must
// agree with byte for byte.
double parseNumberGeneral(std::string_view text);
std::string formatNumberGeneral(double value);
}  // namespace detail

}  // namespace qingwu
