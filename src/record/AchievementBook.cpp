#include "record/AchievementBook.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "content/Achievement.h"
#include "core/EscapedText.h"
#include "persistence/RegularFile.h"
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

bool isDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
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

AchievementBook AchievementBook::parse(const std::string& bytes) {
    AchievementBook book;
    book.state_ = State::Read;
    lines::forEachLine(bytes, [&](std::string_view line) {
        if (!isEntryLine(line)) return;
        std::optional<EarnedAchievement> entry = parseEntry(line);
        // An id earned twice (an edit, or a newer version's line beside ours): the first line
        // this version reads counts, later ones of its id go.
        if (entry && book.find(entry->id)) return;
        book.lines_.push_back({std::string(line), entry.has_value()});
        if (entry) book.earned_.push_back(std::move(*entry));
    });
    book.keepWithinBounds();
    return book;
}

AchievementBook AchievementBook::open(const std::optional<fs::path>& folder) {
    if (!folder) return {};
    const FileContents file = readRegularFile(*folder / kFileName, kMaxFileBytes);
    switch (file.state) {
        case FileContents::State::Missing:
            return {};
        case FileContents::State::Read:
            return parse(file.bytes);
        case FileContents::State::Unreadable:
        case FileContents::State::TooLarge:
            break;
    }
    AchievementBook book;
    book.state_ = State::Unavailable;
    return book;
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
        if (!find(achievement.id) && achievement.condition.holds(state, facts))
            held.push_back(&achievement);
    return held;
}

void AchievementBook::append(EarnedAchievement entry) {
    entry.life = fittedLife(entry.life);
    lines_.push_back({entryLine(entry), true});
    earned_.push_back(std::move(entry));
}

void AchievementBook::keepWithinBounds() {
    const std::size_t shownDropped = lines::dropOldest(lines_, kHeader.size(), kMaxEntries, kMaxFileBytes);
    earned_.erase(earned_.begin(), earned_.begin() + static_cast<std::ptrdiff_t>(shownDropped));
}

bool AchievementBook::earn(const std::optional<fs::path>& folder,
                           const std::vector<EarnedAchievement>& entries,
                           FileGroup::StepHook hook) {
    for (const EarnedAchievement& entry : entries) {
        // An id that could never be read back is no achievement of the table.
        if (!isId(entry.id) || !isDate(entry.date) || find(entry.id)) continue;
        append(entry);
        pending_.push_back(earned_.back());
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
    fs::create_directories(*folder, error);
    if (error)
        return fail(error.value() == ENOSPC || error.value() == EACCES || error.value() == EROFS
                        ? HallOfLives::failureOf(error.value())
                        : Failure::NoFolder);
    FileGroup files(*folder, {kFileName}, std::move(hook));
    errno = 0;
    switch (files.open()) {
        case FileGroup::Opened::Ready:
            break;
        case FileGroup::Opened::NoFolder:
            return fail(Failure::NoFolder);
        case FileGroup::Opened::Busy:
            return fail(Failure::Busy);
        case FileGroup::Opened::Failed:
            return fail(errno == 0 ? Failure::Unusable : HallOfLives::failureOf(errno));
    }
    // Read again under the folder's lock: another copy of the game may have earned some meanwhile.
    const FileContents current = files.read(kFileName, kMaxFileBytes);
    if (current.state == FileContents::State::Unreadable ||
        current.state == FileContents::State::TooLarge) {
        state_ = State::Unavailable;
        return fail(Failure::Unusable);
    }
    AchievementBook latest =
        current.state == FileContents::State::Read ? parse(current.bytes) : AchievementBook();
    latest.state_ = State::Read;
    for (const EarnedAchievement& entry : pending_)
        if (!latest.find(entry.id)) latest.append(entry);
    latest.keepWithinBounds();
    errno = 0;
    if (!files.replace({{kFileName, latest.toFile()}})) return fail(HallOfLives::failureOf(errno));
    *this = std::move(latest);
    return true;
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
