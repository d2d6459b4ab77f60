#include "persistence/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace qingwu {

FileContents readRegularFileAt(int folder, const std::string& name, std::size_t maxBytes) {
    // Look first, without following a link: anything but a regular file is refused unopened
    // (opening a pipe could wait for a writer, opening a device could do anything).
    struct stat seen {};
    if (::fstatat(folder, name.c_str(), &seen, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? FileContents::missing() : FileContents::unreadable();
    if (!S_ISREG(seen.st_mode)) return FileContents::unreadable();

    // The name may have been replaced since: open without following or waiting, then make sure
    // it is still the same regular file.
    const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? FileContents::missing() : FileContents::unreadable();
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_dev != seen.st_dev ||
        opened.st_ino != seen.st_ino)
        return FileContents::unreadable();
    if (opened.st_size < 0 || static_cast<unsigned long long>(opened.st_size) > maxBytes)
        return {FileContents::State::TooLarge, {}};

    // The size can change while we read: never take in more than one byte beyond the limit.
    std::string bytes;
    char buffer[16384];
    while (bytes.size() <= maxBytes) {
        const std::size_t wanted = std::min(sizeof buffer, maxBytes + 1 - bytes.size());
        const ssize_t n = ::read(fd, buffer, wanted);
        if (n < 0) {
            if (errno == EINTR) continue;
            return FileContents::unreadable();
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    if (bytes.size() > maxBytes) return {FileContents::State::TooLarge, {}};
    return FileContents::read(std::move(bytes));
}

std::string fileStamp(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return "-;";
    return std::to_string(info.st_dev) + ':' + std::to_string(info.st_ino) + ':' +
           std::to_string(info.st_size) + ':' + std::to_string(info.st_mtim.tv_sec) + '.' +
           std::to_string(info.st_mtim.tv_nsec) + ':' + std::to_string(info.st_ctim.tv_sec) + '.' +
           std::to_string(info.st_ctim.tv_nsec) + ';';
}

FileContents readRegularFile(const std::filesystem::path& file, std::size_t maxBytes) {
    return readRegularFileAt(AT_FDCWD, file.string(), maxBytes);
}

}  // namespace qingwu
