/*
 * Turns a template text into a list of parts, each a literal run followed by the slot of one
 * blank, once at load time. Fill then only joins the parts with the values passed in, checking
 * just that their count matches the names given here.
 */
#include "content/TextTemplate.h"

#include <stdexcept>

namespace qingwu {

TextTemplate::TextTemplate(std::string_view text, std::initializer_list<std::string_view> required,
                           std::initializer_list<std::string_view> optional)
    : slots_(required.size() + optional.size()) {
    std::vector<std::string_view> names(required);
    names.insert(names.end(), optional.begin(), optional.end());
    std::vector<bool> used(names.size(), false);
    std::string literal;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find_first_of("{}", at);
        if (open == std::string_view::npos) {
            literal += text.substr(at);
            break;
        }
        // A '}' found before any '{' has no opener; "{{" is no escape, so "a{{b}" reads the name
        // "{b" and fails as unknown.
        if (text[open] == '}') throw std::invalid_argument("a '}' without its '{'");
        const std::size_t close = text.find('}', open);
        if (close == std::string_view::npos) throw std::invalid_argument("a '{' without its '}'");
        literal += text.substr(at, open - at);
        const std::string_view name = text.substr(open + 1, close - open - 1);
        int slot = -1;
        int index = 0;
        for (std::string_view known : names) {
            if (known == name) slot = index;
            ++index;
        }
        if (slot < 0) throw std::invalid_argument("unknown placeholder {" + std::string(name) + "}");
        used[static_cast<std::size_t>(slot)] = true;
        parts_.push_back({std::move(literal), slot});
        literal.clear();
        at = close + 1;
    }
    // The closing part holds the text after the last blank, possibly empty: "你购买了{house}。" with
    // required {"house"} gives ("你购买了", 0) then ("。", -1).
    parts_.push_back({std::move(literal), -1});
    // Only required names must appear; an optional one may be absent, and its value is then
    // ignored by fill.
    for (std::size_t index = 0; index < required.size(); ++index)
        if (!used[index]) throw std::invalid_argument("missing placeholder {" + std::string(names[index]) + "}");
}

std::string TextTemplate::fill(std::initializer_list<std::string_view> values) const {
    if (values.size() != slots_) throw std::logic_error("a text template filled with the wrong number of values");
    const std::string_view* value = values.begin();
    std::size_t size = 0;
    for (const Part& part : parts_) size += part.literal.size() + (part.slot >= 0 ? value[part.slot].size() : 0);
    std::string out;
    out.reserve(size);
    for (const Part& part : parts_) {
        out += part.literal;
        if (part.slot >= 0) out += value[part.slot];
    }
    return out;
}

}  // namespace qingwu
