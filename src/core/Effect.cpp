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
    // The usual change: a number added to a field found by its position.
    if (slot >= 0 && kind == Kind::Add && !plain) {
        Field& value = state.fieldAt(static_cast<std::size_t>(slot));
        const double result = value.number() + amount;
        if (rounding == Rounding::HalfEven)
            value.setWhole(roundHalfEven(result));
        else if (rounding == Rounding::Floor)
            value.setWhole(roundHalfEven(floorNumber(result)));
        else
            value.setNumber(result);
        return;
    }
    applyOther(state);
}

void Effect::applyOther(GameState& state) const {
    Field* value = slot >= 0 ? &state.fieldAt(static_cast<std::size_t>(slot)) : state.field(field);
    if (!value) return;
    if (kind == Kind::Set) {
        *value = text;
        return;
    }
    // A percentage multiplies before dividing, so that exact results stay exact.
    if (kind == Kind::Add && rounding == Rounding::None && !plain) {
        value->add(amount);
        return;
    }
    const double result =
        kind == Kind::Add ? value->number() + amount : value->number() * (100.0 + amount) / 100.0;
    if (plain) {
        double written = result;
        if (rounding == Rounding::HalfEven) written = static_cast<double>(roundHalfEven(result));
        if (rounding == Rounding::Floor) written = static_cast<double>(roundHalfEven(floorNumber(result)));
        *value = formatPlainNumber(written);
    } else if (rounding == Rounding::HalfEven) {
        value->setWhole(roundHalfEven(result));
    } else if (rounding == Rounding::Floor) {
        value->setWhole(roundHalfEven(floorNumber(result)));
    } else {
        value->setNumber(result);
    }
}

void applyEffects(GameState& state, std::span<const Effect> effects) {
    for (const Effect& effect : effects) effect.apply(state);
}

}  // namespace qingwu
