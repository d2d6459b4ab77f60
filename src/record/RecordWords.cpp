#include "record/RecordWords.h"

#include <charconv>
#include <vector>

#include "core/Numbers.h"

namespace qingwu {

namespace {

// The words of the typed entries, kind by kind. Every record file written so far says them, and
// the driver prints them; they are the file's format, not the diary's language, and so they stay
// here rather than in content/diary.toml. The Chinese ones the file fixes: the venues' verbs
// 应聘 应聘未成 买车 卖车 买房 卖房 买股 卖股 彩票 相亲, the 未成 after a meeting in vain, the
// answers 确定, 放弃 and 确定 2, and 读档 in the driver's line of a restart.
constexpr struct {
    VenueKind kind;
    std::string_view word;
} kVenueWords[] = {
    {VenueKind::Hired, "应聘"},         {VenueKind::Refused, "应聘未成"},  {VenueKind::CarBought, "买车"},
    {VenueKind::CarSold, "卖车"},       {VenueKind::HouseBought, "买房"}, {VenueKind::HouseSold, "卖房"},
    {VenueKind::StockBought, "买股"},   {VenueKind::StockSold, "卖股"},   {VenueKind::LotteryDrawn, "彩票"},
    {VenueKind::LotteryWon, "彩票"},    {VenueKind::LotteryLost, "彩票"}, {VenueKind::Matched, "相亲"},
    {VenueKind::Unmatched, "相亲"},
};
constexpr std::string_view kInVain = "未成";

constexpr struct {
    EventAnswer answer;
    std::string_view word;
} kAnswerWords[] = {
    {EventAnswer::None, ""},
    {EventAnswer::Accepted, "确定"},
    {EventAnswer::Declined, "放弃"},
    {EventAnswer::End, "确定 2"},
};

constexpr struct {
    MilestoneKind kind;
    std::string_view word;
    bool text;  // the word is followed by a blank and the milestone's text
} kMilestoneWords[] = {
    {MilestoneKind::Partner, "partner", true},  {MilestoneKind::Marriage, "marriage", false},
    {MilestoneKind::Story, "story", true},      {MilestoneKind::Opportunity, "opportunity", true},
    {MilestoneKind::Graduate, "graduate", false}, {MilestoneKind::Death, "death", true},
};

constexpr std::string_view kRestart = "读档";

std::string_view venueWord(VenueKind kind) {
    for (const auto& entry : kVenueWords)
        if (entry.kind == kind) return entry.word;
    return {};
}

// The words of a text between its blanks.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    while (!text.empty()) {
        const std::size_t blank = text.find(' ');
        if (blank != 0) out.push_back(text.substr(0, blank));
        text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
    }
    return out;
}

std::string joined(const std::vector<std::string_view>& parts, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to; ++i) {
        if (i > from) out += ' ';
        out += parts[i];
    }
    return out;
}

// An amount in figures, as the venues note it.
std::optional<double> amountOf(std::string_view word) {
    if (word.empty()) return std::nullopt;
    for (char c : word)
        if (!(c == '-' || c == '.' || (c >= '0' && c <= '9'))) return std::nullopt;
    return parseNumber(word);
}

// The action a text names by its words, whether or not they are its exact words.
std::optional<VenueAction> readVenue(std::string_view text) {
    const std::vector<std::string_view> parts = words(text);
    if (parts.empty()) return std::nullopt;
    const std::string_view verb = parts.front();
    if (verb == venueWord(VenueKind::LotteryDrawn)) {
        // The draw, and the prize when one is noted.
        if (parts.size() == 2) return VenueAction{VenueKind::LotteryDrawn, std::string(parts[1]), std::nullopt};
        if (parts.size() != 3) return std::nullopt;
        const std::optional<double> prize = amountOf(parts[2]);
        if (!prize) return std::nullopt;
        return VenueAction{*prize > 0 ? VenueKind::LotteryWon : VenueKind::LotteryLost, std::string(parts[1]), prize};
    }
    const std::optional<double> amount = parts.size() >= 2 ? amountOf(parts.back()) : std::nullopt;
    VenueAction action{VenueKind::Other, joined(parts, 1, parts.size() - (amount ? 1 : 0)), amount};
    for (const auto& entry : kVenueWords)
        if (entry.word == verb) {
            action.kind = entry.kind;
            break;
        }
    if (action.kind == VenueKind::Other) return std::nullopt;
    const std::string inVain = " " + std::string(kInVain);
    if (action.kind == VenueKind::Matched && action.object.ends_with(inVain)) {
        action.kind = VenueKind::Unmatched;
        action.object.resize(action.object.size() - inVain.size());
    }
    return action;
}

std::optional<int> wholeOf(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<Milestone> readMilestone(std::string_view text) {
    for (const auto& entry : kMilestoneWords) {
        if (!entry.text) {
            if (text == entry.word) return Milestone{entry.kind, {}, 0};
            continue;
        }
        if (!text.starts_with(entry.word) || text.substr(entry.word.size(), 1) != " ") continue;
        const std::string_view rest = text.substr(entry.word.size() + 1);
        if (entry.kind != MilestoneKind::Opportunity) return Milestone{entry.kind, std::string(rest), 0};
        // The opportunity's number, then the caption of the reaction chosen.
        const std::vector<std::string_view> parts = words(rest);
        if (parts.empty()) return std::nullopt;
        const std::optional<int> number = wholeOf(parts.front());
        if (!number) return std::nullopt;
        return Milestone{entry.kind, joined(parts, 1, parts.size()), *number};
    }
    return std::nullopt;
}

}  // namespace

std::string venueText(const VenueAction& action) {
    if (action.kind == VenueKind::Other) return action.object;
    std::string text(venueWord(action.kind));
    if (!action.object.empty()) text += " " + action.object;
    if (action.kind == VenueKind::Unmatched) text += " " + std::string(kInVain);
    if (action.amount) text += " " + formatPlainNumber(*action.amount);
    return text;
}

VenueAction venueOf(std::string_view text) {
    const std::optional<VenueAction> action = readVenue(text);
    if (action && venueText(*action) == text) return *action;
    return {VenueKind::Other, std::string(text), std::nullopt};
}

std::string answerText(EventAnswer answer, std::string_view otherCaption) {
    for (const auto& entry : kAnswerWords)
        if (entry.answer == answer) return std::string(entry.word);
    return std::string(otherCaption);
}

EventAnswer answerOf(std::string_view caption) {
    for (const auto& entry : kAnswerWords)
        if (entry.word == caption) return entry.answer;
    return EventAnswer::Other;
}

std::string milestoneText(const Milestone& milestone) {
    if (milestone.kind == MilestoneKind::Other) return milestone.text;
    for (const auto& entry : kMilestoneWords) {
        if (entry.kind != milestone.kind) continue;
        std::string text(entry.word);
        if (!entry.text) return text;
        text += ' ';
        if (milestone.kind == MilestoneKind::Opportunity) {
            text += std::to_string(milestone.number);
            if (!milestone.text.empty()) text += " " + milestone.text;
            return text;
        }
        return text + milestone.text;
    }
    return milestone.text;
}

Milestone milestoneOf(std::string_view text) {
    const std::optional<Milestone> milestone = readMilestone(text);
    if (milestone && milestoneText(*milestone) == text) return *milestone;
    return {MilestoneKind::Other, std::string(text), 0};
}

std::string_view restartWord() { return kRestart; }

}  // namespace qingwu
