/*
 * Hands the driver the content catalogue through Catalogue::get().
 */
#include "driver/DriverTables.h"

namespace qingwu {

const Catalogue& driverTables() {
    return Catalogue::get();
}

}  // namespace qingwu
