#include "events/EffectList.h"

#include <array>

#include "core/Numbers.h"

namespace qingwu {

namespace {

struct Label {
    std::string_view text;
    std::string_view field;
};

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

std::vector<EffectItem> parseEffectList(std::string_view message) {
    std::vector<EffectItem> items;
    std::size_t pos = 0;
    while (pos < message.size()) {
        bool matched = false;
        for (const Label& label : kLabels) {
            if (message.substr(pos, label.text.size()) != label.text) continue;
            std::size_t at = pos + label.text.size();
            if (at >= message.size() || (message[at] != '+' && message[at] != '-')) continue;
            const int sign = message[at] == '-' ? -1 : 1;
            std::size_t digits = ++at;
            long long value = 0;
            while (digits < message.size() && isDigit(message[digits]) && value < 1000000000) {
                value = value * 10 + (message[digits] - '0');
                ++digits;
            }
            if (digits == at) continue;
            const bool percent = digits < message.size() && message[digits] == '%';
            items.push_back({std::string(label.field), sign * static_cast<int>(value), percent});
            pos = digits + (percent ? 1 : 0);
            matched = true;
            break;
        }
        if (!matched) ++pos;
    }
    return items;
}

void applyEffects(GameState& state, const std::vector<EffectItem>& items, bool rounded) {
    for (const EffectItem& item : items) {
        std::string& field = *state.field(item.field);
        if (item.percent) {
            // Multiply before dividing so that exact results stay exact.
            const double product = parseNumber(field) * (100.0 + item.amount) / 100.0;
            const double whole = rounded ? product : floorNumber(product);
            field = formatNumber(static_cast<double>(roundHalfEven(whole)));
        } else {
            field = formatNumber(parseNumber(field) + item.amount);
        }
    }
}

}  // namespace qingwu
