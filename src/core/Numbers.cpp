#include "core/Numbers.h"

#include <cmath>
#include <charconv>
#include <system_error>
#include <limits>

namespace qingwu {

namespace {

// Below 2^64 every whole double is exactly a 64-bit unsigned number.
constexpr double kWholeLimit = 18446744073709551616.0;

}  // namespace

double parseNumber(std::string_view text) {
    // Most fields hold a whole number, often with a leading blank (" 2200", "-350", "96"): read
    // those without the general scanner. Anything else (a fraction, an exponent, more than 18
    // digits, no digit at all) takes the general path.
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
    const char* const digits = p;
    std::uint64_t whole = 0;
    while (p < end && p - digits < 18 && static_cast<unsigned char>(*p - '0') < 10)
        whole = whole * 10 + static_cast<std::uint64_t>(*p++ - '0');
    if (p > digits && (p == end || (*p != '.' && *p != 'e' && *p != 'E' && static_cast<unsigned char>(*p - '0') >= 10))) {
        if (whole == 0) return 0.0;  // no negative zero
        // Below 10^18 the conversion rounds to nearest, as reading the digits does.
        const double value = static_cast<double>(whole);
        return negative ? -value : value;
    }
    return detail::parseNumberGeneral(text);
}

double detail::parseNumberGeneral(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    const std::size_t digitsStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    std::size_t mantissaDigits = i - digitsStart;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fracStart = ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        mantissaDigits += i - fracStart;
    }
    if (mantissaDigits == 0) return 0.0;
    // An exponent counts only when digits follow it: "12e" reads as 12.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '-' || text[j] == '+')) ++j;
        const std::size_t expDigits = j;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
        if (j > expDigits) i = j;
    }
    // from_chars is locale-independent (the Qt side sets the C locale from the environment)
    // and rejects a leading '+', so skip it here.
    std::string_view number = text.substr(start, i - start);
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec != std::errc() || !std::isfinite(value)) return 0.0;
    return value == 0.0 ? 0.0 : value;  // no negative zero
}

namespace {

// Writes a whole number's field text into `buffer` and returns its end, or nullptr when the
// value is not a whole number below 2^64.
char* formatWhole(char (&buffer)[24], double value) {
    const double magnitude = std::fabs(value);
    if (!(magnitude < kWholeLimit)) return nullptr;
    const auto whole = static_cast<std::uint64_t>(magnitude);
    if (static_cast<double>(whole) != magnitude) return nullptr;
    buffer[0] = value < 0 ? '-' : ' ';
    return std::to_chars(buffer + 1, buffer + sizeof buffer, whole).ptr;
}

}  // namespace

std::string formatNumber(double value) {
    if (!std::isfinite(value) || value == 0.0) return " 0";
    // A whole number: its digits straight from the integer, built in place.
    char buffer[24];
    if (char* end = formatWhole(buffer, value)) return std::string(buffer, end);
    return detail::formatNumberGeneral(value);
}

void formatNumberInto(std::string& out, double value) {
    if (!std::isfinite(value) || value == 0.0) {
        out.assign(" 0");
        return;
    }
    char buffer[24];
    if (char* end = formatWhole(buffer, value)) {
        out.assign(buffer, end);
        return;
    }
    out = detail::formatNumberGeneral(value);
}

std::string detail::formatNumberGeneral(double value) {
    if (!std::isfinite(value) || value == 0.0) return " 0";
    const double magnitude = std::fabs(value);
    char buffer[400];
    std::to_chars_result result{};
    if (magnitude == std::floor(magnitude)) {
        // Whole numbers keep every digit, so large amounts of money never lose value.
        result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, 0);
    } else {
        result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::general, 15);
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(result.ptr - buffer) + 1);
    text += value < 0 ? '-' : ' ';
    text.append(buffer, result.ptr);
    return text;
}

std::string formatPlainNumber(double value) {
    std::string text = formatNumber(value);
    if (text.front() == ' ') text.erase(0, 1);
    return text;
}


std::string addRounded(std::string_view field, double delta) {
    return formatNumber(static_cast<double>(roundHalfEven(parseNumber(field) + delta)));
}

}  // namespace qingwu
