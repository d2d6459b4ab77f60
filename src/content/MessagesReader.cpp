// Reads messages.toml: the game's messages.
#include "content/Messages.h"
#include "content/TableReaders.h"
#include "content/GameVersion.h"
#include "core/Numbers.h"

#include <stdexcept>

namespace qingwu {

namespace {

// A prize's result text with its amount, in ten thousands, filled in.
std::string withPrize(ContentTable& row, const std::string& text, double amount) {
    // The text must carry an {amount} blank, filled with the amount divided by ten thousand. For
    // example, 50000 yuan is filled in as the plain number for 5.
    try {
        return TextTemplate(text, {"amount"}).fill({formatPlainNumber(amount / 10000)});
    } catch (const std::invalid_argument& error) {
        row.fail("text", error.what());
    }
}

}  // namespace

// Reads messages.toml table by table into `messages`. The version is used only for the share
// lines, whose version blank is filled here as they are read.
void readMessages(const ContentSource& source, const GameVersion& version, Messages& messages) {
    ContentDocument file(source, "messages.toml");
    ContentTable root = file.root();
    Messages& m = messages;
    ContentTable activity = root.table("activity");
    m.noMoney = activity.text("noMoney");
    m.noTime = activity.text("noTime");
    activity.done();

    ContentTable over = root.table("gameOver");
    for (auto [key, scene] :
         {std::pair{"graduated", &m.ends.graduated}, std::pair{"health", &m.ends.diedOfHealth},
          std::pair{"happiness", &m.ends.diedOfHappiness},
          std::pair{"morality", &m.ends.diedOfMorality}}) {
        ContentTable item = over.table(key);
        *scene = {item.text("picture"), withCrLf(item.text("text"))};
        item.done();
    }
    over.done();

    for (ContentTable& row : root.tables("path")) {
        CareerPath path{
            row.text("button"), row.text("picture"), withCrLf(row.text("confirmation")), {}};
        // Without a refusal key, both variants' refusals stay empty.
        if (row.has("refusal")) path.refusal = row.variantText("refusal");
        // A path leads on when its male refusal is empty. For the first row m.paths is still
        // empty, so leadsOn must be true; from the second row on it must be false. So only the
        // first path may lead on and every later one must be refused.
        const bool leadsOn = path.refusal[0].empty();
        if (leadsOn != m.paths.empty())
            row.fail("refusal", "only the first path leads on; every other is refused");
        row.done();
        m.paths.push_back(std::move(path));
    }
    // Exactly five rows are needed, counted after all of them are read.
    if (m.paths.size() != 5) root.fail("path", "needs five paths");

    ContentTable plan = root.table("plan");
    // The three reasons get CR LF breaks. The office template needs all of reason, days and
    // income.
    m.overtimeReason = withCrLf(plan.text("overtimeReason"));
    m.longLeaveReason = withCrLf(plan.text("longLeaveReason"));
    m.leaveReason = withCrLf(plan.text("leaveReason"));
    m.office = plan.textTemplate("office", {"reason", "days", "income"});
    m.overtime = plan.text("overtime");
    m.leave = plan.text("leave");
    m.minimumWorkDays = plan.text("minimum");
    plan.done();

    ContentTable save = root.table("save");
    for (auto [key, text] :
         {std::pair{"explanation", &m.saveExplanation}, std::pair{"failed", &m.saveFailed},
          std::pair{"loadNotRecorded", &m.loadNotRecorded},
          std::pair{"nothingChanged", &m.nothingChanged},
          std::pair{"missingState", &m.missingState},
          std::pair{"unreadableState", &m.unreadableState}, std::pair{"emptyState", &m.emptyState},
          std::pair{"damagedState", &m.damagedState}, std::pair{"missingCheck", &m.missingCheck},
          std::pair{"unreadableCheck", &m.unreadableCheck}, std::pair{"emptyCheck", &m.emptyCheck},
          std::pair{"damagedCheck", &m.damagedCheck}})
        *text = save.text(key);
    // The twelve fixed save texts above are taken as written. shortState and challengeUnread must
    // carry their named blanks.
    m.shortState = save.textTemplate("shortState", {"found", "needed"});
    m.challengeUnread = save.textTemplate("challengeUnread", {"file"});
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
    for (auto [key, text] :
         {std::pair{"caption", &m.quitCaption}, std::pair{"question", &m.quitQuestion},
          std::pair{"save", &m.quitSave}, std::pair{"discard", &m.quitDiscard},
          std::pair{"cancel", &m.quitCancel}})
        *text = quit.text(key);
    quit.done();

    ContentTable hall = root.table("hall");
    // The hall's reasons are plain texts; only the failure line that holds a reason is a template.
    m.hallFailed = hall.textTemplate("failed", {"reason"});
    for (auto [key, text] :
         {std::pair{"noFolder", &m.hallNoFolder}, std::pair{"notWritable", &m.hallNotWritable},
          std::pair{"diskFull", &m.hallDiskFull}, std::pair{"unusable", &m.hallUnusable},
          std::pair{"busy", &m.hallBusy}, std::pair{"writeFailed", &m.hallWriteFailed}})
        *text = hall.text(key);
    hall.done();

    ContentTable achievements = root.table("achievements");
    m.achievementsFailed = achievements.textTemplate("failed", {"reason"});
    m.achievementsUnusable = achievements.text("unusable");
    m.achievementsKeptElsewhere =
        achievements.textTemplate("keptElsewhere", {"count", "reason", "folder"});
    m.achievementsLost = achievements.textTemplate("lost", {"count", "reason"});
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
    m.houseBought =
        estate.textTemplate("bought", {"house", "experience", "ability", "happiness", "upkeep"});
    m.houseResold = estate.textTemplate("resold", {"house"});
    m.houseQuestion = estate.textTemplate("question", {"house"});
    estate.done();

    ContentTable stock = root.table("stockMarket");
    m.buyTooMuch = stock.text("buyTooMuch");
    m.sellTooMuch = stock.text("sellTooMuch");
    // The three stock limits share the one required blank, minimum.
    for (auto [key, text] : {std::pair{"buyTooSmall", &m.buyTooSmall}, std::pair{"buyLastHundred", &m.buyLastHundred},
                             std::pair{"sellTooSmall", &m.sellTooSmall}})
        *text = stock.textTemplate(key, {"minimum"});
    stock.done();

    ContentTable lottery = root.table("lottery");
    m.lotteryReady = lottery.text("ready");
    m.noPrize = lottery.text("none");
    for (ContentTable& row : lottery.tables("prize")) {
        // from and to are read as integers and happiness by whole. Both variants' texts come from
        // the one key.
        LotteryPrize prize{row.integer("from"), row.integer("to"), row.number("amount"),
                           whole(row, "happiness"), row.variantText("text")};
        // The amount is filled into the texts before the row's ranges are checked, so a bad
        // template is reported first.
        for (std::string& text : prize.text) text = withPrize(row, text, prize.amount);
        // Draws are the integers 0 to 999, and a prize covers from to to inclusive; for example,
        // from 10 and to 19 covers ten draws.
        if (prize.from < 0 || prize.to > 999 || prize.from > prize.to)
            row.fail("to", "the draws run from 0 to 999, from up to to");
        // Ranges are closed, so [0, 9] and [9, 20] overlap on draw 9. Each prize is checked
        // against every earlier one. Gaps that no prize covers are allowed.
        for (const LotteryPrize& other : m.prizes)
            if (prize.from <= other.to && other.from <= prize.to)
                row.fail("from", "overlaps another prize's draws");
        // Every prize must pay a positive amount.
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
    // The unscored result and the invitation are fixed texts that only get CR LF breaks.
    m.resultUnscored = withCrLf(result.text("unscored"));
    m.newRecord = result.text("newRecord");
    m.invitation = withCrLf(result.text("invitation"));
    m.shareStats = result.textTemplate(
        "stats", {"health", "money", "ability", "experience", "happiness", "morality",
                  "socialLabel", "social", "job", "car", "house", "partner"});
    for (std::size_t v = 0; v < kVariants.size(); ++v) {
        ContentTable share = result.table(kVariants[v]);
        // shareScored goes through versionTemplate, so {version} must appear and is replaced now.
        // stats, score and gold are required; marriage, career and difficulty are optional.
        m.shareScored[v] = versionTemplate(share, "shareScored", version, {"version"}, {"stats", "score", "gold"},
                                           {"marriage", "career", "difficulty"});
        // shareUnscored names no version and is read as a plain template with stats required.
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
    // Tracks keep their file order, the order the music cycles in, and at least one is required.
    for (ContentTable& row : author.tables("track")) {
        m.tracks.push_back({row.text("sound"), row.text("title")});
        row.done();
    }
    if (m.tracks.empty()) author.fail("track", "needs music");
    author.done();
    root.done();
}

}  // namespace qingwu
