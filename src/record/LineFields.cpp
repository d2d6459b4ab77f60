/*
 * Helpers for the record's line format, in which lines hold tab-separated key=value fields and a
 * list value joins items with bars. escape and unescape swap backslash, tab, newline, carriage
 * return and bar for backslash codes, so a value can never split a line, a field or a list item;
 * unescape(escape(x)) gives back x. splitLines checks the whole input for UTF-8 before splitting
 * it, clip cuts text at a character boundary, and dropOldest trims kept lines from the front to
 * fit a count and a byte budget.
 */
#include "record/LineFields.h"

namespace qingwu::lines {

std::string escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            // The bar becomes "\p", so joinList's separator never appears inside an item. For
            // example, "a|b" is written "a\pb".
            case '|': out += "\\p"; break;
            default: out += c;
        }
    }
    return out;
}

std::optional<std::string> unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A lone backslash at the end, or an unknown code after one, makes the whole text invalid.
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\': out += '\\'; break;
            case 't': out += '\t'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 'p': out += '|'; break;
            default: return std::nullopt;
        }
    }
    return out;
}

std::string joinList(const std::vector<std::string>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out += '|';
        out += escape(items[i]);
    }
    return out;
}

std::optional<std::vector<std::string>> splitList(std::string_view value) {
    std::vector<std::string> items;
    // An empty value reads as no items, while "a||b" reads as three items, the middle one empty.
    if (value.empty()) return items;
    while (true) {
        const std::size_t bar = value.find('|');
        std::optional<std::string> item = unescape(value.substr(0, bar));
        if (!item) return std::nullopt;
        items.push_back(std::move(*item));
        if (bar == std::string_view::npos) return items;
        value.remove_prefix(bar + 1);
    }
}

bool validUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t length;
        char32_t code;
        // The lead byte gives the length and its payload bits. Any other lead byte, including a
        // stray continuation byte, fails.
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            length = 2;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            code = c & 0x07;
        } else {
            return false;
        }
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and code points past the last plane are not UTF-8.
        static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        // kLeast is indexed by length. For example, C0 80 decodes to 0, below 0x80, and is
        // rejected as overlong.
        if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

std::optional<std::vector<std::string_view>> splitLines(std::string_view bytes, std::size_t maxLine) {
    if (!validUtf8(bytes)) return std::nullopt;
    std::vector<std::string_view> out;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        // A CRLF ending reads like LF; the length check applies after the CR is removed.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() > maxLine) return std::nullopt;
        out.push_back(line);
        // A final newline ends the loop with no empty last line, while "a\n\nb" keeps an empty
        // middle line.
        if (end == std::string_view::npos) break;
        bytes.remove_prefix(end + 1);
    }
    return out;
}

std::optional<Fields> splitFields(std::string_view line) {
    Fields fields;
    while (true) {
        const std::size_t tab = line.find('\t');
        const std::string_view field = line.substr(0, tab);
        const std::size_t equals = field.find('=');
        // Every field, even the last one, needs an '='. The key stops at the first '=', so values
        // may hold more of them.
        if (equals == std::string_view::npos) return std::nullopt;
        fields.emplace_back(field.substr(0, equals), field.substr(equals + 1));
        if (tab == std::string_view::npos) return fields;
        line.remove_prefix(tab + 1);
    }
}

std::string clip(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return std::string(text);
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end));
}

std::size_t dropOldest(std::vector<KeptLine>& lines, std::size_t headerBytes, std::size_t maxLines,
                       std::size_t maxBytes) {
    // Each line and the header is counted with its newline.
    std::size_t bytes = headerBytes + 1;
    for (const KeptLine& line : lines) bytes += line.text.size() + 1;
    std::size_t drop = 0;
    // Lines are dropped from the front while too many remain or the bytes exceed the budget. For
    // example, five lines with maxLines 3 lose the first two.
    while (drop < lines.size() && (lines.size() - drop > maxLines || bytes > maxBytes)) {
        bytes -= lines[drop].text.size() + 1;
        ++drop;
    }
    std::size_t shownDropped = 0;
    // Only dropped lines marked shown are counted in the result.
    for (std::size_t i = 0; i < drop; ++i) shownDropped += lines[i].shown ? 1 : 0;
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(drop));
    return shownDropped;
}

}  // namespace qingwu::lines
