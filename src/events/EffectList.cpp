/*
 * Reads the attribute changes a result message lists and turns each into an Effect on the
 * GameState field its label names. fieldOfLabel looks one label up in kLabels. parseEffectList
 * walks the message byte by byte and tries every label at each position. On a match it reads a
 * sign, the digits and an optional percent sign, then resumes scanning after that item.
 */
#include "events/EffectList.h"

#include <array>


namespace qingwu {

namespace {

struct Label {
    std::string_view text;
    std::string_view field;
};

// Labels are compared as UTF-8 bytes; 交际 and 魅力 both name the social field.
constexpr std::array<Label, 8> kLabels{{
    {"金钱", "money"},
    {"健康", "health"},
    {"能力", "ability"},
    {"经验", "experience"},
    {"快乐", "happiness"},
    {"道德", "morality"},
    {"交际", "social"},
    {"魅力", "social"},
}};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string_view fieldOfLabel(std::string_view label) {
    for (const Label& known : kLabels)
        if (known.text == label) return known.field;
    // An unknown label gives an empty view.
    return {};
}

std::vector<Effect> parseEffectList(std::string_view message, Effect::Rounding added, Effect::Rounding percents) {
    std::vector<Effect> items;
    std::size_t pos = 0;
    while (pos < message.size()) {
        bool matched = false;
        for (const Label& label : kLabels) {
            if (message.substr(pos, label.text.size()) != label.text) continue;
            std::size_t at = pos + label.text.size();
            // A label not followed by + or - is no item, so the next label is tried.
            if (at >= message.size() || (message[at] != '+' && message[at] != '-')) continue;
            const int sign = message[at] == '-' ? -1 : 1;
            std::size_t digits = ++at;
            long long value = 0;
            // Reading stops once the value reaches 1000000000, so a long run of digits cannot
            // overflow; the digits left over are then skipped one byte at a time.
            while (digits < message.size() && isDigit(message[digits]) && value < 1000000000) {
                value = value * 10 + (message[digits] - '0');
                ++digits;
            }
            // A sign with no digit after it matches nothing.
            if (digits == at) continue;
            const bool percent = digits < message.size() && message[digits] == '%';
            const double amount = sign * static_cast<double>(value);
            items.push_back(percent ? Effect::percent(std::string(label.field), amount, percents)
                                    : Effect::add(std::string(label.field), amount, added));
            // Example: in "金钱-200，交际+3" the label 金钱 takes 6 bytes, so the sign is at 6, the
            // digits at 7 to 9, and scanning resumes at 10, the comma.
            pos = digits + (percent ? 1 : 0);
            matched = true;
            break;
        }
        // A byte that starts no item moves the scan by one, possibly into the middle of a
        // multi-byte character, where every label comparison simply fails.
        if (!matched) ++pos;
    }
    return items;
}

}  // namespace qingwu
