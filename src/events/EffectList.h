#pragma once
// The attribute changes a result message lists ("金钱-200，交际+3", "金钱-50%").
#include <string>
#include <string_view>
#include <vector>

#include "core/GameState.h"

namespace qingwu {

struct EffectItem {
    std::string field;  // the GameState field of the label
    int amount;         // signed
    bool percent;       // 金钱±N%: money is multiplied by (100±N)/100
};

// Every label+N / label-N / label±N% item of a message, in order.
std::vector<EffectItem> parseEffectList(std::string_view message);

// Applies the items: additions parse, add and write back; a percentage multiplies money before
// dividing and floors the product (or only rounds it, when `rounded`), then rounds half-even.
void applyEffects(GameState& state, const std::vector<EffectItem>& items, bool rounded);

}  // namespace qingwu
