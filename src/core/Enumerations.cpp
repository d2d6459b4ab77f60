#include "core/Enumerations.h"

#include <array>

namespace qingwu {

namespace {

constexpr std::array<JobTitle, 13> kJobs{{
    {"你现在没有工作", 0},
    {"国内中小公司基层员工", 2},
    {"国内知名公司基层员工", 3},
    {"海外驻华公司基层员工", 4},
    {"国内中小公司基层主管", 4},
    {"国内知名公司基层主管", 6},
    {"海外驻华公司基层主管", 8},
    {"国内中小公司中层经理", 8},
    {"国内知名公司中层经理", 12},
    {"海外驻华公司中层经理", 16},
    {"国内中小公司高层老总", 16},
    {"国内知名公司高层老总", 24},
    {"海外驻华公司高层老总", 32},
}};

constexpr std::array<CarKind, 6> kCars{{
    {"你还没有买车", 0},
    {"你有一辆小型节油低档车", 600},
    {"你有一辆经济实用中档车", 1000},
    {"你有一辆豪华舒适中档车", 1500},
    {"你有一辆超豪华享受高档车", 3000},
    {"你有一辆时尚拉风跑车", 4000},
}};

constexpr std::array<HouseKind, 9> kHouses{{
    {"你还没有买房", 0},
    {"你有1室1厅的房子", 200},
    {"你有2室1厅的房子", 300},
    {"你有2室2厅的房子", 350},
    {"你有3室1厅的房子", 400},
    {"你有3室2厅的房子", 450},
    {"你有4室2厅的房子", 500},
    {"你有市郊豪华小别墅", 2000},
    {"你有城区超豪华别墅", 4000},
}};

constexpr std::array<PartnerKind, 11> kMalePartners{{
    {"你还没有女朋友"},
    {"你的女友是施施"},
    {"你的女友是阿禅"},
    {"你的女友是昭君"},
    {"你的女友是玉环"},
    {"你的女友是圆圆"},
    {"你的女友是香香"},
    {"你的女友是十娘"},
    {"你的女友是小小"},
    {"你的女友是飞燕"},
    {"你的女友是莺莺"},
}};

constexpr std::array<PartnerKind, 11> kFemalePartners{{
    {"你还没有男朋友"},
    {"你的男友是太白"},
    {"你的男友是征明"},
    {"你的男友是世民"},
    {"你的男友是相如"},
    {"你的男友是伯虎"},
    {"你的男友是晓岚"},
    {"你的男友是木真"},
    {"你的男友是永永"},
    {"你的男友是灵运"},
    {"你的男友是志摩"},
}};

}  // namespace

std::span<const JobTitle> jobTitles() { return kJobs; }
std::span<const CarKind> carKinds() { return kCars; }
std::span<const HouseKind> houseKinds() { return kHouses; }
std::span<const PartnerKind> partnerKinds(Variant variant) {
    return variant == Variant::Male ? std::span<const PartnerKind>(kMalePartners)
                                    : std::span<const PartnerKind>(kFemalePartners);
}

int salaryFactorOf(std::string_view jobTitle) {
    for (const auto& job : kJobs)
        if (job.text == jobTitle) return job.salaryFactor;
    return 0;
}

int carUpkeepOf(std::string_view car) {
    for (const auto& kind : kCars)
        if (kind.text == car) return kind.upkeep;
    return 0;
}

int houseUpkeepOf(std::string_view house) {
    for (const auto& kind : kHouses)
        if (kind.text == house) return kind.upkeep;
    return 0;
}

}  // namespace qingwu
