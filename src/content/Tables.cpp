#include "content/Tables.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "content/ScreenIds.h"
#include "core/MonthlyPlan.h"
#include "core/Numbers.h"
#include "core/EffectList.h"
#include "content/EventTable.h"
#include "content/StoryScript.h"

namespace qingwu {

namespace {

constexpr std::array<const char*, 2> kVariants{"male", "female"};
// The story screens in stories.toml, in the order of Tables::stories.
constexpr std::array<const char*, 3> kStoryNames{"zhaojun", "shiniang", "xiaoying"};
// The attributes that share their label in both variants (social has one of each).
constexpr std::array<const char*, 6> kSharedAttributes{"health", "money", "ability", "experience", "happiness", "morality"};

int whole(ContentTable& table, std::string_view key) { return static_cast<int>(table.integer(key)); }

// "需耗时30个小时" and "花费30个小时，": the hours an activity's texts name must be its own.
void checkHours(ContentTable& row, const Activity& activity) {
    const std::string hours = std::to_string(activity.hours) + "个小时";
    if (!activity.tooltip.ends_with("需耗时" + hours))
        row.fail("tooltip", "names other hours than " + std::to_string(activity.hours));
    if (!activity.popupText.starts_with("花费" + hours + "，"))
        row.fail("popup", "names other hours than " + std::to_string(activity.hours));
}

Girlfriend girlfriendOf(const ContentSource& source, const std::string& file, ContentTable& table, std::string_view key) {
    const std::string text = source(file);
    if (text.empty()) table.fail(key, "no story file " + file);
    const StoryScript script = StoryScript::parse(text, file);
    if (!script.girlfriend()) table.fail(key, file + " is not a girlfriend's story");
    return *script.girlfriend();
}

void readStories(Tables& catalogue, const ContentSource& source) {
    ContentDocument file(source, "stories.toml");
    ContentTable root = file.root();
    for (std::size_t s = 0; s < kStoryNames.size(); ++s) {
        ContentTable table = root.table(kStoryNames[s]);
        StoryEntry& story = catalogue.stories[s];
        story.screen = table.text("screen");
        story.caption = table.text("caption");
        story.script = table.text("script");
        for (std::size_t other = 0; other < s; ++other)
            if (catalogue.stories[other].screen == story.screen) table.fail("screen", "the stories need screens of their own");
        if (source(story.script).empty()) table.fail("script", "no story file " + story.script);
        table.done();
    }
    root.done();
}

void readActivities(Tables& catalogue, const ContentSource& source) {
    ContentDocument file(source, "activities.toml");
    ContentTable root = file.root();
    const std::string story = root.text("story");
    catalogue.activityStoryPartner = girlfriendOf(source, story, root, "story").partner;
    for (std::size_t v = 0; v < kVariants.size(); ++v) {
        for (ContentTable& row : root.tables(kVariants[v])) {
            Activity activity;
            activity.caption = row.text("caption");
            activity.tooltip = row.text("tooltip");
            activity.hours = whole(row, "hours");
            activity.needsMoney = row.flag("needsMoney", true);
            activity.sound = row.text("sound");
            activity.picture = row.text("picture");
            activity.icon = row.text("icon");
            activity.popupText = row.text("popup");
            // The popup names every change; each is rounded half-even like every attribute update.
            activity.changes = parseEffectList(activity.popupText, catalogue.effectLabels, Effect::Rounding::HalfEven);
            for (const Effect& change : activity.changes)
                if (change.kind != Effect::Kind::Add) row.fail("popup", "an activity changes by additions only");
            checkHours(row, activity);
            activity.counter = row.optionalFieldName("counter");
            activity.counterSlot = activity.counter.empty() ? -1 : GameState::indexOf(activity.counter);
            activity.threshold = static_cast<int>(row.integer("threshold", 0));
            const std::int64_t opportunity = row.integer("opportunity", 0);
            if (opportunity > 0) activity.opportunityCode = std::to_string(opportunity);
            activity.girlfriendStage = row.text("girlfriendStage", "");
            activity.destinyMonthsLeft = static_cast<int>(row.integer("destinyMonthsLeft", 0));
            row.done();
            catalogue.activities[v].push_back(std::move(activity));
        }
        if (catalogue.activities[v].size() != 12) root.fail(kVariants[v], "needs twelve activities");
    }
    root.done();
}

void readBackground(Tables& catalogue, const ContentSource& source) {
    ContentDocument file(source, "background.toml");
    ContentTable root = file.root();
    for (ContentTable& row : root.tables("group")) {
        BackgroundGroup group;
        group.heading = row.text("heading");
        group.valueName = row.text("valueName");
        for (ContentTable& item : row.tables("option")) {
            BackgroundOption option;
            option.caption = item.text("caption");
            option.description = item.text("description");
            option.changes = item.effects("effects");
            option.difficulty = item.text("difficulty", "");
            item.done();
            group.options.push_back(std::move(option));
        }
        row.done();
        catalogue.background.push_back(std::move(group));
    }
    root.done();
}

void readDiary(Tables& catalogue, const ContentSource& source) {
    ContentDocument file(source, "diary.toml");
    ContentTable root = file.root();
    DiaryTexts& d = catalogue.diary;
    ContentTable prose = root.table("prose");
    d.sentenceEnds = prose.texts("ends");
    d.pauses = prose.texts("pauses");
    d.fullStop = prose.text("fullStop");
    for (const std::string& mark : d.pauses)
        if (mark.empty()) prose.fail("pauses", "an empty pause");
    prose.done();
    ContentTable count = root.table("count");
    d.digits = count.texts("digits");
    if (d.digits.size() != 10) count.fail("digits", "needs the ten digits from zero to nine");
    d.two = count.text("two");
    d.ten = count.text("ten");
    count.done();
    ContentTable money = root.table("money");
    d.yuan = money.textTemplate("yuan", {"amount"});
    d.tenThousandYuan = money.textTemplate("tenThousand", {"amount"});
    d.hundredMillionYuan = money.textTemplate("hundredMillion", {"amount"});
    money.done();
    ContentTable heading = root.table("heading");
    d.startHeading = heading.textTemplate("start", {"age"});
    d.monthHeading = heading.textTemplate("month", {"month", "age"});
    d.restartHeading = heading.textTemplate("restart", {"month", "age"});
    heading.done();

    ContentTable opening = root.table("opening");
    d.start = opening.textTemplate("start", {"age", "standing"});
    d.restart = opening.textTemplate("restart", {"standing"});
    d.employed = opening.textTemplate("employed", {"job", "money"});
    d.unemployed = opening.textTemplate("unemployed", {"money"});
    opening.done();

    ContentTable activities = root.table("activities");
    d.activities = activities.textTemplate("list", {"list"});
    d.separator = activities.text("separator");
    d.lastSeparator = activities.text("lastSeparator");
    d.quietMonth = activities.text("quiet");
    d.otherActivity = activities.textTemplate("other", {"caption", "count"});
    // Every activity of either variant has its words, and the words name no other.
    ContentTable phrases = activities.table("phrase");
    for (const auto& variant : catalogue.activities)
        for (const Activity& activity : variant)
            if (!d.activityPhrases.contains(activity.caption))
                d.activityPhrases.emplace(activity.caption, phrases.textTemplate(activity.caption, {"count"}));
    phrases.done();
    activities.done();

    ContentTable visits = root.table("visits");
    d.ownerWords = visits.text("owner");
    visits.done();
    ContentTable talent = root.table("talentMarket");
    d.hired = talent.textTemplate("hired", {"post"});
    d.refused = talent.textTemplate("refused", {"post"});
    talent.done();
    for (auto [key, trade] : {std::pair{"car", &d.car}, std::pair{"house", &d.house}}) {
        ContentTable table = root.table(key);
        trade->bought = table.textTemplate("bought", {"item", "price"});
        trade->sold = table.textTemplate("sold", {"item", "price"});
        trade->boughtUnpriced = table.textTemplate("boughtUnpriced", {"item"});
        trade->soldUnpriced = table.textTemplate("soldUnpriced", {"item"});
        table.done();
    }
    ContentTable stock = root.table("stockMarket");
    d.stockBought = stock.textTemplate("bought", {"amount"});
    d.stockSold = stock.textTemplate("sold", {"amount"});
    stock.done();
    ContentTable lottery = root.table("lottery");
    d.lotteryDrawn = lottery.textTemplate("drawn", {"number"});
    d.lotteryWon = lottery.textTemplate("won", {"number", "prize"});
    d.lotteryLost = lottery.textTemplate("lost", {"number"});
    lottery.done();
    ContentTable matchmaking = root.table("matchmaking");
    d.matched = matchmaking.textTemplate("matched", {"name"});
    d.unmatched = matchmaking.textTemplate("unmatched", {"name"});
    matchmaking.done();

    ContentTable event = root.table("event");
    d.decision = event.textTemplate("decision", {"question", "answer", "result"});
    d.agreed = event.text("agreed");
    d.declined = event.text("declined");
    d.undecided = event.text("undecided");
    d.chose = event.textTemplate("chose", {"caption"});
    event.done();

    ContentTable changes = root.table("changes");
    d.jobLost = changes.text("jobLost");
    d.jobChanged = changes.textTemplate("jobChanged", {"job"});
    d.owned = changes.textTemplate("owned", {"owns"});
    d.intoDebt = changes.textTemplate("intoDebt", {"money"});
    d.outOfDebt = changes.textTemplate("outOfDebt", {"money"});
    d.rose = changes.textTemplate("rose", {"before", "after"});
    d.fell = changes.textTemplate("fell", {"before", "after"});
    changes.done();

    ContentTable milestone = root.table("milestone");
    d.partnerFound = milestone.textTemplate("partnerFound", {"partner"});
    d.partnerLost = milestone.textTemplate("partnerLost", {"partner"});
    d.marriage = milestone.text("marriage");
    d.opportunity = milestone.textTemplate("opportunity", {"situation", "choice"});
    d.opportunityUnknown = milestone.textTemplate("opportunityUnknown", {"choice"});
    d.choice = milestone.textTemplate("choice", {"choice"});
    milestone.done();

    // The stories by the screen that tells them, and the causes of an end, as the life record
    // notes them.
    ContentTable story = root.table("story");
    for (const char* id : {"gf", "gfsn", "gfxy", "man", "jiyu"}) d.stories.emplace(id, story.text(id));
    d.otherStory = story.textTemplate("other", {"id"});
    story.done();
    ContentTable end = root.table("end");
    d.graduated = end.text("graduated");
    for (const char* cause : {"health", "happiness", "morality"}) d.deaths.emplace(cause, end.text(cause));
    d.otherEnd = end.text("other");
    end.done();
    ContentTable chart = root.table("chart");
    DiaryTexts::Chart& c = d.chart;
    c.moneyAxis = chart.text("moneyAxis");
    c.moneyLegend = chart.text("moneyLegend");
    c.accepted = chart.text("accepted");
    c.declined = chart.text("declined");
    c.unanswered = chart.text("unanswered");
    c.eventsRow = chart.text("eventsRow");
    c.turnsRow = chart.text("turnsRow");
    c.start = chart.text("start");
    c.month = chart.textTemplate("month", {"month"});
    c.age = chart.textTemplate("age", {"age"});
    c.hoverStart = chart.textTemplate("hoverStart", {"age"});
    c.hoverMonth = chart.textTemplate("hoverMonth", {"month", "age"});
    c.hoverMoney = chart.textTemplate("hoverMoney", {"money"});
    c.minus = chart.text("minus");
    c.tenThousand = chart.textTemplate("tenThousand", {"amount"});
    c.hundredMillion = chart.textTemplate("hundredMillion", {"amount"});
    c.empty = chart.text("empty");
    ContentTable glyphs = chart.table("glyph");
    for (auto [key, glyph] : {std::pair{"job", &c.jobGlyph}, std::pair{"car", &c.carGlyph},
                              std::pair{"house", &c.houseGlyph}, std::pair{"partner", &c.partnerGlyph},
                              std::pair{"marriage", &c.marriageGlyph}, std::pair{"load", &c.loadGlyph}})
        *glyph = glyphs.text(key);
    glyphs.done();
    c.jobMark = chart.textTemplate("jobMark", {"job"});
    c.marriageMark = chart.text("marriageMark");
    c.loadMark = chart.text("loadMark");
    c.eventTip = chart.textTemplate("eventTip", {"month"});
    c.acceptedTip = chart.text("acceptedTip");
    c.declinedTip = chart.text("declinedTip");
    c.unansweredTip = chart.text("unansweredTip");
    c.otherTip = chart.textTemplate("otherTip", {"caption"});
    c.markTip = chart.textTemplate("markTip", {"month", "text"});
    chart.done();
    root.done();
}

// Which row of an enumeration a new game starts with (start = true): exactly one. Where the code
// takes the first row as the one that says there is none (cars, houses, partners), it is that.
class StartingRow {
public:
    StartingRow(std::string table, bool first) : table_(std::move(table)), first_(first) {}
    // Reads a row's mark; `index` is the row's position in its table.
    void read(ContentTable& row, std::size_t index) {
        const bool start = row.flag("start", false);
        if (first_ && index == 0 && !start) row.fail("start", "missing: the first row says there is none and starts the game");
        if (first_ && index > 0 && start) row.fail("start", "only the first row, which says there is none, starts the game");
        if (start && found_) row.fail("start", "a second starting row");
        if (start) {
            found_ = true;
            index_ = index;
        }
    }
    // The starting row's position, once every row is read.
    std::size_t index(ContentTable& root) const {
        if (!found_) root.fail(table_, "no starting row (start = true)");
        return index_;
    }

private:
    std::string table_;
    bool first_;
    bool found_ = false;
    std::size_t index_ = 0;
};

// The columns every enumeration row has.
template <typename Row>
Row enumerationRow(ContentTable& table, std::set<std::string>& seen) {
    Row row;
    row.text = table.text("text");
    if (!seen.insert(row.text).second) table.fail("text", "appears twice: " + row.text);
    if (table.has("points")) row.points = static_cast<int>(table.integer("points"));
    row.checkCode = static_cast<long>(table.integer("checkCode"));
    // Texts outside the tables get codes from 100000 on.
    if (row.checkCode <= 0 || row.checkCode >= 100000) table.fail("checkCode", "must lie between 1 and 99999");
    return row;
}

// A prize's result text with its amount, in ten thousands, filled in.
std::string withPrize(ContentTable& row, const std::string& text, double amount) {
    try {
        return TextTemplate(text, {"amount"}).fill({formatPlainNumber(amount / 10000)});
    } catch (const std::invalid_argument& error) {
        row.fail("text", error.what());
    }
}

void readMessages(Tables& catalogue, const ContentSource& source) {
    ContentDocument file(source, "messages.toml");
    ContentTable root = file.root();
    Messages& m = catalogue.messages;
    ContentTable activity = root.table("activity");
    m.noMoney = activity.text("noMoney");
    m.noTime = activity.text("noTime");
    activity.done();

    ContentTable over = root.table("gameOver");
    for (auto [key, scene] : {std::pair{"graduated", &m.ends.graduated}, std::pair{"health", &m.ends.diedOfHealth},
                              std::pair{"happiness", &m.ends.diedOfHappiness}, std::pair{"morality", &m.ends.diedOfMorality}}) {
        ContentTable item = over.table(key);
        *scene = {item.text("picture"), withCrLf(item.text("text"))};
        item.done();
    }
    over.done();

    for (ContentTable& row : root.tables("path")) {
        CareerPath path{row.text("button"), row.text("picture"), withCrLf(row.text("confirmation")), {}};
        if (row.has("refusal")) path.refusal = row.variantText("refusal");
        const bool leadsOn = path.refusal[0].empty();
        if (leadsOn != m.paths.empty()) row.fail("refusal", "only the first path leads on; every other is refused");
        row.done();
        m.paths.push_back(std::move(path));
    }
    if (m.paths.size() != 5) root.fail("path", "needs five paths");

    ContentTable plan = root.table("plan");
    m.overtimeReason = withCrLf(plan.text("overtimeReason"));
    m.longLeaveReason = withCrLf(plan.text("longLeaveReason"));
    m.leaveReason = withCrLf(plan.text("leaveReason"));
    m.office = plan.textTemplate("office", {"reason", "days", "income"});
    m.overtime = plan.text("overtime");
    m.leave = plan.text("leave");
    m.minimumWorkDays = plan.text("minimum");
    plan.done();

    ContentTable save = root.table("save");
    for (auto [key, text] : {std::pair{"explanation", &m.saveExplanation}, std::pair{"failed", &m.saveFailed},
                             std::pair{"loadNotRecorded", &m.loadNotRecorded}, std::pair{"nothingChanged", &m.nothingChanged},
                             std::pair{"missingState", &m.missingState}, std::pair{"unreadableState", &m.unreadableState},
                             std::pair{"emptyState", &m.emptyState}, std::pair{"damagedState", &m.damagedState},
                             std::pair{"missingCheck", &m.missingCheck}, std::pair{"unreadableCheck", &m.unreadableCheck},
                             std::pair{"emptyCheck", &m.emptyCheck}, std::pair{"damagedCheck", &m.damagedCheck}})
        *text = save.text(key);
    m.shortState = save.textTemplate("shortState", {"found", "needed"});
    m.saveBusy = save.text("busy");
    m.saveInTheWay = save.textTemplate("inTheWay", {"entry"});
    save.done();

    ContentTable notice = root.table("notice");
    m.savedNotice = notice.text("saved");
    m.loadedNotice = notice.text("loaded");
    m.copiedNotice = notice.text("copied");
    m.shareCardNotice = notice.textTemplate("shareCard", {"path"});
    m.shareCardFailed = notice.textTemplate("shareCardFailed", {"path"});
    notice.done();

    ContentTable quit = root.table("quit");
    for (auto [key, text] : {std::pair{"caption", &m.quitCaption}, std::pair{"question", &m.quitQuestion},
                             std::pair{"save", &m.quitSave}, std::pair{"discard", &m.quitDiscard},
                             std::pair{"cancel", &m.quitCancel}})
        *text = quit.text(key);
    quit.done();

    ContentTable hall = root.table("hall");
    m.hallFailed = hall.textTemplate("failed", {"reason"});
    for (auto [key, text] : {std::pair{"noFolder", &m.hallNoFolder}, std::pair{"notWritable", &m.hallNotWritable},
                             std::pair{"diskFull", &m.hallDiskFull}, std::pair{"unusable", &m.hallUnusable},
                             std::pair{"busy", &m.hallBusy}, std::pair{"writeFailed", &m.hallWriteFailed}})
        *text = hall.text(key);
    hall.done();

    ContentTable achievements = root.table("achievements");
    m.achievementsFailed = achievements.textTemplate("failed", {"reason"});
    m.achievementsUnusable = achievements.text("unusable");
    achievements.done();

    ContentTable talent = root.table("talentMarket");
    m.applicationFailed = talent.text("failed");
    m.postRow = talent.textTemplate("row", {"company", "level", "pay"});
    m.hired = talent.textTemplate("hired", {"company", "level", "fee", "gain", "social"});
    talent.done();

    ContentTable cars = root.table("carSupermarket");
    m.carTooDear = cars.text("tooDear");
    m.carBought = cars.textTemplate("bought", {"model", "bonus"});
    cars.done();

    ContentTable estate = root.table("estateAgency");
    m.houseTooDear = estate.text("tooDear");
    m.houseBought = estate.textTemplate("bought", {"house", "experience", "ability", "happiness", "upkeep"});
    m.houseResold = estate.textTemplate("resold", {"house"});
    m.houseQuestion = estate.textTemplate("question", {"house"});
    estate.done();

    ContentTable stock = root.table("stockMarket");
    m.buyTooMuch = stock.text("buyTooMuch");
    m.sellTooMuch = stock.text("sellTooMuch");
    for (auto [key, text] : {std::pair{"buyTooSmall", &m.buyTooSmall}, std::pair{"buyLastHundred", &m.buyLastHundred},
                             std::pair{"sellTooSmall", &m.sellTooSmall}})
        *text = stock.textTemplate(key, {"minimum"});
    stock.done();

    ContentTable lottery = root.table("lottery");
    m.lotteryReady = lottery.text("ready");
    m.noPrize = lottery.text("none");
    for (ContentTable& row : lottery.tables("prize")) {
        LotteryPrize prize{row.integer("from"), row.integer("to"), row.number("amount"), whole(row, "happiness"),
                           row.variantText("text")};
        for (std::string& text : prize.text) text = withPrize(row, text, prize.amount);
        if (prize.from < 0 || prize.to > 999 || prize.from > prize.to) row.fail("to", "the draws run from 0 to 999, from up to to");
        for (const LotteryPrize& other : m.prizes)
            if (prize.from <= other.to && other.from <= prize.to) row.fail("from", "overlaps another prize's draws");
        if (prize.amount <= 0) row.fail("amount", "must be above 0");
        row.done();
        m.prizes.push_back(std::move(prize));
    }
    lottery.done();

    ContentTable story = root.table("story");
    m.brokenUp = story.textTemplate("brokenUp", {"name"});
    m.deepened = story.textTemplate("deepened", {"name", "amount"});
    story.done();

    ContentTable result = root.table("result");
    m.resultOpening = result.textTemplate("opening", {"job", "car", "house", "partner"});
    m.resultScored = result.textTemplate("scored", {"score", "gold"});
    m.resultUnscored = withCrLf(result.text("unscored"));
    m.newRecord = result.text("newRecord");
    m.invitation = withCrLf(result.text("invitation"));
    m.shareStats = result.textTemplate("stats", {"health", "money", "ability", "experience", "happiness", "morality",
                                                 "socialLabel", "social", "job", "car", "house", "partner"});
    for (std::size_t v = 0; v < kVariants.size(); ++v) {
        ContentTable share = result.table(kVariants[v]);
        m.shareScored[v] = versionTemplate(share, "shareScored", catalogue.version, {"version"}, {"stats", "score", "gold"},
                                           {"marriage", "career", "difficulty"});
        m.shareUnscored[v] = share.textTemplate("shareUnscored", {"stats"}, {"marriage", "career"});
        share.done();
    }
    result.done();

    ContentTable opportunity = root.table("opportunity");
    m.opportunityOpening = opportunity.text("opening");
    opportunity.done();
    ContentTable tips = root.table("tips");
    m.tipsMissing = tips.textTemplate("missing", {"file"});
    tips.done();
    ContentTable help = root.table("help");
    m.helpHeading = help.text("heading");
    m.helpLayout = help.textTemplate("layout", {"help", "heading", "notice"});
    help.done();
    ContentTable author = root.table("authorMessage");
    for (ContentTable& row : author.tables("track")) {
        m.tracks.push_back({row.text("sound"), row.text("title")});
        row.done();
    }
    if (m.tracks.empty()) author.fail("track", "needs music");
    author.done();
    root.done();
}

void readEnumerations(Tables& catalogue, const ContentSource& source) {
    ContentDocument file(source, "enumerations.toml");
    ContentTable root = file.root();
    std::set<std::string> seen;
    StartingRow jobStart("job", false);
    for (ContentTable& table : root.tables("job")) {
        auto job = enumerationRow<JobTitle>(table, seen);
        jobStart.read(table, catalogue.enumerations.jobs.size());
        job.salaryFactor = whole(table, "salaryFactor");
        job.boss = table.flag("boss", false);
        if (catalogue.enumerations.jobs.empty() && (job.salaryFactor != 0 || table.has("post")))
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
            if (postJobTitle(post) != job.text) item.fail("company", "company and level must make " + job.text);
            post.listText = catalogue.messages.postRow.fill(
                {post.company, post.level, formatPlainNumber(workIncomeFor(job.salaryFactor, kNormalWorkDays))});
            item.done();
            catalogue.posts.push_back(std::move(post));
        }
        table.done();
        catalogue.enumerations.jobs.push_back(std::move(job));
    }
    catalogue.enumerations.startingJobRow = jobStart.index(root);
    StartingRow carStart("car", true);
    for (ContentTable& table : root.tables("car")) {
        auto car = enumerationRow<CarKind>(table, seen);
        carStart.read(table, catalogue.enumerations.cars.size());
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
            for (char c : offer.caption)
                if (c != ' ') bare += c;
            if (bare != offer.model + "售价" + formatPlainNumber(offer.price) + "元月花费" + std::to_string(car.upkeep) + "元")
                item.fail("caption", "must name the model, the price " + formatPlainNumber(offer.price) +
                                         " and the upkeep " + std::to_string(car.upkeep));
            item.done();
            catalogue.carOffers.push_back(std::move(offer));
        }
        table.done();
        catalogue.enumerations.cars.push_back(std::move(car));
    }
    carStart.index(root);
    StartingRow houseStart("house", true);
    for (ContentTable& table : root.tables("house")) {
        auto house = enumerationRow<HouseKind>(table, seen);
        houseStart.read(table, catalogue.enumerations.houses.size());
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
            type.house = house.text;
            item.done();
            catalogue.houseOffers.push_back(std::move(type));
        }
        table.done();
        catalogue.enumerations.houses.push_back(std::move(house));
    }
    houseStart.index(root);
    ContentTable partners = root.table("partner");
    for (std::size_t v = 0; v < kVariants.size(); ++v) {
        StartingRow partnerStart(kVariants[v], true);
        for (ContentTable& table : partners.tables(kVariants[v])) {
            auto partner = enumerationRow<PartnerKind>(table, seen);
            partnerStart.read(table, catalogue.enumerations.partners[v].size());
            table.done();
            catalogue.enumerations.partners[v].push_back(std::move(partner));
        }
        partnerStart.index(partners);
    }
    partners.done();
    root.done();
}

void readMatchmaking(Tables& catalogue, const ContentSource& source) {
    ContentDocument file(source, "matchmaking.toml");
    ContentTable root = file.root();
    for (std::size_t v = 0; v < kVariants.size(); ++v) {
        ContentTable table = root.table(kVariants[v]);
        MatchmakingAgency& agency = catalogue.agencies[v];
        agency.introduction = table.text("introduction");
        agency.picture = table.text("picture");
        agency.pictureTooltip = table.text("pictureTooltip", "");
        agency.rules = table.text("rules", "");
        agency.fee = whole(table, "fee");
        if (agency.introduction.find("每次花费" + std::to_string(agency.fee) + "元") == std::string::npos)
            table.fail("introduction", "must name the fee " + std::to_string(agency.fee));
        for (ContentTable& row : table.tables("candidate")) {
            Candidate person;
            person.name = row.text("name");
            person.tooltip = row.text("tooltip");
            try {
                person.requirement = Condition::parse(row.text("requirement"), catalogue.enumerations.jobs);
            } catch (const std::invalid_argument& error) {
                row.fail("requirement", error.what());
            }
            person.success = row.text("success");
            person.failure = row.text("failure");
            person.partner = row.text("partner");
            if (!rowOf<PartnerKind>(catalogue.enumerations.partners[v], person.partner))
                row.fail("partner", "not a partner of the variant: " + person.partner);
            person.romanceStage = row.text("romanceStage", "");
            person.photo = row.text("photo");
            row.done();
            agency.candidates.push_back(std::move(person));
        }
        table.done();
    }
    // A girlfriend with a story of her own is hidden while her break-up stage lasts.
    for (const StoryEntry& story : catalogue.stories) {
        const StoryScript script = StoryScript::parse(source(story.script), story.script);
        if (const Girlfriend* girl = script.girlfriend())
            for (Candidate& person : catalogue.agencies[0].candidates)
                if (person.partner == girl->partner) person.hiddenAtStage = girl->brokenUpStage;
    }
    root.done();
}

void readOpportunities(Tables& catalogue, const ContentSource& source) {
    ContentDocument file(source, "opportunities.toml");
    ContentTable root = file.root();
    for (ContentTable& row : root.tables("result")) {
        OpportunityResult result{whole(row, "love"), whole(row, "career"), row.text("text")};
        row.done();
        catalogue.opportunityResults.push_back(std::move(result));
    }
    if (catalogue.opportunityResults.empty()) root.fail("result", "no results");
    for (ContentTable& row : root.tables("opportunity")) {
        Opportunity chance;
        chance.picture = row.text("picture");
        chance.situation = row.text("situation");
        std::vector<ContentTable> reactions = row.tables("reactions");
        if (reactions.size() != chance.reactions.size()) row.fail("reactions", "needs four reactions");
        for (std::size_t i = 0; i < reactions.size(); ++i) {
            Reaction& reaction = chance.reactions[i];
            reaction.caption = reactions[i].text("caption");
            reaction.love = whole(reactions[i], "love");
            reaction.career = whole(reactions[i], "career");
            reactions[i].done();
            bool known = false;
            for (const OpportunityResult& result : catalogue.opportunityResults)
                known = known || (result.love == reaction.love && result.career == reaction.career);
            if (!known) reactions[i].fail("love", "no result for these amounts");
        }
        row.done();
        catalogue.opportunities.push_back(std::move(chance));
    }
    ContentTable ending = root.table("ending");
    OpportunityEndingScenes& scenes = catalogue.opportunityEnding;
    for (auto [key, scene] : {std::pair{"noPartner", &scenes.noPartner}, std::pair{"married", &scenes.married},
                              std::pair{"notYetWon", &scenes.notYetWon}, std::pair{"wedding", &scenes.wedding},
                              std::pair{"notEnoughCapital", &scenes.notEnoughCapital},
                              std::pair{"notEnoughChance", &scenes.notEnoughChance}, std::pair{"farewell", &scenes.farewell}}) {
        ContentTable item = ending.table(key);
        *scene = {item.text("picture"), item.text("caption")};
        item.done();
    }
    for (ContentTable& item : ending.tables("company")) {
        OpportunityEndingScenes::Company company{item.number("above"), {item.text("picture"), item.text("caption")},
                                                 item.text("farewellPicture")};
        if (!scenes.companies.empty() && company.above <= scenes.companies.back().above)
            item.fail("above", "the companies go from the smallest up");
        item.done();
        scenes.companies.push_back(std::move(company));
    }
    if (scenes.companies.empty()) ending.fail("company", "no company sizes");
    ending.done();
    root.done();
}

EndingTexts::Verdict verdict(ContentTable& table, std::string_view key, bool labelled) {
    ContentTable item = table.table(key);
    EndingTexts::Verdict result{item.text("sentence"), labelled ? item.text("label") : std::string()};
    item.done();
    return result;
}

void readEnding(Tables& catalogue, const ContentSource& source) {
    ContentDocument file(source, "ending.toml");
    ContentTable root = file.root();
    // Bands of each attribute, lowest first (the evaluation's band functions).
    constexpr std::array<std::pair<const char*, std::size_t>, 7> kBands{
        {{"health", 5}, {"money", 10}, {"ability", 4}, {"experience", 4}, {"happiness", 5}, {"morality", 5}, {"social", 4}}};
    for (std::size_t v = 0; v < kVariants.size(); ++v) {
        ContentTable table = root.table(kVariants[v]);
        EndingTexts& texts = catalogue.ending.variants[v];
        for (std::size_t b = 0; b < kBands.size(); ++b) {
            // Line breaks are the game's CR LF.
            for (const std::string& text : table.texts(kBands[b].first)) texts.bands[b].push_back(withCrLf(text));
            if (texts.bands[b].size() != kBands[b].second)
                table.fail(kBands[b].first, "needs " + std::to_string(kBands[b].second) + " sentences");
        }
        ContentTable marriage = table.table("marriage");
        if (v == 0) texts.married = verdict(marriage, "success", true);
        texts.unmarried = verdict(marriage, "failure", v == 0);
        marriage.done();
        if (v == 0) {
            ContentTable career = table.table("career");
            texts.company = verdict(career, "success", true);
            texts.employee = verdict(career, "failure", true);
            career.done();
        }
        table.done();
    }
    ContentTable bars = root.table("bars");
    catalogue.ending.loveBar = bars.number("aiqing");
    catalogue.ending.careerBar = bars.number("shiye");
    catalogue.ending.moneyBar = bars.number("money");
    catalogue.ending.socialBar = bars.number("social");
    bars.done();
    ContentTable gold = root.table("gold");
    constexpr std::array<const char*, 11> kParts{"health", "money",  "ability", "experience", "happiness", "morality",
                                                 "social", "job",    "car",     "house",      "partner"};
    for (std::size_t i = 0; i < kParts.size(); ++i) {
        ContentTable part = gold.table(kParts[i]);
        catalogue.ending.gold[i] = {part.number("full"), whole(part, "maximum")};
        if (catalogue.ending.gold[i].full <= 0) part.fail("full", "must be above 0");
        part.done();
    }
    gold.done();
    ContentTable verdicts = root.table("verdicts");
    for (auto [key, grade] : {std::pair{"perfect", &catalogue.ending.perfect}, std::pair{"imperfect", &catalogue.ending.imperfect},
                              std::pair{"chocolate", &catalogue.ending.chocolate}, std::pair{"feather", &catalogue.ending.feather}}) {
        ContentTable item = verdicts.table(key);
        *grade = {item.text("picture"), item.text("motto")};
        item.done();
    }
    verdicts.done();
    root.done();
}

// A message that lists changes ("能力+200，金钱-3000", "游戏时间-12月，年龄+1") names exactly the
// additions of its effects.
void checkMessage(const Tables& catalogue, ContentTable& table, const std::string& message,
                  const std::vector<Effect>& changes) {
    std::vector<std::pair<std::string, double>> named, made;
    for (const Effect& item : parseEffectList(message, catalogue.effectLabels))
        named.emplace_back(item.field, item.amount);
    for (const Effect& change : changes) {
        if (change.field == "monthsLeft") {
            if (message.find("游戏时间" + formatPlainNumber(change.amount) + "月") == std::string::npos)
                table.fail("message", "does not name monthsLeft " + formatPlainNumber(change.amount));
        } else if (change.field == "age") {
            if (message.find(catalogue.profiles[0].ageLabel + "+" + formatPlainNumber(change.amount)) == std::string::npos)
                table.fail("message", "does not name age +" + formatPlainNumber(change.amount));
        } else {
            made.emplace_back(change.field, change.amount);
        }
    }
    std::sort(named.begin(), named.end());
    std::sort(made.begin(), made.end());
    if (named != made) table.fail("message", "names other changes than its effects");
}

void readDestiny(Tables& catalogue, const ContentSource& source) {
    ContentDocument file(source, "destiny.toml");
    ContentTable root = file.root();
    ReceptionistTexts& texts = catalogue.receptionist;
    for (const std::string& remark : root.texts("remarks")) texts.remarks.push_back(withCrLf(remark));
    texts.visits = root.textLists("visits");
    std::size_t moods = 0;
    for (const auto& visit : texts.visits) {
        if (visit.empty()) root.fail("visits", "a visit without remarks");
        moods += visit.size();
    }
    if (moods != texts.remarks.size())
        root.fail("visits", "has " + std::to_string(moods) + " pictures for " + std::to_string(texts.remarks.size()) + " remarks");
    ContentTable man = root.table("man");
    catalogue.destinyOpening = withCrLf(man.text("opening"));
    for (ContentTable& row : man.tables("choice")) {
        DestinyChoice choice{row.text("caption"), withCrLf(row.text("outcome")), row.text("message"), row.effects("effects")};
        checkMessage(catalogue, row, choice.message, choice.changes);
        row.done();
        catalogue.destinyChoices.push_back(std::move(choice));
    }
    if (catalogue.destinyChoices.size() != 3) man.fail("choice", "needs three choices");
    man.done();
    ContentTable desk = root.table("receptionist");
    texts.picture = desk.text("picture");
    texts.greeting = desk.text("greeting");
    texts.secondPicture = desk.text("secondPicture");
    texts.secondGreeting = desk.text("secondGreeting");
    texts.standingLine = desk.text("standingLine");
    texts.secondLines = desk.texts("secondLines");
    if (texts.secondLines.size() != 9) desk.fail("secondLines", "needs the nine lines of remarks 89 to 98 but 92");
    desk.done();
    root.done();
}

// A label of another field that begins this one or that this one begins: effect texts could not
// tell the two apart.
const FieldLabel* clashOf(const std::vector<FieldLabel>& labels, const FieldLabel& label) {
    for (const FieldLabel& other : labels)
        if (other.field != label.field && (other.label.starts_with(label.label) || label.label.starts_with(other.label)))
            return &other;
    return nullptr;
}

// Reads a label into a list of labels that must not clash with it.
void readLabel(ContentTable& table, std::string_view key, std::string field, std::vector<FieldLabel>& labels) {
    FieldLabel label{std::move(field), table.text(key)};
    if (label.label.empty()) table.fail(key, "must not be empty");
    if (const FieldLabel* other = clashOf(labels, label)) table.fail(key, "clashes with the label of " + other->field);
    labels.push_back(std::move(label));
}

void readProfiles(Tables& catalogue, const ContentSource& source) {
    ContentDocument file(source, "profile.toml");
    ContentTable root = file.root();
    ContentTable labels = root.table("labels");
    std::vector<FieldLabel> shared;
    for (const char* field : kSharedAttributes) readLabel(labels, field, field, shared);
    std::vector<FieldLabel> named = shared;  // with the age, which no effect text changes
    readLabel(labels, "age", "age", named);
    labels.done();
    catalogue.effectLabels = shared;
    ContentTable sharedColours = root.table("colours");
    for (std::size_t v = 0; v < kVariants.size(); ++v) {
        ContentTable table = root.table(kVariants[v]);
        VariantProfile& profile = catalogue.profiles[v];
        ContentTable screens = table.table("screens");
        for (std::size_t r = 0; r < kScreenRoleNames.size(); ++r) {
            profile.screens[r] = screens.text(kScreenRoleNames[r]);
            for (std::size_t other = 0; other < v; ++other)
                if (catalogue.profiles[other].screens[r] == profile.screens[r])
                    screens.fail(kScreenRoleNames[r], "the variants need screens of their own");
        }
        screens.done();
        profile.name = table.text("name");
        profile.difficulty = table.flag("difficulty", false);
        std::vector<FieldLabel> own = named;
        readLabel(table, "socialLabel", "social", own);
        profile.socialLabel = own.back().label;
        profile.attributeLabels = shared;
        profile.attributeLabels.push_back(own.back());
        profile.ageLabel = named.back().label;
        const bool known = std::any_of(catalogue.effectLabels.begin(), catalogue.effectLabels.end(),
                                       [&](const FieldLabel& label) { return label.label == profile.socialLabel; });
        if (!known) catalogue.effectLabels.push_back(own.back());
        profile.eventPoolField = table.optionalFieldName("eventPoolField");
        profile.eventPool = static_cast<int>(table.integer("eventPool", 0));
        if (profile.eventPoolField.empty() == (profile.eventPool == 0))
            table.fail("eventPool", "needs either an event pool or the field holding it");
        profile.hiredEventPool = table.text("hiredEventPool", "");
        profile.fiveBlankPromptsFrom = whole(table, "fiveBlankPromptsFrom");
        profile.scoreTop = table.number("scoreTop");
        profile.scoreMiddle = table.number("scoreMiddle");
        profile.loadLimit = whole(table, "loadLimit");
        profile.tamperFlagAsNumber = table.flag("tamperFlagAsNumber", false);
        profile.roundedFees = table.flag("roundedFees", false);
        ContentTable colours = table.table("colours");
        for (std::size_t k = 0; k < kColourNames.size(); ++k) {
            // A variant's own colour, or the one both variants share.
            ContentTable& from = colours.has(kColourNames[k]) ? colours : sharedColours;
            std::string& value = profile.colours[k];
            value = from.text(kColourNames[k]);
            const bool hex = (value.size() == 7 || value.size() == 9) && value[0] == '#' &&
                             value.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
            if (!hex) from.fail(kColourNames[k], "must be a colour #rrggbb");
        }
        colours.done();
        if (table.has("greeters")) {
            ContentTable greeters = table.table("greeters");
            for (std::size_t r = 0; r < kScreenRoleNames.size(); ++r) {
                if (!greeters.has(kScreenRoleNames[r])) continue;
                ContentTable greeter = greeters.table(kScreenRoleNames[r]);
                profile.greeters[r] = {greeter.text("picture"), greeter.text("text")};
                greeter.done();
            }
            greeters.done();
        }
        table.done();
    }
    sharedColours.done();
    root.done();
}

// The story scripts and event tables keep their own readers; their faults are reported alike.
template <typename Parse>
void checkWith(Parse parse) {
    try {
        parse();
    } catch (const ContentError&) {
        throw;
    } catch (const std::exception& error) {
        throw ContentError(error.what());
    }
}

// The event tables and the story scripts, after every other table: their effects name the
// profiles' labels and their conditions ask the job table.
void readScripts(Tables& catalogue, const ContentSource& source) {
    const std::array<const char*, 2> eventFiles{"events-male.toml", "events-female.toml"};
    for (std::size_t v = 0; v < eventFiles.size(); ++v) {
        const char* file = eventFiles[v];
        checkWith([&] {
            const std::string text = source(file);
            if (text.empty()) throw ContentError(std::string(file) + ": missing content file");
            catalogue.events[v] = EventTable::parse(text, file, catalogue.effectLabels, catalogue.enumerations.jobs);
        });
    }
    for (const StoryEntry& story : catalogue.stories) {
        const std::string& file = story.script;
        if (catalogue.scripts.contains(file)) continue;
        checkWith([&] {
            const std::string text = source(file);
            if (text.empty()) throw ContentError(std::string(file) + ": missing content file");
            catalogue.scripts.emplace(file, StoryScript::parse(text, file));
        });
    }
}

}  // namespace

const VariantProfile& profileOf(Variant variant) {
    // The profile alone, without the rest of the catalogue: the first screens need it before
    // any other content is wanted.
    static const std::array<VariantProfile, 2> profiles = [] {
        Tables only;
        readProfiles(only, embeddedContent());
        return only.profiles;
    }();
    return profiles[variant == Variant::Male ? 0 : 1];
}

std::optional<Variant> variantOfScreen(std::string_view id, ScreenRole role) {
    for (Variant variant : {Variant::Male, Variant::Female})
        if (screenId(variant, role) == id) return variant;
    return std::nullopt;
}

Tables Tables::loadEmbedded() { return load(embeddedContent()); }

const StoryScript& Tables::script(std::string_view file) const {
    const auto found = scripts.find(file);
    if (found == scripts.end()) throw ContentError(std::string(file) + ": no story names this script");
    return found->second;
}

const std::string& Tables::refusalText(ActivityRefusal refusal) const {
    static const std::string none;
    switch (refusal) {
        case ActivityRefusal::NoMoney: return messages.noMoney;
        case ActivityRefusal::NoTime: return messages.noTime;
        case ActivityRefusal::None: break;
    }
    return none;
}

Tables Tables::load(const ContentSource& source) {
    Tables catalogue;
    catalogue.version = readGameVersion(source);  // before the texts that show it
    readProfiles(catalogue, source);  // first: the labels of the effect texts
    readStories(catalogue, source);
    readActivities(catalogue, source);
    readBackground(catalogue, source);
    readMessages(catalogue, source);
    readEnumerations(catalogue, source);
    readMatchmaking(catalogue, source);
    readOpportunities(catalogue, source);
    readEnding(catalogue, source);
    readDestiny(catalogue, source);
    readDiary(catalogue, source);
    catalogue.screens = readScreenTexts(source);
    catalogue.author = readAuthorTexts(source, catalogue.version);
    catalogue.newGame = readNewGameTexts(source);
    catalogue.help = readHelpTexts(source);
    catalogue.endingNames = readEndingNames(source, catalogue.ending);
    catalogue.achievements = readAchievements(source, catalogue.enumerations.jobs);
    readScripts(catalogue, source);
    return catalogue;
}

std::map<std::string, std::string> Tables::mediaNames() const {
    std::map<std::string, std::string> names;
    auto name = [&](const std::string& file, std::string where) {
        if (!file.empty()) names.emplace(file, std::move(where));
    };
    auto at = [](const char* table, std::size_t index, const char* key) {
        return std::string(table) + "[" + std::to_string(index) + "]: " + key;
    };
    for (std::size_t v = 0; v < kVariants.size(); ++v) {
        for (std::size_t i = 0; i < activities[v].size(); ++i) {
            name(activities[v][i].sound, "activities.toml: " + at(kVariants[v], i, "sound"));
            name(activities[v][i].picture, "activities.toml: " + at(kVariants[v], i, "picture"));
            name(activities[v][i].icon, "activities.toml: " + at(kVariants[v], i, "icon"));
        }
        name(agencies[v].picture, "matchmaking.toml: " + std::string(kVariants[v]) + ": picture");
        for (std::size_t i = 0; i < agencies[v].candidates.size(); ++i)
            name(agencies[v].candidates[i].photo,
                 "matchmaking.toml: " + std::string(kVariants[v]) + "." + at("candidate", i, "photo"));
    }
    for (std::size_t i = 0; i < opportunities.size(); ++i)
        name(opportunities[i].picture, "opportunities.toml: " + at("opportunity", i, "picture"));
    const OpportunityEndingScenes& scenes = opportunityEnding;
    for (const Scene* scene : {&scenes.noPartner, &scenes.married, &scenes.notYetWon, &scenes.wedding,
                               &scenes.notEnoughCapital, &scenes.notEnoughChance, &scenes.farewell})
        name(scene->picture, "opportunities.toml: ending");
    for (const auto& company : scenes.companies) {
        name(company.founded.picture, "opportunities.toml: ending.company");
        name(company.farewellPicture, "opportunities.toml: ending.company");
    }
    for (std::size_t i = 0; i < messages.paths.size(); ++i)
        name(messages.paths[i].picture, "messages.toml: " + at("path", i, "picture"));
    for (auto [key, scene] : {std::pair{"graduated", &messages.ends.graduated}, std::pair{"health", &messages.ends.diedOfHealth},
                              std::pair{"happiness", &messages.ends.diedOfHappiness}, std::pair{"morality", &messages.ends.diedOfMorality}})
        name(scene->picture, std::string("messages.toml: gameOver.") + key + ": picture");
    for (std::size_t i = 0; i < messages.tracks.size(); ++i)
        name(messages.tracks[i].sound, "messages.toml: " + at("authorMessage.track", i, "sound"));
    for (std::size_t v = 0; v < receptionist.visits.size(); ++v)
        for (const std::string& mood : receptionist.visits[v])
            name("pict/" + mood, "destiny.toml: visits[" + std::to_string(v) + "]");
    for (std::size_t v = 0; v < kVariants.size(); ++v)
        for (std::size_t r = 0; r < kScreenRoleNames.size(); ++r)
            name(profiles[v].greeters[r].picture, "profile.toml: " + std::string(kVariants[v]) + ".greeters." +
                                                      std::string(kScreenRoleNames[r]) + ": picture");
    name(receptionist.picture, "destiny.toml: receptionist: picture");
    name(receptionist.secondPicture, "destiny.toml: receptionist: secondPicture");
    for (auto [key, grade] : {std::pair{"perfect", &ending.perfect}, std::pair{"imperfect", &ending.imperfect},
                              std::pair{"chocolate", &ending.chocolate}, std::pair{"feather", &ending.feather}})
        name(grade->picture, std::string("ending.toml: verdicts.") + key + ": picture");
    return names;
}

std::string validateContent(const ContentSource& source, const std::set<std::string>& recipe) {
    try {
        const Tables catalogue = Tables::load(source);
        std::map<std::string, std::string> names = catalogue.mediaNames();
        for (const StoryEntry& story : catalogue.stories) {
            const std::string& file = story.script;
            for (const StoryPart& part : catalogue.script(file).parts()) {
                const std::string where = std::string(file) + ": " + part.name;
                for (const std::string* media : {&part.music, &part.picture}) names.emplace(*media, where);
                for (const StoryCue& cue : part.cues)
                    for (const std::string* media : {&cue.picture, &cue.music}) names.emplace(*media, where);
            }
        }
        names.erase("");
        for (const auto& [name, where] : names)
            if (!recipe.contains(name)) throw ContentError(where + ": " + name + " is not in the asset recipe");
    } catch (const ContentError& error) {
        return error.what();
    }
    return {};
}

std::set<std::string> recipeNames(const std::string& folder) {
    std::set<std::string> names;
    const ContentSource source = contentFolder(folder);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".toml") files.push_back(entry.path().filename().string());
    for (const std::string& file : files) {
        ContentDocument document(source, file);
        ContentTable root = document.root();
        for (const char* kind : {"picture", "sound"}) {
            if (!root.has(kind)) continue;
            for (ContentTable& item : root.tables(kind)) names.insert(item.text("file"));
        }
    }
    return names;
}

}  // namespace qingwu
