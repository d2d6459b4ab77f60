#include "record/HallOfLives.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <system_error>

#include "persistence/FileGroup.h"
#include "persistence/RegularFile.h"
#include "record/LineFields.h"
#include "session/Report.h"

namespace qingwu {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHeader = "format=qingwu-lives\tversion=1";
constexpr std::size_t kMaxLineBytes = 4096;

struct Field {
    std::string_view key;
    std::string FinishedLife::*member;
};

constexpr Field kFields[] = {
    {"date", &FinishedLife::date},   {"nandu", &FinishedLife::nandu}, {"score", &FinishedLife::score},
    {"grade", &FinishedLife::grade}, {"death", &FinishedLife::death}, {"money", &FinishedLife::money},
    {"job", &FinishedLife::job},     {"partner", &FinishedLife::partner},
};

bool isDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

bool isNumber(std::string_view text) {
    if (text.starts_with('-')) text.remove_prefix(1);
    if (text.empty() || text.size() > 40) return false;
    bool point = false;
    for (char c : text) {
        if (c == '.' && !point) point = true;
        else if (c < '0' || c > '9') return false;
    }
    return text.front() != '.' && text.back() != '.';
}

std::optional<FinishedLife> parseLife(std::string_view line) {
    const std::optional<lines::Fields> fields = lines::splitFields(line);
    if (!fields || fields->size() != std::size(kFields) + 1) return std::nullopt;
    FinishedLife life;
    bool variantSeen = false;
    std::size_t seen = 0;
    for (const auto& [key, value] : *fields) {
        if (key == "variant") {
            if (variantSeen || (value != "male" && value != "female")) return std::nullopt;
            life.variant = value == "male" ? Variant::Male : Variant::Female;
            variantSeen = true;
            continue;
        }
        bool known = false;
        for (const Field& field : kFields) {
            if (field.key != key) continue;
            std::optional<std::string> text = lines::unescape(value);
            if (!text || !(life.*field.member).empty()) return std::nullopt;
            life.*field.member = std::move(*text);
            known = true;
            ++seen;
        }
        if (!known) return std::nullopt;
    }
    if (!variantSeen || seen != std::size(kFields)) return std::nullopt;
    if (!isDate(life.date) || (life.scored() && !isNumber(life.score))) return std::nullopt;
    if (life.death != "health" && life.death != "happiness" && life.death != "morality" && life.death != "none")
        return std::nullopt;
    return life;
}

std::string lifeLine(const FinishedLife& life) {
    std::string line = "date=" + lines::escape(life.date) + "\tvariant=" + (life.variant == Variant::Male ? "male" : "female");
    for (const Field& field : kFields)
        if (field.key != "date") line += "\t" + std::string(field.key) + "=" + lines::escape(life.*field.member);
    return line;
}

double scoreOf(const FinishedLife& life) { return std::strtod(life.score.c_str(), nullptr); }

}  // namespace

HallOfLives HallOfLives::parse(const std::string& bytes) {
    HallOfLives hall;
    hall.state_ = State::Read;
    std::string_view rest = bytes;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Lines that are not lives of ours (the header, damage, another program's) are passed over.
        if (line.size() > kMaxLineBytes || !lines::validUtf8(line) || line == kHeader) continue;
        if (std::optional<FinishedLife> life = parseLife(line)) hall.lives_.push_back(std::move(*life));
    }
    if (hall.lives_.size() > kMaxLives) hall.lives_.erase(hall.lives_.begin(), hall.lives_.end() - kMaxLives);
    return hall;
}

HallOfLives HallOfLives::open(const std::optional<fs::path>& folder) {
    if (!folder) return {};
    const FileContents file = readRegularFile(*folder / kFileName, kMaxFileBytes);
    switch (file.state) {
        case FileContents::State::Missing: return {};
        case FileContents::State::Read: return parse(file.bytes);
        case FileContents::State::Unreadable:
        case FileContents::State::TooLarge: break;
    }
    HallOfLives hall;
    hall.state_ = State::Unavailable;
    return hall;
}

std::optional<double> HallOfLives::bestScore(Variant variant, const std::string& nandu) const {
    std::optional<double> best;
    for (const FinishedLife& life : lives_)
        if (life.variant == variant && life.nandu == nandu && life.scored() && (!best || scoreOf(life) > *best))
            best = scoreOf(life);
    return best;
}

std::vector<std::size_t> HallOfLives::bestLives() const {
    std::map<std::pair<Variant, std::string>, std::size_t> best;
    for (std::size_t i = 0; i < lives_.size(); ++i) {
        const FinishedLife& life = lives_[i];
        if (!life.scored()) continue;
        const auto key = std::pair(life.variant, life.nandu);
        const auto found = best.find(key);
        if (found == best.end() || scoreOf(life) > scoreOf(lives_[found->second])) best[key] = i;
    }
    std::vector<std::size_t> out;
    for (const auto& [key, index] : best) out.push_back(index);
    std::sort(out.begin(), out.end());
    return out;
}

bool HallOfLives::add(const std::optional<fs::path>& folder, FinishedLife life) {
    if (!folder || state_ == State::Unavailable) return false;
    std::error_code error;
    fs::create_directories(*folder, error);
    if (error) return false;
    FileGroup files(*folder, {kFileName});
    if (files.open() != FileGroup::Opened::Ready) return false;
    // Read again under the folder's lock: another copy of the game may have added a life meanwhile.
    const FileContents current = files.read(kFileName, kMaxFileBytes);
    if (current.state == FileContents::State::Unreadable || current.state == FileContents::State::TooLarge) {
        state_ = State::Unavailable;
        return false;
    }
    HallOfLives latest = current.state == FileContents::State::Read ? parse(current.bytes) : HallOfLives();
    latest.lives_.push_back(std::move(life));
    if (latest.lives_.size() > kMaxLives) latest.lives_.erase(latest.lives_.begin());
    latest.state_ = State::Read;
    if (!files.replace({{kFileName, latest.toFile()}})) return false;
    *this = std::move(latest);
    return true;
}

std::string HallOfLives::toFile() const {
    std::string file = std::string(kHeader) + "\n";
    for (const FinishedLife& life : lives_) file += lifeLine(life) + "\n";
    return file;
}

std::vector<std::string> HallOfLives::driverLines() const {
    std::vector<std::string> out;
    for (auto it = lives_.rbegin(); it != lives_.rend(); ++it)
        out.push_back(escapeText("life " + it->date + " variant=" + (it->variant == Variant::Male ? "male" : "female") +
                                 " nandu=" + it->nandu + " score=" + it->score + " grade=" + it->grade +
                                 " death=" + it->death + " money=" + it->money + " job=" + it->job +
                                 " partner=" + it->partner));
    return out;
}

}  // namespace qingwu
