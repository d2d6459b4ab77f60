/*
 * Reads, merges, bounds and rewrites the hall's file of finished lives, one key=value line per
 * life after a header line. Each kept line holds its raw text and, when parseLife accepts it, the
 * parsed life; the text is what gets written back, so lines this version cannot read survive
 * unchanged. open() parses the folder's own file and then merges the files of the `elsewhere`
 * folders, while add() rebuilds from the file as rewriteKeptFile's callback finds it, merges the
 * other folders again and appends the new life. Each change to lines_ ends in keepWithinBounds(),
 * which also rebuilds lives_ from it.
 */
#include "record/HallOfLives.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <system_error>
#include <tuple>

#include "persistence/FileGroup.h"
#include "persistence/RegularFile.h"
#include "record/LineFields.h"
#include "core/EscapedText.h"

namespace qingwu {

namespace {

namespace fs = std::filesystem;

// Written at the top of every file; parse() passes it over because it does not begin with "date=".
constexpr std::string_view kHeader = "format=qingwu-lives\tversion=1";
constexpr std::size_t kMaxLineBytes = HallOfLives::kMaxLineBytes;

// Ties a line key to the FinishedLife text it fills; kFields lists the eight plain text fields in
// the order lifeLine writes them after the date.
struct Field {
    std::string_view key;
    std::string FinishedLife::*member;
};

constexpr Field kFields[] = {
    {"date", &FinishedLife::date},   {"nandu", &FinishedLife::difficulty}, {"score", &FinishedLife::score},
    {"grade", &FinishedLife::grade}, {"death", &FinishedLife::death}, {"money", &FinishedLife::money},
    {"job", &FinishedLife::job},     {"partner", &FinishedLife::partner},
};

// Checks the shape only: "2026-13-45" passes, "2026-1-02" fails on its length.
bool isDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// An optional minus, then 1 to 40 digits with at most one point and no point at either end: "-3.5"
// passes, "3." fails, and "1.2.3" fails because the second point falls into the digit test.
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

// A challenge's code as the hall keeps it: its symbols grouped with dashes, nothing else.
bool isChallengeCode(std::string_view text) {
    // Sixteen bytes at most, and only digits, capital letters and dashes.
    if (text.empty() || text.size() > 16) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '-')) return false;
    return true;
}

// A readable life has each of the eight kFields keys and "variant" exactly once, "shown" at most
// once, "challenge" only as the last field; any other key rejects the whole line.
std::optional<FinishedLife> parseLife(std::string_view line) {
    std::optional<lines::Fields> fields = lines::splitFields(line);
    if (!fields) return std::nullopt;
    std::string challenge;
    // The challenge's code closes the line of a challenge's life.
    if (!fields->empty() && fields->back().first == "challenge") {
        std::optional<std::string> code = lines::unescape(fields->back().second);
        if (!code || !isChallengeCode(*code)) return std::nullopt;
        challenge = std::move(*code);
        fields->pop_back();
    }
    // With the challenge taken off, 9 fields are the eight plus variant, and 10 add shown.
    if (fields->size() != std::size(kFields) + 1 && fields->size() != std::size(kFields) + 2)
        return std::nullopt;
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
        if (key == "shown") {
            std::optional<std::string> text = lines::unescape(value);
            if (!text || text->empty() || !life.shown.empty()) return std::nullopt;
            life.shown = std::move(*text);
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
    // `seen` counts matched kFields keys, so nine fields with one key missing still fail here.
    if (!variantSeen || seen != std::size(kFields)) return std::nullopt;
    life.challenge = std::move(challenge);
    // The score has to be a number only when the life is scored().
    if (!isDate(life.date) || (life.scored() && !isNumber(life.score))) return std::nullopt;
    // The shown score is a number for a scored life and "无分数" for the others.
    if (!life.shown.empty() &&
        (life.shown == FinishedLife::kNoScore ? life.scored()
                                              : !life.scored() || !isNumber(life.shown)))
        return std::nullopt;
    if (life.death != "health" && life.death != "happiness" && life.death != "morality" && life.death != "none")
        return std::nullopt;
    return life;
}

// The date goes first because isLifeLine and dateOf depend on it, and the challenge goes last
// because parseLife looks for it only there.
std::string lifeLine(const FinishedLife& life) {
    std::string line = "date=" + lines::escape(life.date) + "\tvariant=" + (life.variant == Variant::Male ? "male" : "female");
    for (const Field& field : kFields)
        if (field.key != "date") line += "\t" + std::string(field.key) + "=" + lines::escape(life.*field.member);
    if (!life.shown.empty()) line += "\tshown=" + lines::escape(life.shown);
    if (!life.challenge.empty()) line += "\tchallenge=" + lines::escape(life.challenge);
    return line;
}

// A line of the hall that holds a life, whether or not this version can show it: fields of
// key=value, the first the date. Anything else (the header, another program's words) is not.
bool isLifeLine(std::string_view line) {
    // Looser than parseLife: a line that passes here but fails parseLife is still kept, as text
    // with no life.
    if (line.size() > kMaxLineBytes || !line.starts_with("date=") || !lines::validUtf8(line)) return false;
    const std::optional<lines::Fields> fields = lines::splitFields(line);
    if (!fields) return false;
    for (const auto& [key, value] : *fields)
        if (key.empty()) return false;
    return true;
}

// A text as valid UTF-8: a byte that begins no character becomes '?'.
std::string validText(std::string_view text) {
    // Already-valid text is returned as it is; otherwise the loop walks the text byte by byte.
    if (lines::validUtf8(text)) return std::string(text);
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t length = 1;
        for (std::size_t n = 4; n >= 2; --n)
            if (i + n <= text.size() && lines::validUtf8(text.substr(i, n)) && (static_cast<unsigned char>(text[i]) & 0xC0) == 0xC0) {
                length = n;
                break;
            }
        if (length == 1 && static_cast<unsigned char>(text[i]) >= 0x80) out += '?';
        else out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

// The life as it can be written and read back: valid UTF-8 throughout, and the longest of its
// free texts cut at a character boundary until its line fits the line's bound.
FinishedLife fitted(FinishedLife life) {
    // Every text is made valid UTF-8 first, so the lengths measured below are those of the line as
    // it will be written.
    for (const Field& field : kFields) life.*field.member = validText(life.*field.member);
    life.shown = validText(life.shown);
    std::string FinishedLife::*const texts[] = {&FinishedLife::job, &FinishedLife::partner, &FinishedLife::difficulty,
                                                &FinishedLife::money, &FinishedLife::grade};
    // The line is measured again after each cut, because escaping makes the cost of the removed
    // bytes uncertain.
    for (std::size_t length = lifeLine(life).size(); length > kMaxLineBytes; length = lifeLine(life).size()) {
        std::string FinishedLife::*longest = texts[0];
        for (auto text : texts)
            if ((life.*text).size() > (life.*longest).size()) longest = text;
        std::string& cut = life.*longest;
        if (cut.empty()) break;  // nothing left to cut (the fixed fields alone never come near)
        // Escapes at most double a byte: cutting the excess from the text is enough or nearly so.
        cut = lines::clip(cut, cut.size() - std::min(cut.size(), std::max<std::size_t>(1, (length - kMaxLineBytes + 1) / 2)));
    }
    return life;
}

// The date a life line begins with ("date=2026-01-02"), as its text: dates of this form sort as
// texts.
std::string_view dateOf(std::string_view line) {
    // Returns the whole "date=YYYY-MM-DD" field, since the common prefix leaves the order set by
    // the date; a line with no tab yields its whole text.
    return line.substr(0, line.find('\t'));
}

}  // namespace

// strtod reads a leading number and gives 0 when there is none, as with "无分数".
double FinishedLife::shownValue() const {
    return std::strtod(shown.c_str(), nullptr);
}

// Even with no life lines at all, the hall counts as Read.
HallOfLives HallOfLives::parse(const std::string& bytes) {
    HallOfLives hall;
    hall.state_ = State::Read;
    lines::forEachLine(bytes, [&](std::string_view line) {
        // Lines that are no lives (the header, damage, another program's) are passed over; lives
        // this version cannot show are kept as they are.
        if (!isLifeLine(line)) return;
        // The life is nullopt when this version cannot read the line.
        hall.lines_.push_back({std::string(line), parseLife(line)});
    });
    hall.keepWithinBounds();
    return hall;
}

// Equal lines are counted: if ours holds line X twice and the other three times, two of its copies
// cancel ours and the third is added.
void HallOfLives::merge(const HallOfLives& other) {
    // A life line found in both halls is one life: of lines alike, as many are kept as the hall
    // that holds the most of them has.
    std::map<std::string_view, std::size_t> here;
    // The keys view the texts of lines_ and of other, which both stay in place while the map is
    // used.
    for (const Line& line : lines_) ++here[line.text];
    std::vector<const Line*> missing;
    for (const Line& line : other.lines_) {
        std::size_t& count = here[line.text];
        if (count > 0)
            --count;
        else
            missing.push_back(&line);
    }
    if (missing.empty()) return;
    // Both halls are kept oldest first: the lines join by their dates, each hall's in its order,
    // ours first on the same day.
    std::vector<Line> merged;
    merged.reserve(lines_.size() + missing.size());
    auto next = missing.begin();
    for (Line& line : lines_) {
        // The strict `<` puts our lines ahead of the other hall's on the same date; the two lists
        // join in date order only if each is already in date order.
        for (; next != missing.end() && dateOf((*next)->text) < dateOf(line.text); ++next)
            merged.push_back(**next);
        merged.push_back(std::move(line));
    }
    for (; next != missing.end(); ++next) merged.push_back(**next);
    lines_ = std::move(merged);
}

// A folder whose file cannot be read as a regular file is skipped without notice.
void HallOfLives::mergeElsewhere() {
    for (const fs::path& folder : elsewhere_) {
        const FileContents file = readRegularFile(folder / kFileName, kMaxFileBytes);
        if (file.state == FileContents::State::Read) merge(parse(file.bytes));
    }
}

void HallOfLives::keepWithinBounds() {
    // Counted exactly as toFile() writes it: the header and each line, each with its newline.
    std::size_t bytes = kHeader.size() + 1;
    for (const Line& line : lines_) bytes += line.text.size() + 1;
    if (lines_.size() > kMaxLives || bytes > kMaxFileBytes) {
        // The best ranked life of each variant and difficulty stays while any other can go.
        std::map<std::pair<Variant, std::string>, std::size_t> best;
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            const std::optional<FinishedLife>& life = lines_[i].life;
            if (!life || !life->ranked() || !life->challenge.empty()) continue;
            const auto [found, added] = best.try_emplace({life->variant, life->difficulty}, i);
            if (!added && life->shownValue() > lines_[found->second].life->shownValue())
                found->second = i;
        }
        std::vector<bool> kept(lines_.size(), false);
        for (const auto& [group, index] : best) kept[index] = true;
        std::vector<bool> dropped(lines_.size(), false);
        std::size_t left = lines_.size();
        // Walks oldest first and drops only lines whose shield flag matches `dropKept`, stopping
        // once both bounds hold, so the first pass spares the best lives as long as it can.
        auto dropWhileOver = [&](bool dropKept) {
            for (std::size_t i = 0;
                 i < lines_.size() && (left > kMaxLives || bytes > kMaxFileBytes); ++i) {
                if (dropped[i] || kept[i] != dropKept) continue;
                dropped[i] = true;
                --left;
                bytes -= lines_[i].text.size() + 1;
            }
        };
        dropWhileOver(false);
        // Only the best are left and still too many (a damaged hall of endless difficulties).
        dropWhileOver(true);
        std::size_t i = 0;
        // `i` counts positions, so each line is looked up in `dropped` by its place.
        std::erase_if(lines_, [&](const Line&) { return dropped[i++]; });
    }
    // lives_ is derived wholly from lines_, so it is out of step with lines_ until this runs.
    lives_.clear();
    for (const Line& line : lines_)
        if (line.life) lives_.push_back(*line.life);
}

// Joins the fileStamp of the folder's own file, a '|', then those of each other folder's file; a
// change in any of those stamps changes the string.
std::string HallOfLives::stamp(const std::optional<fs::path>& folder, const std::vector<fs::path>& elsewhere) {
    std::string out;
    if (folder) out += fileStamp(*folder / kFileName);
    out += '|';
    for (const fs::path& other : elsewhere) out += fileStamp(other / kFileName);
    return out;
}

HallOfLives HallOfLives::open(const std::optional<fs::path>& folder,
                              std::vector<fs::path> elsewhere) {
    HallOfLives hall;
    if (folder) {
        // An unavailable file returns the hall at once, before any other folder is read and with
        // elsewhere_ left empty; a file with no bytes leaves the hall Empty.
        const KeptFileReading file = readKeptFile(*folder / kFileName, kMaxFileBytes);
        if (file.unavailable) {
            hall.state_ = State::Unavailable;
            return hall;
        }
        if (file.bytes) hall = parse(*file.bytes);
    }
    hall.elsewhere_ = std::move(elsewhere);
    if (hall.elsewhere_.empty()) return hall;
    const std::size_t before = hall.lines_.size();
    hall.mergeElsewhere();
    // Merging only adds lines, so a new size means lines arrived and the bounds must be checked
    // again.
    if (hall.lines_.size() != before) {
        hall.state_ = State::Read;
        hall.keepWithinBounds();
    }
    return hall;
}

// The highest shown value among ranked lives with exactly this variant, difficulty and challenge
// (an empty challenge means non-challenge lives); nullopt when there is none.
std::optional<double> HallOfLives::bestShown(Variant variant, const std::string& nandu,
                                             const std::string& challenge) const {
    std::optional<double> best;
    for (const FinishedLife& life : lives_)
        if (life.variant == variant && life.difficulty == nandu && life.challenge == challenge &&
            life.ranked() && (!best || life.shownValue() > *best))
            best = life.shownValue();
    return best;
}

// Indices into lives_, not lines_, of the best ranked life of each variant, difficulty and
// challenge, in ascending order; of equal values the earlier life wins.
std::vector<std::size_t> HallOfLives::bestLives() const {
    std::map<std::tuple<Variant, std::string, std::string>, std::size_t> best;
    for (std::size_t i = 0; i < lives_.size(); ++i) {
        const FinishedLife& life = lives_[i];
        if (!life.ranked()) continue;
        const auto key = std::tuple(life.variant, life.difficulty, life.challenge);
        const auto found = best.find(key);
        if (found == best.end() || life.shownValue() > lives_[found->second].shownValue())
            best[key] = i;
    }
    std::vector<std::size_t> out;
    for (const auto& [key, index] : best) out.push_back(index);
    std::sort(out.begin(), out.end());
    return out;
}

// Without a folder nothing is read or written.
bool HallOfLives::add(const std::optional<fs::path>& folder, FinishedLife life, FileGroup::StepHook hook) {
    if (!folder) {
        failure_ = Failure::NoFolder;
        return false;
    }
    std::optional<HallOfLives> written;
    const KeptFileWrite write = rewriteKeptFile(
        *folder, kFileName, kMaxFileBytes,
        [&](const FileContents& current) -> std::optional<std::string> {
            // Built from the bytes the callback is given rather than from this hall's lines, so
            // lines another copy wrote since open() stay; a file that cannot be read starts an
            // empty hall.
            HallOfLives latest = current.state == FileContents::State::Read ? parse(current.bytes) : HallOfLives();
            latest.elsewhere_ = elsewhere_;
            latest.mergeElsewhere();
            FinishedLife fit = fitted(std::move(life));
            latest.lines_.push_back({lifeLine(fit), std::move(fit)});
            latest.keepWithinBounds();
            latest.state_ = State::Read;
            written = std::move(latest);
            return written->toFile();
        },
        std::move(hook), state_ == State::Unavailable);
    // On failure only state_ and failure_ change here; `written` is dropped.
    if (write.failure != Failure::None) {
        if (write.fileUnusable) state_ = State::Unavailable;
        failure_ = write.failure;
        return false;
    }
    *this = std::move(*written);
    return true;
}

std::string HallOfLives::toFile() const {
    std::string file = std::string(kHeader) + "\n";
    for (const Line& line : lines_) file += line.text + "\n";
    return file;
}

std::vector<std::string> HallOfLives::driverLines() const {
    std::vector<std::string> out;
    // Newest first, and only lives this version can read; each line is passed whole through
    // escapeText.
    for (auto it = lives_.rbegin(); it != lives_.rend(); ++it)
        out.push_back(escapeText(
            "life " + it->date + " variant=" + (it->variant == Variant::Male ? "male" : "female") +
            " nandu=" + it->difficulty + " score=" + it->score + " grade=" + it->grade + " death=" +
            it->death + " money=" + it->money + " job=" + it->job + " partner=" + it->partner +
            (it->shown.empty() ? std::string() : " shown=" + it->shown) +
            (it->challenge.empty() ? std::string() : " challenge=" + it->challenge)));
    return out;
}

}  // namespace qingwu
