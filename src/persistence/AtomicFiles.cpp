#include "persistence/AtomicFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

namespace qingwu {

namespace {

namespace fs = std::filesystem;

// A new, uniquely named file beside `target` whose name starts with `.NAME.tag.`.
struct UniqueFile {
    fs::path path;
    int fd = -1;
};

std::optional<UniqueFile> createBeside(const fs::path& target, const char* tag) {
    std::string pattern = (target.parent_path() / ("." + target.filename().string() + "." + tag + ".XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return std::nullopt;
    return UniqueFile{fs::path(pattern), fd};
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

// Writes the bytes to a fresh temporary file beside the target; its path, or nothing.
std::optional<fs::path> writeTemporary(const fs::path& target, const std::string& bytes) {
    std::optional<UniqueFile> file = createBeside(target, "new");
    if (!file) return std::nullopt;
    // Save files are ordinary files that the player may open; mkstemp makes them private.
    bool ok = ::fchmod(file->fd, 0644) == 0;
    ok = ok && writeAll(file->fd, bytes);
    ok = ok && ::fsync(file->fd) == 0;
    ok = (::close(file->fd) == 0) && ok;
    if (!ok) {
        ::unlink(file->path.c_str());
        return std::nullopt;
    }
    return file->path;
}

// A second name for an existing target, so that it can be put back; nothing when there is no
// old file or the folder cannot hold a link.
std::optional<fs::path> keepOld(const fs::path& target) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    std::optional<UniqueFile> backup = createBeside(target, "old");
    if (!backup) return std::nullopt;
    ::close(backup->fd);
    ::unlink(backup->path.c_str());
    if (::link(target.c_str(), backup->path.c_str()) != 0) return std::nullopt;
    return backup->path;
}

}  // namespace

bool AtomicFiles::commit() {
    std::vector<fs::path> temporaries;
    auto removeTemporaries = [&](std::size_t from) {
        for (std::size_t i = from; i < temporaries.size(); ++i) ::unlink(temporaries[i].c_str());
    };
    for (const auto& [target, bytes] : files_) {
        std::optional<fs::path> temporary = writeTemporary(target, bytes);
        if (!temporary) {
            removeTemporaries(0);
            return false;
        }
        temporaries.push_back(*temporary);
    }

    // Rename one by one; the old content of each replaced target is kept until all are in place.
    struct Replaced {
        fs::path target;
        std::optional<fs::path> old;
        bool hadOld;
    };
    std::vector<Replaced> replaced;
    auto rollBack = [&] {
        for (auto it = replaced.rbegin(); it != replaced.rend(); ++it) {
            if (it->old) ::rename(it->old->c_str(), it->target.c_str());
            else if (!it->hadOld) ::unlink(it->target.c_str());
        }
    };
    for (std::size_t i = 0; i < files_.size(); ++i) {
        const fs::path& target = files_[i].first;
        const bool hadOld = ::access(target.c_str(), F_OK) == 0;
        // The last file needs no way back: nothing can fail after it. (A folder that cannot hold
        // a second link to a file, such as a FAT stick, goes without; only a failure between the
        // renames could then leave the new file of a pair.)
        std::optional<fs::path> old = i + 1 == files_.size() ? std::nullopt : keepOld(target);
        if (::rename(temporaries[i].c_str(), target.c_str()) != 0) {
            if (old) ::unlink(old->c_str());
            removeTemporaries(i);
            rollBack();
            return false;
        }
        replaced.push_back({target, old, hadOld});
    }
    for (const Replaced& file : replaced)
        if (file.old) ::unlink(file.old->c_str());
    return true;
}

}  // namespace qingwu
