/*
 * Picks the folder the saves live in and reads and writes each variant's state, check and record
 * files there. chooseFolder decides the folder from a marker file and the environment. save and
 * load then work through a FileGroup over the three names, which is opened before any read or
 * replace. load hands the bytes to loadFromFiles, attaches the record only when it belongs to the
 * loaded save, and writes the state file back when asked.
 */
#include "persistence/SaveStore.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "persistence/CheckValue.h"
#include "persistence/GbkText.h"

namespace qingwu {

namespace {

namespace fs = std::filesystem;

struct FileNames {
    const char* state;
    const char* check;
    const char* record;
};

FileNames namesFor(Variant variant) {
    return variant == Variant::Male ? FileNames{"sav.ini", "yz.ini", "sav.rec"} : FileNames{"savn.ini", "yzn.ini", "savn.rec"};
}

// The check value a check file holds: its first line.
std::optional<std::string> checkValueIn(const FileContents& file) {
    // After a successful load this is the very line that was compared, since the same decoding had
    // to succeed there.
    if (file.state != FileContents::State::Read) return std::nullopt;
    const std::optional<std::string> text = gbkToUtf8Strict(file.bytes);
    if (!text) return std::nullopt;
    const std::vector<std::string> lines = splitLines(*text);
    if (lines.empty()) return std::nullopt;
    return lines.front();
}

// Whether files can be created in a folder, or in the folder once it is made: the nearest
// existing folder on the way must be a folder we may write to.
bool canWriteIn(const fs::path& folder) {
    std::error_code error;
    fs::path probe = folder;
    // Walks up to the first path that exists: for /h/.local/share/qingwu/pict with only /h
    // present, /h must be a writable folder. A level that cannot be examined counts as missing,
    // and reaching the root or the start of a relative path gives false.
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
    // An error while looking for the marker counts as not installed. When neither folder can be
    // written, nothing is returned.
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

fs::path SaveStore::recordFile(Variant variant) const {
    return folder_ ? *folder_ / namesFor(variant).record : fs::path();
}

bool SaveStore::save(const GameState& state, Variant variant, const LifeRecord* record) const {
    if (!folder_) return false;
    std::error_code error;
    // The folder is made before the group opens, because the chosen folder may not exist yet.
    fs::create_directories(*folder_, error);
    if (error) return false;
    const FileNames names = namesFor(variant);
    FileGroup files(*folder_, {names.state, names.check, names.record}, hook_);
    if (files.open() != FileGroup::Opened::Ready) return false;
    // The check file holds a single line, the value computed from the state being saved.
    const std::string check[] = {checkValueOf(state)};
    std::vector<std::pair<std::string, std::string>> contents{{names.state, encodeLines(saveLines(state, variant))},
                                                              {names.check, encodeLines(check)}};
    // The record names the save it belongs to by its check value and months left.
    if (record && !record->empty()) contents.emplace_back(names.record, record->toFile(check[0], state.monthsLeft));
    return files.replace(contents);
}

SaveStore::Loaded SaveStore::load(GameState& state, Variant variant, long long unwrittenLoads) const {
    Loaded loaded;
    FileContents stateBytes, checkBytes, recordBytes;
    const FileNames names = namesFor(variant);
    std::optional<FileGroup> files;
    if (folder_) {
        files.emplace(*folder_, std::vector<std::string>{names.state, names.check, names.record}, hook_);
        switch (files->open()) {
            case FileGroup::Opened::NoFolder: break;
            // A group that fails to open reads as an unreadable state file, so loadFromFiles
            // reports UnreadableState.
            case FileGroup::Opened::Failed: stateBytes = FileContents::unreadable(); break;
            case FileGroup::Opened::Ready:
                // A save whose files could not all be put in place is no pair to load.
                if (files->unfinished()) {
                    stateBytes = FileContents::unreadable();
                    break;
                }
                stateBytes = files->read(names.state, kMaxSaveFileSize);
                checkBytes = files->read(names.check, kMaxSaveFileSize);
                recordBytes = files->read(names.record, LifeRecord::kMaxFileBytes);
                break;
        }
    }
    loaded.result = loadFromFiles(state, variant, stateBytes, checkBytes, unwrittenLoads);
    // The record is tied to the save by the check file's value and the monthsLeft just loaded, the
    // same two values save wrote it with.
    if (loaded.result.loaded() && recordBytes.state == FileContents::State::Read)
        if (const std::optional<std::string> check = checkValueIn(checkBytes))
            loaded.record = LifeRecord::fromFile(recordBytes.bytes, *check, state.monthsLeft);
    if (loaded.result.rewriteStateFile)
        loaded.rewriteFailed = !files || !files->replace({{names.state, encodeLines(saveLines(state, variant))}});
    return loaded;
}

}  // namespace qingwu
