/*
 * Keeps the record of one game's life: a list of LifeEntry snapshots (the start, then one per
 * month advance) and the activities, venue visits and milestones of the month in progress, which
 * closeMonth moves into a new entry. After an advance, noteEnd, answer and finish amend the newest
 * entry. Choice words are kept apart, with a byte count and a flag saying whether they still run
 * unbroken from the start. toFile writes a header bound to one save's check value and months left,
 * then one tab-separated line per entry, the pending line and the choices line. fromFile accepts a
 * file only when every line parses and the header matches.
 */
#include "record/LifeRecord.h"

#include <charconv>

#include "core/Numbers.h"
#include "record/LineFields.h"
#include "core/EscapedText.h"
#include "record/RecordWords.h"

namespace qingwu {

namespace {

// kFormat and kVersion are the header's first two values; fromFile rejects any other format, and
// any version but these two.
constexpr std::string_view kFormat = "qingwu-record";
constexpr std::string_view kVersion = "2";
// The first version kept no choices.
constexpr std::string_view kVersionWithoutChoices = "1";

// Only ASCII spaces are trimmed here; firstSentence strips ideographic blanks itself before
// calling this.
std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

using lines::clip;

// Past kMaxItems the item is silently dropped; kept items are clipped to kMaxItemBytes at a UTF-8
// character boundary.
void append(std::vector<std::string>& list, std::string_view item) {
    if (list.size() < LifeRecord::kMaxItems) list.push_back(clip(item, LifeRecord::kMaxItemBytes));
}

// A venue action or a milestone is kept as its file's words read it back: within the bytes of an
// item, and Other where its words are no kind's exact words. The record in memory is always the
// record its file reads back.
void append(std::vector<VenueAction>& list, const VenueAction& action) {
    // The round trip through venueText and venueOf makes the stored action equal to what fromFile
    // would later rebuild from the same words.
    if (list.size() < LifeRecord::kMaxItems) list.push_back(venueOf(clip(venueText(action), LifeRecord::kMaxItemBytes)));
}

void append(std::vector<Milestone>& list, const Milestone& milestone) {
    if (list.size() < LifeRecord::kMaxItems)
        list.push_back(milestoneOf(clip(milestoneText(milestone), LifeRecord::kMaxItemBytes)));
}

template <typename Item>
void appendAll(std::vector<Item>& list, std::vector<Item>& items) {
    // Each item goes through append, so the per-kind count and byte limits still hold on the
    // target list. The source is emptied even when items were dropped.
    for (const Item& item : items) append(list, item);
    items.clear();
}

// The month counts up from the months left. For example, 84 months left gives month 12, and 96
// left gives 0, the start.
int monthOf(const GameState& state) {
    return static_cast<int>(roundHalfEven(96 - state.monthsLeft.number()));
}

// An entry as its line in the file writes it: every part in words.
struct EntryLine {
    int month = 0;
    bool restart = false;
    std::string health, money, ability, experience, happiness, morality, social, age, stockValue;
    std::string jobTitle, car, house, partner;
    std::vector<std::string> activities, venues, milestones;
    int event = -1;
    std::string prompt, answer, result;
};

template <typename Item, typename Words>
std::vector<std::string> wordsOf(const std::vector<Item>& items, Words words) {
    std::vector<std::string> out;
    out.reserve(items.size());
    for (const Item& item : items) out.push_back(words(item));
    return out;
}

template <typename Item, typename Read>
std::vector<Item> itemsOf(const std::vector<std::string>& words, Read read) {
    std::vector<Item> out;
    out.reserve(words.size());
    for (const std::string& word : words) out.push_back(read(word));
    return out;
}

// Turns an entry into its line's words. Venues and milestones become their texts, and the answer
// and its caption become one word through answerText.
EntryLine lineOf(const LifeEntry& entry) {
    return {entry.month,      entry.restart,   entry.health,   entry.money,     entry.ability,
            entry.experience, entry.happiness, entry.morality, entry.social,    entry.age,
            entry.stockValue, entry.jobTitle,  entry.car,      entry.house,     entry.partner,
            entry.activities, wordsOf(entry.venues, venueText),
            wordsOf(entry.milestones, milestoneText),
            entry.event,      entry.prompt,    answerText(entry.answer, entry.answerCaption),
            entry.result};
}

// The inverse of lineOf. The caption survives only for an Other answer, so a known answer reads
// back with an empty answerCaption, as answer() leaves it.
LifeEntry entryOf(EntryLine line) {
    LifeEntry entry;
    entry.month = line.month;
    entry.restart = line.restart;
    entry.health = std::move(line.health);
    entry.money = std::move(line.money);
    entry.ability = std::move(line.ability);
    entry.experience = std::move(line.experience);
    entry.happiness = std::move(line.happiness);
    entry.morality = std::move(line.morality);
    entry.social = std::move(line.social);
    entry.age = std::move(line.age);
    entry.stockValue = std::move(line.stockValue);
    entry.jobTitle = std::move(line.jobTitle);
    entry.car = std::move(line.car);
    entry.house = std::move(line.house);
    entry.partner = std::move(line.partner);
    entry.activities = std::move(line.activities);
    entry.venues = itemsOf<VenueAction>(line.venues, venueOf);
    entry.milestones = itemsOf<Milestone>(line.milestones, milestoneOf);
    entry.event = line.event;
    entry.prompt = std::move(line.prompt);
    entry.answer = answerOf(line.answer);
    if (entry.answer == EventAnswer::Other) entry.answerCaption = line.answer;
    entry.result = std::move(line.result);
    return entry;
}

// The text fields of an entry with their names in the file.
struct TextField {
    std::string_view key;
    std::string EntryLine::*member;
};

// The table order is the order entryLine writes the fields in. parseEntry accepts them in any
// order; a repeated key keeps its last value.
constexpr TextField kTextFields[] = {
    {"health", &EntryLine::health},
    {"money", &EntryLine::money},
    {"ability", &EntryLine::ability},
    {"experience", &EntryLine::experience},
    {"happiness", &EntryLine::happiness},
    {"morality", &EntryLine::morality},
    {"social", &EntryLine::social},
    {"age", &EntryLine::age},
    {"stockValue", &EntryLine::stockValue},
    {"jobTitle", &EntryLine::jobTitle},
    {"car", &EntryLine::car},
    {"house", &EntryLine::house},
    {"partner", &EntryLine::partner},
    {"prompt", &EntryLine::prompt},
    {"answer", &EntryLine::answer},
    {"result", &EntryLine::result},
};

struct ListField {
    std::string_view key;
    std::vector<std::string> EntryLine::*member;
};

constexpr ListField kListFields[] = {
    {"activities", &EntryLine::activities},
    {"venues", &EntryLine::venues},
    {"milestones", &EntryLine::milestones},
};

// from_chars must consume the whole text and the value must fall within [low, high]. For example,
// "12" gives 12, while "12a", "+3" and "" give nothing.
std::optional<int> parseInt(std::string_view text, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
    return value;
}

// The same limits that append keeps in memory, so a read file can hold no list longer, or item
// larger, than play could have made.
bool validItems(const std::vector<std::string>& items) {
    if (items.size() > LifeRecord::kMaxItems) return false;
    for (const std::string& item : items)
        if (item.size() > LifeRecord::kMaxItemBytes) return false;
    return true;
}

// An entry line, or the pending line of the month in progress (its partner in `partner`).
std::optional<EntryLine> parseEntry(std::string_view line, bool& pending) {
    // Any malformed value or unknown key rejects the whole line, not just that field.
    const std::optional<lines::Fields> fields = lines::splitFields(line);
    if (!fields) return std::nullopt;
    EntryLine entry;
    // Reset first, so a line without a pending key is an ordinary entry even if the caller's flag
    // was set.
    pending = false;
    std::size_t seen = 0;
    for (const auto& [key, value] : *fields) {
        ++seen;
        if (key == "month") {
            const std::optional<int> month = parseInt(value, -1000, 1000);
            if (!month) return std::nullopt;
            entry.month = *month;
            continue;
        }
        // A single branch sets whichever flag the key names; only "0" and "1" are accepted.
        if (key == "restart" || key == "pending") {
            if (value != "0" && value != "1") return std::nullopt;
            (key == "restart" ? entry.restart : pending) = value == "1";
            continue;
        }
        if (key == "event") {
            const std::optional<int> event = parseInt(value, -1, 1000);
            if (!event) return std::nullopt;
            entry.event = *event;
            continue;
        }
        bool known = false;
        for (const TextField& field : kTextFields) {
            if (field.key != key) continue;
            std::optional<std::string> text = lines::unescape(value);
            if (!text || text->size() > LifeRecord::kMaxItemBytes) return std::nullopt;
            entry.*field.member = std::move(*text);
            known = true;
        }
        for (const ListField& field : kListFields) {
            if (field.key != key) continue;
            std::optional<std::vector<std::string>> items = lines::splitList(value);
            if (!items || !validItems(*items)) return std::nullopt;
            entry.*field.member = std::move(*items);
            known = true;
        }
        // Reached when the key matched neither the three fixed keys nor either table.
        if (!known) return std::nullopt;
    }
    if (seen == 0) return std::nullopt;
    return entry;
}

std::string entryLine(const EntryLine& entry) {
    // Month and restart come first and event last, with no pending key, so the line always reads
    // back as an entry.
    std::string line = "month=" + std::to_string(entry.month) + "\trestart=" + (entry.restart ? "1" : "0");
    for (const TextField& field : kTextFields) line += "\t" + std::string(field.key) + "=" + lines::escape(entry.*field.member);
    for (const ListField& field : kListFields) line += "\t" + std::string(field.key) + "=" + lines::joinList(entry.*field.member);
    line += "\tevent=" + std::to_string(entry.event);
    return line;
}

// The line of the month in progress, its partner in `partner`.
std::string pendingLine(const EntryLine& pending) {
    // Only the partner and the three lists are written; every other field reads back as its
    // default.
    return "pending=1\tpartner=" + lines::escape(pending.partner) + "\tactivities=" + lines::joinList(pending.activities) +
           "\tvenues=" + lines::joinList(pending.venues) + "\tmilestones=" + lines::joinList(pending.milestones);
}

// The line of an entry within `budget` bytes, so that the file always reads back: the longest
// list gives up its last items, then the longest text its second half, until the line fits.
// Only a record of made-up lengths ever needs it; a life's lines are far shorter.
std::string fittedLine(EntryLine entry, std::size_t budget, std::string (*lineOf)(const EntryLine&)) {
    // The lineOf parameter is entryLine or pendingLine, so the same shrinking serves both kinds of
    // line. Each pass rebuilds the whole line and checks it again.
    for (std::string line = lineOf(entry);; line = lineOf(entry)) {
        if (line.size() <= budget) return line;
        const std::size_t excess = line.size() - budget;
        // A list counts only when its joined text is longer than zero bytes, so empty lists are
        // never picked and texts are shortened only once all lists are empty.
        std::vector<std::string>* longestList = nullptr;
        std::size_t listBytes = 0;
        for (const ListField& field : kListFields) {
            const std::size_t bytes = lines::joinList(entry.*field.member).size();
            if (bytes > listBytes) {
                listBytes = bytes;
                longestList = &(entry.*field.member);
            }
        }
        if (longestList) {
            // Each item is counted with one separator byte. For example, with 30 bytes too many
            // and items escaped to 20 bytes, two items go (21, then 42 ≥ 30).
            for (std::size_t removed = 0; !longestList->empty() && removed < excess; longestList->pop_back())
                removed += lines::escape(longestList->back()).size() + 1;
            continue;
        }
        // Among equal lengths the first field in table order is taken; clip halves it at a
        // character boundary.
        std::string* longestText = nullptr;
        for (const TextField& field : kTextFields)
            if (!longestText || (entry.*field.member).size() > longestText->size()) longestText = &(entry.*field.member);
        // With every list and text empty, only keys and numbers remain, and the line is returned
        // as it is.
        if (longestText->empty()) return line;  // nothing left to shorten
        *longestText = clip(*longestText, longestText->size() / 2);
    }
}

// A plain join without escaping, used only for the driver's lines.
std::string join(const std::vector<std::string>& items, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out += separator;
        out += items[i];
    }
    return out;
}

}  // namespace

// Its stops belong to the record file, as they decide what of the event's text the file keeps;
// the diary's own marks are in diary.toml.
std::string firstSentence(std::string_view text) {
    // Leading blanks, ASCII or ideographic.
    while (true) {
        // U+3000 is three bytes in UTF-8, hence the three-byte prefix.
        if (text.starts_with(' ')) text.remove_prefix(1);
        else if (text.starts_with("\u3000")) text.remove_prefix(3);
        else break;
    }
    std::size_t end = std::string_view::npos;
    // The earliest stop wins. Punctuation stays in the sentence, while a newline ends it without
    // being kept. For example, "Ab。Cd" gives end 2+3=5 and the sentence "Ab。".
    for (std::string_view stop : {"。", "！", "？", "\n"}) {
        const std::size_t at = text.find(stop);
        // A later stop replaces the current end only when its own end falls strictly earlier. With
        // no stop at all, end stays npos and the whole text is kept.
        if (at != std::string_view::npos && (end == std::string_view::npos || at + stop.size() < end))
            end = stop == "\n" ? at : at + stop.size();
    }
    std::string_view sentence = text.substr(0, end);
    // A closing quotation mark belongs to its sentence.
    if (end != std::string_view::npos && text.substr(end).starts_with("”")) sentence = text.substr(0, end + 3);
    // Trailing blanks go and the sentence is clipped, so a prompt has the same bound as any other
    // text.
    return clip(trimBlanks(sentence), LifeRecord::kMaxItemBytes);
}

// Takes a snapshot of the state alone. The lists, event and answer keep their defaults for the
// caller to fill.
LifeEntry LifeRecord::entryFor(const GameState& state) const {
    LifeEntry entry;
    entry.month = monthOf(state);
    // Numbers are trimmed of blanks, while the four names below are only clipped and keep their
    // blanks.
    auto number = [](const std::string& field) { return clip(trimBlanks(field), kMaxItemBytes); };
    entry.health = number(state.health);
    entry.money = number(state.money);
    entry.ability = number(state.ability);
    entry.experience = number(state.experience);
    entry.happiness = number(state.happiness);
    entry.morality = number(state.morality);
    entry.social = number(state.social);
    entry.age = number(state.age);
    entry.stockValue = number(state.stockValue);
    entry.jobTitle = clip(state.jobTitle, kMaxItemBytes);
    entry.car = clip(state.car, kMaxItemBytes);
    entry.house = clip(state.house, kMaxItemBytes);
    entry.partner = clip(state.partner, kMaxItemBytes);
    return entry;
}

// At 97 entries the one at index 1 is erased, so entries_[0] (the start or restart) is kept. The
// size stays at 97 after the push.
void LifeRecord::push(LifeEntry entry) {
    // A record longer than a life (a game given more months) keeps its start and its newest months.
    if (entries_.size() >= kMaxEntries) entries_.erase(entries_.begin() + 1);
    entries_.push_back(std::move(entry));
}

void LifeRecord::start(const GameState& state) {
    // The choices, their byte count and the whole flag are carried across the reset, because
    // choices made before the start belong to the life.
    std::vector<std::string> choices = std::move(choices_);
    const std::size_t choiceBytes = choiceBytes_;
    const bool whole = choicesWhole_;
    *this = LifeRecord();
    choices_ = std::move(choices);
    choiceBytes_ = choiceBytes;
    choicesWhole_ = whole;
    entries_.push_back(entryFor(state));
    // Priming the last partner keeps the starting partner from being noted as a new one at the
    // first observe.
    lastPartner_ = state.partner;
}

void LifeRecord::restartAt(const GameState& state) {
    *this = LifeRecord();
    LifeEntry entry = entryFor(state);
    entry.restart = true;
    entries_.push_back(std::move(entry));
    lastPartner_ = state.partner;
    choicesWhole_ = false;
    choices_.clear();
}

void LifeRecord::noteLatestChoice(std::string_view word) {
    // The same kind means the same first letter. For example, choices "a3 p40" with "p55" become
    // "a3 p55". An empty word skips the replacement and goes to noteChoice as it is.
    if (choicesWhole_ && !choices_.empty() && !word.empty() && choices_.back().front() == word.front()) {
        // Each stored word is counted with one separator byte, as noteChoice counts it, so the
        // count stays exact.
        choiceBytes_ -= choices_.back().size() + 1;
        choices_.pop_back();
    }
    noteChoice(word);
}

void LifeRecord::noteChoice(std::string_view word) {
    // A word is letters, digits and a few signs: nothing that would need escaping in the file.
    // Once the choices are not whole they can replay nothing: none is kept any more.
    if (!choicesWhole_) return;
    // Going past the limit drops every choice at once: a partial list could not replay the life.
    // Afterwards nothing is noted again.
    if (choiceBytes_ + word.size() + 1 > kMaxChoiceBytes) {
        choicesWhole_ = false;
        choices_.clear();
        return;
    }
    choiceBytes_ += word.size() + 1;
    choices_.emplace_back(word);
}

void LifeRecord::noteActivity(std::string_view caption) { append(activities_, caption); }
void LifeRecord::noteVenue(const VenueAction& action) { append(venues_, action); }
void LifeRecord::noteMilestone(const Milestone& milestone) { append(milestones_, milestone); }

void LifeRecord::observe(const GameState& state) {
    // Any change counts, including one to an empty partner; the milestone carries the new
    // partner's text.
    if (state.partner == lastPartner_) return;
    lastPartner_ = state.partner;
    noteMilestone({MilestoneKind::Partner, state.partner, 0});
}

void LifeRecord::closeMonth(const GameState& state, int event, std::string_view shownText) {
    // Observing first puts a partner change made just before the advance into this month's
    // milestones.
    observe(state);
    LifeEntry entry = entryFor(state);
    entry.activities = std::move(activities_);
    entry.venues = std::move(venues_);
    entry.milestones = std::move(milestones_);
    // The vectors are cleared after the moves because a moved-from vector's contents are not
    // specified.
    activities_.clear();
    venues_.clear();
    milestones_.clear();
    entry.event = event;
    entry.prompt = firstSentence(shownText);
    push(std::move(entry));
}

void LifeRecord::noteEnd(std::string_view cause) {
    if (entries_.empty()) return;
    // The end is added to the newest entry, not to the pending month. Without any entry it is
    // dropped.
    append(entries_.back().milestones, cause == "none" ? Milestone{MilestoneKind::Graduate, {}, 0}
                                                       : Milestone{MilestoneKind::Death, std::string(cause), 0});
}

void LifeRecord::answer(EventAnswer given, std::string_view result) {
    if (entries_.empty()) return;
    LifeEntry& last = entries_.back();
    last.answer = given;
    // A repeated call replaces the earlier answer. The caption is always cleared, so an Other
    // answer given here has no caption.
    last.answerCaption.clear();
    last.result = clip(trimBlanks(result), kMaxItemBytes);
}

void LifeRecord::finish() {
    if (entries_.empty()) return;
    LifeEntry& last = entries_.back();
    // What was noted after the last advance joins the last entry within the same per-kind limits;
    // anything past them is lost.
    appendAll(last.activities, activities_);
    appendAll(last.venues, venues_);
    appendAll(last.milestones, milestones_);
}

std::string LifeRecord::toFile(std::string_view checkValue, std::string_view monthsLeft) const {
    // The check value and months left are escaped, because they are free text compared on reading.
    const std::string header = "format=" + std::string(kFormat) + "\tversion=" + std::string(kVersion) +
                               "\tcheck=" + lines::escape(checkValue) + "\tmonthsLeft=" + lines::escape(monthsLeft) + "\n";
    // Choices that are not whole are written as "-".
    std::string choicesLine = std::string(choicesWhole_ ? "choices=" : "choices=-");
    // Words are written bare and separated by single spaces. When choices are not whole, choices_
    // is empty, so the line is just "choices=-".
    for (std::size_t i = 0; i < choices_.size(); ++i) choicesLine += (i ? " " : "") + choices_[i];
    // The pending month's line carries the last partner, so observe keeps working after a load.
    EntryLine pending;
    pending.partner = lastPartner_;
    pending.activities = activities_;
    pending.venues = wordsOf(venues_, venueText);
    pending.milestones = wordsOf(milestones_, milestoneText);
    // Every line within the longest that is read, and the whole within the largest file; a file
    // that would be larger shares its room out evenly.
    auto compose = [&](std::size_t budget) {
        std::string file = header;
        for (const LifeEntry& entry : entries_) file += fittedLine(lineOf(entry), budget, entryLine) + "\n";
        return file + fittedLine(pending, budget, pendingLine) + "\n" + choicesLine + "\n";
    };
    // The first try only bounds each line by the longest readable line.
    std::string file = compose(kMaxLineBytes);
    if (file.size() > kMaxFileBytes)
        file = compose((kMaxFileBytes - header.size() - choicesLine.size() - 1) / (entries_.size() + 1) - 1);
    return file;
}

std::optional<LifeRecord> LifeRecord::fromFile(std::string_view bytes, std::string_view checkValue,
                                               std::string_view monthsLeft) {
    // splitLines also rejects bytes that are not valid UTF-8 and any line past kMaxLineBytes.
    if (bytes.size() > kMaxFileBytes) return std::nullopt;
    const std::optional<std::vector<std::string_view>> split = lines::splitLines(bytes, kMaxLineBytes);
    // At least a header, one entry and the pending line; a second-version file also needs its
    // choices line.
    if (!split || split->size() < 3) return std::nullopt;

    const std::optional<lines::Fields> header = lines::splitFields(split->front());
    // The header has exactly four fields in a fixed order: format, version, check, monthsLeft.
    if (!header || header->size() != 4) return std::nullopt;
    const lines::Fields& h = *header;
    if (h[0] != std::pair(std::string_view("format"), kFormat) || h[1].first != "version") return std::nullopt;
    const bool withChoices = h[1].second == kVersion;
    if (!withChoices && h[1].second != kVersionWithoutChoices) return std::nullopt;
    if (h[2].first != "check" || h[3].first != "monthsLeft") return std::nullopt;
    // A value that fails to unescape compares unequal, so it is rejected like a mismatch.
    if (lines::unescape(h[2].second) != checkValue || lines::unescape(h[3].second) != monthsLeft) return std::nullopt;

    LifeRecord record;
    std::size_t last = split->size();
    if (withChoices) {
        // The last line: the choices, or "-" for choices that are not whole.
        std::string_view line = (*split)[--last];
        // The prefix is eight bytes long, which is what the next line removes.
        if (!line.starts_with("choices=")) return std::nullopt;
        line.remove_prefix(8);
        if (line == "-") {
            record.choicesWhole_ = false;
            line = {};
        }
        // The same bound that noteChoice keeps, so a read record can keep noting choices.
        if (line.size() > kMaxChoiceBytes) return std::nullopt;
        while (!line.empty()) {
            const std::size_t end = line.find(' ');
            const std::string_view word = line.substr(0, end);
            // A doubled, leading or trailing space makes an empty word, which rejects the file.
            if (word.empty()) return std::nullopt;
            record.choices_.emplace_back(word);
            // The byte count is rebuilt the way noteChoice counts it: word plus one separator.
            record.choiceBytes_ += word.size() + 1;
            line.remove_prefix(end == std::string_view::npos ? line.size() : end + 1);
        }
    } else {
        record.choicesWhole_ = false;
    }
    bool sawPending = false;
    for (std::size_t i = 1; i < last; ++i) {
        bool pending = false;
        std::optional<EntryLine> entry = parseEntry((*split)[i], pending);
        // A line after the pending line rejects the file, so the pending line must come last
        // before the choices.
        if (!entry || sawPending) return std::nullopt;
        if (pending) {
            sawPending = true;
            // The pending line restores the month in progress as closeMonth left it, its venues
            // and milestones read through the same words as entries'.
            record.lastPartner_ = entry->partner;
            record.activities_ = std::move(entry->activities);
            record.venues_ = itemsOf<VenueAction>(entry->venues, venueOf);
            record.milestones_ = itemsOf<Milestone>(entry->milestones, milestoneOf);
            continue;
        }
        if (record.entries_.size() >= kMaxEntries) return std::nullopt;
        record.entries_.push_back(entryOf(std::move(*entry)));
    }
    // A file without its pending line, or without a single entry, is not taken as a record.
    if (!sawPending || record.entries_.empty()) return std::nullopt;
    return record;
}

std::vector<std::string> LifeRecord::driverLines() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const LifeEntry& e : entries_) {
        // Milestones, prompt and result are not part of a driver line.
        std::string line = "record " + std::to_string(e.month);
        if (e.restart) {
            // A restart line carries only its month and the restart word, and is not passed
            // through escapeText.
            out.push_back(line + " " + std::string(restartWord()));
            continue;
        }
        // Activities are joined with commas and venues with semicolons, both unescaped. A missing
        // event (−1) leaves "event=" empty.
        line += " health=" + e.health + " money=" + e.money + " ability=" + e.ability + " experience=" + e.experience +
                " happiness=" + e.happiness + " morality=" + e.morality + " social=" + e.social + " age=" + e.age +
                " stockValue=" + e.stockValue + " jobTitle=" + e.jobTitle + " car=" + e.car + " house=" + e.house +
                " partner=" + e.partner + " activities=" + join(e.activities, ",") +
                " venues=" + join(wordsOf(e.venues, venueText), ";") +
                " event=" + (e.event >= 0 ? std::to_string(e.event) : std::string()) +
                " answer=" + answerText(e.answer, e.answerCaption);
        out.push_back(escapeText(line));
    }
    return out;
}

}  // namespace qingwu
