/*
 * Turns a final GameState into the ending: a sentence per attribute chosen by its band, points for
 * job, car, house and partner read from the enumeration rows, a gold content summed from eleven
 * capped parts, and a weighted total that picks the picture and motto. The variant picks the text
 * set (index 0 male, 1 female); only the male ending judges marriage and company, rounds the money
 * points and scales the shown score by the difficulty's percentage. marries and foundsCompany
 * compare the state with the ending table's bars and can also be called on their own.
 */
#include "ending/Evaluation.h"

#include <array>

#include "content/EndingTables.h"
#include "content/Messages.h"
#include "content/Tables.h"
#include "core/Enumerations.h"
#include "core/Numbers.h"
#include "core/ScoreShown.h"
#include "core/VariantProfile.h"

namespace qingwu {

namespace {

// The points of a text as the result shows them; empty when the text has none.
template <typename Row>
std::string pointsOf(std::span<const Row> rows, std::string_view text) {
    const Row* row = rowOf(rows, text);
    return row && row->points ? std::to_string(*row->points) : std::string();
}

// Bands "below 0 | below 250 | below 500 | up to 750 | above 750".
std::size_t fiveBands(double v) {
    // At the borders: 250 falls in band 2, 750 stays in band 3 and 750.5 goes to band 4.
    if (v < 0) return 0;
    if (v < 250) return 1;
    if (v < 500) return 2;
    if (v <= 750) return 3;
    return 4;
}

std::size_t moneyBand(double v) {
    // Zero or negative money is band 0; 300000 is first below 500000 at index 2, so band 3;
    // 100000000 or more is band 9.
    if (v <= 0) return 0;
    constexpr std::array<double, 8> limits{50000, 200000, 500000, 2000000, 5000000, 10000000, 50000000, 100000000};
    for (std::size_t i = 0; i < limits.size(); ++i)
        if (v < limits[i]) return i + 1;
    return 9;
}

// 1999 is band 0; 4000 and above is band 3.
std::size_t skillBand(double v) {
    if (v < 2000) return 0;
    if (v < 3000) return 1;
    if (v < 4000) return 2;
    return 3;
}

// Like fiveBands without the negative band: 750 still counts as band 2.
std::size_t socialBand(double v) {
    if (v < 250) return 0;
    if (v < 500) return 1;
    if (v <= 750) return 2;
    return 3;
}

// One part of the gold content: the maximum at the full value, else the rounded share.
int part(double value, const EndingTables::GoldPart& gold) {
    // With full 1000 and maximum 10, a value of 456 gives 4.56, rounded to 5; any value of 1000 or
    // more gives 10.
    if (value >= gold.full) return gold.maximum;
    return static_cast<int>(roundHalfEven(value * gold.maximum / gold.full));
}

}  // namespace

bool marries(const EndingTables& tables, const GameState& state) {
    // Strictly above the bar: a chance equal to it does not marry.
    return state.loveChance.number() > tables.loveBar;
}

bool foundsCompany(const EndingTables& tables, const GameState& state) {
    // All three must be strictly above their bars.
    return state.careerChance.number() > tables.careerBar && state.money.number() > tables.moneyBar &&
           state.social.number() > tables.socialBar;
}

Evaluation evaluate(const Tables& all, const GameState& state, Variant variant) {
    Evaluation e;
    const bool male = variant == Variant::Male;
    // v selects the variant's ending texts and, further down, its share message.
    const std::size_t v = male ? 0 : 1;
    const EndingTables& tables = all.ending;
    const EndingTexts& texts = tables.variants[v];
    enum Band { Health, Money, Ability, Experience, Happiness, Morality, Social };
    auto sentence = [&](Band attribute, std::size_t band) { return texts.bands[attribute][band]; };

    const double health = state.health.number();
    const double money = state.money.number();
    const double ability = state.ability.number();
    const double experience = state.experience.number();
    const double happiness = state.happiness.number();
    const double morality = state.morality.number();
    const double social = state.social.number();

    e.healthSentence = sentence(Health, fiveBands(health));
    e.moneySentence = sentence(Money, moneyBand(money));
    e.abilitySentence = sentence(Ability, skillBand(ability));
    e.experienceSentence = sentence(Experience, skillBand(experience));
    e.happinessSentence = sentence(Happiness, fiveBands(happiness));
    e.moralitySentence = sentence(Morality, fiveBands(morality));
    e.socialSentence = sentence(Social, socialBand(social));

    e.jobPoints = pointsOf<JobTitle>(all.enumerations.jobs, state.jobTitle);
    e.carPoints = pointsOf<CarKind>(all.enumerations.cars, state.car);
    e.housePoints = pointsOf<HouseKind>(all.enumerations.houses, state.house);
    e.partnerPoints = pointsOf(all.enumerations.partnersOf(variant), state.partner);
    const double jobPoints = parseNumber(e.jobPoints);
    const double carPoints = parseNumber(e.carPoints);
    const double housePoints = parseNumber(e.housePoints);
    const double partnerPoints = parseNumber(e.partnerPoints);

    if (male) {
        // Marriage needs both a love chance above the bar and a partner whose row gives points
        // above zero.
        const EndingTexts::Verdict& marriage = marries(tables, state) && partnerPoints > 0 ? texts.married : texts.unmarried;
        e.marriageSentence = marriage.sentence;
        e.marriageLabel = marriage.label;
        e.companyFounded = foundsCompany(tables, state);
        const EndingTexts::Verdict& career = e.companyFounded ? texts.company : texts.employee;
        e.careerSentence = career.sentence;
        e.careerLabel = career.label;
    } else {
        // The female ending always takes the unmarried sentence; its marriage and career labels
        // and career sentence are left unset.
        e.marriageSentence = texts.unmarried.sentence;
    }

    // Up to a hundred million a point is a thousand yuan; beyond it each further 10000 yuan adds
    // one point on top of 100000, so 150000000 gives 105000 and 2000000 gives 2000.
    e.moneyPoints = money > 100000000 ? (money - 100000000) / 10000 + 100000 : money / 1000;
    if (male) e.moneyPoints = static_cast<double>(roundHalfEven(e.moneyPoints));

    const auto& parts = tables.gold;
    // The gold parts are read by fixed position, 0 to 10, in the order of the attributes and then
    // job, car, house and partner.
    e.healthPct = part(health, parts[0]);
    // The money part is measured on the money points, not on the cash itself.
    e.moneyPct = part(e.moneyPoints, parts[1]);
    e.abilityPct = part(ability, parts[2]);
    e.experiencePct = part(experience, parts[3]);
    e.happinessPct = part(happiness, parts[4]);
    e.moralityPct = part(morality, parts[5]);
    e.socialPct = part(social, parts[6]);
    e.jobPct = part(jobPoints, parts[7]);
    e.carPct = part(carPoints, parts[8]);
    e.housePct = part(housePoints, parts[9]);
    e.partnerPct = part(partnerPoints, parts[10]);
    e.goldContent = e.healthPct + e.moneyPct + e.abilityPct + e.experiencePct + e.happinessPct + e.moralityPct +
                    e.socialPct + e.jobPct + e.carPct + e.housePct + e.partnerPct;

    // The total is floored before the grading below compares it.
    const double total = floorNumber(1.5 * health + e.moneyPoints + ability / 4 + experience / 4 + happiness +
                                     2 * morality + 1.5 * social + jobPoints + carPoints + housePoints + partnerPoints);
    e.totalScore = formatPlainNumber(total);

    const VariantProfile& profile = all.profile(variant);
    const double top = profile.scoreTop;
    const double middle = profile.scoreMiddle;
    auto grade = [&](const EndingTables::Grade& chosen) {
        e.picture = chosen.picture;
        e.motto = chosen.motto;
    };
    // Grading is by overwrite, the last match winning: 20000 or less gives feather, above 20000
    // and below middle gives chocolate, from middle to below top gives imperfect; at or above top
    // it stays perfect only when health, happiness and morality are each above 750, otherwise
    // imperfect from this first step.
    if (total >= top && health > 750 && happiness > 750 && morality > 750)
        grade(tables.perfect);
    else
        grade(tables.imperfect);
    if (total <= 20000) grade(tables.feather);
    if (total > 20000 && total < middle) grade(tables.chocolate);
    if (total >= middle && total < top) grade(tables.imperfect);

    e.scored = !scoreWithheld(profile, state);

    // The male total is shown at the difficulty's percentage; multiply before dividing.
    e.shownScore = male ? formatNumber(total * state.scorePercent.number() / 100) : e.totalScore;
    const std::string gold = formatNumber(e.goldContent);

    const Messages& messages = all.messages;
    std::string text = messages.resultOpening.fill({state.jobTitle, state.car, state.house, state.partner});
    // The female ending has no career sentence.
    text += e.marriageSentence + e.healthSentence + e.moneySentence + e.abilitySentence + e.experienceSentence +
            e.careerSentence + e.happinessSentence + e.moralitySentence + e.socialSentence;
    // An unscored ending uses a text without the score and the gold content.
    text += e.scored ? messages.resultScored.fill({e.shownScore, gold}) : messages.resultUnscored;
    e.resultText = text;

    const std::string stats =
        messages.shareStats.fill({state.health, state.money, state.ability, state.experience, state.happiness, state.morality,
                               profile.socialLabel, state.social, state.jobTitle, state.car, state.house, state.partner});
    // The scored share line also carries the shown score, the gold content and the difficulty; the
    // unscored one only the stats and the two labels.
    std::string share = e.scored ? messages.shareScored[v].fill({stats, e.shownScore, gold, e.marriageLabel, e.careerLabel, state.difficulty})
                                 : messages.shareUnscored[v].fill({stats, e.marriageLabel, e.careerLabel});
    e.shareLine = share;
    return e;
}

}  // namespace qingwu
