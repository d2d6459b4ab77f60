#pragma once
// The lock that keeps two copies of the game from saving into one folder at once.
namespace qingwu {

// Takes the lock of an open folder for as long as the folder stays open, waiting three seconds at
// most for another copy that holds it (in turn with any copy that was already waiting); false
// when the other copy kept it. A folder that cannot be locked at all (some network file systems)
// counts as locked.
bool lockFolder(int folder);

}  // namespace qingwu
