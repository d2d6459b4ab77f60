#pragma once
// The ending's tables (ending.toml): the band sentences and verdicts of each variant, the bars of
// marriage and company, the parts of the gold and the grades.
#include <array>
#include <string>
#include <vector>

namespace qingwu {

// The ending's tables of one variant.
struct EndingTexts {
    // The band sentences of health, money, ability, experience, happiness, morality, social.
    std::array<std::vector<std::string>, 7> bands;
    struct Verdict {
        std::string sentence;
        std::string label;
    };
    Verdict married, unmarried, company, employee;  // the female variant has `unmarried` only
};

struct EndingTables {
    std::array<EndingTexts, 2> variants;  // male, female
    // Bars above which the marriage and the company succeed.
    double loveBar = 0, careerBar = 0, moneyBar = 0, socialBar = 0;
    struct GoldPart {
        double full = 0;
        int maximum = 0;
    };
    // health, money, ability, experience, happiness, morality, social, job, car, house, partner
    std::array<GoldPart, 11> gold{};
    struct Grade {
        std::string picture;
        std::string motto;
    };
    Grade perfect, imperfect, chocolate, feather;
};

}  // namespace qingwu
