// Reads diary.toml: the words of the life diary and of its chart.
#include "content/DiaryTexts.h"
#include "content/TableReaders.h"
#include "core/Activities.h"

namespace qingwu {

// Fills the diary texts section by section, closing each sub-table before moving on, then the
// root. Phrases are checked against the activity captions of both variants.
void readDiary(const ContentSource& source,
               const std::array<std::vector<Activity>, 2>& activityTables, DiaryTexts& diary) {
    ContentDocument file(source, "diary.toml");
    ContentTable root = file.root();
    DiaryTexts& d = diary;
    ContentTable prose = root.table("prose");
    d.sentenceEnds = prose.texts("ends");
    d.pauses = prose.texts("pauses");
    d.fullStop = prose.text("fullStop");
    // Pauses are checked for emptiness only after the list is read, so the failure names the key
    // and not the index.
    for (const std::string& mark : d.pauses)
        if (mark.empty()) prose.fail("pauses", "an empty pause");
    prose.done();
    ContentTable count = root.table("count");
    d.digits = count.texts("digits");
    // Exactly ten digits are required, from zero to nine.
    if (d.digits.size() != 10) count.fail("digits", "needs the ten digits from zero to nine");
    d.two = count.text("two");
    d.ten = count.text("ten");
    count.done();
    ContentTable money = root.table("money");
    // Each money text must contain the {amount} blank. textTemplate also rejects any other blank.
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
    // Both variants' activities are walked. A caption shared by the two is read once, because
    // reading the same key twice would ask the template again.
    for (const auto& variant : activityTables)
        for (const Activity& activity : variant)
            if (!d.activityPhrases.contains(activity.caption))
                d.activityPhrases.emplace(activity.caption,
                                          phrases.textTemplate(activity.caption, {"count"}));
    // Any phrase whose key matches no activity caption is left unread, so done() rejects it.
    phrases.done();
    activities.done();

    ContentTable visits = root.table("visits");
    d.ownerWords = visits.text("owner");
    visits.done();
    ContentTable talent = root.table("talentMarket");
    d.hired = talent.textTemplate("hired", {"post"});
    d.refused = talent.textTemplate("refused", {"post"});
    talent.done();
    // car and house share one layout of four texts, each with its own table and done().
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
    // Only these five story ids are read, so done() rejects any other key under story.
    for (const char* id : {"gf", "gfsn", "gfxy", "man", "jiyu"})
        d.stories.emplace(id, story.text(id));
    d.otherStory = story.textTemplate("other", {"id"});
    story.done();
    ContentTable end = root.table("end");
    d.graduated = end.text("graduated");
    // The three causes become keys of deaths. Any other end text goes under "other".
    for (const char* cause : {"health", "happiness", "morality"})
        d.deaths.emplace(cause, end.text(cause));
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
    // Every listed glyph is required, and done() rejects any extra glyph key.
    for (auto [key, glyph] :
         {std::pair{"job", &c.jobGlyph}, std::pair{"car", &c.carGlyph},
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
    // The root's done() passes only if every top-level key was read as a table above.
    root.done();
}

}  // namespace qingwu
