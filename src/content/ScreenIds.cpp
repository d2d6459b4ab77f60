#include "content/ScreenIds.h"

#include <array>
#include <vector>

#include "content/ContentReader.h"
#include "content/TableReaders.h"
#include "core/VariantProfile.h"

namespace qingwu {

const VariantProfile& profileOf(Variant variant) {
    // The profile alone, without the rest of the catalogue: the first screens need it before
    // any other content is wanted.
    static const std::array<VariantProfile, 2> profiles = [] {
        std::array<VariantProfile, 2> only;
        std::vector<FieldLabel> labels;
        readProfiles(embeddedContent(), only, labels);
        return only;
    }();
    return profiles[variant == Variant::Male ? 0 : 1];
}

const std::string& screenId(Variant variant, ScreenRole role) { return profileOf(variant).screen(role); }

std::optional<Variant> variantOfScreen(std::string_view id, ScreenRole role) {
    for (Variant variant : {Variant::Male, Variant::Female})
        if (screenId(variant, role) == id) return variant;
    return std::nullopt;
}

}  // namespace qingwu
