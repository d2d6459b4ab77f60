#pragma once
// What tells the two variants apart (content/profile.toml): screen ids, labels, numbers and
// colours. The engine asks the profile instead of comparing the variant.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Colour.h"
#include "core/ScreenRole.h"
#include "core/Variant.h"

namespace qingwu {

// A field as the texts and the main screen call it ("金钱" for money).
struct FieldLabel {
    std::string field;
    std::string label;
};

// The clerk who greets the player beside a venue's offers: a picture and a line.
struct VenueGreeter {
    std::string picture;  // empty: the venue has no greeter
    std::string text;
};

struct VariantProfile {
    std::array<std::string, kScreenRoleCount> screens;
    std::string name;            // "男生" / "女生": whose life the variant plays
    bool difficulty = false;     // whether its games are played at a chosen difficulty
    std::string socialLabel;     // "交际" / "魅力"
    // The attributes as the texts and the main screen name them: health, money, ability,
    // experience, happiness, morality, and social by socialLabel.
    std::vector<FieldLabel> attributeLabels;
    std::string ageLabel;  // "年龄"
    std::string eventPoolField;  // the field holding the event pool's size; empty: `eventPool`
    int eventPool = 0;
    std::string hiredEventPool;  // the pool size a new job writes; empty: none
    int fiveBlankPromptsFrom = 0;
    double scoreTop = 0;
    double scoreMiddle = 0;
    int loadLimit = 0;
    bool tamperFlagAsNumber = false;
    bool roundedFees = false;
    VariantColours colours;
    std::array<VenueGreeter, kScreenRoleCount> greeters;  // by screen role

    // The label of an attribute or of the age; empty for any other field.
    std::string_view labelOf(std::string_view field) const {
        if (field == "age") return ageLabel;
        for (const FieldLabel& label : attributeLabels)
            if (label.field == field) return label.label;
        return {};
    }

    const VenueGreeter& greeter(ScreenRole role) const { return greeters[static_cast<std::size_t>(role)]; }

    const std::string& screen(ScreenRole role) const { return screens[static_cast<std::size_t>(role)]; }
};

}  // namespace qingwu
