#pragma once
// Files of one folder that are replaced together: whenever a replacement is cut short (the
// program killed, the machine off, a call that fails), the folder holds either every old content
// or every new one, never a mixture.
//
// A replacement first writes each new content to a temporary file beside its target
// (".NAME.new.XXXXXX") and flushes it to the disk. Then a commit marker, ".FIRST.commit" (FIRST
// being the group's first name), which names each target with its temporary, takes its place
// with one rename: from that moment the new contents count. The temporaries are renamed over
// their targets and the marker is removed. Whoever opens the group next and finds a marker
// finishes the renames it names; temporaries that no marker names never counted and are removed.
// A replacement may also remove files of the group: the marker names them (see CommitMarker), and
// finishing it removes them after the renames. A replacement of a single file, or a removal
// alone, needs no marker: one rename or one removal is enough.
//
// The marker names every file of its replacement, so a further file of the same slot joins the
// commit by being listed in the group and passed to the same replacement.
//
// Only names of that exact shape (the prefix and six letters or digits, as the game writes them),
// and the files a replacement removes, are ever removed, and only when they are regular files: a
// look-alike, a folder or a link the player put there stays.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "persistence/CommitMarker.h"
#include "persistence/FileContents.h"

namespace qingwu {

class FileGroup {
public:
    // The calls that change the folder or wait for the disk.
    enum class Step { Create, Write, Sync, Rename, SyncFolder, Remove };
    // Called before each step with the file name it concerns; false makes that call fail, as a
    // broken or full disk would, with the errno the hook set (EIO when it set none). The tests
    // stop or fail replacements there.
    using StepHook = std::function<bool(Step, std::string_view name)>;

    enum class Opened {
        Ready,     // usable; an interrupted replacement has been finished or discarded
        NoFolder,  // the folder does not exist
        Failed,    // not a folder we can use
        Busy,      // another copy of the game kept it locked for longer than we wait
    };

    // The group of files `names` (plain names, first the one that names the marker) in `folder`.
    // `alone` names further files of the folder that are replaced on their own under the same
    // lock (never through a marker): temporaries of theirs that a killed write left are removed
    // too.
    FileGroup(std::filesystem::path folder, std::vector<std::string> names, StepHook hook = {},
              std::vector<std::string> alone = {});
    ~FileGroup();
    FileGroup(const FileGroup&) = delete;
    FileGroup& operator=(const FileGroup&) = delete;

    // Opens the folder and keeps other copies of the game out of it until this object goes (a
    // copy that holds it is waited for, three seconds at most, in turn with any copy that was
    // already waiting); then finishes a replacement that a marker shows was cut short and removes
    // leftover temporaries.
    Opened open();
    // Whether the folder holds a replacement that could not be finished (its renames keep
    // failing): the files may not belong together until the next replacement.
    bool unfinished() const { return unfinished_; }
    // Reads one file of the folder as readRegularFileAt does.
    FileContents read(const std::string& name, std::size_t maxBytes) const;
    // Replaces the given files of the group (name and new content) and removes the files
    // `removals` of the group, all or none (a file already absent needs no removal). True once the
    // new contents count; false when every file keeps its old content, errno then telling the
    // error of the call that failed (ENOSPC, EACCES, …).
    bool replace(const std::vector<std::pair<std::string, std::string>>& files,
                 const std::vector<std::string>& removals = {});
    // After a replacement that failed: the name of what stands at the marker's place and is not a
    // file the game could have written (a folder, a link, a pipe), which kept it from starting;
    // empty when something else failed.
    const std::string& entryInTheWay() const { return inTheWay_; }

    // The marker's name for a group whose first file is `first`.
    static std::string markerName(const std::string& first) { return "." + first + ".commit"; }

private:
    using Entry = CommitMarker::Entry;

    bool step(Step step, std::string_view name) const;
    bool markerPlaceFree() const;
    void recover();
    void removeLeftovers(const std::vector<Entry>& keep);
    bool finish(const std::vector<Entry>& entries);
    bool removeTarget(const std::string& name);
    bool regularFile(const std::string& name) const;
    bool writeTemporary(const std::string& prefix, const std::string& bytes, std::string& temporary);
    void syncFolder();
    void removeFile(const std::string& name);

    std::filesystem::path folderPath_;
    std::vector<std::string> names_;
    std::string marker_;
    StepHook hook_;
    std::vector<std::string> alone_;
    std::string inTheWay_;
    int folder_ = -1;
    bool unfinished_ = false;
};

}  // namespace qingwu
