/*
 * Converts a challenge game's life to a shareable text file and back. ofGame copies the code,
 * variant, ending and recorded choice words from a Game, and toText lays them out and closes them
 * with a check value. parse verifies format, version and check before it trusts any field, and it
 * runs every choice word through readChoice. readFrom and writeTo move that text to and from disk.
 */
#include "game/LifeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "game/Game.h"
#include "game/LifeChoice.h"
#include "persistence/RegularFile.h"
#include "record/LineFields.h"

namespace qingwu {

namespace {

// FNV-1a over the bytes, as 16 hex digits.
std::string checkOf(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out(16, '0');
    // Fills from the last digit backwards, four bits at a time, so the most significant digit
    // comes first and leading zeros are kept.
    for (int i = 15; i >= 0; --i, hash >>= 4) out[static_cast<std::size_t>(i)] = kHex[hash & 15];
    return out;
}

// Returns the first field with that name; a later duplicate is ignored.
std::optional<std::string_view> fieldOf(const lines::Fields& fields, std::string_view key) {
    for (const auto& [name, value] : fields)
        if (name == key) return value;
    return std::nullopt;
}

}  // namespace

LifeFile LifeFile::ofGame(const Game& game) {
    LifeFile file;
    if (game.challenge()) file.code = game.challenge()->text();
    file.variant = game.variant();
    if (const FinishedLife* judged = game.judged()) {
        file.shown = judged->shown;
        file.grade = judged->grade;
        file.death = judged->death;
    }
    file.choices = game.record().choices();
    // months counts the n words, the same count parse later requires.
    for (const std::string& word : file.choices)
        if (word == "n") ++file.months;
    return file;
}

std::string LifeFile::toText() const {
    std::string text = "format=" + std::string(kFormat) + "\tversion=" + std::string(kVersion) + "\n";
    text += "code=" + lines::escape(code) + "\tvariant=" + (variant == Variant::Male ? "male" : "female") +
            "\tshown=" + lines::escape(shown) + "\tgrade=" + lines::escape(grade) + "\tdeath=" + lines::escape(death) +
            "\tmonths=" + std::to_string(months) + "\n";
    std::string line;
    // Each line ends at a month advance; w22 a0 n y w20 gives choices=w22 a0 n and then choices=y
    // w20, the last line holding whatever follows the final advance.
    for (const std::string& word : choices) {
        line += line.empty() ? word : " " + word;
        if (word == "n") {
            text += "choices=" + line + "\n";
            line.clear();
        }
    }
    if (!line.empty()) text += "choices=" + line + "\n";
    // The check covers all text written so far, newlines included, which is the same span parse
    // hashes.
    return text + "check=" + checkOf(text) + "\n";
}

std::optional<LifeFile> LifeFile::parse(std::string_view bytes, Fault* fault) {
    auto refuse = [&](Fault why) -> std::optional<LifeFile> {
        if (fault) *fault = why;
        return std::nullopt;
    };
    if (fault) *fault = Fault::None;
    if (bytes.size() > kMaxFileBytes) return refuse(Fault::Damaged);
    const std::optional<std::vector<std::string_view>> split = lines::splitLines(bytes, kMaxLineBytes);
    // At least header, life fields and check; every line between them is a choice line.
    if (!split || split->size() < 3) return refuse(Fault::Damaged);
    const std::vector<std::string_view>& lines = *split;

    const std::optional<lines::Fields> header = lines::splitFields(lines.front());
    if (!header || fieldOf(*header, "format") != kFormat) return refuse(Fault::Damaged);
    // Version is compared only after the format matches, so a foreign file reports Damaged, not
    // OtherVersion.
    if (fieldOf(*header, "version") != kVersion) return refuse(Fault::OtherVersion);

    // The check value covers every byte before its line, line ends as written.
    const std::string_view last = lines.back();
    if (!last.starts_with("check=")) return refuse(Fault::Damaged);
    // The offset depends on the split lines being views into bytes; everything before the check
    // line is hashed, so any edit above it changes the value.
    const auto checked = static_cast<std::size_t>(last.data() - bytes.data());
    if (last.substr(6) != checkOf(bytes.substr(0, checked)))
        return refuse(Fault::Damaged);

    const std::optional<lines::Fields> life = lines::splitFields(lines[1]);
    if (!life) return refuse(Fault::Damaged);
    LifeFile file;
    auto text = [&](std::string_view key, std::string& into) {
        const std::optional<std::string_view> value = fieldOf(*life, key);
        if (!value) return false;
        const std::optional<std::string> plain = lines::unescape(*value);
        if (!plain) return false;
        into = *plain;
        return true;
    };
    std::string variant, months;
    if (!text("code", file.code) || !text("variant", variant) || !text("shown", file.shown) ||
        !text("grade", file.grade) || !text("death", file.death) || !text("months", months))
        return refuse(Fault::Damaged);
    if (variant != "male" && variant != "female") return refuse(Fault::Damaged);
    file.variant = variant == "male" ? Variant::Male : Variant::Female;
    const auto read = std::from_chars(months.data(), months.data() + months.size(), file.months);
    if (months.empty() || read.ec != std::errc() || read.ptr != months.data() + months.size()) return refuse(Fault::Damaged);

    int advances = 0;
    // Words are split on single spaces, so a doubled space yields an empty word, which readChoice
    // refuses.
    for (std::size_t i = 2; i + 1 < lines.size(); ++i) {
        std::string_view line = lines[i];
        if (!line.starts_with("choices=")) return refuse(Fault::Damaged);
        line.remove_prefix(8);
        while (!line.empty()) {
            const std::size_t end = line.find(' ');
            const std::string_view word = line.substr(0, end);
            if (!readChoice(word)) return refuse(Fault::Damaged);
            if (word == "n") ++advances;
            file.choices.emplace_back(word);
            line.remove_prefix(end == std::string_view::npos ? line.size() : end + 1);
        }
    }
    // The stated month count must equal the n words actually present.
    if (advances != file.months) return refuse(Fault::Damaged);
    return file;
}

std::optional<LifeFile> LifeFile::readFrom(const std::filesystem::path& path, Fault* fault) {
    const FileContents read = readRegularFile(path, kMaxFileBytes);
    if (read.state == FileContents::State::Read) return parse(read.bytes, fault);
    // A file over the size bound is reported as Damaged, and any other failed read as Unreadable.
    if (fault) *fault = read.state == FileContents::State::TooLarge ? Fault::Damaged : Fault::Unreadable;
    return std::nullopt;
}

bool LifeFile::writeTo(const std::filesystem::path& path) const {
    const std::string text = toText();
    // The temporary sits in the same folder so the rename replaces the target in one step; mkstemp
    // rewrites the trailing Xs, hence the writable, null-terminated copy.
    std::string temporary = (path.parent_path() / ("." + path.filename().string() + ".new.XXXXXX")).string();
    std::vector<char> name(temporary.begin(), temporary.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return false;
    // A file to share: readable by others, as a file the player saved anywhere else would be.
    ::fchmod(fd, 0644);
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    // fsync comes before the rename, so the contents are on disk before the name points at them.
    const bool ok = written == text.size() && ::fsync(fd) == 0;
    ::close(fd);
    // On any failure the temporary is deleted, and a file already at path keeps its contents.
    if (!ok || std::rename(name.data(), path.c_str()) != 0) {
        std::remove(name.data());
        return false;
    }
    return true;
}

}  // namespace qingwu
