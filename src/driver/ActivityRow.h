#pragma once
// The twelve free-time activities by their row in the activity table: the order of the main
// screen's buttons, the same in both variants. The strategies name activities by these rows.
#include <cstddef>

namespace qingwu {

enum class ActivityRow : std::size_t {
    ReadWorkBooks,
    ReadOtherBooks,
    Party,
    MeetFriends,
    Shopping,
    Travel,
    Training,
    Sleep,
    Overtime,
    Internet,
    Sport,  // the sport of the variant
    VisitParents,
};

inline constexpr std::size_t kActivityRows = 12;

// The row as an index into the activity table and the main screen's activity role.
constexpr std::size_t rowOf(ActivityRow row) {
    return static_cast<std::size_t>(row);
}

}  // namespace qingwu
