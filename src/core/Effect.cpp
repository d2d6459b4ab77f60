/*
 * Builds effects whose field slot is resolved when they are made, and applies them to a GameState.
 * Set writes its text. Add and Percent compute a number, and then the rounding and the plain flag
 * decide how it is written. applyEffects runs a list in order, so each effect sees the changes
 * made before it.
 */
#include "core/Effect.h"

#include "core/Numbers.h"

namespace qingwu {

Effect Effect::add(std::string field, double amount, Rounding rounding) {
    const int slot = GameState::indexOf(field);
    return {std::move(field), Kind::Add, amount, {}, rounding, false, slot};
}

Effect Effect::set(std::string field, std::string text) {
    const int slot = GameState::indexOf(field);
    return {std::move(field), Kind::Set, 0, std::move(text), Rounding::None, false, slot};
}

Effect Effect::percent(std::string field, double amount, Rounding rounding) {
    const int slot = GameState::indexOf(field);
    return {std::move(field), Kind::Percent, amount, {}, rounding, false, slot};
}

void Effect::apply(GameState& state) const {
    // A known slot skips the lookup by name; with -1, field(name) may give null, and then the
    // effect does nothing.
    Field* value = slot >= 0 ? &state.fieldAt(static_cast<std::size_t>(slot)) : state.field(field);
    if (!value) return;
    if (kind == Kind::Set) {
        *value = text;
        return;
    }
    // A percentage multiplies before dividing, so that exact results stay exact.
    const double result =
        kind == Kind::Add ? value->number() + amount : value->number() * (100.0 + amount) / 100.0;
    if (rounding == Rounding::None) {
        if (plain)
            *value = formatPlainNumber(result);
        else
            value->setNumber(result);
        return;
    }
    // Floor takes the floor first, so 150.7 becomes 150; HalfEven alone rounds 2.5 to 2 and 3.5 to
    // 4.
    const std::int64_t whole = roundHalfEven(rounding == Rounding::Floor ? floorNumber(result) : result);
    if (plain)
        *value = formatPlainNumber(static_cast<double>(whole));
    else
        value->setWhole(whole);
}

void applyEffects(GameState& state, std::span<const Effect> effects) {
    for (const Effect& effect : effects) effect.apply(state);
}

}  // namespace qingwu
