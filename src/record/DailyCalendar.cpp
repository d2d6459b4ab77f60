/*
 * Keeps the daily challenge attempts in a tab-separated text file, one line per attempt after a
 * header. Every line is held in lines_. Lines this version can parse are shown and have a parsed
 * copy in attempts_, in the same order, while other attempt-shaped lines are carried as text. put
 * and merge keep that pairing and the order by date, and keepWithinBounds trims the oldest. keep
 * writes through rewriteKeptFile, rereading the file and the other folders' files and applying
 * pending attempts on top; the merged result replaces this calendar only when the write succeeds.
 */
#include "record/DailyCalendar.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <tuple>

#include "core/CalendarDays.h"
#include "core/EscapedText.h"
#include "persistence/RegularFile.h"

namespace qingwu {

namespace {

namespace fs = std::filesystem;

// The first line of every file toFile writes. parse skips it because it does not begin with date=.
constexpr std::string_view kHeader = "format=qingwu-daily\tversion=1";

// Indexed by the Progress value: attemptLine writes kProgress[progress], and parseAttempt turns a
// name back by its position, so this order must follow the enum.
constexpr std::array<std::string_view, 4> kProgress{"playing", "saved", "abandoned", "finished"};

// A challenge's code as the calendar keeps it: its symbols grouped with dashes, nothing else.
bool isCode(std::string_view text) {
    // One to sixteen characters, each a digit, an uppercase ASCII letter or a dash. Lowercase
    // letters or spaces reject the line.
    if (text.empty() || text.size() > 16) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '-')) return false;
    return true;
}

std::string attemptLine(const DailyAttempt& attempt) {
    // Fields are written in a fixed order with id last. Date, code, shown, ended and id pass
    // through lines::escape; the rest are fixed words or a number.
    std::string line =
        "date=" + lines::escape(attempt.date) + "\tcode=" + lines::escape(attempt.code) +
        "\tvariant=" + (attempt.variant == Variant::Male ? "male" : "female") +
        "\tkind=" + (attempt.official() ? "official" : "practice") +
        "\tprogress=" + std::string(kProgress[static_cast<std::size_t>(attempt.progress)]) +
        "\tloads=" + std::to_string(attempt.loads);
    // Empty shown and ended are left out, and parseAttempt accepts their absence.
    if (!attempt.shown.empty()) line += "\tshown=" + lines::escape(attempt.shown);
    if (!attempt.ended.empty()) line += "\tended=" + lines::escape(attempt.ended);
    return line + "\tid=" + lines::escape(attempt.id);
}

std::optional<DailyAttempt> parseAttempt(std::string_view line) {
    const std::optional<lines::Fields> fields = lines::splitFields(line);
    if (!fields) return std::nullopt;
    DailyAttempt attempt;
    std::set<std::string_view> seen;
    for (const auto& [key, value] : *fields) {
        // A key given twice rejects the whole line rather than letting the later value win.
        if (!seen.insert(key).second) return std::nullopt;
        std::optional<std::string> text = lines::unescape(value);
        if (!text) return std::nullopt;
        // Each key must carry a value it accepts. An unknown key, a variant other than male or
        // female, an empty shown or id, or an ended that is not a day all fall to the final else
        // and reject the line.
        if (key == "date")
            attempt.date = std::move(*text);
        else if (key == "code")
            attempt.code = std::move(*text);
        else if (key == "variant" && (*text == "male" || *text == "female"))
            attempt.variant = *text == "male" ? Variant::Male : Variant::Female;
        else if (key == "kind" && (*text == "official" || *text == "practice"))
            attempt.kind =
                *text == "official" ? DailyAttempt::Kind::Official : DailyAttempt::Kind::Practice;
        else if (key == "progress") {
            const auto found = std::find(kProgress.begin(), kProgress.end(), *text);
            if (found == kProgress.end()) return std::nullopt;
            attempt.progress = static_cast<DailyAttempt::Progress>(found - kProgress.begin());
        } else if (key == "loads") {
            // loads must be the whole text as a non-negative int: "3" passes, while "3x", "-1" or
            // a value past int range fail.
            const auto [end, error] =
                std::from_chars(text->data(), text->data() + text->size(), attempt.loads);
            if (error != std::errc() || end != text->data() + text->size() || attempt.loads < 0)
                return std::nullopt;
        } else if (key == "shown" && !text->empty())
            attempt.shown = std::move(*text);
        else if (key == "ended" && calendar::dayNumber(*text))
            attempt.ended = std::move(*text);
        else if (key == "id" && !text->empty())
            attempt.id = std::move(*text);
        else
            return std::nullopt;
    }
    // shown and ended may be missing; the seven others are required.
    for (std::string_view needed : {"date", "code", "variant", "kind", "progress", "loads", "id"})
        if (!seen.contains(needed)) return std::nullopt;
    if (!calendar::dayNumber(attempt.date) || !isCode(attempt.code)) return std::nullopt;
    return attempt;
}

// A line that holds an attempt, whether or not this version can show it: fields of key=value, the
// first the date. Anything else (the header, another program's words) is not.
bool isAttemptLine(std::string_view line) {
    // These checks alone decide whether a line is kept at all. A line that passes them but that
    // parseAttempt rejects is still carried as text.
    if (line.size() > DailyCalendar::kMaxLineBytes || !line.starts_with("date=") ||
        !lines::validUtf8(line))
        return false;
    const std::optional<lines::Fields> fields = lines::splitFields(line);
    return fields && std::none_of(fields->begin(), fields->end(),
                                  [](const auto& field) { return field.first.empty(); });
}

// The date a line begins with ("date=2026-12-14"), as its text: dates of this form sort as texts.
std::string_view dateOf(std::string_view line) {
    return line.substr(0, line.find('\t'));
}

}  // namespace

// Lines that are not attempt lines vanish here, so the header and stray words are never written
// back.
DailyCalendar DailyCalendar::parse(std::string_view bytes) {
    DailyCalendar calendar;
    calendar.state_ = State::Read;
    lines::forEachLine(bytes, [&](std::string_view line) {
        if (!isAttemptLine(line)) return;
        const std::optional<DailyAttempt> attempt = parseAttempt(line);
        if (!attempt) {
            // Carried unchanged and not shown, so it has no entry in attempts_.
            calendar.lines_.push_back({std::string(line), false});
        } else if (calendar.find(attempt->id)) {
            // An id seen twice (a line copied by hand) is one life, at its furthest step.
            calendar.put(*attempt);
        } else {
            // A shown line and its attempt are pushed together, keeping the i-th shown line paired
            // with attempts_[i].
            calendar.lines_.push_back({std::string(line), true});
            calendar.attempts_.push_back(*attempt);
        }
    });
    calendar.keepWithinBounds();
    return calendar;
}

DailyCalendar DailyCalendar::open(const std::optional<fs::path>& folder,
                                  const std::vector<fs::path>& elsewhere) {
    DailyCalendar calendar;
    if (folder) {
        const KeptFileReading file = readKeptFile(*folder / kFileName, kMaxFileBytes);
        // An unusable save file ends open here: the other folders are not read and elsewhere_
        // stays empty.
        if (file.unavailable) {
            calendar.state_ = State::Unavailable;
            return calendar;
        }
        if (file.bytes) calendar = parse(*file.bytes);
    }
    calendar.elsewhere_ = elsewhere;
    for (const fs::path& other : elsewhere) {
        const FileContents file = readRegularFile(other / kFileName, kMaxFileBytes);
        // A file of another folder that cannot be read is skipped without changing this calendar's
        // state.
        if (file.state == FileContents::State::Read) calendar.merge(parse(file.bytes));
    }
    return calendar;
}

const DailyAttempt* DailyCalendar::find(std::string_view id) const {
    for (const DailyAttempt& attempt : attempts_)
        if (attempt.id == id) return &attempt;
    return nullptr;
}

const DailyAttempt* DailyCalendar::officialOf(std::string_view date) const {
    // The first official attempt of that date, in file order.
    for (const DailyAttempt& attempt : attempts_)
        if (attempt.date == date && attempt.official()) return &attempt;
    return nullptr;
}

void DailyCalendar::put(const DailyAttempt& attempt) {
    std::size_t shownIndex = 0;
    for (lines::KeptLine& line : lines_) {
        if (!line.shown) continue;
        // shownIndex walks attempts_ alongside the shown lines, so kept is this line's attempt.
        DailyAttempt& kept = attempts_[shownIndex++];
        if (kept.id != attempt.id) continue;
        // A step back is not taken; loads only add up.
        if (attempt.progress >= kept.progress) {
            // Loads never go down. For example, a kept attempt at saved with 2 loads and an
            // incoming playing one with 3 keeps saved and becomes 3 loads.
            const int loads = std::max(kept.loads, attempt.loads);
            kept = attempt;
            kept.loads = loads;
        } else {
            kept.loads = std::max(kept.loads, attempt.loads);
        }
        // The line text is rebuilt from the attempt, so a duplicate that parse meets is written
        // back once, in the first line's place.
        line.text = attemptLine(kept);
        return;
    }
    // A new attempt joins after the last line of its day or before.
    std::size_t at = lines_.size(), shownBefore = attempts_.size();
    const std::string line = attemptLine(attempt);
    // Walks back past lines whose date sorts after the new one, taking off the shown ones so
    // shownBefore is the attempts_ index of the same spot. For example, lines of the 10th, 14th
    // and 15th with a new 14th put it at index 2, before the 15th.
    while (at > 0 && dateOf(lines_[at - 1].text) > dateOf(line)) {
        --at;
        shownBefore -= lines_[at].shown ? 1 : 0;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), {line, true});
    attempts_.insert(attempts_.begin() + static_cast<std::ptrdiff_t>(shownBefore), attempt);
}

void DailyCalendar::merge(const DailyCalendar& other) {
    std::size_t shownIndex = 0;
    for (const lines::KeptLine& line : other.lines_) {
        if (line.shown) {
            put(other.attempts_[shownIndex++]);
            continue;
        }
        // A carried line already present word for word is not added again; other carried lines go
        // in by date, as put places attempts.
        if (std::any_of(lines_.begin(), lines_.end(),
                        [&](const lines::KeptLine& kept) { return kept.text == line.text; }))
            continue;
        std::size_t at = lines_.size();
        while (at > 0 && dateOf(lines_[at - 1].text) > dateOf(line.text)) --at;
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), line);
    }
    keepWithinBounds();
}

void DailyCalendar::keepWithinBounds() {
    // Removes from the front of attempts_ as many entries as dropOldest returns.
    const std::size_t dropped = lines::dropOldest(lines_, kHeader.size(), kMaxLines, kMaxFileBytes);
    attempts_.erase(attempts_.begin(), attempts_.begin() + static_cast<std::ptrdiff_t>(dropped));
}

DailyAttempt DailyCalendar::start(const std::optional<fs::path>& folder, std::string date,
                                  std::string code, Variant variant, FileGroup::StepHook hook,
                                  bool practice) {
    DailyAttempt attempt;
    attempt.date = std::move(date);
    attempt.code = std::move(code);
    attempt.variant = variant;
    attempt.kind =
        practice || officialOf(attempt.date) ? DailyAttempt::Kind::Practice : DailyAttempt::Kind::Official;
    int ofTheDay = 0;
    // Counts this date's attempts, plus pending ones not in attempts_, so the number in the id is
    // one past them.
    for (const DailyAttempt& kept : attempts_) ofTheDay += kept.date == attempt.date;
    for (const DailyAttempt& kept : pending_)
        ofTheDay += kept.date == attempt.date && !find(kept.id);
    // Two copies of the game may start a life of the same day before either has written: a few
    // random symbols keep their ids apart.
    char tag[16];
    std::snprintf(tag, sizeof tag, "%08x", static_cast<unsigned>(std::random_device{}()));
    // The id is the date, '#', that count plus one, '-' and eight hex digits; '+' is appended
    // while it still clashes.
    attempt.id = attempt.date + "#" + std::to_string(ofTheDay + 1) + "-" + tag;
    while (find(attempt.id)) attempt.id += "+";
    keep(folder, attempt, std::move(hook));
    // Another copy of the game may have started the day's official attempt meanwhile: the
    // calendar as written says which this one is.
    if (const DailyAttempt* kept = find(attempt.id)) return *kept;
    return attempt;
}

bool DailyCalendar::keep(const std::optional<fs::path>& folder, const DailyAttempt& attempt,
                         FileGroup::StepHook hook) {
    // The attempt is put in memory and stays pending, one entry per id, until a write succeeds.
    put(attempt);
    std::erase_if(pending_, [&](const DailyAttempt& waiting) { return waiting.id == attempt.id; });
    pending_.push_back(*find(attempt.id));
    // Without a folder nothing is written: the attempt stays pending and failure_ is NoFolder.
    if (!folder) {
        failure_ = Failure::NoFolder;
        return false;
    }
    std::optional<DailyCalendar> written;
    const KeptFileWrite write = rewriteKeptFile(
        *folder, kFileName, kMaxFileBytes,
        [&](const FileContents& current) -> std::optional<std::string> {
            // The callback rebuilds from what the file holds now; a file not in the Read state
            // gives an empty calendar to start from.
            DailyCalendar latest =
                current.state == FileContents::State::Read ? parse(current.bytes) : DailyCalendar();
            latest.state_ = State::Read;
            latest.elsewhere_ = elsewhere_;
            // Other folders are read again too, so the written file takes in their attempts.
            for (const fs::path& other : elsewhere_) {
                const FileContents file = readRegularFile(other / kFileName, kMaxFileBytes);
                if (file.state == FileContents::State::Read) latest.merge(parse(file.bytes));
            }
            for (const DailyAttempt& waiting : pending_) {
                DailyAttempt step = waiting;
                // A day's official attempt is the first one the calendar took in; a second one
                // started meanwhile by another copy of the game is practice.
                if (step.official() && !latest.find(step.id))
                    if (const DailyAttempt* first = latest.officialOf(step.date);
                        first && first->id != step.id)
                        step.kind = DailyAttempt::Kind::Practice;
                // put keeps the furthest progress and the larger loads, so an attempt another copy
                // carried further is not stepped back.
                latest.put(step);
            }
            latest.keepWithinBounds();
            // written holds the merged calendar so that it replaces this one only once the write
            // is reported done.
            written = std::move(latest);
            return written->toFile();
        },
        std::move(hook), state_ == State::Unavailable);
    if (write.failure != Failure::None) {
        // A failed write leaves this calendar and pending_ as they were; a file found unusable
        // marks the state Unavailable.
        if (write.fileUnusable) state_ = State::Unavailable;
        failure_ = write.failure;
        return false;
    }
    *this = std::move(*written);
    return true;
}

DailyCalendar::Streak DailyCalendar::streak(std::string_view today) const {
    std::set<std::int64_t> days;
    // Only official attempts with a readable date count, each day once, since the set drops
    // repeats.
    for (const DailyAttempt& attempt : attempts_)
        if (attempt.official())
            if (const std::optional<std::int64_t> day = calendar::dayNumber(attempt.date))
                days.insert(*day);
    Streak streak;
    int run = 0;
    std::int64_t previous = 0;
    for (std::int64_t day : days) {
        // The set is sorted, so a run grows while each day follows the one before. For example,
        // days 10, 11, 12 and 14 give a longest run of 3.
        run = run > 0 && day == previous + 1 ? run + 1 : 1;
        previous = day;
        streak.longest = std::max(streak.longest, run);
    }
    const std::optional<std::int64_t> now = calendar::dayNumber(today);
    // An unreadable today leaves current at 0.
    if (!now) return streak;
    // Today still open keeps yesterday's run alive.
    std::int64_t day = days.contains(*now) ? *now : *now - 1;
    // For example, today the 15th with no attempt, official ones on the 14th and 13th and none on
    // the 12th, gives current 2.
    while (days.contains(day)) {
        ++streak.current;
        --day;
    }
    return streak;
}

std::vector<bool> DailyCalendar::practiceLives(const std::vector<FinishedLife>& lives) const {
    // How many finished attempts of each kind end alike: the code, the day it ended, the score.
    struct Count {
        int official = 0, practice = 0;
    };
    // Keyed by code, end day and shown score, the only things a life of the hall can be matched
    // by.
    std::map<std::tuple<std::string, std::string, std::string>, Count> alike;
    for (const DailyAttempt& attempt : attempts_)
        if (attempt.progress == DailyAttempt::Progress::Finished) {
            Count& count = alike[{attempt.code, attempt.ended, attempt.shown}];
            ++(attempt.official() ? count.official : count.practice);
        }
    std::vector<bool> practice(lives.size(), false);
    if (alike.empty()) return practice;
    for (std::size_t i = 0; i < lives.size(); ++i) {
        const FinishedLife& life = lives[i];
        if (life.challenge.empty()) continue;
        const auto found =
            alike.find({life.challenge, life.date, life.shown.empty() ? life.score : life.shown});
        if (found == alike.end()) continue;
        // Official attempts of a key are used up first. With one official and one practice match,
        // the first life of the key stays unmarked, the second is marked practice, and lives past
        // both counts stay unmarked.
        if (found->second.official > 0) {
            --found->second.official;
        } else if (found->second.practice > 0) {
            --found->second.practice;
            practice[i] = true;
        }
    }
    return practice;
}

std::string DailyCalendar::toFile() const {
    std::string file(kHeader);
    file += '\n';
    // Every line is written after the header, carried ones included.
    for (const lines::KeptLine& line : lines_) file += line.text + "\n";
    return file;
}

std::vector<std::string> DailyCalendar::driverLines(std::string_view runningId) const {
    std::vector<std::string> out;
    for (const DailyAttempt& attempt : attempts_) {
        // A playing attempt that is not the running one counts as lost, like an abandoned one.
        // Practice attempts show as practice whatever their progress.
        const bool lost =
            attempt.progress == DailyAttempt::Progress::Abandoned ||
            (attempt.progress == DailyAttempt::Progress::Playing && attempt.id != runningId);
        const std::string kind = !attempt.official() ? "practice" : lost ? "abandoned" : "official";
        // The whole line goes through escapeText; an empty shown score is written as -.
        out.push_back(escapeText("daily " + attempt.date + " " + attempt.code + " " + kind + " " +
                                 (attempt.shown.empty() ? std::string("-") : attempt.shown)));
    }
    return out;
}

}  // namespace qingwu
