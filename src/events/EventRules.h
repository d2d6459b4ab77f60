#pragma once
// The month's random event as rules on the game state: the draw, the change shown with the
// prompt, the answer. The event screen and the headless games both play it through these.
#include <string>

#include "content/EventTable.h"
#include "core/GameState.h"
#include "core/RandomSource.h"

namespace qingwu {

struct VariantProfile;

// Draws the month's event number: the source reseeds and gives one draw over the pool the
// variant's profile names.
int drawEventNumber(const VariantProfile& profile, const GameState& state, RandomSource& random);

// The change of the stock trend that some events make as they are shown, whatever the answer.
void applyOnShow(GameState& state, const EventEntry& entry);

// Answers the event: the first outcome of the answer whose condition holds on the state before
// the answer is applied to it and returned; nullptr (and nothing changed) when none holds.
const Outcome* answerEvent(GameState& state, const EventEntry* entry, bool accepted);

// The result message of an applied outcome, read on the state after it (a donated month's pay
// ends the message as an amount).
std::string eventResultMessage(const Outcome& outcome, const GameState& state);

}  // namespace qingwu
