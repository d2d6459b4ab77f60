#include "persistence/FileGroup.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "persistence/FolderLock.h"
#include "persistence/RegularFile.h"

namespace qingwu {

namespace {

using Entry = CommitMarker::Entry;

// The old way of saving also left ".NAME.old." links, of the state and check files only.
std::string oldLinkPrefix(const std::string& name) { return "." + name + ".old."; }
constexpr std::string_view kFilesSavedTheOldWay[] = {"sav.ini", "yz.ini", "savn.ini", "yzn.ini"};

bool savedTheOldWay(const std::string& name) {
    return std::find(std::begin(kFilesSavedTheOldWay), std::end(kFilesSavedTheOldWay), name) !=
           std::end(kFilesSavedTheOldWay);
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

FileGroup::FileGroup(std::filesystem::path folder, std::vector<std::string> names, StepHook hook,
                     std::vector<std::string> alone)
    : folderPath_(std::move(folder)),
      names_(std::move(names)),
      marker_(markerName(names_.front())),
      hook_(std::move(hook)),
      alone_(std::move(alone)) {}

FileGroup::~FileGroup() {
    if (folder_ >= 0) ::close(folder_);  // and so the lock goes
}

bool FileGroup::step(Step step, std::string_view name) const {
    if (!hook_) return true;
    const int before = errno;
    errno = 0;
    if (hook_(step, name)) {
        errno = before;
        return true;
    }
    // The hook may name the failure it stands for (ENOSPC: a full disk); EIO otherwise.
    if (errno == 0) errno = EIO;
    return false;
}

FileGroup::Opened FileGroup::open() {
    if (folder_ >= 0) return Opened::Ready;
    folder_ = ::open(folderPath_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) return errno == ENOENT ? Opened::NoFolder : Opened::Failed;
    if (!lockFolder(folder_)) {
        ::close(folder_);
        folder_ = -1;
        return Opened::Busy;
    }
    recover();
    return Opened::Ready;
}

FileContents FileGroup::read(const std::string& name, std::size_t maxBytes) const {
    if (folder_ < 0) return FileContents::missing();
    return readRegularFileAt(folder_, name, maxBytes);
}

void FileGroup::recover() {
    std::vector<Entry> pending;
    const FileContents marker = read(marker_, CommitMarker::kMaxSize);
    std::optional<std::vector<Entry>> named;
    if (marker.state == FileContents::State::Read)
        named = CommitMarker::parse(marker.bytes, names_);
    if (named) {
        // The replacement counted: carry out the renames and removals that had not happened yet.
        pending = std::move(*named);
        if (finish(pending)) {
            removeFile(marker_);
            pending.clear();
        } else {
            unfinished_ = true;
        }
    } else if (marker.state != FileContents::State::Missing && markerPlaceFree()) {
        // A file the game did not finish writing as a marker: it never counted. Anything else
        // at its name (a folder, a link) is not ours to remove; a save names it.
        removeFile(marker_);
    }
    removeLeftovers(pending);
}

bool FileGroup::markerPlaceFree() const {
    struct stat info {};
    if (::fstatat(folder_, marker_.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return true;
    return S_ISREG(info.st_mode);
}

bool FileGroup::finish(const std::vector<Entry>& entries) {
    for (const Entry& entry : entries) {
        if (entry.removal()) continue;
        struct stat info {};
        if (::fstatat(folder_, entry.temporary.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT) continue;  // renamed before the interruption
            return false;
        }
        if (!S_ISREG(info.st_mode)) return false;
        if (!step(Step::Rename, entry.target) ||
            ::renameat(folder_, entry.temporary.c_str(), folder_, entry.target.c_str()) != 0)
            return false;
    }
    for (const Entry& entry : entries)
        if (entry.removal() && !removeTarget(entry.target)) return false;
    // The renames and removals must be on the disk before the marker goes.
    syncFolder();
    return true;
}

bool FileGroup::removeTarget(const std::string& name) {
    // Only a file the game could have written goes; a folder, link or pipe the player put in its
    // place stays, and so does nothing.
    struct stat info {};
    if (::fstatat(folder_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
    if (!S_ISREG(info.st_mode)) return true;
    if (!step(Step::Remove, name)) return false;
    return ::unlinkat(folder_, name.c_str(), 0) == 0 || errno == ENOENT;
}

bool FileGroup::regularFile(const std::string& name) const {
    struct stat info {};
    return ::fstatat(folder_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode);
}

void FileGroup::removeLeftovers(const std::vector<Entry>& keep) {
    const int copy = ::dup(folder_);
    if (copy < 0) return;
    DIR* dir = ::fdopendir(copy);
    if (!dir) {
        ::close(copy);
        return;
    }
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        bool leftover = CommitMarker::isTemporaryOf(name, marker_ + ".new.");
        for (const std::string& file : names_)
            leftover = leftover || CommitMarker::isTemporaryOf(name, CommitMarker::temporaryPrefix(file)) ||
                       (savedTheOldWay(file) && CommitMarker::isTemporaryOf(name, oldLinkPrefix(file)));
        for (const std::string& file : alone_)
            leftover = leftover || CommitMarker::isTemporaryOf(name, CommitMarker::temporaryPrefix(file));
        for (const Entry& kept : keep) leftover = leftover && name != kept.temporary;
        if (leftover) leftovers.emplace_back(name);
    }
    ::closedir(dir);
    // The game only ever writes regular files there.
    for (const std::string& name : leftovers) {
        if (regularFile(name)) removeFile(name);
    }
}

bool FileGroup::writeTemporary(const std::string& prefix, const std::string& bytes, std::string& temporary) {
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = CommitMarker::temporaryName(prefix);
        if (!step(Step::Create, temporary)) return false;
        fd = ::openat(folder_, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    bool ok = step(Step::Write, temporary) && writeAll(fd, bytes);
    ok = ok && step(Step::Sync, temporary) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) removeFile(temporary);
    return ok;
}

bool FileGroup::replace(const std::vector<std::pair<std::string, std::string>>& files,
                        const std::vector<std::string>& removals) {
    inTheWay_.clear();
    if (folder_ < 0 || (files.empty() && removals.empty())) return false;
    std::vector<std::string> targets;
    for (const auto& [name, bytes] : files) targets.push_back(name);
    targets.insert(targets.end(), removals.begin(), removals.end());
    for (const std::string& name : targets)
        if (std::find(names_.begin(), names_.end(), name) == names_.end() ||
            std::count(targets.begin(), targets.end(), name) > 1)
            return false;
    // A removal of what is not there, or not a file of ours, has nothing to do: the marker (or
    // its absence) stays as it would be without it.
    std::vector<Entry> removed;
    for (const std::string& name : removals)
        if (regularFile(name)) removed.push_back({name, {}});
    const bool marked = files.size() + removed.size() > 1;
    // The marker cannot take the place of a folder or of something else the player put there.
    if (marked && !markerPlaceFree()) {
        inTheWay_ = marker_;
        return false;
    }
    for (const auto& [name, bytes] : files) {
        // A folder standing in a file's place cannot be replaced: refuse before anything changes.
        struct stat info {};
        if (::fstatat(folder_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode)) return false;
    }

    std::vector<Entry> written;
    auto discard = [&] {
        for (const Entry& entry : written)
            if (!entry.removal()) removeFile(entry.temporary);
    };
    for (const auto& [name, bytes] : files) {
        std::string temporary;
        if (!writeTemporary(CommitMarker::temporaryPrefix(name), bytes, temporary)) {
            discard();
            return false;
        }
        written.push_back({name, temporary});
    }

    if (!marked) {
        // One rename, or one removal, is a commit by itself.
        bool done = true;
        if (!written.empty()) {
            const Entry& only = written.front();
            done = step(Step::Rename, only.target) &&
                   ::renameat(folder_, only.temporary.c_str(), folder_, only.target.c_str()) == 0;
        } else if (!removed.empty()) {
            done = removeTarget(removed.front().target);
        }
        if (!done) {
            discard();
            return false;
        }
        syncFolder();
        return true;
    }

    written.insert(written.end(), removed.begin(), removed.end());
    std::string markerTemporary;
    if (!writeTemporary(marker_ + ".new.", CommitMarker::text(written), markerTemporary)) {
        discard();
        return false;
    }
    if (!step(Step::Rename, marker_) ||
        ::renameat(folder_, markerTemporary.c_str(), folder_, marker_.c_str()) != 0) {
        removeFile(markerTemporary);
        discard();
        return false;
    }
    // The commit: from here on the new contents count, whatever happens next.
    syncFolder();
    if (!finish(written)) {
        unfinished_ = true;  // the next opening of the group tries again
        return true;
    }
    removeFile(marker_);
    unfinished_ = false;
    return true;
}

void FileGroup::syncFolder() {
    if (step(Step::SyncFolder, ".")) ::fsync(folder_);
}

void FileGroup::removeFile(const std::string& name) {
    if (step(Step::Remove, name)) ::unlinkat(folder_, name.c_str(), 0);
}

}  // namespace qingwu
