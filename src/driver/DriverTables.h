#pragma once
// The content tables the driver reads beyond what its games hand it, reached through this one
// place.
#include "content/Catalogue.h"

namespace qingwu {

// The game's content tables.
const Catalogue& driverTables();

}  // namespace qingwu
