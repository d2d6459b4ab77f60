#include "record/LifeDiary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <utility>

#include "core/Numbers.h"
#include "stories/Opportunities.h"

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
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string out = text;
    while (out.ends_with('0')) out.pop_back();
    if (out.ends_with('.')) out.pop_back();
    return out;
}

}  // namespace

// An amount of money as a player reads it: "5000元", "12万元", "1.5亿元", "-3.2万元".
std::string yuanText(double amount) {
    const double size = std::fabs(amount);
    if (size >= 1e8) return trimFraction(amount / 1e8) + "亿元";
    if (size >= 1e4) return trimFraction(amount / 1e4) + "万元";
    return formatPlainNumber(std::round(amount)) + "元";
}

namespace {

// One activity done n times, as the diary says it ("加了三次班").
std::string activityPhrase(std::string_view caption, int n) {
    struct Phrase {
        std::string_view caption, before, after;
    };
    static const Phrase kPhrases[] = {
        {"阅读专业书籍", "读了", "套专业书籍"},
        {"阅读其他书籍", "读了", "套闲书"},
        {"同事疯狂派对", "跟同事去酒吧疯玩了", "回"},
        {"同学朋友聚会", "和同学朋友聚了", "次"},
        {"逛街购物吃饭", "出门逛街购物", "回"},
        {"出门旅游度假", "出门旅游了", "趟"},
        {"参加学习培训", "参加了", "期学习培训"},
        {"在家睡觉休息", "在家好好休息了", "回"},
        {"加班或做兼职", "加了", "次班"},
        {"上网休闲娱乐", "上网娱乐了", "回"},
        {"体育健身运动", "去健身了", "次"},
        {"塑身美体运动", "做了", "次塑身美体"},
        {"回家看望父母", "回家看望了", "次父母"},
    };
    const std::string count = countWord(n);
    for (const Phrase& phrase : kPhrases)
        if (phrase.caption == caption) return std::string(phrase.before) + count + std::string(phrase.after);
    return "「" + std::string(caption) + "」" + count + "次";
}

std::string activitiesParagraph(const std::vector<std::string>& activities) {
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
    std::string text = "这个月你";
    for (std::size_t i = 0; i < counted.size(); ++i) {
        if (i > 0) text += i + 1 == counted.size() ? "，还" : "，";
        text += activityPhrase(counted[i].first, counted[i].second);
    }
    return text + "。";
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

std::string venueSentence(std::string_view action) {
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
    if (verb == "应聘" && !object.empty()) return "你在人才市场应聘成功，当上了" + object + "。";
    if (verb == "应聘未成" && !object.empty()) return "你去人才市场应聘" + object + "，可惜没被录用。";
    if (verb == "买车" && !object.empty())
        return hasAmount ? "你花" + price + "买下了一辆" + object + "。" : "你买下了一辆" + object + "。";
    if (verb == "卖车" && !object.empty())
        return hasAmount ? "你把" + object + "卖了，到手" + price + "。" : "你把" + object + "卖掉了。";
    if (verb == "买房" && !object.empty())
        return hasAmount ? "你花" + price + "买下了" + object + "。" : "你买下了" + object + "。";
    if (verb == "卖房" && !object.empty())
        return hasAmount ? "你把" + object + "卖了，到手" + price + "。" : "你把" + object + "卖掉了。";
    if (verb == "买股" && hasAmount && object.empty()) return "你在股市买进了" + price + "的股票。";
    if (verb == "卖股" && hasAmount && object.empty()) return "你在股市卖出了" + price + "的股票。";
    if (verb == "彩票" && parts.size() >= 2) {
        std::string text = "你买了一张彩票，开出的号码是" + std::string(parts[1]);
        std::string rest;
        for (std::size_t i = 2; i < parts.size(); ++i) rest += (rest.empty() ? "" : " ") + std::string(parts[i]);
        double prize = 0;
        if (rest.empty()) return text + "。";
        if (isAmount(rest, prize))
            return text + (prize > 0 ? "，中了" + yuanText(prize) + "！" : "，可惜没有中奖。");
        return text + "——" + sentence(rest);
    }
    if (verb == "相亲" && !object.empty()) {
        if (object.ends_with(" 未成"))
            return "你去婚介所和" + object.substr(0, object.size() - std::string_view(" 未成").size()) +
                   "相亲，可惜没能走到一起。";
        return "你去婚介所和" + object + "相亲，两人一见如故。";
    }
    // A visit the diary has no words for is told as it was noted.
    return sentence(asProse(action));
}

namespace {

std::string eventAnswer(std::string_view caption) {
    caption = trimmed(caption);
    if (caption == "确定") return "你点头答应了。";
    if (caption == "放弃") return "你婉言谢绝了。";
    if (caption.empty()) return "你还在犹豫。";
    return "你选了「" + std::string(caption) + "」。";
}

bool isEndButton(std::string_view caption) { return trimmed(caption) == "确定 2"; }

std::string storyPhrase(std::string_view id) {
    if (id == "gf") return "你和昭君的故事又翻开了新的一页。";
    if (id == "gfsn") return "你和十娘的故事又有了新的进展。";
    if (id == "gfxy") return "你和房产中介的小樱有了一段缘分，故事迎来了结局。";
    if (id == "man") return "缘分悄悄来临，你遇见了一个特别的人。";
    if (id == "jiyu") return "一个难得的机遇摆在了你的面前。";
    return "故事「" + std::string(id) + "」展开了。";
}

std::string opportunityPhrase(std::string_view rest) {
    const std::vector<std::string_view> parts = words(rest);
    int number = 0;
    if (!parts.empty()) number = static_cast<int>(parseNumber(parts.front()));
    std::string caption;
    for (std::size_t i = 1; i < parts.size(); ++i) caption += (caption.empty() ? "" : " ") + std::string(parts[i]);
    std::string text = "机遇找上门来";
    if (opportunity(number))
        text += "：" + sentence(firstSentence(opportunitySituation(number)));
    else
        text += "。";
    if (!caption.empty()) text += "你的选择是：" + sentence(caption);
    return text;
}

std::string deathPhrase(std::string_view cause) {
    if (cause == "health") return "长年的劳累拖垮了你的身体，你终因劳累过度而英年早逝。";
    if (cause == "happiness") return "你忧郁到了极点，眼中的世界只剩下灰色，人生就此走到了尽头。";
    if (cause == "morality") return "道德沦丧的你走上了犯罪的道路，余生只能在高墙之内度过。";
    return "你的人生就此画上了句号。";
}

// A milestone, "KIND" or "KIND TEXT", as a sentence; empty for a kind told elsewhere.
std::string milestonePhrase(std::string_view milestone) {
    const std::size_t blank = milestone.find(' ');
    const std::string_view kind = milestone.substr(0, blank);
    const std::string_view rest = blank == std::string_view::npos ? std::string_view() : trimmed(milestone.substr(blank + 1));
    if (kind == "partner") {
        if (rest.find("还没有") != std::string_view::npos) return "感情生活又回到了原点：" + sentence(rest);
        return "感情有了着落——" + sentence(rest);
    }
    if (kind == "marriage") return "你步入了婚姻的殿堂，从此有了自己的小家。";
    if (kind == "story") return storyPhrase(rest);
    if (kind == "opportunity") return opportunityPhrase(rest);
    if (kind == "death") return deathPhrase(rest);
    if (kind == "graduate") return "八年过去，你从社会大学顺利毕业，迎来了三十岁的生日。";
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
std::string changesParagraph(const LifeEntry& before, const LifeEntry& now) {
    std::string text;
    if (now.jobTitle != before.jobTitle && !hasVenue(now, "应聘")) {
        if (now.jobTitle == "你现在没有工作")
            text += "你丢掉了工作，成了待业一族。";
        else
            text += "职位有了变动，你现在是" + now.jobTitle + "。";
    }
    if (now.car != before.car && !hasVenue(now, "买车") && !hasVenue(now, "卖车")) text += "如今" + sentence(now.car);
    if (now.house != before.house && !hasVenue(now, "买房") && !hasVenue(now, "卖房"))
        text += "如今" + sentence(now.house);

    const double was = parseNumber(before.money);
    const double is = parseNumber(now.money);
    if (was >= 0 && is < 0) {
        text += "你入不敷出，开始欠债了，账上是" + yuanText(is) + "。";
    } else if (was < 0 && is >= 0) {
        text += "你终于还清了欠账，手头有" + yuanText(is) + "。";
    } else if (std::fabs(is - was) >= 10000 && std::fabs(is - was) >= 0.3 * std::fabs(was)) {
        text += std::string("你的存款从") + yuanText(was) + (is > was ? "涨到了" : "缩水到了") + yuanText(is) + "。";
    }
    return text;
}

std::string headingOf(const LifeEntry& entry) {
    const std::string age = std::string(trimmed(entry.age)) + "岁";
    if (entry.restart) return "读档 · 第" + std::to_string(entry.month) + "个月 · " + age;
    if (entry.month == 0) return "初入社会 · " + age;
    return "第" + std::to_string(entry.month) + "个月 · " + age;
}

std::string whereYouStand(const LifeEntry& entry) {
    std::string text = entry.jobTitle == "你现在没有工作" ? "你暂时没有工作" : "你是" + entry.jobTitle;
    text += "，手头有" + yuanText(parseNumber(entry.money)) + "。";
    return text;
}

}  // namespace

std::vector<DiaryMonth> composeDiary(const LifeRecord& record, Variant /*variant*/) {
    std::vector<DiaryMonth> diary;
    const LifeEntry* previous = nullptr;
    for (const LifeEntry& entry : record.entries()) {
        DiaryMonth month;
        month.month = entry.month;
        month.heading = headingOf(entry);
        auto add = [&month](std::string paragraph) {
            if (!paragraph.empty()) month.paragraphs.push_back(std::move(paragraph));
        };

        if (entry.restart) {
            add("你读取了存档，日记从这里接着记起。此时" + whereYouStand(entry));
        } else if (!previous) {
            add("这一年你" + std::string(trimmed(entry.age)) + "岁，刚刚走出校门，踏入社会。" + whereYouStand(entry));
        }

        const bool monthPlayed = previous && !entry.restart;
        std::string activities = activitiesParagraph(entry.activities);
        if (activities.empty() && monthPlayed) activities = "这个月你没有安排别的活动，踏踏实实上了一个月的班。";
        add(std::move(activities));

        std::string venues;
        for (const std::string& venue : entry.venues) venues += venueSentence(venue);
        add(std::move(venues));

        // The end button's text is the game-over notice: the milestones below tell it.
        const bool ending = isEndButton(entry.answer) || hasMilestone(entry, "graduate") || hasMilestone(entry, "death");
        if (!entry.prompt.empty() && !ending) {
            std::string event = "月末，有件事要你拿主意：" + sentence(asProse(entry.prompt)) + eventAnswer(entry.answer);
            if (!trimmed(entry.answer).empty() && !trimmed(entry.result).empty()) event += sentence(asProse(entry.result));
            add(std::move(event));
        } else if (!entry.prompt.empty() && !hasMilestone(entry, "graduate") && !hasMilestone(entry, "death")) {
            add(sentence(asProse(entry.prompt)));
        }

        if (monthPlayed) add(changesParagraph(*previous, entry));

        // The end of the life closes its last month, after whatever else the month held.
        std::string milestones, end;
        for (const std::string& milestone : entry.milestones)
            (milestone == "graduate" || milestone.starts_with("death ") ? end : milestones) += milestonePhrase(milestone);
        milestones += end;
        add(std::move(milestones));

        diary.push_back(std::move(month));
        previous = &entry;
    }
    return diary;
}

}  // namespace qingwu
