#pragma once
// The shipped tables, loaded once for the tests of a program as the game's main loads them.
#include "content/Tables.h"

namespace qingwu {

// The compiled-in content's tables, read on first use.
inline const Tables& shippedTables() {
    static const Tables tables = Tables::loadEmbedded();
    return tables;
}

}  // namespace qingwu
