/*
 * Reads screens.toml into ScreenTexts, one top-level table per screen, after first reading the
 * game version that the start table needs. All the text structs live in a heap-held Parts block,
 * and ScreenTexts exposes each one as a reference member bound to that block when it is
 * constructed. readScreen covers the common shape: named plain texts, an optional venue banner,
 * and a callback for templates and lists, ending with done() so leftover keys are refused. The
 * challenge and shared-life tables get their own readers because they also validate maps of names.
 */
#include "content/ScreenTexts.h"

#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <utility>

#include "content/ChallengeTexts.h"
#include "content/SharedLifeTexts.h"
#include "content/ContentReader.h"
#include "content/DialogTexts.h"
#include "content/GameVersion.h"
#include "content/GameWindowTexts.h"
#include "content/MainTexts.h"
#include "content/StartTexts.h"
#include "content/VenueTexts.h"

namespace qingwu {

namespace {

using Key = std::pair<const char*, std::string*>;
using More = std::function<void(ContentTable&)>;

// Reads the texts of one screen's table, its venue banner when it has one and what `more` reads;
// no other key may stand in the table.
void readScreen(ContentTable& root, const char* screen, std::initializer_list<Key> keys,
                VenueBanner* banner = nullptr, const More& more = {}) {
    // Every key in keys is required. The loop writes each text through its pointer in the order
    // the caller listed them.
    ContentTable table = root.table(screen);
    for (const auto& [key, text] : keys) *text = table.text(key);
    // A banner sub-table is read only when the caller passes a target. For a screen without one, a
    // banner key in the file counts as unread and done() refuses it.
    if (banner) {
        ContentTable band = table.table("banner");
        banner->emblem = band.text("emblem");
        banner->title = band.text("title");
        banner->motto = band.text("motto");
        band.done();
    }
    // more runs before done() so that the keys it reads count as used and are not reported as
    // extra.
    if (more) more(table);
    table.done();
}

// A template whose line breaks stay as written: the views lay out the lines themselves.
TextTemplate lines(ContentTable& table, std::string_view key, std::initializer_list<std::string_view> required,
                   std::initializer_list<std::string_view> optional = {}) {
    // The TextTemplate constructor throws invalid_argument when the text does not satisfy the
    // required and optional placeholders. The catch turns that into the table's own failure, so
    // the message names the file and the key.
    try {
        return TextTemplate(table.text(key), required, optional);
    } catch (const std::invalid_argument& error) {
        table.fail(key, error.what());
    }
}

// A list of texts of a known length.
std::vector<std::string> textsOf(ContentTable& table, std::string_view key, std::size_t count) {
    // The length is checked after reading. For example, weekdays must give exactly seven texts,
    // and six fail with "needs 7 texts".
    std::vector<std::string> texts = table.texts(key);
    if (texts.size() != count) table.fail(key, "needs " + std::to_string(count) + " texts");
    return texts;
}

void readChallenge(ContentTable& root, ChallengeTexts& c) {
    ContentTable table = root.table("challenge");
    // Fourteen plain texts, each required, written straight into the caller's ChallengeTexts.
    for (const auto& [key, text] : {Key{"caption", &c.caption}, Key{"intro", &c.intro}, Key{"code", &c.code},
                                    Key{"start", &c.start}, Key{"cancel", &c.cancel}, Key{"fixes", &c.fixes},
                                    Key{"gender", &c.gender}, Key{"path", &c.path}, Key{"noOption", &c.noOption},
                                    Key{"copy", &c.copy}, Key{"best", &c.best}, Key{"check", &c.check},
                                    Key{"practiceMark", &c.practiceMark},
                                    Key{"choices", &c.choices}})
        *text = table.text(key);
    // Each template names the placeholders it must contain: dayTitle needs both month and day,
    // nextIn both hours and minutes.
    c.dailyIntro = table.textTemplate("dailyIntro", {"date"});
    c.dayTitle = table.textTemplate("dayTitle", {"month", "day"});
    c.nextIn = table.textTemplate("nextIn", {"hours", "minutes"});
    c.label = table.textTemplate("label", {"code"});
    c.copied = table.textTemplate("copied", {"code"});
    c.empty = table.textTemplate("empty", {"example"});
    c.length = table.textTemplate("length", {"count"});
    c.symbol = table.textTemplate("symbol", {"symbol"});
    c.invisible = table.textTemplate("invisible", {"name"});
    ContentTable names = table.table("invisibleNames");
    // The names table may hold any number of keys, and every key it has must be a code point.
    for (const std::string& key : names.keys()) {
        // Accepts "U+" followed by four to six uppercase hex digits, that is, six to eight
        // characters in all. "U+ABCD" passes; "U+abcd" fails on the lowercase digits and "U+ABC"
        // on its length.
        const bool codePoint = key.size() >= 6 && key.size() <= 8 && key.compare(0, 2, "U+") == 0 &&
                               key.find_first_not_of("0123456789ABCDEF", 2) == std::string::npos;
        if (!codePoint) names.fail(key, "must name a code point as U+XXXX");
        c.invisibleNames[key] = names.text(key);
    }
    names.done();
    table.done();
}

void readSharedLife(ContentTable& root, SharedLifeTexts& s) {
    ContentTable table = root.table("sharedLife");
    // Each pair maps a file key to its field. Three file keys differ from the field they fill:
    // export to exportLife, watch unchanged, friend to friendName.
    for (const auto& [key, text] :
         {Key{"export", &s.exportLife}, Key{"watch", &s.watch}, Key{"duel", &s.duel}, Key{"filter", &s.filter},
          Key{"notWhole", &s.notWhole}, Key{"damaged", &s.damaged}, Key{"otherVersion", &s.otherVersion},
          Key{"notPlayable", &s.notPlayable}, Key{"mismatch", &s.mismatch}, Key{"friend", &s.friendName},
          Key{"unfinished", &s.unfinished}, Key{"compareTitle", &s.compareTitle}, Key{"mine", &s.mine},
          Key{"theirs", &s.theirs}, Key{"caption", &s.caption}, Key{"pause", &s.pause}, Key{"resume", &s.resume},
          Key{"normalSpeed", &s.normalSpeed}, Key{"fastSpeed", &s.fastSpeed}, Key{"step", &s.step},
          Key{"leave", &s.leave}, Key{"ended", &s.ended}, Key{"better", &s.better}, Key{"playing", &s.playing},
          Key{"paused", &s.paused}})
        *text = table.text(key);
    // Templates with their required placeholders. share, for instance, must contain both code and
    // shown.
    s.proposedName = table.textTemplate("proposedName", {"code"});
    s.share = table.textTemplate("share", {"code", "shown"});
    s.exported = table.textTemplate("exported", {"path"});
    s.exportFailed = table.textTemplate("exportFailed", {"path"});
    s.unreadable = table.textTemplate("unreadable", {"path"});
    s.duelReady = table.textTemplate("duelReady", {"shown"});
    s.title = table.textTemplate("title", {"code"});
    s.progress = table.textTemplate("progress", {"month", "months"});
    ContentTable names = table.table("valueNames");
    // valueNames takes any key the file gives and keeps extras. The loop below only demands the
    // fifteen it needs.
    for (const std::string& key : names.keys()) s.valueNames[key] = names.text(key);
    names.done();
    // This check runs after the names table is closed, so a missing name is reported on the outer
    // table under the valueNames key.
    for (const char* key : {"shown", "grade", "death", "month", "health", "money", "ability", "experience",
                            "happiness", "morality", "social", "jobTitle", "car", "house", "partner"})
        if (!s.valueNames.count(key)) table.fail("valueNames", std::string("needs a name for ") + key);
    table.done();
}

}  // namespace

// The texts themselves, in one block that stays put when the ScreenTexts that owns it moves.
struct ScreenTexts::Parts {
    // Every member here has a same-named reference in ScreenTexts, bound in the constructor below.
    // A new text struct needs both a field and a binding.
    StartTexts start;
    ChallengeTexts challenge;
    ErrorHelpTexts errorHelp;
    DisclaimerTexts disclaimer;
    PathTexts path;
    PathConfirmTexts pathConfirm;
    DifficultyTexts difficulty;
    StatusPopupTexts statusPopup;
    ResultPopupTexts resultPopup;
    OfficeTexts office;
    TipTexts tip;
    HelpTexts help;
    AboutTexts about;
    VersionPageTexts versionPage;
    AuthorMessageTexts authorMessage;
    HallTexts hall;
    AchievementsTexts achievements;
    DailyCalendarTexts daily;
    LifeTexts life;
    SharedLifeTexts sharedLife;
    StoryTexts story;
    OpportunityEndingTexts opportunityEnding;
    EndingScreenTexts ending;
    ShareCardTexts shareCard;
    TalentMarketTexts talentMarket;
    StockMarketTexts stockMarket;
    EstateAgencyTexts estateAgency;
    HousePurchaseTexts housePurchase;
    CarSupermarketTexts carSupermarket;
    LotteryTexts lottery;
    MatchmakingTexts matchmaking;
    EventTexts event;
    DestinyTexts destiny;
    OpportunityTexts opportunity;
    MessageBoxTexts messageBox;
    PopupTexts popup;
    MainTexts main;
};

// Even an empty ScreenTexts owns a block, so its references are always bound to real objects.
ScreenTexts::ScreenTexts() : ScreenTexts(std::make_unique<Parts>()) {}

// Takes over other's block. The delegated constructor binds this object's references to it, and
// other's parts_ is left empty.
ScreenTexts::ScreenTexts(ScreenTexts&& other) noexcept : ScreenTexts(std::move(other.parts_)) {}

// The references are bound through parts_, which works only because parts_ is initialised first.
// C++ initialises members in declaration order, not in the order of this list.
ScreenTexts::ScreenTexts(std::unique_ptr<Parts> parts)
    : parts_(std::move(parts)),
      start(parts_->start),
      challenge(parts_->challenge),
      errorHelp(parts_->errorHelp),
      disclaimer(parts_->disclaimer),
      path(parts_->path),
      pathConfirm(parts_->pathConfirm),
      difficulty(parts_->difficulty),
      statusPopup(parts_->statusPopup),
      resultPopup(parts_->resultPopup),
      office(parts_->office),
      tip(parts_->tip),
      help(parts_->help),
      about(parts_->about),
      versionPage(parts_->versionPage),
      authorMessage(parts_->authorMessage),
      hall(parts_->hall),
      achievements(parts_->achievements),
      daily(parts_->daily),
      life(parts_->life),
      sharedLife(parts_->sharedLife),
      story(parts_->story),
      opportunityEnding(parts_->opportunityEnding),
      ending(parts_->ending),
      shareCard(parts_->shareCard),
      talentMarket(parts_->talentMarket),
      stockMarket(parts_->stockMarket),
      estateAgency(parts_->estateAgency),
      housePurchase(parts_->housePurchase),
      carSupermarket(parts_->carSupermarket),
      lottery(parts_->lottery),
      matchmaking(parts_->matchmaking),
      event(parts_->event),
      destiny(parts_->destiny),
      opportunity(parts_->opportunity),
      messageBox(parts_->messageBox),
      popup(parts_->popup),
      main(parts_->main) {}

// References cannot be reseated, so assignment moves the texts into this object's own block and
// keeps its pointer. other keeps its block with moved-from contents.
ScreenTexts& ScreenTexts::operator=(ScreenTexts&& other) noexcept {
    *parts_ = std::move(*other.parts_);
    return *this;
}

// Defaulted here, where Parts is a complete type, because unique_ptr must see the complete type to
// delete it.
ScreenTexts::~ScreenTexts() = default;

ScreenTexts readScreenTexts(const ContentSource& source) {
    // The version comes from its own source and must be known before the start table is read,
    // which takes it as an argument.
    const GameVersion version = readGameVersion(source);
    ContentDocument file(source, "screens.toml");
    ContentTable root = file.root();
    // Everything is filled into a fresh block that is wrapped only at the end. If any read fails
    // partway, no ScreenTexts is built.
    auto parts = std::make_unique<ScreenTexts::Parts>();
    ScreenTexts::Parts& t = *parts;
    // readStartTable returns its texts by value, while the other readers fill the block in place.
    t.start = readStartTable(root, version);
    readChallenge(root, t.challenge);
    readSharedLife(root, t.sharedLife);
    // The error help table holds only a caption; any other key in it fails.
    readScreen(root, "errorHelp", {{"caption", &t.errorHelp.caption}});
    auto& disclaimer = t.disclaimer;
    readScreen(root, "disclaimer",
               {{"caption", &disclaimer.caption},
                {"agree", &disclaimer.agree},
                {"disagree", &disclaimer.disagree},
                {"male", &disclaimer.male},
                {"female", &disclaimer.female},
                {"prompt", &disclaimer.prompt}});
    readScreen(root, "path", {{"caption", &t.path.caption}});
    readScreen(root, "pathConfirm",
               {{"caption", &t.pathConfirm.caption},
                {"ok", &t.pathConfirm.ok},
                {"reconsider", &t.pathConfirm.reconsider}});
    readScreen(root, "difficulty", {{"caption", &t.difficulty.caption}, {"ok", &t.difficulty.ok}});
    readScreen(root, "statusPopup",
               {{"caption", &t.statusPopup.caption}, {"close", &t.statusPopup.close}});
    readScreen(root, "resultPopup",
               {{"caption", &t.resultPopup.caption}, {"ok", &t.resultPopup.ok}});
    readScreen(
        root, "office",
        {{"caption", &t.office.caption}, {"ok", &t.office.ok}, {"speaker", &t.office.speaker}});
    readScreen(root, "tip",
               {{"caption", &t.tip.caption},
                {"next", &t.tip.next},
                {"close", &t.tip.close},
                {"heading", &t.tip.heading}});
    readScreen(root, "help", {{"caption", &t.help.caption}, {"subtitle", &t.help.subtitle}});
    readScreen(root, "about",
               {{"caption", &t.about.caption},
                {"title", &t.about.title},
                {"ok", &t.about.ok},
                {"checkUpdate", &t.about.checkUpdate}});
    readScreen(root, "versionPage", {{"caption", &t.versionPage.caption}});
    readScreen(root, "authorMessage",
               {{"caption", &t.authorMessage.caption},
                {"changeMusic", &t.authorMessage.changeMusic},
                {"playing", &t.authorMessage.playing}});
    auto& hall = t.hall;
    readScreen(root, "hall",
               {{"caption", &hall.caption},
                {"close", &hall.close},
                {"noDifficulty", &hall.noDifficulty},
                {"bestTip", &hall.bestTip},
                {"unavailable", &hall.unavailable},
                {"empty", &hall.empty},
                {"emptySummary", &hall.emptySummary},
                {"single", &hall.single},
                {"noPartner", &hall.noPartner},
                {"partnerOwner", &hall.partnerOwner}},
               nullptr, [&](ContentTable& table) {
                   // Exactly nine column headings. The legend must use the challenge and best
                   // placeholders, and the summary must use count.
                   hall.columns = textsOf(table, "columns", 9);
                   hall.legend = lines(table, "legend", {"challenge", "best"});
                   hall.summary = lines(table, "summary", {"count"});
               });
    readScreen(root, "achievements",
               {{"caption", &t.achievements.caption}, {"close", &t.achievements.close}});
    auto& daily = t.daily;
    readScreen(root, "daily",
               {{"caption", &daily.caption},
                {"previous", &daily.previous},
                {"next", &daily.next},
                {"thisMonth", &daily.thisMonth},
                {"play", &daily.play},
                {"close", &daily.close},
                {"notPlayed", &daily.notPlayed},
                {"playing", &daily.playing},
                {"saved", &daily.saved},
                {"finishedNoScore", &daily.finishedNoScore},
                {"abandoned", &daily.abandoned},
                {"open", &daily.open},
                {"cellPlaying", &daily.cellPlaying},
                {"cellSaved", &daily.cellSaved},
                {"cellAbandoned", &daily.cellAbandoned},
                {"cellMissed", &daily.cellMissed},
                {"streakLabel", &daily.streakLabel},
                {"bestLabel", &daily.bestLabel},
                {"noBest", &daily.noBest},
                {"legend", &daily.legend},
                {"unavailable", &daily.unavailable}},
               nullptr, [&](ContentTable& table) {
                   // Exactly seven weekday names. The templates after them each carry the
                   // placeholders the calendar fills in.
                   daily.weekdays = textsOf(table, "weekdays", 7);
                   daily.month = table.textTemplate("month", {"year", "month"});
                   daily.date = table.textTemplate("date", {"year", "month", "day"});
                   daily.today = table.textTemplate("today", {"month", "day"});
                   daily.finished = table.textTemplate("finished", {"shown"});
                   daily.streak = table.textTemplate("streak", {"current"});
                   daily.longest = table.textTemplate("longest", {"longest"});
                   daily.bestShown = table.textTemplate("bestShown", {"shown"});
                   daily.practice = table.textTemplate("practice", {"count"});
                   daily.loads = table.textTemplate("loads", {"count"});
                   daily.tipFinished = table.textTemplate("tipFinished", {"date", "shown", "grade"});
                   daily.tipDay = table.textTemplate("tipDay", {"date", "state"});
               });
    readScreen(root, "life",
               {{"chart", &t.life.chart},
                {"diary", &t.life.diary},
                {"tabs", &t.life.tabs},
                {"close", &t.life.close},
                {"chartHint", &t.life.chartHint},
                {"diaryHint", &t.life.diaryHint},
                {"emptyDiary", &t.life.emptyDiary}},
               nullptr, [&](ContentTable& table) { t.life.year = lines(table, "year", {"year"}); });
    readScreen(root, "story",
               {{"choice1", &t.story.choice1},
                {"next", &t.story.next},
                {"choice2", &t.story.choice2},
                {"leave", &t.story.leave}});
    auto& opportunity = t.opportunityEnding;
    readScreen(root, "opportunityEnding",
               {{"caption", &opportunity.caption},
                {"next", &opportunity.next},
                {"leave", &opportunity.leave}});
    auto& ending = t.ending;
    readScreen(root, "ending",
               {{"caption", &ending.caption},
                {"homePage", &ending.homePage},
                {"results", &ending.results},
                {"quit", &ending.quit},
                {"copy", &ending.copy},
                {"chart", &ending.chart},
                {"diary", &ending.diary},
                {"back", &ending.back},
                {"saveCard", &ending.saveCard},
                {"scoreCaption", &ending.scoreCaption},
                {"newRecordTip", &ending.newRecordTip},
                {"copyTip", &ending.copyTip},
                {"chartTip", &ending.chartTip},
                {"saveCardTip", &ending.saveCardTip}},
               nullptr, [&](ContentTable& table) { ending.gold = lines(table, "gold", {"gold"}); });
    auto& card = t.shareCard;
    readScreen(root, "shareCard", {{"title", &card.title}, {"footer", &card.footer}, {"filter", &card.filter}},
               nullptr, [&](ContentTable& table) {
                   // Each line template must contain the placeholders listed for it.
                   // subtitleDifficulty needs both name and difficulty.
                   card.subtitle = lines(table, "subtitle", {"name"});
                   card.subtitleDifficulty = lines(table, "subtitleDifficulty", {"name", "difficulty"});
                   card.gold = lines(table, "gold", {"gold"});
                   card.file = lines(table, "file", {"time"});
               });
    readScreen(root, "talentMarket",
               {{"caption", &t.talentMarket.caption},
                {"apply", &t.talentMarket.apply},
                {"heading", &t.talentMarket.heading}},
               &t.talentMarket.banner,
               [&](ContentTable& table) { t.talentMarket.bands = textsOf(table, "bands", 4); });
    auto& stock = t.stockMarket;
    readScreen(root, "stockMarket",
               {{"caption", &stock.caption},
                {"buyAmount", &stock.buyAmount},
                {"buy", &stock.buy},
                {"sellAmount", &stock.sellAmount},
                {"sell", &stock.sell},
                {"leave", &stock.leave},
                {"index", &stock.index},
                {"cash", &stock.cash},
                {"holding", &stock.holding},
                {"gain", &stock.gain},
                {"trades", &stock.trades},
                {"gainNote", &stock.gainNote}},
               &stock.banner,
               [&](ContentTable& table) { stock.hint = lines(table, "hint", {"minimum", "fee"}); });
    auto& estate = t.estateAgency;
    readScreen(root, "estateAgency",
               {{"caption", &estate.caption},
                {"buy", &estate.buy},
                {"resell", &estate.resell},
                {"leave", &estate.leave},
                {"receptionist", &estate.receptionist},
                {"rule", &estate.rule},
                {"prices", &estate.prices},
                {"houseIndex", &estate.houseIndex}},
               &estate.banner, [&](ContentTable& table) { estate.price = lines(table, "price", {"price"}); });
    auto& house = t.housePurchase;
    readScreen(root, "housePurchase",
               {{"caption", &house.caption}, {"buy", &house.buy}, {"walkAway", &house.walkAway}},
               &house.banner);
    readScreen(root, "carSupermarket",
               {{"caption", &t.carSupermarket.caption}, {"buy", &t.carSupermarket.buy}},
               &t.carSupermarket.banner,
               [&](ContentTable& table) { t.carSupermarket.rank = lines(table, "rank", {"rank"}); });
    readScreen(
        root, "lottery",
        {{"caption", &t.lottery.caption}, {"buy", &t.lottery.buy}, {"quit", &t.lottery.quit}},
        &t.lottery.banner, [&](ContentTable& table) {
            // The six listed placeholders are required. thirdOdds is optional, so a rules text may
            // leave it out without failing.
            t.lottery.rules = lines(table, "rules",
                                    {"price", "firstOdds", "firstPrize", "secondOdds", "secondPrize", "thirdPrize"},
                                    {"thirdOdds"});
        });
    readScreen(root, "matchmaking",
               {{"caption", &t.matchmaking.caption}, {"matchmaker", &t.matchmaking.matchmaker}},
               &t.matchmaking.banner);
    readScreen(root, "event",
               {{"caption", &t.event.caption}, {"accept", &t.event.accept}, {"decline", &t.event.decline}});
    readScreen(root, "destiny",
               {{"caption", &t.destiny.caption}, {"go", &t.destiny.go}, {"pictureTip", &t.destiny.pictureTip}});
    auto& chance = t.opportunity;
    // option1 to option4 fill options[0] to options[3] in that order.
    readScreen(root, "opportunity",
               {{"caption", &chance.caption},
                {"group", &chance.group},
                {"option1", &chance.options[0]},
                {"option2", &chance.options[1]},
                {"option3", &chance.options[2]},
                {"option4", &chance.options[3]},
                {"ok", &chance.ok},
                {"close", &chance.close},
                {"love", &chance.love},
                {"career", &chance.career},
                {"hint", &chance.hint}});
    readScreen(root, "messageBox", {{"caption", &t.messageBox.caption}, {"ok", &t.messageBox.ok}});
    // The popup table has no plain texts, only the units list. Every unit must be non-empty, but
    // the list's length is not checked.
    readScreen(root, "popup", {}, nullptr,
               [&](ContentTable& table) {
                   t.popup.units = table.texts("units");
                   for (const std::string& unit : t.popup.units)
                       if (unit.empty()) table.fail("units", "an empty unit");
               });
    auto& main = t.main;
    // venues follow a fixed order: 0 stock market, 1 talent market, 2 estate agency, 3 car
    // supermarket, 4 matchmaking, 5 lottery. volumes run from loudest at 0 to off at 3.
    readScreen(root, "main",
               {{"caption", &main.caption},
                {"slider", &main.slider},
                {"nextMonth", &main.nextMonth},
                {"stockMarket", &main.venues[0]},
                {"talentMarket", &main.venues[1]},
                {"estateAgency", &main.venues[2]},
                {"carSupermarket", &main.venues[3]},
                {"matchmaking", &main.venues[4]},
                {"lottery", &main.venues[5]},
                {"volumeLoudest", &main.volumes[0]},
                {"volumeMiddle", &main.volumes[1]},
                {"volumeLow", &main.volumes[2]},
                {"volumeOff", &main.volumes[3]},
                {"gameMenu", &main.gameMenu},
                {"optionsMenu", &main.optionsMenu},
                {"helpMenu", &main.helpMenu},
                {"newGame", &main.newGame},
                {"save", &main.save},
                {"load", &main.load},
                {"lifeRecord", &main.lifeRecord},
                {"hall", &main.hall},
                {"achievements", &main.achievements},
                {"daily", &main.daily},
                {"explain", &main.explain},
                {"help", &main.help},
                {"tips", &main.tips},
                {"homePage", &main.homePage},
                {"ranking", &main.ranking},
                {"authorMessage", &main.authorMessage},
                {"about", &main.about}});
    auto& labels = main.labels;
    // The main window's labels come from their own top-level table, mainLabels, and are stored
    // inside main.
    readScreen(root, "mainLabels",
               {{"status", &labels.status},
                {"plan", &labels.plan},
                {"city", &labels.city},
                {"monthsBefore", &labels.monthsBefore},
                {"monthsAfter", &labels.monthsAfter},
                {"workSide", &labels.workSide},
                {"freeSide", &labels.freeSide},
                {"freeHoursBefore", &labels.freeHoursBefore},
                {"freeHoursAfter", &labels.freeHoursAfter},
                {"workIncome", &labels.workIncome}});
    // Closed after every screen has been read, so an unknown top-level table fails the whole read.
    root.done();
    // Wraps the filled block; the constructor binds every reference to it.
    return ScreenTexts(std::move(parts));
}

}  // namespace qingwu
