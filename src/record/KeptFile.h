#pragma once
// How our files beside the saves (the hall of lives, the achievements' book, the daily calendar)
// are written: each whole, by one rename under the save folder's lock, from what the file holds
// when the lock is taken, so that what another copy of the game wrote meanwhile is merged in and
// never lost.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "persistence/FileContents.h"
#include "persistence/FileGroup.h"

namespace qingwu {

// Why a file of ours could not be written.
enum class KeptFileFailure {
    None,
    NoFolder,     // there is no save folder, or it cannot be made
    NotWritable,  // the folder may not be written to
    DiskFull,     // no room left on the disk (or in the quota)
    Unusable,     // the file is not a regular file we can read, or far too large
    Busy,         // another copy of the game keeps the folder
    Failed,       // the disk failed otherwise
};

// The failure an error of the disk (an errno) stands for.
KeptFileFailure keptFileFailureOf(int error);

struct KeptFileWrite {
    KeptFileFailure failure = KeptFileFailure::None;
    // The file found under the lock is one we cannot use (not a regular file, too large, or bytes
    // `rewrite` refused): the caller leaves it alone from now on.
    bool fileUnusable = false;
};

// A file of ours as read from its folder: its bytes, nothing when it is missing, or unavailable
// when something is there that cannot be read (not a regular file, too large).
struct KeptFileReading {
    bool unavailable = false;
    std::optional<std::string> bytes;
};
KeptFileReading readKeptFile(const std::filesystem::path& file, std::size_t maxBytes);

// Rewrites the file `fileName` of a save folder: refuses a folder that is something else, makes a
// missing one, takes the folder's lock, reads the file anew within `maxBytes` and replaces it with
// what `rewrite` makes of that reading (nothing: the bytes are no file of ours, left alone).
// `knownUnusable`: the file was found unusable before, and is refused once the folder is known to
// be one. `hook` watches the writing as FileGroup's does (tests).
KeptFileWrite rewriteKeptFile(
    const std::filesystem::path& folder, const std::string& fileName, std::size_t maxBytes,
    const std::function<std::optional<std::string>(const FileContents&)>& rewrite,
    FileGroup::StepHook hook = {}, bool knownUnusable = false);

}  // namespace qingwu
