#include "persistence/CheckValue.h"

#include <array>
#include <cstdint>

#include "core/Enumerations.h"
#include "core/Numbers.h"
#include "persistence/SaveFormat.h"

namespace qingwu {

namespace {

// The eleven numeric terms and their weights; `money` and `stockValue` form one term. The weights
// are part of the save format: changing one makes every earlier save look edited.
struct Term {
    std::string_view field;
    std::string_view alsoField;  // added to the field before weighting
    double weight;
};

constexpr std::array<Term, 11> kTerms{{
    {"health", {}, 7},
    {"money", "stockValue", 3},
    {"ability", {}, 11},
    {"experience", {}, 13},
    {"happiness", {}, 17},
    {"morality", {}, 19},
    {"social", {}, 23},
    {"age", {}, 29},
    {"freeHours", {}, 31},
    {"monthsLeft", {}, 37},
    {"workIncome", {}, 41},
}};

// Codes of the enumeration texts, in the order of their tables (Enumerations.cpp).
constexpr std::array<long, 13> kJobCodes{1103, 2207, 3301, 4409, 5501, 6607, 7703, 8807, 9901, 11003, 12109, 13201, 14303};
constexpr std::array<long, 6> kCarCodes{1709, 2801, 3907, 5003, 6101, 7207};
constexpr std::array<long, 9> kHouseCodes{1301, 2411, 3517, 4603, 5711, 6803, 7919, 9007, 10111};
constexpr std::array<long, 11> kMalePartnerCodes{1901, 3011, 4117, 5209, 6301, 7417, 8513, 9601, 10711, 11807, 12919};
constexpr std::array<long, 11> kFemalePartnerCodes{2003, 3109, 4211, 5303, 6409, 7507, 8609, 9719, 10801, 11909, 13007};

// Texts outside the tables: a code from the text's bytes, above every listed code.
long unlistedCode(std::string_view text) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return 100000 + static_cast<long>(hash % 900000u);
}

template <typename Kinds, std::size_t N>
long codeIn(const Kinds& kinds, const std::array<long, N>& codes, std::string_view text, bool& found) {
    for (std::size_t i = 0; i < kinds.size() && i < N; ++i) {
        if (kinds[i].text == text) {
            found = true;
            return codes[i];
        }
    }
    return 0;
}

}  // namespace

long jobCheckCode(std::string_view jobTitle) {
    bool found = false;
    const long code = codeIn(jobTitles(), kJobCodes, jobTitle, found);
    return found ? code : unlistedCode(jobTitle);
}

long carCheckCode(std::string_view car) {
    bool found = false;
    const long code = codeIn(carKinds(), kCarCodes, car, found);
    return found ? code : unlistedCode(car);
}

long houseCheckCode(std::string_view house) {
    bool found = false;
    const long code = codeIn(houseKinds(), kHouseCodes, house, found);
    return found ? code : unlistedCode(house);
}

long partnerCheckCode(std::string_view partner) {
    bool found = false;
    long code = codeIn(partnerKinds(Variant::Male), kMalePartnerCodes, partner, found);
    if (!found) code = codeIn(partnerKinds(Variant::Female), kFemalePartnerCodes, partner, found);
    return found ? code : unlistedCode(partner);
}

std::string checkValueOfLines(std::span<const std::string> lines) {
    if (lines.size() < savedLineCount(Variant::Female)) return {};
    auto line = [&](std::string_view field) -> const std::string& { return lines[savedLineOf(field)]; };
    double sum = 0;
    for (const Term& term : kTerms) {
        double value = parseNumber(line(term.field));
        if (!term.alsoField.empty()) value += parseNumber(line(term.alsoField));
        sum += term.weight * value;
    }
    sum += static_cast<double>(jobCheckCode(line("jobTitle")));
    sum += static_cast<double>(carCheckCode(line("car")));
    sum += static_cast<double>(houseCheckCode(line("house")));
    sum += static_cast<double>(partnerCheckCode(line("partner")));
    // Plain decimal: the field form without its leading blank (a sum out of range reads as 0).
    return formatPlainNumber(floorNumber(sum));
}

std::string checkValueOf(const GameState& state) { return checkValueOfLines(saveLines(state, Variant::Female)); }

}  // namespace qingwu
