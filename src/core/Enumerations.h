#pragma once
// The enumerations stored in the game state as exact display texts, each with all its numbers
// (content/enumerations.toml).
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Field.h"
#include "core/Variant.h"

namespace qingwu {

// What every enumeration row has: its text, its points in the ending (none: it counts nothing
// there) and its code in the save's check value.
struct EnumerationRow {
    std::string text;
    std::optional<int> points;
    long checkCode = 0;
};

struct JobTitle : EnumerationRow {
    int salaryFactor = 0;
    bool boss = false;  // a boss's post
};

struct CarKind : EnumerationRow {
    int upkeep = 0;  // yuan per month
};

struct HouseKind : EnumerationRow {
    int upkeep = 0;  // yuan per month
};

struct PartnerKind : EnumerationRow {};

// The four enumeration tables as content reads them, handed to the rules that need them.
struct Enumerations {
    std::vector<JobTitle> jobs;
    std::vector<CarKind> cars;
    std::vector<HouseKind> houses;
    // Eleven texts per variant (male, female), in the order of the matchmaking agency's
    // candidates ("none" first).
    std::array<std::vector<PartnerKind>, 2> partners;
    std::size_t startingJobRow = 0;  // the row of `jobs` a new game starts with

    // The partner texts of a variant.
    std::span<const PartnerKind> partnersOf(Variant variant) const {
        return partners[variant == Variant::Male ? 0 : 1];
    }
    // The job a new game starts with, and the first row, which says there is none.
    const JobTitle& startingJob() const { return jobs[startingJobRow]; }
    const JobTitle& noJob() const { return jobs.front(); }
    // The first rows, which say there is none: a new game starts with them, a resold house
    // leaves the second behind.
    const CarKind& noCar() const { return cars.front(); }
    const HouseKind& noHouse() const { return houses.front(); }
    const PartnerKind& noPartner(Variant variant) const { return partnersOf(variant).front(); }

    // Pay factor of a job text; 0 for a text outside the table.
    int salaryFactorOf(std::string_view jobTitle) const;
    int salaryFactorOf(const Field& jobTitle) const;
    // Monthly upkeep of a car or house text; 0 for a text outside the table.
    int carUpkeepOf(std::string_view car) const;
    int carUpkeepOf(const Field& car) const;
    int houseUpkeepOf(std::string_view house) const;
    int houseUpkeepOf(const Field& house) const;
};

// The row of a text, or nullptr for a text outside the table (only an edited save brings one).
template <typename Row>
const Row* rowOf(std::span<const Row> rows, std::string_view text) {
    for (const Row& row : rows)
        if (row.text == text) return &row;
    return nullptr;
}

// The same for a field's text, remembered by the field until it is written.
template <typename Row>
const Row* rowOf(std::span<const Row> rows, const Field& field) {
    const void* known = nullptr;
    if (field.recall(rows.data(), known)) return static_cast<const Row*>(known);
    const Row* row = rowOf(rows, std::string_view(field.text()));
    field.remember(rows.data(), row);
    return row;
}

}  // namespace qingwu
