#include "record/LifeDiary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <tuple>
#include <utility>

#include "content/Tables.h"
#include "core/Enumerations.h"
#include "core/Numbers.h"

namespace qingwu {

namespace {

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
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = trimmed(rest.substr(0, end));
        prose += line;
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return prose;
}

bool endsWithPunctuation(std::string_view text) {
    for (std::string_view mark : {"。", "！", "？", "…", "”", "）", ".", "!", "?"})
        if (text.ends_with(mark)) return true;
    return false;
}

// A sentence closed with a full stop unless it has its own end.
std::string sentence(std::string_view text) {
    std::string out(trimmed(text));
    while (!out.empty() && (out.ends_with("，") || out.ends_with("、") || out.ends_with("；"))) out.resize(out.size() - 3);
    if (!out.empty() && !endsWithPunctuation(out)) out += "。";
    return out;
}

// How many times, in words: "一", "两", "十二"; beyond a hundred in figures.
std::string countWord(int n) {
    static const char* const kDigits[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    if (n == 2) return "两";
    if (n >= 0 && n < 10) return kDigits[n];
    if (n >= 10 && n < 100) {
        std::string word = n / 10 == 1 ? "" : kDigits[n / 10];
        word += "十";
        if (n % 10) word += kDigits[n % 10];
        return word;
    }
    return std::to_string(n);
}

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

// An amount of money as a player reads it: "5000元", "12万元", "1.5亿元", "-3.2万元".
std::string yuanText(double amount) {
    if (!std::isfinite(amount)) amount = 0;  // as the game's fields show it
    const double size = std::fabs(amount);
    if (size >= 1e8) return trimFraction(amount / 1e8) + "亿元";
    if (size >= 1e4) return trimFraction(amount / 1e4) + "万元";
    return formatPlainNumber(std::round(amount)) + "元";
}

namespace {

// One activity done n times, as the diary says it ("加了三次班").
std::string activityPhrase(const Tables& tables, std::string_view caption, int n) {
    const std::string count = countWord(n);
    const auto phrase = tables.diary.activityPhrases.find(caption);
    if (phrase != tables.diary.activityPhrases.end()) return phrase->second.fill({count});
    return tables.diary.otherActivity.fill({caption, count});
}

std::string activitiesParagraph(const Tables& tables, const std::vector<std::string>& activities) {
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
        if (i > 0) list += i + 1 == counted.size() ? tables.diary.lastSeparator : tables.diary.separator;
        list += activityPhrase(tables, counted[i].first, counted[i].second);
    }
    return tables.diary.activities.fill({list});
}

std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    while (!text.empty()) {
        const std::size_t blank = text.find(' ');
        if (blank != 0) out.push_back(text.substr(0, blank));
        text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
    }
    return out;
}

bool isAmount(std::string_view word, double& amount) {
    if (word.empty()) return false;
    for (char c : word)
        if (!(c == '-' || c == '.' || (c >= '0' && c <= '9'))) return false;
    amount = parseNumber(word);
    return true;
}

}  // namespace

std::string venueSentence(const Tables& tables, std::string_view action) {
    std::vector<std::string_view> parts = words(trimmed(action));
    if (parts.empty()) return {};
    const std::string_view verb = parts.front();
    double amount = 0;
    const bool hasAmount = parts.size() >= 2 && isAmount(parts.back(), amount);
    std::string object;
    for (std::size_t i = 1; i + (hasAmount ? 1 : 0) < parts.size(); ++i) {
        if (!object.empty()) object += ' ';
        object += parts[i];
    }
    const std::string price = hasAmount ? yuanText(amount) : std::string();
    // A house is noted as its owner's text ("你有3室2厅的房子").
    if (object.starts_with("你有")) object.erase(0, std::string_view("你有").size());
    const DiaryTexts& say = tables.diary;
    if (verb == "应聘" && !object.empty()) return say.hired.fill({object});
    if (verb == "应聘未成" && !object.empty()) return say.refused.fill({object});
    // The words of the record ("买车", "卖房", …) are the verbs of its file, not the diary's.
    for (auto [buy, sell, trade] : {std::tuple{"买车", "卖车", &say.car}, std::tuple{"买房", "卖房", &say.house}}) {
        if (object.empty()) break;
        if (verb == buy) return hasAmount ? trade->bought.fill({object, price}) : trade->boughtUnpriced.fill({object});
        if (verb == sell) return hasAmount ? trade->sold.fill({object, price}) : trade->soldUnpriced.fill({object});
    }
    if (verb == "买股" && hasAmount && object.empty()) return say.stockBought.fill({price});
    if (verb == "卖股" && hasAmount && object.empty()) return say.stockSold.fill({price});
    if (verb == "彩票" && parts.size() >= 2) {
        const std::string_view number = parts[1];
        std::string rest;
        for (std::size_t i = 2; i < parts.size(); ++i) rest += (rest.empty() ? "" : " ") + std::string(parts[i]);
        double prize = 0;
        if (rest.empty()) return say.lotteryDrawn.fill({number});
        if (isAmount(rest, prize))
            return prize > 0 ? say.lotteryWon.fill({number, yuanText(prize)}) : say.lotteryLost.fill({number});
        return say.lotteryNoted.fill({number, sentence(rest)});
    }
    if (verb == "相亲" && !object.empty()) {
        if (object.ends_with(" 未成"))
            return say.unmatched.fill(
                {std::string_view(object).substr(0, object.size() - std::string_view(" 未成").size())});
        return say.matched.fill({object});
    }
    // A visit the diary has no words for is told as it was noted.
    return sentence(asProse(action));
}

namespace {

std::string eventAnswer(const Tables& tables, std::string_view caption) {
    caption = trimmed(caption);
    if (caption == "确定") return tables.diary.agreed;
    if (caption == "放弃") return tables.diary.declined;
    if (caption.empty()) return tables.diary.undecided;
    return tables.diary.chose.fill({caption});
}

bool isEndButton(std::string_view caption) { return trimmed(caption) == "确定 2"; }

std::string storyPhrase(const Tables& tables, std::string_view id) {
    const auto story = tables.diary.stories.find(id);
    return story != tables.diary.stories.end() ? story->second : tables.diary.otherStory.fill({id});
}

std::string opportunityPhrase(const Tables& tables, std::string_view rest) {
    const std::vector<std::string_view> parts = words(rest);
    int number = 0;
    if (!parts.empty()) number = static_cast<int>(parseNumber(parts.front()));
    std::string caption;
    for (std::size_t i = 1; i < parts.size(); ++i) caption += (caption.empty() ? "" : " ") + std::string(parts[i]);
    const std::string choice = caption.empty() ? std::string() : tables.diary.choice.fill({sentence(caption)});
    if (number >= 1 && number <= static_cast<int>(tables.opportunities.size())) {
        const std::string& situation = tables.opportunities[static_cast<std::size_t>(number - 1)].situation;
        return tables.diary.opportunity.fill({sentence(firstSentence(situation)), choice});
    }
    return tables.diary.opportunityUnknown.fill({choice});
}

std::string deathPhrase(const Tables& tables, std::string_view cause) {
    const auto death = tables.diary.deaths.find(cause);
    return death != tables.diary.deaths.end() ? death->second : tables.diary.otherEnd;
}

// A milestone, "KIND" or "KIND TEXT", as a sentence; empty for a kind told elsewhere.
std::string milestonePhrase(const Tables& tables, std::string_view milestone) {
    const std::size_t blank = milestone.find(' ');
    const std::string_view kind = milestone.substr(0, blank);
    const std::string_view rest = blank == std::string_view::npos ? std::string_view() : trimmed(milestone.substr(blank + 1));
    if (kind == "partner") {
        if (rest.find("还没有") != std::string_view::npos) return tables.diary.partnerLost.fill({sentence(rest)});
        return tables.diary.partnerFound.fill({sentence(rest)});
    }
    if (kind == "marriage") return tables.diary.marriage;
    if (kind == "story") return storyPhrase(tables, rest);
    if (kind == "opportunity") return opportunityPhrase(tables, rest);
    if (kind == "death") return deathPhrase(tables, rest);
    if (kind == "graduate") return tables.diary.graduated;
    return sentence(asProse(milestone));
}

bool hasVenue(const LifeEntry& entry, std::string_view verb) {
    return std::any_of(entry.venues.begin(), entry.venues.end(),
                       [&](const std::string& venue) { return trimmed(venue).starts_with(verb); });
}

bool hasMilestone(const LifeEntry& entry, std::string_view kind) {
    return std::any_of(entry.milestones.begin(), entry.milestones.end(), [&](const std::string& milestone) {
        return milestone == kind || milestone.starts_with(std::string(kind) + " ");
    });
}

// What changed since the last entry that the month's visits do not tell already.
std::string changesParagraph(const Tables& tables, const LifeEntry& before, const LifeEntry& now) {
    const DiaryTexts& say = tables.diary;
    std::string text;
    if (now.jobTitle != before.jobTitle && !hasVenue(now, "应聘"))
        text += now.jobTitle == tables.enumerations.noJob().text ? say.jobLost : say.jobChanged.fill({now.jobTitle});
    if (now.car != before.car && !hasVenue(now, "买车") && !hasVenue(now, "卖车"))
        text += say.owned.fill({sentence(now.car)});
    if (now.house != before.house && !hasVenue(now, "买房") && !hasVenue(now, "卖房"))
        text += say.owned.fill({sentence(now.house)});

    const double was = parseNumber(before.money);
    const double is = parseNumber(now.money);
    if (was >= 0 && is < 0) {
        text += say.intoDebt.fill({yuanText(is)});
    } else if (was < 0 && is >= 0) {
        text += say.outOfDebt.fill({yuanText(is)});
    } else if (std::fabs(is - was) >= 10000 && std::fabs(is - was) >= 0.3 * std::fabs(was)) {
        text += (is > was ? say.rose : say.fell).fill({yuanText(was), yuanText(is)});
    }
    return text;
}

std::string headingOf(const Tables& tables, const LifeEntry& entry) {
    const std::string_view age = trimmed(entry.age);
    const std::string month = std::to_string(entry.month);
    if (entry.restart) return tables.diary.restartHeading.fill({month, age});
    if (entry.month == 0) return tables.diary.startHeading.fill({age});
    return tables.diary.monthHeading.fill({month, age});
}

std::string whereYouStand(const Tables& tables, const LifeEntry& entry) {
    const std::string money = yuanText(parseNumber(entry.money));
    return entry.jobTitle == tables.enumerations.noJob().text ? tables.diary.unemployed.fill({money})
                                                               : tables.diary.employed.fill({entry.jobTitle, money});
}

}  // namespace

std::vector<DiaryMonth> composeDiary(const Tables& tables, const LifeRecord& record, Variant /*variant*/) {
    std::vector<DiaryMonth> diary;
    const LifeEntry* previous = nullptr;
    for (const LifeEntry& entry : record.entries()) {
        DiaryMonth month;
        month.month = entry.month;
        month.heading = headingOf(tables, entry);
        auto add = [&month](std::string paragraph) {
            if (!paragraph.empty()) month.paragraphs.push_back(std::move(paragraph));
        };

        if (entry.restart) {
            add(tables.diary.restart.fill({whereYouStand(tables, entry)}));
        } else if (!previous) {
            add(tables.diary.start.fill({trimmed(entry.age), whereYouStand(tables, entry)}));
        }

        const bool monthPlayed = previous && !entry.restart;
        std::string activities = activitiesParagraph(tables, entry.activities);
        if (activities.empty() && monthPlayed) activities = tables.diary.quietMonth;
        add(std::move(activities));

        std::string venues;
        for (const std::string& venue : entry.venues) venues += venueSentence(tables, venue);
        add(std::move(venues));

        // The end button's text is the game-over notice: the milestones below tell it.
        const bool ending = isEndButton(entry.answer) || hasMilestone(entry, "graduate") || hasMilestone(entry, "death");
        if (!entry.prompt.empty() && !ending) {
            const bool answered = !trimmed(entry.answer).empty() && !trimmed(entry.result).empty();
            add(tables.diary.decision.fill({sentence(asProse(entry.prompt)), eventAnswer(tables, entry.answer),
                                       answered ? sentence(asProse(entry.result)) : std::string()}));
        } else if (!entry.prompt.empty() && !hasMilestone(entry, "graduate") && !hasMilestone(entry, "death")) {
            add(sentence(asProse(entry.prompt)));
        }

        if (monthPlayed) add(changesParagraph(tables, *previous, entry));

        // The end of the life closes its last month, after whatever else the month held.
        std::string milestones, end;
        for (const std::string& milestone : entry.milestones)
            (milestone == "graduate" || milestone.starts_with("death ") ? end : milestones) += milestonePhrase(tables, milestone);
        milestones += end;
        add(std::move(milestones));

        diary.push_back(std::move(month));
        previous = &entry;
    }
    return diary;
}

}  // namespace qingwu
