#pragma once
// A file that stays in its layer; an include in a comment's text is no include.
#include <array>
#include <string>

#include "core/Numbers.h"
#include "core/VariantProfile.h"
// #include "../game/Game.h"
