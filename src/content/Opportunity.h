#pragma once
// The opportunities of the male variant, their reactions, results and ending scenes
// (content/opportunities.toml).
#include <array>
#include <string>
#include <vector>

#include "core/Effect.h"

namespace qingwu {

struct Reaction {
    std::string caption;
    int love = 0;    // added to `aiqing`
    int career = 0;  // added to `shiye`
    // The two additions, written without the leading blank.
    std::array<Effect, 2> effects() const;
};

struct Opportunity {
    std::string picture;
    std::string situation;
    std::array<Reaction, 4> reactions;
};

struct OpportunityResult {
    int love = 0;
    int career = 0;
    std::string text;
};

// A picture with its caption, as the opportunity ending shows them.
struct Scene {
    std::string picture;
    std::string caption;
};

// The opportunity ending's scenes.
struct OpportunityEndingScenes {
    Scene noPartner, married, notYetWon, wedding, notEnoughCapital, notEnoughChance, farewell;
    struct Company {
        double above = 0;  // the money above which the company reaches this size
        Scene founded;
        std::string farewellPicture;
    };
    std::vector<Company> companies;  // smallest first
    // The largest company the money founds, or nullptr.
    const Company* companyFor(double money) const;
};

}  // namespace qingwu
