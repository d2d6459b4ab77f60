#include "core/Enumerations.h"

#include "content/Tables.h"

namespace qingwu {

std::span<const JobTitle> jobTitles() { return Tables::get().jobs; }
std::span<const CarKind> carKinds() { return Tables::get().cars; }
std::span<const HouseKind> houseKinds() { return Tables::get().houses; }
std::span<const PartnerKind> partnerKinds(Variant variant) {
    return Tables::get().partners[variant == Variant::Male ? 0 : 1];
}

const JobTitle& startingJob() {
    const Tables& catalogue = Tables::get();
    return catalogue.jobs[catalogue.startingJob];
}
const JobTitle& noJob() { return jobTitles().front(); }
const CarKind& noCar() { return carKinds().front(); }
const HouseKind& noHouse() { return houseKinds().front(); }
const PartnerKind& noPartner(Variant variant) { return partnerKinds(variant).front(); }

namespace {

template <typename Text>
int salaryFactor(const Text& jobTitle) {
    const JobTitle* row = rowOf(jobTitles(), jobTitle);
    return row ? row->salaryFactor : 0;
}

template <typename Row, typename Text>
int upkeep(std::span<const Row> rows, const Text& text) {
    const Row* row = rowOf(rows, text);
    return row ? row->upkeep : 0;
}

}  // namespace

int salaryFactorOf(std::string_view jobTitle) { return salaryFactor(jobTitle); }
int salaryFactorOf(const Field& jobTitle) { return salaryFactor(jobTitle); }
int carUpkeepOf(std::string_view car) { return upkeep(carKinds(), car); }
int carUpkeepOf(const Field& car) { return upkeep(carKinds(), car); }
int houseUpkeepOf(std::string_view house) { return upkeep(houseKinds(), house); }
int houseUpkeepOf(const Field& house) { return upkeep(houseKinds(), house); }

}  // namespace qingwu
