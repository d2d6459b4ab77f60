#include "persistence/FolderLock.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <ctime>
#include <thread>

namespace qingwu {

namespace {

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

}  // namespace

bool lockFolder(int folder) {
    // Two copies of the game saving into one folder take turns; a folder that cannot be locked
    // at all (some network file systems) is used without. A copy that is kept waiting says so
    // with a shared mark on the folder, and whoever comes next lets it go first: the lock is
    // free for it the moment it is woken, however quickly its holder wants it back.
    const auto giveUp = std::chrono::steady_clock::now() + kLockPatience;
    for (auto pause = std::chrono::milliseconds(1);
         othersWaitAt(folder) && std::chrono::steady_clock::now() < giveUp;
         pause = std::min(pause * 2, std::chrono::milliseconds(20)))
        std::this_thread::sleep_for(pause);
    const LockWait now = classify(::flock(folder, LOCK_EX | LOCK_NB));
    if (now != LockWait::Busy) return true;
    const bool marked = markWaiting(folder, true);
    const LockWait waited =
        wakeSignalReady() ? waitForLock(folder, giveUp) : pollForLock(folder, giveUp);
    if (marked) markWaiting(folder, false);
    return waited != LockWait::Busy;
}

}  // namespace qingwu
