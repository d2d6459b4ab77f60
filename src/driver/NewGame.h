#pragma once
// The presses that start a new game from the splash screen: the driver's `new` and the batch
// make them by role, which does what pressing the captions of the protocol does.
#include <string_view>
#include <vector>

#include "content/Tables.h"
#include "core/Variant.h"
#include "session/Screen.h"

namespace qingwu {

struct RolePress {
    std::string_view screen;
    ControlRole role;
    int roleIndex = 0;
};

// After `start`: the splash screen's start, the terms agreed, the gender, the career path that
// leads into the game and its confirmation, and (male) the background screen's confirmation.
std::vector<RolePress> newGamePresses(const Tables& tables, Variant variant);

}  // namespace qingwu
