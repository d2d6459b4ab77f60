/*
 * Writes a life's diary from its record, one DiaryMonth per entry, with every word taken from the
 * DiaryTexts templates and the numbers formatted here. composeDiary walks the entries in order,
 * keeping a pointer to the previous one so that a played month can be compared with it. Each month
 * gets a heading and then paragraphs in a fixed order: the opening (start or restart), activities,
 * venue visits, the event's decision, changes since the last entry, and milestones with the life's
 * end placed last. Small helpers (trimmed, asProse, sentence, countWord, trimFraction) turn the
 * game's raw texts and counts into prose, and they are shared by every paragraph.
 */
#include "record/LifeDiary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "content/DiaryTexts.h"
#include "content/Opportunity.h"
#include "core/Activities.h"
#include "core/Enumerations.h"
#include "core/Numbers.h"
#include "record/RecordWords.h"

namespace qingwu {

namespace {

// ASCII blanks are cut from both ends first, then full-width blanks only from the front; each one
// removes three bytes, its UTF-8 length. A trailing full-width blank, or an ASCII blank after a
// leading full-width one, stays.
std::string_view trimmed(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // The game indents its texts with full-width blanks too.
    while (text.starts_with("\u3000")) text.remove_prefix(3);
    return text;
}

// A text of the game as one run of prose: its line breaks and indents go.
std::string asProse(std::string_view text) {
    std::string prose;
    std::string_view rest = text;
    // Each line is trimmed and joined to the next with nothing between, so "  a\n  b" becomes
    // "ab"; once no newline is left, the last piece ends the loop.
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = trimmed(rest.substr(0, end));
        prose += line;
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return prose;
}

// A sentence closed with a full stop unless it has its own end; a pause at its end goes.
std::string sentence(std::string_view text, const DiaryTexts& say) {
    std::string out(trimmed(text));
    // Repeats until no pause ends the text, so stacked pauses all go; an empty text stays empty
    // and gets no full stop.
    for (bool cut = true; cut && !out.empty();) {
        cut = false;
        for (const std::string& pause : say.pauses)
            if (!out.empty() && out.ends_with(pause)) {
                out.resize(out.size() - pause.size());
                cut = true;
            }
    }
    const bool closed = std::any_of(say.sentenceEnds.begin(), say.sentenceEnds.end(),
                                    [&](const std::string& end) { return out.ends_with(end); });
    if (!out.empty() && !closed) out += say.fullStop;
    return out;
}

// How many times, in words: "一", "两", "十二"; beyond a hundred in figures.
std::string countWord(int n, const DiaryTexts& say) {
    // Two has its own word. From 10 to 19 the leading one is left out: 12 is ten plus digits[2],
    // while 20 is digits[2] plus ten. Negatives and 100 or more fall through to figures.
    if (n == 2) return say.two;
    const auto digit = [&](int d) { return say.digits[static_cast<std::size_t>(d)]; };
    if (n >= 0 && n < 10) return digit(n);
    if (n >= 10 && n < 100) {
        std::string word = n / 10 == 1 ? "" : digit(n / 10);
        word += say.ten;
        if (n % 10) word += digit(n % 10);
        return word;
    }
    return std::to_string(n);
}

// For 1.5e12, "%.4g" gives "1.5e+12" and the '+' is dropped, giving "1.5e12". Smaller values print
// two decimals, then lose trailing zeros and a bare point: 12.50 becomes "12.5" and 3.00 becomes
// "3".
std::string trimFraction(double value) {
    char text[32];
    // Beyond a thousand billion of the unit, four figures say more than a line of digits.
    if (std::fabs(value) >= 1e12) {
        std::snprintf(text, sizeof text, "%.4g", value);
        std::string out = text;
        if (const std::size_t plus = out.find("e+"); plus != std::string::npos) out.erase(plus + 1, 1);
        return out;
    }
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string out = text;
    while (out.ends_with('0')) out.pop_back();
    if (out.ends_with('.')) out.pop_back();
    return out;
}

}  // namespace

std::string yuanText(double amount, const DiaryTexts& say) {
    if (!std::isfinite(amount)) amount = 0;  // as the game's fields show it
    // The unit is chosen on the size but the sign is kept. For example, -32000 has a size of at
    // least 1e4, so it fills tenThousandYuan with "-3.2", and 150000000 fills hundredMillionYuan
    // with "1.5". Below ten thousand the amount is rounded to a whole number.
    const double size = std::fabs(amount);
    if (size >= 1e8) return say.hundredMillionYuan.fill({trimFraction(amount / 1e8)});
    if (size >= 1e4) return say.tenThousandYuan.fill({trimFraction(amount / 1e4)});
    return say.yuan.fill({formatPlainNumber(std::round(amount))});
}

namespace {

// One activity done n times, as the diary says it ("加了三次班").
std::string activityPhrase(std::string_view caption, int n, const DiaryTexts& say) {
    const std::string count = countWord(n, say);
    // A caption with its own phrase uses only the count; any other caption goes into the general
    // template together with its count.
    const auto phrase = say.activityPhrases.find(caption);
    if (phrase != say.activityPhrases.end()) return phrase->second.fill({count});
    return say.otherActivity.fill({caption, count});
}

std::string activitiesParagraph(const std::vector<std::string>& activities, const DiaryTexts& say) {
    // Repeats are told once, with their count, in the order the activities were first done.
    std::vector<std::pair<std::string, int>> counted;
    for (const std::string& activity : activities) {
        auto it = std::find_if(counted.begin(), counted.end(), [&](const auto& c) { return c.first == activity; });
        if (it == counted.end())
            counted.emplace_back(activity, 1);
        else
            ++it->second;
    }
    if (counted.empty()) return {};
    std::string list;
    for (std::size_t i = 0; i < counted.size(); ++i) {
        // With three activities this gives "a separator b lastSeparator c"; a single activity gets
        // no separator.
        if (i > 0) list += i + 1 == counted.size() ? say.lastSeparator : say.separator;
        list += activityPhrase(counted[i].first, counted[i].second, say);
    }
    return say.activities.fill({list});
}

}  // namespace

std::string venueSentence(const VenueAction& action, const DiaryTexts& say) {
    // A house is noted as its owner's text ("你有3室2厅的房子").
    std::string_view object = action.object;
    // The owner words are stripped once, only from the front, and the stripped object is what the
    // trade and job templates receive.
    if (object.starts_with(say.ownerWords)) object.remove_prefix(say.ownerWords.size());
    const std::string price = action.amount ? yuanText(*action.amount, say) : std::string();
    const DiaryTexts::Trade& car = say.car;
    const DiaryTexts::Trade& house = say.house;
    switch (action.kind) {
        case VenueKind::Hired:
            if (!object.empty()) return say.hired.fill({object});
            break;
        case VenueKind::Refused:
            if (!object.empty()) return say.refused.fill({object});
            break;
        case VenueKind::CarBought:
        case VenueKind::HouseBought: {
            if (object.empty()) break;
            const DiaryTexts::Trade& trade = action.kind == VenueKind::CarBought ? car : house;
            return action.amount ? trade.bought.fill({object, price}) : trade.boughtUnpriced.fill({object});
        }
        case VenueKind::CarSold:
        case VenueKind::HouseSold: {
            if (object.empty()) break;
            const DiaryTexts::Trade& trade = action.kind == VenueKind::CarSold ? car : house;
            return action.amount ? trade.sold.fill({object, price}) : trade.soldUnpriced.fill({object});
        }
        // A stock trade is told through its template only when it has a price and no object;
        // otherwise it falls to the generic sentence below.
        case VenueKind::StockBought:
            if (action.amount && object.empty()) return say.stockBought.fill({price});
            break;
        case VenueKind::StockSold:
            if (action.amount && object.empty()) return say.stockSold.fill({price});
            break;
        // Lottery and unmatched visits always return, even with an empty object; the lottery cases
        // use the unstripped object.
        case VenueKind::LotteryDrawn: return say.lotteryDrawn.fill({action.object});
        case VenueKind::LotteryWon: return say.lotteryWon.fill({action.object, price});
        case VenueKind::LotteryLost: return say.lotteryLost.fill({action.object});
        case VenueKind::Matched:
            if (!object.empty()) return say.matched.fill({object});
            break;
        case VenueKind::Unmatched: return say.unmatched.fill({object});
        case VenueKind::Other: break;
    }
    // A visit the diary has no words for is told as it was noted.
    return sentence(asProse(venueText(action)), say);
}

namespace {

std::string eventAnswer(const LifeEntry& entry, const DiaryTexts& say) {
    switch (entry.answer) {
        case EventAnswer::Accepted: return say.agreed;
        case EventAnswer::Declined: return say.declined;
        case EventAnswer::None: return say.undecided;
        case EventAnswer::End:
        case EventAnswer::Other: break;
    }
    // End and Other answers take the answer's caption; when it trims to nothing, the answer counts
    // as undecided.
    const std::string_view caption = trimmed(answerText(entry.answer, entry.answerCaption));
    return caption.empty() ? say.undecided : say.chose.fill({caption});
}

std::string storyPhrase(std::string_view id, const DiaryTexts& say) {
    const auto story = say.stories.find(id);
    return story != say.stories.end() ? story->second : say.otherStory.fill({id});
}

std::string opportunityPhrase(const Milestone& milestone, const Tables& tables) {
    const DiaryTexts& say = tables.diary;
    const std::string choice = milestone.text.empty() ? std::string() : say.choice.fill({sentence(milestone.text, say)});
    // The milestone's number is a 1-based index into the opportunities: number 3 reads
    // opportunities[2], while 0 or a number past the end is told as unknown.
    if (milestone.number >= 1 && milestone.number <= static_cast<int>(tables.opportunities.size())) {
        const std::string& situation = tables.opportunities[static_cast<std::size_t>(milestone.number - 1)].situation;
        return say.opportunity.fill({sentence(firstSentence(situation), say), choice});
    }
    return say.opportunityUnknown.fill({choice});
}

std::string deathPhrase(std::string_view cause, const DiaryTexts& say) {
    const auto death = say.deaths.find(cause);
    return death != say.deaths.end() ? death->second : say.otherEnd;
}

// A partner's text that says there is none, in either variant.
bool isNoPartner(const Enumerations& tables, std::string_view partner) {
    return partner == tables.noPartner(Variant::Male).text || partner == tables.noPartner(Variant::Female).text;
}

// A milestone as a sentence.
std::string milestonePhrase(const Milestone& milestone, const Tables& tables) {
    const DiaryTexts& say = tables.diary;
    const std::string_view text = trimmed(milestone.text);
    switch (milestone.kind) {
        case MilestoneKind::Partner:
            // A partner text equal to either variant's no-partner text reads as a partner lost;
            // any other text reads as a partner found.
            return (isNoPartner(tables.enumerations, text) ? say.partnerLost : say.partnerFound).fill({sentence(text, say)});
        case MilestoneKind::Marriage: return say.marriage;
        case MilestoneKind::Story: return storyPhrase(text, say);
        case MilestoneKind::Opportunity: return opportunityPhrase(milestone, tables);
        case MilestoneKind::Death: return deathPhrase(text, say);
        case MilestoneKind::Graduate: return say.graduated;
        case MilestoneKind::Other: break;
    }
    return sentence(asProse(milestone.text), say);
}

bool isEnd(const Milestone& milestone) {
    return milestone.kind == MilestoneKind::Graduate || milestone.kind == MilestoneKind::Death;
}

bool hasVenue(const LifeEntry& entry, std::initializer_list<VenueKind> kinds) {
    return std::any_of(entry.venues.begin(), entry.venues.end(), [&](const VenueAction& venue) {
        return std::find(kinds.begin(), kinds.end(), venue.kind) != kinds.end();
    });
}

// What changed since the last entry that the month's visits do not tell already.
std::string changesParagraph(const LifeEntry& before, const LifeEntry& now, const Tables& tables) {
    const DiaryTexts& say = tables.diary;
    std::string text;
    // Job, car and house changes are told here only when none of the month's venue visits told
    // them already; a title equal to the no-job text reads as a lost job.
    if (now.jobTitle != before.jobTitle && !hasVenue(now, {VenueKind::Hired, VenueKind::Refused}))
        text += now.jobTitle == tables.enumerations.noJob().text ? say.jobLost : say.jobChanged.fill({now.jobTitle});
    if (now.car != before.car && !hasVenue(now, {VenueKind::CarBought, VenueKind::CarSold}))
        text += say.owned.fill({sentence(now.car, say)});
    if (now.house != before.house && !hasVenue(now, {VenueKind::HouseBought, VenueKind::HouseSold}))
        text += say.owned.fill({sentence(now.house, say)});

    const double was = parseNumber(before.money);
    const double is = parseNumber(now.money);
    // Crossing zero is told first. Otherwise a change is told only when it is at least 10000 and
    // at least 30% of the old amount: 20000 to 35000 (15000 ≥ 6000) is told, but 50000 to 62000
    // (12000 < 15000) is not.
    if (was >= 0 && is < 0) {
        text += say.intoDebt.fill({yuanText(is, say)});
    } else if (was < 0 && is >= 0) {
        text += say.outOfDebt.fill({yuanText(is, say)});
    } else if (std::fabs(is - was) >= 10000 && std::fabs(is - was) >= 0.3 * std::fabs(was)) {
        text += (is > was ? say.rose : say.fell).fill({yuanText(was, say), yuanText(is, say)});
    }
    return text;
}

std::string headingOf(const LifeEntry& entry, const DiaryTexts& say) {
    const std::string_view age = trimmed(entry.age);
    const std::string month = std::to_string(entry.month);
    // A restart takes its own heading even at month 0; only the first entry that is not a restart
    // gets the start heading.
    if (entry.restart) return say.restartHeading.fill({month, age});
    if (entry.month == 0) return say.startHeading.fill({age});
    return say.monthHeading.fill({month, age});
}

std::string whereYouStand(const LifeEntry& entry, const Tables& tables) {
    const DiaryTexts& say = tables.diary;
    const std::string money = yuanText(parseNumber(entry.money), say);
    return entry.jobTitle == tables.enumerations.noJob().text ? say.unemployed.fill({money}) : say.employed.fill({entry.jobTitle, money});
}

}  // namespace

std::vector<DiaryMonth> composeDiary(const Tables& tables, const LifeRecord& record, Variant /*variant*/) {
    const DiaryTexts& say = tables.diary;
    std::vector<DiaryMonth> diary;
    const LifeEntry* previous = nullptr;
    for (const LifeEntry& entry : record.entries()) {
        DiaryMonth month;
        month.month = entry.month;
        month.heading = headingOf(entry, say);
        // Empty paragraphs are skipped, so a helper returning nothing leaves no gap in the month.
        auto add = [&month](std::string paragraph) {
            if (!paragraph.empty()) month.paragraphs.push_back(std::move(paragraph));
        };

        if (entry.restart) {
            add(say.restart.fill({whereYouStand(entry, tables)}));
        } else if (!previous) {
            add(say.start.fill({trimmed(entry.age), whereYouStand(entry, tables)}));
        }

        // Only a played month (neither the first entry nor a restart) gets the quiet-month line
        // and the changes paragraph.
        const bool monthPlayed = previous && !entry.restart;
        std::string activities = activitiesParagraph(entry.activities, say);
        if (activities.empty() && monthPlayed) activities = say.quietMonth;
        add(std::move(activities));

        std::string venues;
        for (const VenueAction& venue : entry.venues) venues += venueSentence(venue, say);
        add(std::move(venues));

        // The end button's text is the game-over notice: the milestones below tell it.
        const bool lifeEnds = std::any_of(entry.milestones.begin(), entry.milestones.end(), isEnd);
        // Without an ending, the prompt becomes a decision paragraph. An End answer with no end
        // milestone tells the prompt as a plain sentence, and a life-ending milestone drops the
        // prompt entirely.
        const bool ending = entry.answer == EventAnswer::End || lifeEnds;
        if (!entry.prompt.empty() && !ending) {
            // The result is told only when both the answer text and the result are non-empty;
            // otherwise the decision's third slot is left empty.
            const bool answered = !trimmed(answerText(entry.answer, entry.answerCaption)).empty() &&
                                  !trimmed(entry.result).empty();
            add(say.decision.fill({sentence(asProse(entry.prompt), say), eventAnswer(entry, say),
                                   answered ? sentence(asProse(entry.result), say) : std::string()}));
        } else if (!entry.prompt.empty() && !lifeEnds) {
            add(sentence(asProse(entry.prompt), say));
        }

        if (monthPlayed) add(changesParagraph(*previous, entry, tables));

        // The end of the life closes its last month, after whatever else the month held.
        std::string milestones, end;
        // End milestones collect separately and are appended after the others, so death or
        // graduation closes the month whatever order the record holds them in.
        for (const Milestone& milestone : entry.milestones)
            (isEnd(milestone) ? end : milestones) += milestonePhrase(milestone, tables);
        milestones += end;
        add(std::move(milestones));

        diary.push_back(std::move(month));
        previous = &entry;
    }
    return diary;
}

}  // namespace qingwu
