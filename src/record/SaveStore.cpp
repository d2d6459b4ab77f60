#include "record/SaveStore.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <memory>
#include <system_error>

#include "core/Enumerations.h"
#include "persistence/CheckValue.h"
#include "persistence/GbkText.h"
#include "persistence/RegularFile.h"
#include "record/HallOfLives.h"

namespace qingwu {

namespace {

namespace fs = std::filesystem;

struct FileNames {
    const char* state;
    const char* check;
    const char* record;
    const char* order;
    const char* challenge;
};

FileNames namesFor(Variant variant) {
    return variant == Variant::Male ? FileNames{"sav.ini", "yz.ini", "sav.rec", "sav.seq", "sav.chl"}
                                    : FileNames{"savn.ini", "yzn.ini", "savn.rec", "savn.seq", "savn.chl"};
}

// The files that are replaced together; the hall of lives is written alone in the same folder.
std::unique_ptr<FileGroup> groupFor(const fs::path& folder, const FileNames& names,
                                    const FileGroup::StepHook& hook) {
    return std::make_unique<FileGroup>(
        folder,
        std::vector<std::string>{names.state, names.check, names.record, names.order,
                                 names.challenge},
        hook, std::vector<std::string>{HallOfLives::kFileName});
}

// An order file holds one number and a line end; it is never larger.
constexpr std::size_t kMaxOrderFileSize = 32;

// The place in the order of saves an order file holds; 0 (before every counted save) for a
// missing or unreadable one.
unsigned long long orderIn(const FileContents& file) {
    if (file.state != FileContents::State::Read) return 0;
    std::string_view text = file.bytes;
    if (text.ends_with('\n')) text.remove_suffix(1);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return 0;
    unsigned long long order = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), order);
    return error == std::errc() && end == text.data() + text.size() ? order : 0;
}

// A file that is there but could not be read: a folder, a link, a pipe, a file nobody may read or
// whose reading failed, a file far too large.
bool thereButUnread(const FileContents& file) {
    return file.state == FileContents::State::Unreadable ||
           file.state == FileContents::State::TooLarge;
}

bool sameFolder(const fs::path& a, const fs::path& b) {
    std::error_code error;
    if (fs::equivalent(a, b, error)) return true;
    return a.lexically_normal() == b.lexically_normal();
}

// One folder a load looks into, with what it found there.
struct Place {
    explicit Place(fs::path where) : folder(std::move(where)) {}

    fs::path folder;
    std::unique_ptr<FileGroup> files;
    FileGroup::Opened opened = FileGroup::Opened::NoFolder;
    FileContents state, check, record, orderFile, challenge;
    unsigned long long order = 0;

    bool holdsSave() const {
        return opened == FileGroup::Opened::Ready &&
               (files->unfinished() || state.state != FileContents::State::Missing ||
                check.state != FileContents::State::Missing);
    }
};

// The check value a check file holds: its first line.
std::optional<std::string> checkValueIn(const FileContents& file) {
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
    const std::optional<fs::path> user =
        userFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    const std::optional<fs::path> chosen = chooseFolder(programFolder, user);
    // Saves made while the other folder was the one written to may be found there. An installed
    // program folder never holds saves of ours.
    std::vector<fs::path> elsewhere;
    std::error_code error;
    if (!fs::exists(programFolder / kInstalledMarker, error))
        elsewhere.push_back(programFolder / "pict");
    if (user) elsewhere.push_back(*user);
    std::erase_if(elsewhere,
                  [&](const fs::path& folder) { return chosen && sameFolder(folder, *chosen); });
    return SaveStore(chosen, std::move(elsewhere));
}

SaveStore::SaveStore(std::optional<fs::path> folder, std::vector<fs::path> elsewhere)
    : folder_(std::move(folder)), elsewhere_(std::move(elsewhere)) {}

fs::path SaveStore::stateFile(Variant variant) const {
    return folder_ ? *folder_ / namesFor(variant).state : fs::path();
}

fs::path SaveStore::checkFile(Variant variant) const {
    return folder_ ? *folder_ / namesFor(variant).check : fs::path();
}

fs::path SaveStore::recordFile(Variant variant) const {
    return folder_ ? *folder_ / namesFor(variant).record : fs::path();
}

fs::path SaveStore::orderFile(Variant variant) const {
    return folder_ ? *folder_ / namesFor(variant).order : fs::path();
}

fs::path SaveStore::challengeFile(Variant variant) const {
    return folder_ ? *folder_ / namesFor(variant).challenge : fs::path();
}

bool SaveStore::save(const Enumerations& tables, const GameState& state, Variant variant, const LifeRecord* record,
                     SaveFailure* why, const SavedChallenge* challenge) const {
    SaveFailure failure;
    auto fail = [&](SaveFailure::Kind kind) {
        failure.kind = kind;
        if (why) *why = failure;
        return false;
    };
    if (!folder_) return fail(SaveFailure::Kind::Unwritable);
    std::error_code error;
    fs::create_directories(*folder_, error);
    if (error) return fail(SaveFailure::Kind::Unwritable);
    const FileNames names = namesFor(variant);
    const std::unique_ptr<FileGroup> files = groupFor(*folder_, names, hook_);
    switch (files->open()) {
        case FileGroup::Opened::Ready:
            break;
        case FileGroup::Opened::Busy:
            return fail(SaveFailure::Kind::Busy);
        case FileGroup::Opened::NoFolder:
        case FileGroup::Opened::Failed:
            return fail(SaveFailure::Kind::Unwritable);
    }
    // This save comes after every save either folder holds.
    const FileContents orderFile = files->read(names.order, kMaxOrderFileSize);
    unsigned long long order = orderIn(orderFile);
    for (const fs::path& folder : elsewhere_)
        order = std::max(order, orderIn(readRegularFile(folder / names.order, kMaxOrderFileSize)));
    if (order < std::numeric_limits<unsigned long long>::max()) ++order;

    const std::string check[] = {checkValueOf(tables, state)};
    std::vector<std::pair<std::string, std::string>> contents{{names.state, encodeLines(saveLines(state, variant))},
                                                              {names.check, encodeLines(check)}};
    // The record names the save it belongs to by its check value and months left.
    if (record && !record->empty()) contents.emplace_back(names.record, record->toFile(check[0], state.monthsLeft));
    contents.emplace_back(names.order, std::to_string(order) + "\n");
    // The challenge names its save by its place in the order and its check value; a game without
    // one takes away what an earlier save left, but only a file the game could read and tell the
    // save of: a challenge a load could not read (or could not place, its order file unreadable)
    // may still be the player's, and stays.
    std::vector<std::string> removals;
    if (challenge) {
        contents.emplace_back(names.challenge, challenge->toFile(order, check[0]));
    } else {
        const FileContents left = files->read(names.challenge, SavedChallenge::kMaxFileBytes);
        if (left.state == FileContents::State::Read && !thereButUnread(orderFile))
            removals.push_back(names.challenge);
    }
    if (files->replace(contents, removals)) return true;
    if (!files->entryInTheWay().empty()) {
        failure.entry = *folder_ / files->entryInTheWay();
        return fail(SaveFailure::Kind::InTheWay);
    }
    return fail(SaveFailure::Kind::Unwritable);
}

SaveStore::Loaded SaveStore::load(const Enumerations& tables, GameState& state, Variant variant,
                                  long long unwrittenLoads) const {
    Loaded loaded;
    const FileNames names = namesFor(variant);
    // Every folder is opened in the same order by every copy of the game, and all stay locked
    // until the load (and its rewrite) is done, so that no save slips in between.
    std::vector<Place> places;
    if (folder_) places.emplace_back(*folder_);
    for (const fs::path& folder : elsewhere_) places.emplace_back(folder);
    std::sort(places.begin(), places.end(),
              [](const Place& a, const Place& b) { return a.folder < b.folder; });
    for (Place& place : places) {
        place.files = groupFor(place.folder, names, hook_);
        place.opened = place.files->open();
        if (place.opened == FileGroup::Opened::Busy) {
            loaded.busy = true;
            break;
        }
        if (place.opened != FileGroup::Opened::Ready || place.files->unfinished()) continue;
        place.state = place.files->read(names.state, kMaxSaveFileSize);
        place.check = place.files->read(names.check, kMaxSaveFileSize);
        place.record = place.files->read(names.record, LifeRecord::kMaxFileBytes);
        place.orderFile = place.files->read(names.order, kMaxOrderFileSize);
        place.order = orderIn(place.orderFile);
        place.challenge = place.files->read(names.challenge, SavedChallenge::kMaxFileBytes);
    }

    // The save that came last; a save whose files could not all be put in place may be the
    // latest and is no pair to load. Of equal places, the folder saves go to now wins.
    Place* chosen = nullptr;
    bool unusable = false;
    for (Place& place : places) {
        unusable = unusable || place.opened == FileGroup::Opened::Failed;
        if (!place.holdsSave()) continue;
        const bool later =
            !chosen || (!chosen->files->unfinished() &&
                        (place.files->unfinished() || place.order > chosen->order ||
                         (place.order == chosen->order && folder_ && place.folder == *folder_)));
        if (later) chosen = &place;
    }
    FileContents stateBytes, checkBytes, recordBytes, orderBytes, challengeBytes;
    if (loaded.busy || (chosen && chosen->files->unfinished()) || (!chosen && unusable)) {
        stateBytes = FileContents::unreadable();
    } else if (chosen) {
        stateBytes = chosen->state;
        checkBytes = chosen->check;
        recordBytes = chosen->record;
        orderBytes = chosen->orderFile;
        challengeBytes = chosen->challenge;
    }
    loaded.result = loadFromFiles(tables, state, variant, stateBytes, checkBytes, unwrittenLoads);
    if (loaded.result.loaded())
        if (const std::optional<std::string> check = checkValueIn(checkBytes)) {
            if (recordBytes.state == FileContents::State::Read)
                loaded.record = LifeRecord::fromFile(recordBytes.bytes, *check, state.monthsLeft);
            // A challenge file that is there but cannot be read, or whose save cannot be told
            // because the order file cannot be read, is named: the game goes on without it.
            if (thereButUnread(challengeBytes))
                loaded.unreadChallenge = chosen->folder / names.challenge;
            else if (challengeBytes.state == FileContents::State::Read &&
                     thereButUnread(orderBytes))
                loaded.unreadChallenge = chosen->folder / names.order;
            else if (challengeBytes.state == FileContents::State::Read)
                loaded.challenge = SavedChallenge::fromFile(challengeBytes.bytes, chosen->order, *check);
        }
    // The count goes back where the save was found, whose place in the order stays.
    if (loaded.result.rewriteStateFile)
        loaded.rewriteFailed =
            !chosen ||
            !chosen->files->replace({{names.state, encodeLines(saveLines(state, variant))}});
    return loaded;
}

}  // namespace qingwu
