#include "persistence/SaveStore.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "persistence/AtomicFiles.h"
#include "persistence/CheckValue.h"

namespace qingwu {

namespace {

namespace fs = std::filesystem;

struct FileNames {
    const char* state;
    const char* check;
};

FileNames namesFor(Variant variant) {
    return variant == Variant::Male ? FileNames{"sav.ini", "yz.ini"} : FileNames{"savn.ini", "yzn.ini"};
}

// Whether files can be created in a folder, or in the folder once it is made: the nearest
// existing folder on the way must be a folder we may write to.
bool canWriteIn(const fs::path& folder) {
    std::error_code error;
    fs::path probe = folder;
    while (!probe.empty()) {
        const fs::file_status status = fs::status(probe, error);
        if (!error && fs::exists(status)) return fs::is_directory(status) && ::access(probe.c_str(), W_OK) == 0;
        if (probe == probe.parent_path()) break;
        probe = probe.parent_path();
    }
    return false;
}

}  // namespace

std::optional<fs::path> SaveStore::chooseFolder(const fs::path& programFolder, const std::optional<fs::path>& userFolder) {
    std::error_code error;
    const bool installed = fs::exists(programFolder / kInstalledMarker, error);
    const fs::path own = programFolder / "pict";
    if (!installed && canWriteIn(own)) return own;
    if (userFolder && canWriteIn(*userFolder)) return userFolder;
    return std::nullopt;
}

std::optional<fs::path> SaveStore::userFolder(const char* xdgDataHome, const char* home) {
    // A relative $XDG_DATA_HOME is to be ignored.
    if (xdgDataHome && *xdgDataHome == '/') return fs::path(xdgDataHome) / "qingwu" / "pict";
    if (home && *home) return fs::path(home) / ".local" / "share" / "qingwu" / "pict";
    return std::nullopt;
}

SaveStore SaveStore::forProgramFolder(const fs::path& programFolder) {
    return SaveStore(chooseFolder(programFolder, userFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))));
}

fs::path SaveStore::stateFile(Variant variant) const {
    return folder_ ? *folder_ / namesFor(variant).state : fs::path();
}

fs::path SaveStore::checkFile(Variant variant) const {
    return folder_ ? *folder_ / namesFor(variant).check : fs::path();
}

bool SaveStore::save(const GameState& state, Variant variant) const {
    if (!folder_) return false;
    std::error_code error;
    fs::create_directories(*folder_, error);
    if (error) return false;
    AtomicFiles files;
    files.add(stateFile(variant), encodeLines(saveLines(state, variant)));
    const std::string check[] = {checkValueOf(state)};
    files.add(checkFile(variant), encodeLines(check));
    return files.commit();
}

SaveStore::Loaded SaveStore::load(GameState& state, Variant variant) const {
    Loaded loaded;
    const FileContents stateBytes = folder_ ? readFile(stateFile(variant)) : FileContents::missing();
    const FileContents checkBytes = folder_ ? readFile(checkFile(variant)) : FileContents::missing();
    loaded.result = loadFromFiles(state, variant, stateBytes, checkBytes);
    if (loaded.result.rewriteStateFile) {
        AtomicFiles files;
        files.add(stateFile(variant), encodeLines(saveLines(state, variant)));
        loaded.rewriteFailed = !files.commit();
    }
    return loaded;
}

FileContents SaveStore::readFile(const fs::path& file) {
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (error || !fs::exists(status)) {
        // A name that cannot even be looked up counts as unreadable, not as absent.
        return error && error != std::errc::no_such_file_or_directory ? FileContents{FileContents::State::Unreadable, {}}
                                                                       : FileContents::missing();
    }
    if (!fs::is_regular_file(status)) return {FileContents::State::Unreadable, {}};
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return {FileContents::State::Unreadable, {}};
    std::string bytes(kMaxSaveFileSize + 1, '\0');
    stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (stream.bad()) return {FileContents::State::Unreadable, {}};
    bytes.resize(static_cast<std::size_t>(stream.gcount()));
    if (bytes.size() > kMaxSaveFileSize) return {FileContents::State::TooLarge, {}};
    return FileContents::read(std::move(bytes));
}

}  // namespace qingwu
