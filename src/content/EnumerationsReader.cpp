// Reads enumerations.toml: jobs and posts, cars and their offers, houses and theirs, partners.
#include <set>

#include "content/CarOffer.h"
#include "content/HouseType.h"
#include "content/Post.h"
#include "content/TableReaders.h"
#include "content/TextTemplate.h"
#include "core/Enumerations.h"
#include "core/MonthlyPlan.h"
#include "core/Numbers.h"

namespace qingwu {

namespace {

// Which row of an enumeration a new game starts with (start = true): exactly one. Where the code
// takes the first row as the one that says there is none (cars, houses, partners), it is that.
class StartingRow {
public:
    // `table` names the enumeration in the error when no row starts. `first` demands that the row
    // at index 0, and only it, is the starting one.
    StartingRow(std::string table, bool first) : table_(std::move(table)), first_(first) {}
    // Reads a row's mark; `index` is the row's position in its table.
    void read(ContentTable& row, std::size_t index) {
        // For example, for cars (first = true), row 0 without start fails, and row 2 with start
        // fails. For jobs (first = false), any single row may start, but a second starting row
        // fails.
        const bool start = row.flag("start", false);
        if (first_ && index == 0 && !start)
            row.fail("start", "missing: the first row says there is none and starts the game");
        if (first_ && index > 0 && start)
            row.fail("start", "only the first row, which says there is none, starts the game");
        if (start && found_) row.fail("start", "a second starting row");
        if (start) {
            found_ = true;
            index_ = index;
        }
    }
    // The starting row's position, once every row is read.
    std::size_t index(ContentTable& root) const {
        // Reports the failure on the root under the enumeration's name, since no single row is at
        // fault.
        if (!found_) root.fail(table_, "no starting row (start = true)");
        return index_;
    }

private:
    std::string table_;
    bool first_;
    // Set by the first starting row. A later one fails instead of moving `index_`.
    bool found_ = false;
    std::size_t index_ = 0;
};

// The columns every enumeration row has.
template <typename Row>
Row enumerationRow(ContentTable& table, std::set<std::string>& seen) {
    // `seen` is shared by every enumeration the caller reads, so a text must be unique across
    // jobs, cars, houses and partners together, not only within its own table.
    Row row;
    row.text = table.text("text");
    if (!seen.insert(row.text).second) table.fail("text", "appears twice: " + row.text);
    // Without "points", the row keeps Row's own default.
    if (table.has("points")) row.points = static_cast<int>(table.integer("points"));
    row.checkCode = static_cast<long>(table.integer("checkCode"));
    // Texts outside the tables get codes from 100000 on.
    if (row.checkCode <= 0 || row.checkCode >= 100000)
        table.fail("checkCode", "must lie between 1 and 99999");
    return row;
}

}  // namespace

void readEnumerations(const ContentSource& source, const TextTemplate& postRow,
                      Enumerations& enumerations, std::vector<Post>& posts,
                      std::vector<CarOffer>& carOffers, std::vector<HouseType>& houseOffers) {
    ContentDocument file(source, "enumerations.toml");
    ContentTable root = file.root();
    // A single set for the whole file, so a car and a partner cannot share a text.
    std::set<std::string> seen;
    StartingRow jobStart("job", false);
    for (ContentTable& table : root.tables("job")) {
        auto job = enumerationRow<JobTitle>(table, seen);
        // Called before the push_back, so the current size is this row's index.
        jobStart.read(table, enumerations.jobs.size());
        job.salaryFactor = whole(table, "salaryFactor");
        job.boss = table.flag("boss", false);
        // Only the row read first, when jobs is still empty, must have a salary factor of 0 and no
        // post.
        if (enumerations.jobs.empty() && (job.salaryFactor != 0 || table.has("post")))
            table.fail("salaryFactor", "the first row says there is no job: no pay and no post");
        if (table.has("post")) {
            ContentTable item = table.table("post");
            Post post;
            post.company = item.text("company");
            post.level = item.text("level");
            post.levelSaid = item.text("levelSaid", post.level);
            post.band = whole(item, "band");
            post.requirement = whole(item, "requirement");
            ContentTable fee = item.table("fee");
            post.maleFee = whole(fee, "male");
            post.femaleFee = whole(fee, "female");
            fee.done();
            post.gain = whole(item, "gain");
            // Cross-checks the post against its row: the company and level together must give back
            // exactly the job's text.
            if (postJobTitle(post) != job.text)
                item.fail("company", "company and level must make " + job.text);
            // The list line fills postRow with company, level and the monthly income for
            // kNormalWorkDays at this job's salary factor.
            post.listText =
                postRow.fill({post.company, post.level,
                              formatPlainNumber(workIncomeFor(job.salaryFactor, kNormalWorkDays))});
            item.done();
            posts.push_back(std::move(post));
        }
        table.done();
        enumerations.jobs.push_back(std::move(job));
    }
    // Only jobs keep the starting row's index. For cars, houses and partners the call just checks
    // that one exists, since the first row is the start there.
    enumerations.startingJobRow = jobStart.index(root);
    StartingRow carStart("car", true);
    for (ContentTable& table : root.tables("car")) {
        auto car = enumerationRow<CarKind>(table, seen);
        carStart.read(table, enumerations.cars.size());
        car.upkeep = whole(table, "upkeep");
        if (table.has("offer")) {
            ContentTable item = table.table("offer");
            CarOffer offer;
            offer.caption = item.text("caption");
            offer.model = item.text("model");
            offer.price = item.number("price");
            offer.bonus = whole(item, "bonus");
            offer.car = car.text;
            // The caption is the model, its price and its upkeep, spaced for the list.
            std::string bare;
            // Spaces are dropped so that spacing for the list layout does not affect the
            // comparison.
            for (char c : offer.caption)
                if (c != ' ') bare += c;
            // For example, for upkeep 300 the bare caption must be the model, the fixed words, the
            // price as formatPlainNumber writes it, then "300" and the closing word, in that
            // order.
            if (bare != offer.model + "售价" + formatPlainNumber(offer.price) + "元月花费" +
                            std::to_string(car.upkeep) + "元")
                item.fail("caption", "must name the model, the price " +
                                         formatPlainNumber(offer.price) + " and the upkeep " +
                                         std::to_string(car.upkeep));
            item.done();
            carOffers.push_back(std::move(offer));
        }
        table.done();
        enumerations.cars.push_back(std::move(car));
    }
    carStart.index(root);
    StartingRow houseStart("house", true);
    for (ContentTable& table : root.tables("house")) {
        auto house = enumerationRow<HouseKind>(table, seen);
        houseStart.read(table, enumerations.houses.size());
        house.upkeep = whole(table, "upkeep");
        if (table.has("offer")) {
            ContentTable item = table.table("offer");
            HouseType type;
            type.baseLabel = item.text("label");
            type.basePrice = item.number("price");
            type.purchaseLine = item.text("line");
            type.named = item.text("named");
            type.ability = whole(item, "ability");
            type.experience = whole(item, "experience");
            type.happiness = whole(item, "happiness");
            // Ties the offer to its house row by text.
            type.house = house.text;
            item.done();
            houseOffers.push_back(std::move(type));
        }
        table.done();
        enumerations.houses.push_back(std::move(house));
    }
    houseStart.index(root);
    ContentTable partners = root.table("partner");
    // Each variant has its own partner rows, its own starting row, and its own indices from 0, all
    // under the "partner" table.
    for (std::size_t v = 0; v < kVariants.size(); ++v) {
        StartingRow partnerStart(kVariants[v], true);
        for (ContentTable& table : partners.tables(kVariants[v])) {
            auto partner = enumerationRow<PartnerKind>(table, seen);
            partnerStart.read(table, enumerations.partners[v].size());
            table.done();
            enumerations.partners[v].push_back(std::move(partner));
        }
        // A missing start is reported on the "partner" table under the variant's name.
        partnerStart.index(partners);
    }
    partners.done();
    root.done();
}

}  // namespace qingwu
