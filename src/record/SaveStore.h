#pragma once
// Where the save files live and how they are read and written: the folder "pict" of a portable
// program folder, or the user's data folder when the program folder cannot be written to or is
// an installed one. The state and check files of a variant are replaced together (FileGroup), so
// that a save cut short at any moment leaves the last save or the new one, and they are read
// only as regular files.
//
// A save may be found in either folder: made in the data folder while the program folder could
// not be written to, or in the program folder before or after. Each save also writes its place in
// the order of saves ("sav.seq", "savn.seq": one more than the highest either folder holds) with
// the same commit, and a load takes the save that came last, wherever it is. A save from before
// these files counts as the earliest.
//
// A save of a challenge game also writes its challenge ("sav.chl", "savn.chl", see
// SavedChallenge) with the same commit; a save of any other game removes that file with its
// commit, unless the file, or the order file that tells its save, cannot be read. A load takes the
// challenge only from the folder of the save it loads, and only when the file belongs to that
// save; a file that is there but cannot be read is named, so that the player hears of it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameState.h"
#include "core/Variant.h"
#include "persistence/FileGroup.h"
#include "persistence/SaveFormat.h"
#include "record/LifeRecord.h"
#include "record/SavedChallenge.h"

namespace qingwu {

class SaveStore {
public:
    // The file an installed program folder holds beside the executable. Such a folder is never
    // written to, whoever runs the game (root too): its saves go to the user's data folder.
    static constexpr const char* kInstalledMarker = "qingwu-installed";
    // The save folder for a program folder: its "pict" folder when that can be written to and the
    // folder is not an installed one, otherwise `userFolder` (nothing when there is none).
    static std::optional<std::filesystem::path> chooseFolder(const std::filesystem::path& programFolder,
                                                             const std::optional<std::filesystem::path>& userFolder);
    // The user's data folder for saves, "qingwu/pict" under $XDG_DATA_HOME (an absolute path) or
    // else under $HOME/.local/share; nothing when neither is set.
    static std::optional<std::filesystem::path> userFolder(const char* xdgDataHome, const char* home);
    // The store of a program folder, with the user's data folder taken from the environment.
    static SaveStore forProgramFolder(const std::filesystem::path& programFolder);

    // A store in a known folder (nothing: no folder can be used); a load also looks for a later
    // save in the folders `elsewhere`.
    explicit SaveStore(std::optional<std::filesystem::path> folder,
                       std::vector<std::filesystem::path> elsewhere = {});

    // The folder the saves go to, if any.
    const std::optional<std::filesystem::path>& folder() const { return folder_; }
    // The other folders a load looks into (the hall and the achievements beside the saves are read there too).
    const std::vector<std::filesystem::path>& elsewhere() const { return elsewhere_; }
    // The variant's state file ("sav.ini", "savn.ini") and check file ("yz.ini", "yzn.ini").
    std::filesystem::path stateFile(Variant variant) const;
    std::filesystem::path checkFile(Variant variant) const;

    // Watches every step of the writing; the tests stop or fail a save there.
    void setStepHook(FileGroup::StepHook hook) { hook_ = std::move(hook); }

    // The variant's life record beside the save ("sav.rec", "savn.rec").
    std::filesystem::path recordFile(Variant variant) const;
    // The variant's place in the order of saves ("sav.seq", "savn.seq").
    std::filesystem::path orderFile(Variant variant) const;
    // The variant's challenge beside the save ("sav.chl", "savn.chl").
    std::filesystem::path challengeFile(Variant variant) const;

    // Why a save did not go through.
    struct SaveFailure {
        enum class Kind { Unwritable, Busy, InTheWay };
        Kind kind = Kind::Unwritable;
        std::filesystem::path entry;  // InTheWay: what stands where the save must write
    };
    // Writes the game's state and check files, and the life record with them when there is one,
    // and the challenge of a challenge game (without one, a challenge file it can read goes); false
    // when they could not be written, in which case the files of the last save are left as they
    // were (and `why`, when given, says why).
    bool save(const Enumerations& tables, const GameState& state, Variant variant, const LifeRecord* record = nullptr,
              SaveFailure* why = nullptr, const SavedChallenge* challenge = nullptr) const;

    struct Loaded {
        LoadResult result;
        bool rewriteFailed = false;  // the male state file could not be written again
        bool busy = false;  // another copy of the game kept a save folder locked; nothing loaded
        // The life record saved with the loaded save, when it is there, readable and belongs to it.
        std::optional<LifeRecord> record;
        // The challenge saved with the loaded save, when its file is there, readable and belongs
        // to it; nothing for the save of a game started the usual way.
        std::optional<SavedChallenge> challenge;
        // The file that kept the loaded save's challenge from being read: its challenge file, or
        // the order file that tells whose it is, there but unreadable; empty when none did.
        std::filesystem::path unreadChallenge;
    };
    // Runs the variant's load on the files (the male load writes its state file again);
    // `unwrittenLoads` is added to the count of a matched male load (see loadFromFiles).
    Loaded load(const Enumerations& tables, GameState& state, Variant variant, long long unwrittenLoads = 0) const;

private:
    std::optional<std::filesystem::path> folder_;
    std::vector<std::filesystem::path> elsewhere_;
    FileGroup::StepHook hook_;
};

}  // namespace qingwu
