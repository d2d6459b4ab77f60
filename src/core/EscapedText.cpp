#include "core/EscapedText.h"

#include <string_view>

namespace qingwu {

namespace {

// The length of the valid UTF-8 sequence at the start of `text`, or 0 when it does not start
// with one (a stray or cut-off byte, an overlong form, a surrogate, a code point past U+10FFFF).
std::size_t validSequence(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead == 0xE0) length = 3, low = 0xA0;
    else if (lead == 0xED) length = 3, high = 0x9F;
    else if (lead >= 0xE1 && lead <= 0xEF) length = 3;
    else if (lead == 0xF0) length = 4, low = 0x90;
    else if (lead == 0xF4) length = 4, high = 0x8F;
    else if (lead >= 0xF1 && lead <= 0xF3) length = 4;
    else return 0;
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

}  // namespace

std::string escapeText(const std::string& text) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t length = validSequence(rest);
        const char c = rest.front();
        if (length == 0 || c == '\0') {
            // Not text: the byte itself, so that every output line is valid UTF-8.
            const auto value = static_cast<unsigned char>(c);
            out += "\\x";
            out += kHex[value >> 4];
            out += kHex[value & 0xF];
            rest.remove_prefix(1);
            continue;
        }
        switch (c) {
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\\': out += "\\\\"; break;
            default: out.append(rest.substr(0, length));
        }
        rest.remove_prefix(length);
    }
    return out;
}

}  // namespace qingwu
