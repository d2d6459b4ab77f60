/*
 * Keeps finished challenge lives as files in the shelf folder and finds them again. keep builds a
 * name from code, date and the first free number from 1 to kMaxOfADay, writes the life there, then
 * trims the folder. find walks the same numbered names and returns the last one that matches the
 * hall entry. keepWithinBounds deletes the files whose date and number sort first. Every name the
 * shelf writes, reads or deletes has passed through nameOf.
 */
#include "game/LifeShelf.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <tuple>
#include <vector>

namespace qingwu {

namespace {

// True only for non-empty text made wholly of allowed characters, so an empty code or date yields
// no file name at all.
bool onlyOf(std::string_view text, std::string_view allowed) {
    return !text.empty() && text.find_first_not_of(allowed) == std::string_view::npos;
}

}  // namespace

std::string LifeShelf::nameOf(std::string_view code, std::string_view date, int n) {
    // The code and the date are the game's own, but a hall file can be edited: nothing but these
    // symbols ever reaches a file name.
    if (!onlyOf(code, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-") || !onlyOf(date, "0123456789-") || code.size() > 16 ||
        date.size() > 10)
        return {};
    return std::string(code) + "-" + std::string(date) + "-" + std::to_string(n) + ".txt";
}

bool LifeShelf::keep(const LifeFile& life, std::string_view date) const {
    if (nameOf(life.code, date, 1).empty()) return false;
    std::error_code failed;
    std::filesystem::create_directory(folder_, failed);
    // create_directory may fail because the folder already exists; what counts is this check.
    // symlink_status refuses a symbolic link standing in for the folder.
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(folder_, failed))) return false;
    for (int n = 1; n <= kMaxOfADay; ++n) {
        const std::filesystem::path file = folder_ / nameOf(life.code, date, n);
        // Any existing entry under this name, a dangling link included, is skipped; once all
        // kMaxOfADay numbers are taken, keep returns false.
        if (std::filesystem::exists(std::filesystem::symlink_status(file, failed))) continue;
        if (!life.writeTo(file)) return false;
        keepWithinBounds();
        return true;
    }
    return false;
}

void LifeShelf::keepWithinBounds() const {
    // Only regular files named as the shelf names them: "CODE-YYYY-MM-DD-N.txt".
    struct Kept {
        std::string date;
        int n = 0;
        std::filesystem::path path;
    };
    std::vector<Kept> kept;
    std::error_code failed;
    for (auto it = std::filesystem::directory_iterator(folder_, failed); !failed && it != std::filesystem::directory_iterator();
         it.increment(failed)) {
        const std::string name = it->path().filename().string();
        if (!name.ends_with(".txt") || !it->is_regular_file(failed) || it->is_symlink(failed)) continue;
        const std::string stem = name.substr(0, name.size() - 4);
        const std::size_t dash = stem.rfind('-');
        // The stem must hold a dash and ten date characters before the number's dash. For
        // "AB-2026-12-14-3" the last dash is at 13, so date is stem[3..13) "2026-12-14" and code
        // is stem[0..2) "AB".
        if (dash == std::string::npos || dash < 11) continue;
        const std::string date = stem.substr(dash - 10, 10);
        const std::string code = stem.substr(0, dash - 11);
        int n = 0;
        try {
            n = std::stoi(stem.substr(dash + 1));
        } catch (const std::exception&) {
            continue;
        }
        // Rebuilding the name rejects what stoi read leniently ("01", "+3", "3x") and parts nameOf
        // refuses, so only files the shelf could have written are counted.
        if (nameOf(code, date, n) != name) continue;
        kept.push_back({date, n, it->path()});
    }
    if (kept.size() <= maxKept_) return;
    // Dates are compared as text and then by number; for YYYY-MM-DD dates that puts the earliest
    // ended lives first.
    std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return std::tie(a.date, a.n) < std::tie(b.date, b.n); });
    // Removes the first size minus maxKept_ entries: with 3003 kept and a bound of 3000, indices 0
    // to 2 go.
    for (std::size_t i = 0; i + maxKept_ < kept.size(); ++i) std::filesystem::remove(kept[i].path, failed);
}

std::optional<LifeFile> LifeShelf::find(const FinishedLife& life) const {
    if (life.challenge.empty() || nameOf(life.challenge, life.date, 1).empty()) return std::nullopt;
    // The newest of the day's files that ended as the hall says.
    std::optional<LifeFile> found;
    for (int n = 1; n <= kMaxOfADay; ++n) {
        LifeFile::Fault fault = LifeFile::Fault::None;
        std::optional<LifeFile> kept = LifeFile::readFrom(folder_ / nameOf(life.challenge, life.date, n), &fault);
        if (!kept) {
            // An Unreadable fault ends the search; any other fault only skips that number.
            if (fault == LifeFile::Fault::Unreadable) break;
            continue;
        }
        // A later match replaces an earlier one, so the highest-numbered matching file is
        // returned.
        if (kept->code == life.challenge && kept->variant == life.variant && kept->shown == life.shown &&
            kept->grade == life.grade && kept->death == life.death)
            found = std::move(kept);
    }
    return found;
}

}  // namespace qingwu
