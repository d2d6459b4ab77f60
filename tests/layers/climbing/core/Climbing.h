#pragma once
// A file of the lowest layer that reaches the game above it in every way a relative path allows,
// after lines whose semicolons, brackets and closing backslash must not move the lines named.
#define QINGWU_TWO_LINES(x) \
    x;                       \
    x

// [one; two

#include <array>

#include "core/Numbers.h"
#include "../game/ChallengeDice.h"
#include "core/../game/Game.h"
  #  include <../session/Session.h>
#include "..\record\LifeRecord.h"
