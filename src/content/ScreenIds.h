#pragma once
// The variants' profiles as the screens know them before any game runs: the screens' ids (the
// driver's and the windows' names for them), read once from the embedded profile file.
#include <optional>
#include <string>
#include <string_view>

#include "core/ScreenRole.h"
#include "core/Variant.h"

namespace qingwu {

struct VariantProfile;

// The profile of a variant, as the embedded content gives it.
const VariantProfile& profileOf(Variant variant);
// The id of a variant's screen.
const std::string& screenId(Variant variant, ScreenRole role);
// The variant whose screen of this role has the id, if any.
std::optional<Variant> variantOfScreen(std::string_view id, ScreenRole role);

}  // namespace qingwu
