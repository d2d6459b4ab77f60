#include "core/Enumerations.h"

#include "content/Catalogue.h"

namespace qingwu {

std::span<const JobTitle> jobTitles() { return Catalogue::get().jobs; }
std::span<const CarKind> carKinds() { return Catalogue::get().cars; }
std::span<const HouseKind> houseKinds() { return Catalogue::get().houses; }
std::span<const PartnerKind> partnerKinds(Variant variant) {
    return Catalogue::get().partners[variant == Variant::Male ? 0 : 1];
}

int salaryFactorOf(std::string_view jobTitle) {
    const JobTitle* row = rowOf(jobTitles(), jobTitle);
    return row ? row->salaryFactor : 0;
}

int carUpkeepOf(std::string_view car) {
    const CarKind* row = rowOf(carKinds(), car);
    return row ? row->upkeep : 0;
}

int houseUpkeepOf(std::string_view house) {
    const HouseKind* row = rowOf(houseKinds(), house);
    return row ? row->upkeep : 0;
}

}  // namespace qingwu
