#pragma once
// A life to share: the challenge's code and every choice the player made, month by month, with
// what the ending showed. Text (UTF-8), versioned, closed by a check value over the lines before
// it so that a file damaged or edited by hand is refused:
//
//   format=qingwu-life<TAB>version=1
//   code=0Q22-EHKR-BA<TAB>variant=male<TAB>shown=85<TAB>grade=jj02<TAB>death=none<TAB>months=96
//   choices=w22 a0 a0 n          (the choices up to each month advance, a line each)
//   choices=y w20 a3 n
//   …
//   check=<16 hex digits>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Variant.h"

namespace qingwu {

class Game;

struct LifeFile {
    static constexpr std::string_view kFormat = "qingwu-life";
    static constexpr std::string_view kVersion = "1";
    // Bounds of a file that is read: a life's choices fit many times over.
    static constexpr std::size_t kMaxFileBytes = 512 * 1024;
    static constexpr std::size_t kMaxLineBytes = 64 * 1024;

    enum class Fault { None, Damaged, OtherVersion, Unreadable };

    std::string code;  // grouped with dashes
    Variant variant = Variant::Male;
    // What the ending showed ("无分数" for a withheld score), its grade ("jj01" …) and how the life
    // ended ("none" at thirty, or the cause); all empty for a life exported while it went on.
    std::string shown;
    std::string grade;
    std::string death;
    int months = 0;     // month advances among the choices
    std::vector<std::string> choices;

    // The file of a challenge game's life as far as it went (for a game whose record's choices are
    // whole).
    static LifeFile ofGame(const Game& game);
    std::string toText() const;
    // The life a file holds; nothing, with why, for a file that is damaged (its check value, a
    // line or a choice unreadable) or of another format version.
    static std::optional<LifeFile> parse(std::string_view bytes, Fault* fault = nullptr);
    // The life of the file at a path: only a regular file within the bounds is read (Unreadable:
    // missing, a folder, a link, too large, no permission).
    static std::optional<LifeFile> readFrom(const std::filesystem::path& path, Fault* fault = nullptr);
    // Writes the file whole at a path: into a temporary beside it, flushed, then renamed over it,
    // so that a cut-short write never leaves half a life. False when it could not be written.
    bool writeTo(const std::filesystem::path& path) const;
};

}  // namespace qingwu
