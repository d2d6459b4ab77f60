#pragma once
// The shelf of shared lives: every challenge life the player finished is kept as a life file in a
// folder "lives" beside the hall, named by its code and the day it ended ("0Q22-EHKR-BA-2026-12-14-1.txt"),
// so that 人生档案 can export it later. Only names of that shape are read, only regular files, within
// the life file's bounds; nothing else in the folder is touched.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/LifeFile.h"
#include "record/HallOfLives.h"

namespace qingwu {

class LifeShelf {
public:
    static constexpr const char* kFolderName = "lives";
    // The most files of one code and day that are kept (and looked through), and of the shelf:
    // past it the lives that ended first go (the hall's older lives then export no more).
    static constexpr int kMaxOfADay = 200;
    static constexpr std::size_t kMaxKept = 3000;

    // The shelf in a save folder.
    explicit LifeShelf(std::filesystem::path saveFolder, std::size_t maxKept = kMaxKept)
        : folder_(std::move(saveFolder) / kFolderName), maxKept_(maxKept) {}

    // Keeps the life of a hall entry (its code and date name the file); false when it could not
    // be written.
    bool keep(const LifeFile& life, std::string_view date) const;
    // The kept life of a hall entry: the file of its code and date that ended as it did.
    std::optional<LifeFile> find(const FinishedLife& life) const;

private:
    // The name of the nth file of a code and day; empty for a code or date of another shape.
    static std::string nameOf(std::string_view code, std::string_view date, int n);

    // Removes the files of the shelf's shape that ended first while there are more than it keeps.
    void keepWithinBounds() const;

    std::filesystem::path folder_;
    std::size_t maxKept_;
};

}  // namespace qingwu
