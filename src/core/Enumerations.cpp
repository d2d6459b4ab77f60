/*
 * Looks up the numbers of job, car and house texts by finding the row in their table; a text
 * outside the table counts 0. The Field overloads go through rowOf's memo, so a field read every
 * month rescans its table only after it has been written.
 */
#include "core/Enumerations.h"

namespace qingwu {

namespace {

// The explicit template argument picks the string_view or the Field overload of rowOf.
template <typename Text>
int salaryFactor(std::span<const JobTitle> jobs, const Text& jobTitle) {
    const JobTitle* row = rowOf(jobs, jobTitle);
    return row ? row->salaryFactor : 0;
}

template <typename Row, typename Text>
int upkeep(std::span<const Row> rows, const Text& text) {
    const Row* row = rowOf(rows, text);
    return row ? row->upkeep : 0;
}

}  // namespace

int Enumerations::salaryFactorOf(std::string_view jobTitle) const { return salaryFactor<std::string_view>(jobs, jobTitle); }
int Enumerations::salaryFactorOf(const Field& jobTitle) const { return salaryFactor<Field>(jobs, jobTitle); }
int Enumerations::carUpkeepOf(std::string_view car) const { return upkeep<CarKind>(cars, car); }
int Enumerations::carUpkeepOf(const Field& car) const { return upkeep<CarKind>(cars, car); }
int Enumerations::houseUpkeepOf(std::string_view house) const { return upkeep<HouseKind>(houses, house); }
int Enumerations::houseUpkeepOf(const Field& house) const { return upkeep<HouseKind>(houses, house); }

}  // namespace qingwu
