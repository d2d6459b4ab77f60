#include "persistence/FileGroup.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <ctime>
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
// Once the patience is spent, the wake-up repeats this often, in case one came just before the
// wait began and was lost.
constexpr long kWakeRepeatNanoseconds = 50'000'000;

#ifndef sigev_notify_thread_id
#define sigev_notify_thread_id _sigev_un._tid
#endif

// The signal that ends a blocking wait for the lock: it does nothing but interrupt the call.
int wakeSignal() {
    return SIGRTMIN + 5;
}
extern "C" void ignoreWakeUp(int) {}

// Whether the wake-up signal is ours to use (nothing else in the process handles it).
bool wakeSignalReady() {
    static const bool ready = [] {
        struct sigaction current {};
        if (::sigaction(wakeSignal(), nullptr, &current) != 0) return false;
        if (current.sa_handler != SIG_DFL) return false;
        struct sigaction wake {};
        wake.sa_handler = ignoreWakeUp;
        sigemptyset(&wake.sa_mask);
        wake.sa_flags = 0;  // no SA_RESTART: the wait must return when the signal comes
        return ::sigaction(wakeSignal(), &wake, nullptr) == 0;
    }();
    return ready;
}

// The mark of a copy waiting for a folder's lock: a shared lock on the folder's first byte, of
// its own open folder (it goes with the folder when the copy ends).
bool markWaiting(int folder, bool waiting) {
    struct flock mark {};
    mark.l_type = waiting ? F_RDLCK : F_UNLCK;
    mark.l_whence = SEEK_SET;
    mark.l_start = 0;
    mark.l_len = 1;
    return ::fcntl(folder, F_OFD_SETLK, &mark) == 0;
}

// Whether another copy has marked itself as waiting for the folder's lock.
bool othersWaitAt(int folder) {
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = 0;
    probe.l_len = 1;
    return ::fcntl(folder, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
}

// A lock taken; one another copy holds (or a wait cut short); a folder that cannot be locked.
enum class LockWait { Locked, Busy, NotLockable };

LockWait classify(int result) {
    if (result == 0) return LockWait::Locked;
    return errno == EWOULDBLOCK || errno == EINTR ? LockWait::Busy : LockWait::NotLockable;
}

LockWait pollForLock(int fd, std::chrono::steady_clock::time_point giveUp);

// Waits in the kernel's queue for the lock, so that it is handed on as soon as it is free even when
// another copy takes it again and again; a timer signal aimed at this thread ends the wait.
LockWait waitForLock(int fd, std::chrono::steady_clock::time_point giveUp) {
    timer_t timer{};
    sigevent event{};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = wakeSignal();
    event.sigev_notify_thread_id = ::gettid();
    if (::timer_create(CLOCK_MONOTONIC, &event, &timer) != 0) return pollForLock(fd, giveUp);
    sigset_t wake, before;
    sigemptyset(&wake);
    sigaddset(&wake, wakeSignal());
    ::pthread_sigmask(SIG_UNBLOCK, &wake, &before);
    const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(
        giveUp - std::chrono::steady_clock::now());
    itimerspec when{};
    when.it_value.tv_sec =
        static_cast<time_t>(std::max<long long>(left.count(), 1) / 1'000'000'000);
    when.it_value.tv_nsec = static_cast<long>(std::max<long long>(left.count(), 1) % 1'000'000'000);
    when.it_interval.tv_nsec = kWakeRepeatNanoseconds;
    LockWait result = LockWait::Busy;
    const bool armed = ::timer_settime(timer, 0, &when, nullptr) == 0;
    while (armed) {
        result = classify(::flock(fd, LOCK_EX));
        if (result != LockWait::Busy || std::chrono::steady_clock::now() >= giveUp) break;
    }
    // A wake-up already on its way must not interrupt whatever this thread does next.
    ::pthread_sigmask(SIG_BLOCK, &wake, nullptr);
    ::timer_delete(timer);
    const timespec noWait{};
    while (::sigtimedwait(&wake, nullptr, &noWait) > 0) {
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return armed ? result : pollForLock(fd, giveUp);
}

// Without the signal: tries again after ever longer pauses, up to a tenth of a second.
LockWait pollForLock(int fd, std::chrono::steady_clock::time_point giveUp) {
    auto pause = std::chrono::milliseconds(1);
    while (true) {
        const LockWait result = classify(::flock(fd, LOCK_EX | LOCK_NB));
        if (result != LockWait::Busy) return result;
        const auto now = std::chrono::steady_clock::now();
        if (now >= giveUp) return LockWait::Busy;
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(pause, giveUp - now));
        pause = std::min(pause * 2, std::chrono::milliseconds(100));
    }
}

std::string randomSuffix() {
    static thread_local std::random_device device;
    std::string suffix;
    for (std::size_t i = 0; i < kSuffixLength; ++i) suffix += kSuffixCharacters[device() % kSuffixCharacters.size()];
    return suffix;
}

// The prefix of the temporaries of a file; the old way of saving also left ".NAME.old." links,
// of the state and check files only.
std::string temporaryPrefix(const std::string& name) { return "." + name + ".new."; }
std::string oldLinkPrefix(const std::string& name) { return "." + name + ".old."; }
constexpr std::string_view kFilesSavedTheOldWay[] = {"sav.ini", "yz.ini", "savn.ini", "yzn.ini"};

bool savedTheOldWay(const std::string& name) {
    return std::find(std::begin(kFilesSavedTheOldWay), std::end(kFilesSavedTheOldWay), name) !=
           std::end(kFilesSavedTheOldWay);
}

// Whether `temporary` is a name the game gives a temporary with that prefix (the prefix and six
// letters or digits), not just any name that starts like one.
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
    if (!lock()) {
        ::close(folder_);
        folder_ = -1;
        return Opened::Busy;
    }
    recover();
    return Opened::Ready;
}

bool FileGroup::lock() {
    // Two copies of the game saving into one folder take turns; a folder that cannot be locked
    // at all (some network file systems) is used without. A copy that is kept waiting says so
    // with a shared mark on the folder, and whoever comes next lets it go first: the lock is
    // free for it the moment it is woken, however quickly its holder wants it back.
    const auto giveUp = std::chrono::steady_clock::now() + kLockPatience;
    for (auto pause = std::chrono::milliseconds(1);
         othersWaitAt(folder_) && std::chrono::steady_clock::now() < giveUp;
         pause = std::min(pause * 2, std::chrono::milliseconds(20)))
        std::this_thread::sleep_for(pause);
    const LockWait now = classify(::flock(folder_, LOCK_EX | LOCK_NB));
    if (now != LockWait::Busy) return true;
    const bool marked = markWaiting(folder_, true);
    const LockWait waited =
        wakeSignalReady() ? waitForLock(folder_, giveUp) : pollForLock(folder_, giveUp);
    if (marked) markWaiting(folder_, false);
    return waited != LockWait::Busy;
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
        bool leftover = isTemporaryOf(name, marker_ + ".new.");
        for (const std::string& file : names_)
            leftover = leftover || isTemporaryOf(name, temporaryPrefix(file)) ||
                       (savedTheOldWay(file) && isTemporaryOf(name, oldLinkPrefix(file)));
        for (const std::string& file : alone_)
            leftover = leftover || isTemporaryOf(name, temporaryPrefix(file));
        for (const Entry& kept : keep) leftover = leftover && name != kept.temporary;
        if (leftover) leftovers.emplace_back(name);
    }
    ::closedir(dir);
    // The game only ever writes regular files there.
    for (const std::string& name : leftovers) {
        struct stat info {};
        if (::fstatat(folder_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode))
            removeFile(name);
    }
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
    inTheWay_.clear();
    if (folder_ < 0 || files.empty()) return false;
    // The marker cannot take the place of a folder or of something else the player put there.
    if (files.size() > 1 && !markerPlaceFree()) {
        inTheWay_ = marker_;
        return false;
    }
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
