/*
 * Maps disk errors onto the small set of failures the game reports, and reads and rewrites the
 * files kept beside the saves. readKeptFile turns a regular-file reading into three outcomes:
 * missing, bytes, or unavailable. rewriteKeptFile works in a fixed order: it refuses a folder that
 * is something else, honours an earlier unusable verdict, makes the folder, takes its lock through
 * FileGroup, reads the file again under that lock, and hands that reading to `rewrite`. It then
 * replaces the file whole with the result, and maps each way of failing onto a KeptFileFailure.
 */
#include "record/KeptFile.h"

#include <cerrno>
#include <system_error>
#include <utility>

#include "persistence/RegularFile.h"

namespace qingwu {

namespace fs = std::filesystem;

// Any errno not listed falls to Failed, so an input/output error or an unknown code reports as
// Failed and not as DiskFull or NotWritable.
KeptFileFailure keptFileFailureOf(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return KeptFileFailure::DiskFull;
        case EACCES:
        case EPERM:
        case EROFS:
            return KeptFileFailure::NotWritable;
        case EWOULDBLOCK:
            return KeptFileFailure::Busy;
        case EISDIR:
        case ENOTDIR:
        case ELOOP:
            return KeptFileFailure::Unusable;
        default:
            return KeptFileFailure::Failed;
    }
}

// A missing file gives the default reading (available, no bytes), so a new hall starts empty; only
// an unreadable or oversized file marks the reading unavailable.
KeptFileReading readKeptFile(const fs::path& file, std::size_t maxBytes) {
    FileContents read = readRegularFile(file, maxBytes);
    switch (read.state) {
        case FileContents::State::Missing:
            return {};
        case FileContents::State::Read:
            return {false, std::move(read.bytes)};
        case FileContents::State::Unreadable:
        case FileContents::State::TooLarge:
            break;
    }
    return {true, std::nullopt};
}

KeptFileWrite rewriteKeptFile(
    const fs::path& folder, const std::string& fileName, std::size_t maxBytes,
    const std::function<std::optional<std::string>(const FileContents&)>& rewrite,
    FileGroup::StepHook hook, bool knownUnusable) {
    auto fail = [](KeptFileFailure failure, bool unusable = false) {
        return KeptFileWrite{failure, unusable};
    };
    std::error_code error;
    // Something else in the folder's place is no folder, whatever its file would be.
    if (fs::exists(fs::symlink_status(folder, error)) && !fs::is_directory(folder, error))
        return fail(KeptFileFailure::NoFolder);
    // Checked after the folder test, so a file standing in the folder's place still reports
    // NoFolder before a file once found unusable reports Unusable.
    if (knownUnusable) return fail(KeptFileFailure::Unusable);
    fs::create_directories(folder, error);
    // Only no room, no permission and a read-only disk keep their own failure when the folder
    // cannot be made; any other error reads as having no save folder.
    if (error)
        return fail(error.value() == ENOSPC || error.value() == EACCES || error.value() == EROFS
                        ? keptFileFailureOf(error.value())
                        : KeptFileFailure::NoFolder);
    FileGroup files(folder, {fileName}, std::move(hook));
    // Cleared so that, when open() fails without setting errno, the zero left here reports
    // Unusable instead of a stale error.
    errno = 0;
    switch (files.open()) {
        case FileGroup::Opened::Ready:
            break;
        case FileGroup::Opened::NoFolder:
            return fail(KeptFileFailure::NoFolder);
        case FileGroup::Opened::Busy:
            return fail(KeptFileFailure::Busy);
        case FileGroup::Opened::Failed:
            return fail(errno == 0 ? KeptFileFailure::Unusable : keptFileFailureOf(errno));
    }
    // Read again under the folder's lock: another copy of the game may have written meanwhile.
    const FileContents current = files.read(fileName, maxBytes);
    // The unusable flag is set so the caller stops trying this file; an absent file passes through
    // to `rewrite` as a Missing reading.
    if (current.state == FileContents::State::Unreadable ||
        current.state == FileContents::State::TooLarge)
        return fail(KeptFileFailure::Unusable, true);
    const std::optional<std::string> bytes = rewrite(current);
    if (!bytes) return fail(KeptFileFailure::Unusable, true);
    // Cleared before replace so that a failed replace maps its own errno; if nothing sets it, zero
    // maps to Failed.
    errno = 0;
    if (!files.replace({{fileName, *bytes}})) return fail(keptFileFailureOf(errno));
    return {};
}

}  // namespace qingwu
