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

// Texts outside the tables: a code from the text's bytes, above every listed code.
long unlistedCode(std::string_view text) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return 100000 + static_cast<long>(hash % 900000u);
}

template <typename Row>
long codeOf(std::span<const Row> rows, std::string_view text) {
    const Row* row = rowOf(rows, text);
    return row ? row->checkCode : unlistedCode(text);
}

}  // namespace

long jobCheckCode(const Enumerations& tables, std::string_view jobTitle) {
    return codeOf<JobTitle>(tables.jobs, jobTitle);
}
long carCheckCode(const Enumerations& tables, std::string_view car) { return codeOf<CarKind>(tables.cars, car); }
long houseCheckCode(const Enumerations& tables, std::string_view house) {
    return codeOf<HouseKind>(tables.houses, house);
}

long partnerCheckCode(const Enumerations& tables, std::string_view partner) {
    if (const PartnerKind* row = rowOf(tables.partnersOf(Variant::Male), partner)) return row->checkCode;
    return codeOf(tables.partnersOf(Variant::Female), partner);
}

std::string checkValueOfLines(const Enumerations& tables, std::span<const std::string> lines) {
    if (lines.size() < savedLineCount(Variant::Female)) return {};
    auto line = [&](std::string_view field) -> const std::string& { return lines[savedLineOf(field)]; };
    double sum = 0;
    for (const Term& term : kTerms) {
        double value = parseNumber(line(term.field));
        if (!term.alsoField.empty()) value += parseNumber(line(term.alsoField));
        sum += term.weight * value;
    }
    sum += static_cast<double>(jobCheckCode(tables, line("jobTitle")));
    sum += static_cast<double>(carCheckCode(tables, line("car")));
    sum += static_cast<double>(houseCheckCode(tables, line("house")));
    sum += static_cast<double>(partnerCheckCode(tables, line("partner")));
    // Plain decimal: the field form without its leading blank (a sum out of range reads as 0).
    return formatPlainNumber(floorNumber(sum));
}

std::string checkValueOf(const Enumerations& tables, const GameState& state) {
    return checkValueOfLines(tables, saveLines(state, Variant::Female));
}

}  // namespace qingwu
