#pragma once
// One change of a game-state field: the single effect vocabulary of events, activities,
// backgrounds, stories and opportunities.
#include <span>
#include <string>

#include "core/GameState.h"

namespace qingwu {

struct Effect {
    enum class Kind { Add, Set, Percent };
    // How the new number is written: as it comes, rounded half-even, or floored and then rounded.
    enum class Rounding { None, HalfEven, Floor };

    std::string field;  // the GameState field's name
    Kind kind = Kind::Add;
    double amount = 0;  // Add: the amount; Percent: the change in percent (−50 halves)
    std::string text;   // Set: the literal text written
    Rounding rounding = Rounding::None;
    bool plain = false;  // written without the leading blank (formatPlainNumber)
    // The field's position in the record (GameState::indexOf), found when the effect is made;
    // -1 makes `apply` look the name up. Whoever changes `field` afterwards calls `locate`.
    int slot = -1;

    static Effect add(std::string field, double amount, Rounding rounding = Rounding::None);
    static Effect set(std::string field, std::string text);
    static Effect percent(std::string field, double amount, Rounding rounding);

    // Changes the field; a field the record does not have is left alone (the catalogue rules it out).
    void apply(GameState& state) const;
    // Finds the slot of `field`.
    void locate() { slot = GameState::indexOf(field); }
    // The same change (the slot follows from the field).
    bool operator==(const Effect& other) const {
        return field == other.field && kind == other.kind && amount == other.amount && text == other.text &&
               rounding == other.rounding && plain == other.plain;
    }
};

// Applies the effects in order.
void applyEffects(GameState& state, std::span<const Effect> effects);

}  // namespace qingwu
