#pragma once
// The attribute changes a result message lists ("金钱-200，交际+3", "金钱-50%").
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Effect.h"

namespace qingwu {

struct FieldLabel;

// Every label+N / label-N / label±N% item of a message, in order, as effects on the field of the
// label (the catalogue's effectLabels): additions written with `added`, percentages (金钱±N%:
// multiplied by (100±N)/100) with `percents`.
std::vector<Effect> parseEffectList(std::string_view message, std::span<const FieldLabel> labels,
                                    Effect::Rounding added = Effect::Rounding::None,
                                    Effect::Rounding percents = Effect::Rounding::Floor);

}  // namespace qingwu
