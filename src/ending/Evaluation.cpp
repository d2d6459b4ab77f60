#include "ending/Evaluation.h"

#include <array>

#include "content/Texts.h"
#include "core/Numbers.h"

namespace qingwu {

namespace {

struct Points {
    std::string_view text;
    int points;
};

constexpr std::array<Points, 12> kJobPoints{{
    {"国内中小公司基层员工", 100}, {"国内知名公司基层员工", 200}, {"海外驻华公司基层员工", 300},
    {"国内中小公司基层主管", 400}, {"国内知名公司基层主管", 500}, {"海外驻华公司基层主管", 600},
    {"国内中小公司中层经理", 700}, {"国内知名公司中层经理", 800}, {"海外驻华公司中层经理", 900},
    {"国内中小公司高层老总", 1000}, {"国内知名公司高层老总", 1200}, {"海外驻华公司高层老总", 1500},
}};

constexpr std::array<Points, 6> kCarPoints{{
    {"你还没有买车", 0}, {"你有一辆小型节油低档车", 50}, {"你有一辆经济实用中档车", 150},
    {"你有一辆豪华舒适中档车", 500}, {"你有一辆超豪华享受高档车", 2000}, {"你有一辆时尚拉风跑车", 3000},
}};

constexpr std::array<Points, 9> kHousePoints{{
    {"你还没有买房", 0}, {"你有1室1厅的房子", 150}, {"你有2室1厅的房子", 200},
    {"你有2室2厅的房子", 400}, {"你有3室1厅的房子", 500}, {"你有3室2厅的房子", 600},
    {"你有4室2厅的房子", 800}, {"你有市郊豪华小别墅", 3000}, {"你有城区超豪华别墅", 6000},
}};

constexpr std::array<Points, 11> kMalePartnerPoints{{
    {"你还没有女朋友", 0}, {"你的女友是施施", 800}, {"你的女友是阿禅", 1500}, {"你的女友是昭君", 1500},
    {"你的女友是玉环", 1800}, {"你的女友是圆圆", 1000}, {"你的女友是香香", 1500}, {"你的女友是十娘", 2000},
    {"你的女友是小小", 800}, {"你的女友是飞燕", 1200}, {"你的女友是莺莺", 500},
}};

constexpr std::array<Points, 11> kFemalePartnerPoints{{
    {"你还没有男朋友", 0}, {"你的男友是太白", 800}, {"你的男友是征明", 1500}, {"你的男友是世民", 1500},
    {"你的男友是相如", 1800}, {"你的男友是伯虎", 1000}, {"你的男友是晓岚", 1500}, {"你的男友是木真", 2000},
    {"你的男友是永永", 800}, {"你的男友是灵运", 1200}, {"你的男友是志摩", 500},
}};

template <std::size_t N>
std::string pointsOf(const std::array<Points, N>& table, std::string_view text) {
    for (const Points& row : table)
        if (row.text == text) return std::to_string(row.points);
    return {};
}

// Bands "below 0 | below 250 | below 500 | up to 750 | above 750".
std::size_t fiveBands(double v) {
    if (v < 0) return 0;
    if (v < 250) return 1;
    if (v < 500) return 2;
    if (v <= 750) return 3;
    return 4;
}

std::size_t moneyBand(double v) {
    if (v <= 0) return 0;
    constexpr std::array<double, 8> limits{50000, 200000, 500000, 2000000, 5000000, 10000000, 50000000, 100000000};
    for (std::size_t i = 0; i < limits.size(); ++i)
        if (v < limits[i]) return i + 1;
    return 9;
}

std::size_t skillBand(double v) {
    if (v < 2000) return 0;
    if (v < 3000) return 1;
    if (v < 4000) return 2;
    return 3;
}

std::size_t socialBand(double v) {
    if (v < 250) return 0;
    if (v < 500) return 1;
    if (v <= 750) return 2;
    return 3;
}

// One part of the gold content: the maximum at the full value, else the rounded share.
int part(double value, double full, int maximum) {
    if (value >= full) return maximum;
    return static_cast<int>(roundHalfEven(value * maximum / full));
}

}  // namespace

Evaluation evaluate(const GameState& state, Variant variant) {
    Evaluation e;
    const bool male = variant == Variant::Male;
    const std::string prefix = male ? "male." : "female.";
    auto sentence = [&](const char* attribute, std::size_t band) {
        return contentList("ending.toml", prefix + attribute)[band];
    };

    const double health = parseNumber(state.health);
    const double money = parseNumber(state.money);
    const double ability = parseNumber(state.ability);
    const double experience = parseNumber(state.experience);
    const double happiness = parseNumber(state.happiness);
    const double morality = parseNumber(state.morality);
    const double social = parseNumber(state.social);

    e.healthSentence = sentence("health", fiveBands(health));
    e.moneySentence = sentence("money", moneyBand(money));
    e.abilitySentence = sentence("ability", skillBand(ability));
    e.experienceSentence = sentence("experience", skillBand(experience));
    e.happinessSentence = sentence("happiness", fiveBands(happiness));
    e.moralitySentence = sentence("morality", fiveBands(morality));
    e.socialSentence = sentence("social", socialBand(social));

    e.jobPoints = pointsOf(kJobPoints, state.jobTitle);
    e.carPoints = pointsOf(kCarPoints, state.car);
    e.housePoints = pointsOf(kHousePoints, state.house);
    e.partnerPoints = pointsOf(male ? kMalePartnerPoints : kFemalePartnerPoints, state.partner);
    const double jobPoints = parseNumber(e.jobPoints);
    const double carPoints = parseNumber(e.carPoints);
    const double housePoints = parseNumber(e.housePoints);
    const double partnerPoints = parseNumber(e.partnerPoints);

    if (male) {
        if (parseNumber(state.aiqing) > 9 && partnerPoints > 0) {
            e.marriageSentence = "你的真诚与关爱打动了你的女友，和她一起走进了婚姻的殿堂。";
            e.marriageLabel = "婚姻成功";
        } else {
            e.marriageSentence = "在你三十岁之际，希望你找到了真爱，能和她共赴婚姻的殿坛。";
            e.marriageLabel = "尚未结婚";
        }
        if (parseNumber(state.shiye) > 9 && money > 5000000 && social > 750) {
            e.careerSentence = "你通过努力扩大人脉和积累资本，终于创立了属于自己的公司。";
            e.careerLabel = "创业成功";
        } else {
            e.careerSentence = "虽然你还在替别人打工，但你对自己的将来还是充满期待。";
            e.careerLabel = "尚未创业";
        }
    } else {
        e.marriageSentence = "在你三十岁之际，希望你找到了真爱，能和他共赴婚姻的殿坛。";
    }

    e.moneyPoints = money > 100000000 ? (money - 100000000) / 10000 + 100000 : money / 1000;
    if (male) e.moneyPoints = static_cast<double>(roundHalfEven(e.moneyPoints));

    e.healthPct = part(health, 800, 10);
    e.moneyPct = part(e.moneyPoints, 100000, 20);
    e.abilityPct = part(ability, 6000, 5);
    e.experiencePct = part(experience, 6000, 5);
    e.happinessPct = part(happiness, 1000, 10);
    e.moralityPct = part(morality, 800, 10);
    e.socialPct = part(social, 800, 10);
    e.jobPct = part(jobPoints, 1500, 10);
    e.carPct = part(carPoints, 3000, 5);
    e.housePct = part(housePoints, 6000, 10);
    e.partnerPct = part(partnerPoints, 2000, 5);
    e.goldContent = e.healthPct + e.moneyPct + e.abilityPct + e.experiencePct + e.happinessPct + e.moralityPct +
                    e.socialPct + e.jobPct + e.carPct + e.housePct + e.partnerPct;

    const double total = floorNumber(1.5 * health + e.moneyPoints + ability / 4 + experience / 4 + happiness +
                                     2 * morality + 1.5 * social + jobPoints + carPoints + housePoints + partnerPoints);
    e.totalScore = formatPlainNumber(total);

    const double top = male ? 50000 : 40000;
    const double middle = male ? 35000 : 30000;
    static const char* const kPerfect = "你经过八年的努力，终于获得了完美的人生成就！";
    static const char* const kImperfect =
        "人生虽不圆满，我们还是要走自己的路，然后，眨眼之间，我们已经四十、五十、六十岁了。";
    if (total >= top && health > 750 && happiness > 750 && morality > 750) {
        e.picture = "pict/jj01.p";
        e.motto = kPerfect;
    } else {
        e.picture = "pict/jj02.p";
        e.motto = kImperfect;
    }
    if (total <= 20000) {
        e.picture = "pict/jj04.p";
        e.motto = "生命就像那空中白色的羽毛，或迎风搏击，或随风飘荡，或翱翔蓝天，或堕入深渊。";
    }
    if (total > 20000 && total < middle) {
        e.picture = "pict/jj03.p";
        e.motto = "人生就像一盒巧克力，你永远也不知道下一个吃到的是什么味道。";
    }
    if (total >= middle && total < top) {
        e.picture = "pict/jj02.p";
        e.motto = kImperfect;
    }

    e.scored = male ? !(parseNumber(state.tamperFlag) > 0 || parseNumber(state.loadCount) > 9)
                    : !(state.tamperFlag == "1" || parseNumber(state.loadCount) > 10);

    // The male total is shown at the difficulty's percentage; multiply before dividing.
    e.shownScore = male ? formatNumber(total * parseNumber(state.jieju) / 100) : e.totalScore;
    const std::string gold = formatNumber(e.goldContent);

    std::string text = "    你现在是" + state.jobTitle + "。" + state.car + "，" + state.house + "。" + state.partner + "。";
    if (male) {
        text += e.marriageSentence + e.healthSentence + e.moneySentence + e.abilitySentence + e.experienceSentence +
                e.careerSentence + e.happinessSentence + e.moralitySentence + e.socialSentence;
    } else {
        text += e.marriageSentence + e.healthSentence + e.moneySentence + e.abilitySentence + e.experienceSentence +
                e.happinessSentence + e.moralitySentence + e.socialSentence;
    }
    if (e.scored) {
        text += "根据你的各项属性和各项资产最后得出你的综合成就总分为：" + e.shownScore + " 这段锦年的含金量为：" +
                gold + "%";
    } else {
        text += "当然，这只是游戏而已，人生只有一次，是不容许我们回过头去修改的，希望你珍惜和把握你的人生，走好每一步。";
    }
    e.resultText = text;

    std::string share = std::string(male ? "" : " ") + "健康" + state.health + " 金钱+股票市值" + state.money +
                        " 能力" + state.ability + " 经验" + state.experience + " 快乐" + state.happiness + " 道德" +
                        state.morality + (male ? " 交际" : " 魅力") + state.social + " " + state.jobTitle + " " +
                        state.car + " " + state.house + " " + state.partner;
    if (male) {
        if (e.scored) {
            share += " " + e.marriageLabel + " " + e.careerLabel + " 总分" + e.shownScore + " 岁月含金量" + gold +
                     "% 游戏难度：" + state.nandu + " 游戏版本V2.3";
        } else {
            share += e.marriageLabel + e.careerLabel + " 因修改存档或过多次存取档而无分数";
        }
    } else {
        share += e.scored ? " 总分" + e.totalScore + " 岁月含金量" + gold + "% 游戏版本V2.3"
                          : std::string(" 因修改存档或过多次存取档而无分数");
    }
    e.shareLine = share;
    return e;
}

}  // namespace qingwu
