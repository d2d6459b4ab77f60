#include "record/AchievementBook.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "content/Achievement.h"
#include "core/EscapedText.h"
#include "persistence/RegularFile.h"
#include "record/AchievementFacts.h"
#include "record/LineFields.h"

namespace qingwu {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHeader = "format=qingwu-achievements\tversion=1";
constexpr std::size_t kMaxLineBytes = AchievementBook::kMaxLineBytes;
// The bytes of the life's words a line keeps: far within the line's bound, escapes and all.
constexpr std::size_t kMaxLifeBytes = 300;

// An id as achievements.toml writes them.
bool isId(std::string_view id) {
    if (id.empty() || id.size() > 40) return false;
    for (char c : id)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// A day of the calendar written YYYY-MM-DD: a month of the twelve, a day the month has (29
// February in leap years only), a year from 1 on. Anything else earns nothing.
bool isDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return false;
    auto number = [&](std::size_t from, std::size_t count) {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    static constexpr int kDaysIn[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || month < 1 || month > 12 || day < 1) return false;
    return day <= kDaysIn[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
}

// Bytes the game can read as its own text. A byte order mark of UTF-16, a NUL or another control
// character than tab, CR and LF says the file is binary or text of two bytes a character (an
// editor saved it so): nothing of it could be read, and nothing may be written over it.
bool isOurText(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return false;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') return false;
    }
    return true;
}

std::vector<std::string> idsOf(const AchievementTable& table) {
    std::vector<std::string> ids;
    for (const Achievement& achievement : table.list) ids.push_back(achievement.id);
    return ids;
}

std::optional<EarnedAchievement> parseEntry(std::string_view line) {
    const std::optional<lines::Fields> fields = lines::splitFields(line);
    if (!fields || fields->size() != 4) return std::nullopt;
    EarnedAchievement entry;
    bool seen[4] = {};
    for (const auto& [key, value] : *fields) {
        const std::optional<std::string> text = lines::unescape(value);
        if (!text) return std::nullopt;
        std::size_t slot = 0;
        if (key == "id")
            entry.id = *text, slot = 0;
        else if (key == "date")
            entry.date = *text, slot = 1;
        else if (key == "variant" && (*text == "male" || *text == "female"))
            entry.variant = *text == "male" ? Variant::Male : Variant::Female, slot = 2;
        else if (key == "life")
            entry.life = *text, slot = 3;
        else
            return std::nullopt;
        if (seen[slot]) return std::nullopt;
        seen[slot] = true;
    }
    if (!isId(entry.id) || !isDate(entry.date)) return std::nullopt;
    return entry;
}

std::string entryLine(const EarnedAchievement& entry) {
    return "id=" + lines::escape(entry.id) + "\tdate=" + lines::escape(entry.date) +
           "\tvariant=" + (entry.variant == Variant::Male ? "male" : "female") +
           "\tlife=" + lines::escape(entry.life);
}

// A line that has the shape of an earned achievement, whether or not this version can read it:
// fields of key=value, the first the id. Anything else (the header, damage) is not.
bool isEntryLine(std::string_view line) {
    if (line.size() > kMaxLineBytes || !line.starts_with("id=") || !lines::validUtf8(line))
        return false;
    const std::optional<lines::Fields> fields = lines::splitFields(line);
    if (!fields) return false;
    for (const auto& [key, value] : *fields)
        if (key.empty()) return false;
    return true;
}

// The words of the life as they can be written and read back: valid UTF-8 (a byte that begins
// no character is dropped) and short.
std::string fittedLife(std::string_view text) {
    std::string valid;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t length = 0;
        for (std::size_t n = 1; n <= 4 && i + n <= text.size(); ++n)
            if (lines::validUtf8(text.substr(i, n))) {
                length = n;
                break;
            }
        if (length > 0) valid.append(text.substr(i, length));
        i += std::max<std::size_t>(length, 1);
    }
    return lines::clip(valid, kMaxLifeBytes);
}

}  // namespace

AchievementBook AchievementBook::parse(const AchievementTable& table, const std::string& bytes) {
    AchievementBook book;
    book.known_ = idsOf(table);
    book.read(bytes);
    return book;
}

void AchievementBook::read(std::string_view bytes) {
    lines_.clear();
    earned_.clear();
    if (!isOurText(bytes)) {
        state_ = State::Unavailable;
        return;
    }
    state_ = State::Read;
    // An editor may have put the byte order mark of UTF-8 before the first line.
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    lines::forEachLine(bytes, [&](std::string_view line) {
        if (!isEntryLine(line)) return;
        const std::optional<EarnedAchievement> entry = parseEntry(line);
        // An achievement of the table counts once: an id written twice (an edit, two versions'
        // lines) counts from its earliest date, and the other line goes.
        if (entry && knows(entry->id)) {
            merge(*entry, std::string(line));
            return;
        }
        // Another version's achievement, or one this version cannot read: carried over as it is.
        lines_.push_back({std::string(line), false});
    });
    keepWithinBounds();
}

AchievementBook AchievementBook::openOne(const AchievementTable& table,
                                         const std::optional<fs::path>& folder) {
    AchievementBook book;
    book.known_ = idsOf(table);
    if (!folder) return book;
    const FileContents file = readRegularFile(*folder / kFileName, kMaxFileBytes);
    switch (file.state) {
        case FileContents::State::Missing:
            return book;
        case FileContents::State::Read:
            book.read(file.bytes);
            return book;
        case FileContents::State::Unreadable:
        case FileContents::State::TooLarge:
            break;
    }
    book.state_ = State::Unavailable;
    return book;
}

AchievementBook AchievementBook::open(const AchievementTable& table,
                                      const std::optional<fs::path>& folder,
                                      const std::vector<fs::path>& elsewhere) {
    AchievementBook book = openOne(table, folder);
    // What was earned while the saves went to another folder counts as well.
    for (const fs::path& other : elsewhere) {
        const AchievementBook theirs = openOne(table, other);
        for (const EarnedAchievement& entry : theirs.earned_) book.merge(entry, entryLine(entry));
    }
    book.keepWithinBounds();
    return book;
}

std::string AchievementBook::stamp(const std::optional<fs::path>& folder,
                                   const std::vector<fs::path>& elsewhere) {
    std::string out;
    if (folder) out += fileStamp(*folder / kFileName);
    out += '|';
    for (const fs::path& other : elsewhere) out += fileStamp(other / kFileName);
    return out;
}

bool AchievementBook::knows(std::string_view id) const {
    return std::find(known_.begin(), known_.end(), id) != known_.end();
}

const EarnedAchievement* AchievementBook::find(std::string_view id) const {
    const auto found = std::find_if(earned_.begin(), earned_.end(),
                                    [&](const auto& entry) { return entry.id == id; });
    return found == earned_.end() ? nullptr : &*found;
}

std::vector<const Achievement*> AchievementBook::newlyHeld(const AchievementTable& table,
                                                           const GameState& state,
                                                           const ConditionFacts& facts) const {
    std::vector<const Achievement*> held;
    for (const Achievement& achievement : table.list)
        if (!find(achievement.id) && achievementHolds(achievement, state, facts))
            held.push_back(&achievement);
    return held;
}

void AchievementBook::merge(const EarnedAchievement& entry, std::string line) {
    std::size_t shown = 0;
    for (Line& kept : lines_) {
        if (!kept.shown) continue;
        EarnedAchievement& held = earned_[shown++];
        if (held.id != entry.id) continue;
        // Dates of the calendar written alike compare as their texts.
        if (entry.date >= held.date) return;
        held = entry;
        kept.text = std::move(line);
        return;
    }
    lines_.push_back({std::move(line), true});
    earned_.push_back(entry);
}

void AchievementBook::keepWithinBounds() {
    std::size_t carried = 0;
    std::size_t bytes = kHeader.size() + 1;
    for (const Line& line : lines_) {
        carried += line.shown ? 0 : 1;
        bytes += line.text.size() + 1;
    }
    // The achievements of the table always stay; the oldest carried lines make room.
    std::vector<Line> kept;
    kept.reserve(lines_.size());
    for (Line& line : lines_) {
        if (!line.shown && (carried > kMaxCarriedLines || bytes > kMaxFileBytes)) {
            --carried;
            bytes -= line.text.size() + 1;
            continue;
        }
        kept.push_back(std::move(line));
    }
    lines_ = std::move(kept);
}

std::optional<AchievementBook> AchievementBook::writeInto(const fs::path& folder,
                                                          FileGroup::StepHook hook,
                                                          bool& unreadable) {
    std::optional<AchievementBook> written;
    const KeptFileWrite write = rewriteKeptFile(
        folder, kFileName, kMaxFileBytes,
        [&](const FileContents& current) -> std::optional<std::string> {
            AchievementBook latest;
            latest.known_ = known_;
            if (current.state == FileContents::State::Read) latest.read(current.bytes);
            if (latest.state_ == State::Unavailable) return std::nullopt;
            latest.state_ = State::Read;
            for (const EarnedAchievement& entry : earned_) latest.merge(entry, entryLine(entry));
            latest.keepWithinBounds();
            written = std::move(latest);
            return written->toFile();
        },
        std::move(hook));
    unreadable = write.fileUnusable;
    if (write.failure != Failure::None) {
        failure_ = write.failure;
        return std::nullopt;
    }
    return written;
}

bool AchievementBook::earn(const std::optional<fs::path>& folder,
                           const std::vector<EarnedAchievement>& entries,
                           FileGroup::StepHook hook) {
    for (EarnedAchievement entry : entries) {
        // An id that could never be read back is no achievement of the table.
        if (!knows(entry.id) || !isDate(entry.date) || find(entry.id)) continue;
        entry.life = fittedLife(entry.life);
        merge(entry, entryLine(entry));
        pending_.push_back(std::move(entry));
    }
    auto fail = [this](Failure failure) {
        failure_ = failure;
        return false;
    };
    if (pending_.empty()) {
        failure_ = Failure::None;
        return true;
    }
    if (!folder) return fail(Failure::NoFolder);
    std::error_code error;
    // Something else in the folder's place is no folder, whatever its book would be.
    if (fs::exists(fs::symlink_status(*folder, error)) && !fs::is_directory(*folder, error))
        return fail(Failure::NoFolder);
    if (state_ == State::Unavailable) return fail(Failure::Unusable);
    bool unreadable = false;
    std::optional<AchievementBook> written = writeInto(*folder, std::move(hook), unreadable);
    if (!written) {
        if (unreadable) state_ = State::Unavailable;
        return false;
    }
    *this = std::move(*written);
    failure_ = Failure::None;
    return true;
}

bool AchievementBook::keepIn(const fs::path& folder, FileGroup::StepHook hook) {
    if (pending_.empty()) return true;
    const Failure why = failure_;
    bool unreadable = false;
    const bool kept = writeInto(folder, std::move(hook), unreadable).has_value();
    // The save folder's reason stays the one to tell.
    failure_ = why;
    if (kept) pending_.clear();
    return kept;
}

std::vector<const Achievement*> AchievementBook::earnHeld(const std::optional<fs::path>& folder,
                                                          const AchievementTable& table,
                                                          const GameState& state,
                                                          const ConditionFacts& facts,
                                                          const std::string& date, Variant variant,
                                                          FileGroup::StepHook hook) {
    std::vector<const Achievement*> held = newlyHeld(table, state, facts);
    if (held.empty()) {
        failure_ = Failure::None;
        return held;
    }
    const std::string life = earningLife(table, state);
    std::vector<EarnedAchievement> entries;
    for (const Achievement* achievement : held)
        entries.push_back({achievement->id, date, variant, life});
    earn(folder, entries, std::move(hook));
    return held;
}

std::string AchievementBook::toFile() const {
    std::string file = std::string(kHeader) + "\n";
    for (const Line& line : lines_) file += line.text + "\n";
    return file;
}

std::vector<std::string> AchievementBook::driverLines(const AchievementTable& table) const {
    std::vector<std::string> out;
    for (const Achievement& achievement : table.list) {
        const EarnedAchievement* entry = find(achievement.id);
        out.push_back(escapeText("achievement " + achievement.id +
                                 (entry ? " earned " + entry->date : " open") + " " +
                                 achievement.name));
    }
    return out;
}

std::string earningLife(const AchievementTable& table, const GameState& state) {
    std::string age = state.age;
    age.erase(0, std::min(age.find_first_not_of(' '), age.size()));
    return table.life.fill({age, state.jobTitle.text()});
}

}  // namespace qingwu
