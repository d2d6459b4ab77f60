#pragma once
// The venues as the session's screens name them: the game's own (game/Venue.h).
#include "game/Venue.h"
