/*
 * Scans a message for items made of a label, a sign, digits and an optional percent sign, and
 * turns each into an Add or Percent effect on the label's field. Labels are tried in order, and
 * the first one followed by a sign and a digit wins; bytes that match no label are skipped one at
 * a time.
 */
#include "core/EffectList.h"

#include "core/VariantProfile.h"

namespace qingwu {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::vector<Effect> parseEffectList(std::string_view message, std::span<const FieldLabel> labels,
                                    Effect::Rounding added, Effect::Rounding percents) {
    std::vector<Effect> items;
    std::size_t pos = 0;
    while (pos < message.size()) {
        bool matched = false;
        for (const FieldLabel& label : labels) {
            if (message.substr(pos, label.label.size()) != label.label) continue;
            std::size_t at = pos + label.label.size();
            if (at >= message.size() || (message[at] != '+' && message[at] != '-')) continue;
            const int sign = message[at] == '-' ? -1 : 1;
            std::size_t digits = ++at;
            long long value = 0;
            // Reading stops once the value reaches 10^9, so "+12345678901" reads 1234567890 and
            // leaves the last digit to the scan.
            while (digits < message.size() && isDigit(message[digits]) && value < 1000000000) {
                value = value * 10 + (message[digits] - '0');
                ++digits;
            }
            // A label and a sign with no digit after them make no item, so the next label is
            // tried.
            if (digits == at) continue;
            const bool percent = digits < message.size() && message[digits] == '%';
            const double amount = sign * static_cast<double>(value);
            items.push_back(percent ? Effect::percent(label.field, amount, percents)
                                    : Effect::add(label.field, amount, added));
            // Resumes after the digits and the percent sign, so "金钱-50%" gives one Percent effect
            // of -50.
            pos = digits + (percent ? 1 : 0);
            matched = true;
            break;
        }
        if (!matched) ++pos;
    }
    return items;
}

}  // namespace qingwu
