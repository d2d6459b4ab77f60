#include "game/LifeShelf.h"

#include <system_error>

namespace qingwu {

namespace {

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
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(folder_, failed))) return false;
    for (int n = 1; n <= kMaxOfADay; ++n) {
        const std::filesystem::path file = folder_ / nameOf(life.code, date, n);
        if (std::filesystem::exists(std::filesystem::symlink_status(file, failed))) continue;
        return life.writeTo(file);
    }
    return false;
}

std::optional<LifeFile> LifeShelf::find(const FinishedLife& life) const {
    if (life.challenge.empty() || nameOf(life.challenge, life.date, 1).empty()) return std::nullopt;
    // The newest of the day's files that ended as the hall says.
    std::optional<LifeFile> found;
    for (int n = 1; n <= kMaxOfADay; ++n) {
        LifeFile::Fault fault = LifeFile::Fault::None;
        std::optional<LifeFile> kept = LifeFile::readFrom(folder_ / nameOf(life.challenge, life.date, n), &fault);
        if (!kept) {
            if (fault == LifeFile::Fault::Unreadable) break;
            continue;
        }
        if (kept->code == life.challenge && kept->variant == life.variant && kept->shown == life.shown &&
            kept->grade == life.grade && kept->death == life.death)
            found = std::move(kept);
    }
    return found;
}

}  // namespace qingwu
