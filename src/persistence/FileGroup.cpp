#include "persistence/FileGroup.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <random>
#include <thread>

#include "persistence/RegularFile.h"

namespace qingwu {

namespace {

// The first line of every commit marker.
constexpr std::string_view kMarkerHeading = "qingwu commit";
// A marker names a handful of files; anything larger is not one.
constexpr std::size_t kMaxMarkerSize = 4096;
constexpr std::size_t kSuffixLength = 6;
constexpr std::string_view kSuffixCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// How long to wait for another copy of the game that is saving into the same folder.
constexpr auto kLockPatience = std::chrono::seconds(3);

std::string randomSuffix() {
    static thread_local std::random_device device;
    std::string suffix;
    for (std::size_t i = 0; i < kSuffixLength; ++i) suffix += kSuffixCharacters[device() % kSuffixCharacters.size()];
    return suffix;
}

// The prefix of the temporaries of a file; the old way of saving also left ".NAME.old." links.
std::string temporaryPrefix(const std::string& name) { return "." + name + ".new."; }
std::string oldLinkPrefix(const std::string& name) { return "." + name + ".old."; }

bool isTemporaryOf(std::string_view temporary, const std::string& prefix) {
    if (!temporary.starts_with(prefix) || temporary.size() != prefix.size() + kSuffixLength) return false;
    return temporary.substr(prefix.size()).find_first_not_of(kSuffixCharacters) == std::string_view::npos;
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

FileGroup::FileGroup(std::filesystem::path folder, std::vector<std::string> names, StepHook hook)
    : folderPath_(std::move(folder)), names_(std::move(names)), marker_(markerName(names_.front())), hook_(std::move(hook)) {}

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
    if (!lock()) {
        ::close(folder_);
        folder_ = -1;
        return Opened::Failed;
    }
    recover();
    return Opened::Ready;
}

bool FileGroup::lock() {
    // Two copies of the game saving into one folder take turns; a folder that cannot be locked
    // at all (some network file systems) is used without.
    const auto giveUp = std::chrono::steady_clock::now() + kLockPatience;
    while (::flock(folder_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return true;
        if (std::chrono::steady_clock::now() >= giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

FileContents FileGroup::read(const std::string& name, std::size_t maxBytes) const {
    if (folder_ < 0) return FileContents::missing();
    return readRegularFileAt(folder_, name, maxBytes);
}

void FileGroup::recover() {
    std::vector<Entry> pending;
    const FileContents marker = read(marker_, kMaxMarkerSize);
    if (marker.state == FileContents::State::Read && parseMarker(marker.bytes, pending)) {
        // The replacement counted: carry out the renames that had not happened yet.
        if (finish(pending)) {
            removeFile(marker_);
            pending.clear();
        } else {
            unfinished_ = true;
        }
    } else if (marker.state != FileContents::State::Missing) {
        // Not a marker the game wrote: it never counted.
        removeFile(marker_);
    }
    removeLeftovers(pending);
}

bool FileGroup::parseMarker(const std::string& text, std::vector<Entry>& entries) const {
    // The marker is outside input like any file: every name in it must be one of the group's own
    // files and its temporary, never a path.
    if (!text.ends_with('\n')) return false;
    std::vector<std::string> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        const std::size_t end = text.find('\n', begin);
        lines.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    if (lines.size() < 2 || lines.front() != kMarkerHeading) return false;
    std::vector<Entry> named;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::size_t blank = line.find(' ');
        if (blank == std::string::npos) return false;
        Entry entry{line.substr(0, blank), line.substr(blank + 1)};
        if (std::find(names_.begin(), names_.end(), entry.target) == names_.end()) return false;
        if (!isTemporaryOf(entry.temporary, temporaryPrefix(entry.target))) return false;
        for (const Entry& earlier : named)
            if (earlier.target == entry.target) return false;
        named.push_back(std::move(entry));
    }
    entries = std::move(named);
    return true;
}

bool FileGroup::finish(const std::vector<Entry>& entries) {
    for (const Entry& entry : entries) {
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
    // The renames must be on the disk before the marker goes.
    syncFolder();
    return true;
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
        bool leftover = name.starts_with(marker_ + ".new.");
        for (const std::string& file : names_)
            leftover = leftover || name.starts_with(temporaryPrefix(file)) || name.starts_with(oldLinkPrefix(file));
        for (const Entry& kept : keep) leftover = leftover && name != kept.temporary;
        if (leftover) leftovers.emplace_back(name);
    }
    ::closedir(dir);
    for (const std::string& name : leftovers) removeFile(name);
}

bool FileGroup::writeTemporary(const std::string& prefix, const std::string& bytes, std::string& temporary) {
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = prefix + randomSuffix();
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

bool FileGroup::replace(const std::vector<std::pair<std::string, std::string>>& files) {
    if (folder_ < 0 || files.empty()) return false;
    for (const auto& [name, bytes] : files) {
        if (std::find(names_.begin(), names_.end(), name) == names_.end()) return false;
        // A folder standing in a file's place cannot be replaced: refuse before anything changes.
        struct stat info {};
        if (::fstatat(folder_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode)) return false;
    }

    std::vector<Entry> written;
    auto discard = [&] {
        for (const Entry& entry : written) removeFile(entry.temporary);
    };
    for (const auto& [name, bytes] : files) {
        std::string temporary;
        if (!writeTemporary(temporaryPrefix(name), bytes, temporary)) {
            discard();
            return false;
        }
        written.push_back({name, temporary});
    }

    if (written.size() == 1) {
        const Entry& only = written.front();
        if (!step(Step::Rename, only.target) ||
            ::renameat(folder_, only.temporary.c_str(), folder_, only.target.c_str()) != 0) {
            discard();
            return false;
        }
        syncFolder();
        return true;
    }

    std::string text = std::string(kMarkerHeading) + "\n";
    for (const Entry& entry : written) text += entry.target + " " + entry.temporary + "\n";
    std::string markerTemporary;
    if (!writeTemporary(marker_ + ".new.", text, markerTemporary)) {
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
