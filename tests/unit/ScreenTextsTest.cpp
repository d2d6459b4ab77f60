// The screens' words come from screens.toml: a screen built from the tables shows the words of its
// table, not words of its own.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "content/ChallengeTexts.h"
#include "content/DialogTexts.h"
#include "content/GameWindowTexts.h"
#include "content/MainTexts.h"
#include "content/Opportunity.h"
#include "content/Tables.h"
#include "content/ScreenTexts.h"
#include "content/StartTexts.h"
#include "content/VenueTexts.h"
#include "session/AboutScreen.h"
#include "session/AuthorMessageScreen.h"
#include "session/CarSupermarketScreen.h"
#include "session/DifficultyScreen.h"
#include "session/ChallengeScreen.h"
#include "session/DisclaimerScreen.h"
#include "session/EndingScreen.h"
#include "session/ErrorHelpScreen.h"
#include "session/EstateAgencyScreen.h"
#include "session/AchievementsScreen.h"
#include "session/HallScreen.h"
#include "session/HelpScreen.h"
#include "session/HousePurchaseScreen.h"
#include "session/LifeScreen.h"
#include "session/DestinyScreen.h"
#include "session/EventScreen.h"
#include "session/LotteryScreen.h"
#include "session/MainScreen.h"
#include "session/OpportunityWindow.h"
#include "session/MatchmakingScreen.h"
#include "session/OfficeScreen.h"
#include "session/OpportunityEnding.h"
#include "session/PathConfirmScreen.h"
#include "session/PathScreen.h"
#include "session/ResultPopup.h"
#include "session/StartScreen.h"
#include "session/StatusPopup.h"
#include "session/StockMarketScreen.h"
#include "session/StoryScreen.h"
#include "session/TalentMarketScreen.h"
#include "session/TipScreen.h"
#include "session/VersionPageScreen.h"
#include "../TestTables.h"

using namespace qingwu;

namespace {

// Prefix put in front of every quoted value in screens.toml, so any text that starts with it came
// from that file.
constexpr std::string_view kMark = "新";

// The real content with every text of screens.toml marked, so that a caption from anywhere else
// shows.
const Tables& markedTables() {
    // Loads the real content once and passes every file through unchanged except screens.toml,
    // whose text is rewritten before parsing.
    static const Tables tables = [] {
        const ContentSource real = contentFolder(QINGWU_CONTENT_DIR);
        return Tables::load([&](std::string_view name) {
            const std::string text = real(name);
            if (name != "screens.toml") return text;
            std::string marked;
            // Copies the text up to and including each `= "` and then appends the mark, so `title
            // = "X"` becomes `title = "新X"`. The last piece runs to the end of the text. A value
            // written without the space before the quote stays unmarked.
            for (std::size_t at = 0, next; at < text.size(); at = next) {
                next = text.find("= \"", at);
                next = next == std::string::npos ? text.size() : next + 3;
                marked.append(text, at, next - at);
                // This tests the copied text rather than the found position, because the final
                // piece ends at the text's end and usually not at an opening quote.
                if (marked.ends_with("= \"")) marked += kMark;
            }
            return marked;
        });
    }();
    return tables;
}

const ScreenTexts& markedTexts() { return markedTables().screens; }

bool marked(std::string_view text) {
    return text.starts_with(kMark);
}

// A banner counts as marked only when its emblem, title and motto all are.
bool markedBanner(const VenueBanner& banner) {
    return marked(banner.emblem) && marked(banner.title) && marked(banner.motto);
}

}  // namespace

// Every screen is built from the marked tables. Its caption must be marked unless captionFromTable
// is false, and exactly controlsFromTable control captions must carry the mark.
TEST(ScreenTexts, EveryScreenShowsTheWordsOfItsTable) {
    const ScreenTexts& t = markedTexts();
    const Tables& all = markedTables();
    const Variant male = Variant::Male;
    const struct {
        const char* screen;
        std::function<std::unique_ptr<Screen>()> make;
        bool captionFromTable;  // the story windows' captions are the stories' own
        int controlsFromTable;  // the others name posts, paths, options or people of other tables
    } cases[] = {
        {"start", [&] { return std::make_unique<StartScreen>(t.start); }, true, 4},
        // The code's box and two buttons, and the two buttons of a friend's shared life.
        {"challenge", [&] { return std::make_unique<ChallengeScreen>(all, t.challenge.intro, "", ""); }, true, 5},
        {"errorHelp", [&] { return std::make_unique<ErrorHelpScreen>(t.errorHelp); }, true, 0},
        {"disclaimer", [&] { return std::make_unique<DisclaimerScreen>(t.disclaimer); }, true, 4},
        {"path", [&] { return std::make_unique<PathScreen>(all, male); }, true, 0},
        {"pathConfirm", [&] { return std::make_unique<PathConfirmScreen>(all, male, 0); },
         true, 2},
        {"difficulty", [&] { return std::make_unique<DifficultyScreen>(all); }, true, 1},
        {"statusPopup", [&] { return std::make_unique<StatusPopup>(t.statusPopup); }, true, 2},
        {"resultPopup", [&] { return std::make_unique<ResultPopup>(t.resultPopup); }, true, 2},
        {"office", [&] { return std::make_unique<OfficeScreen>(t.office); }, true, 1},
        {"tip", [&] { return std::make_unique<TipScreen>(t.tip, std::vector<std::string>{}); },
         true, 2},
        {"help", [&] { return std::make_unique<HelpScreen>(t.help); }, true, 0},
        {"about", [&] { return std::make_unique<AboutScreen>(t.about); }, true, 2},
        {"versionPage", [&] { return std::make_unique<VersionPageScreen>(t.versionPage); }, true,
         0},
        {"authorMessage", [&] { return std::make_unique<AuthorMessageScreen>(t.authorMessage); },
         true, 1},
        {"hall", [&] { return std::make_unique<HallScreen>(t.hall, male); }, true, 1},
        {"achievements", [&] { return std::make_unique<AchievementsScreen>(t.achievements, male); }, true, 1},
        {"life", [&] { return std::make_unique<LifeScreen>(t.life, male); }, true, 3},
        {"story",
         [&] { return std::make_unique<StoryScreen>(all, StoryScreen::Story::ZhaoJun); }, false,
         4},
        {"opportunityEnding",
         [&] { return std::make_unique<OpportunityEnding>(t.opportunityEnding); }, true, 4},
        {"ending", [&] { return std::make_unique<EndingScreen>(all, male); }, true, 8},
        {"talentMarket", [&] { return std::make_unique<TalentMarketScreen>(all, male); },
         true, 12},
        {"stockMarket", [&] { return std::make_unique<StockMarketScreen>(all, male); },
         true, 5},
        {"estateAgency", [&] { return std::make_unique<EstateAgencyScreen>(all, male); },
         true, 3},
        {"housePurchase",
         [&] { return std::make_unique<HousePurchaseScreen>(all, male, 0); }, true, 9},
        {"carSupermarket",
         [&] { return std::make_unique<CarSupermarketScreen>(all, male); }, true, 5},
        {"lottery", [&] { return std::make_unique<LotteryScreen>(all, male); }, true, 3},
        {"matchmaking", [&] { return std::make_unique<MatchmakingScreen>(all, male); },
         true, 0},
        {"event", [&] { return std::make_unique<EventScreen>(all, male); }, true, 3},
        // The destiny story's three choices are the story's own.
        {"destiny", [&] { return std::make_unique<DestinyScreen>(all); }, true, 1},
        {"opportunity", [&] { return std::make_unique<OpportunityWindow>(all); }, true, 6},
        // The activities are the activity table's; the venues' disabled twins and the menus count.
        {"main", [&] { return std::make_unique<MainScreen>(all, male); }, true, 27},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        // Each screen is built fresh by its factory and destroyed at the end of its iteration.
        const std::unique_ptr<Screen> screen = c.make();
        EXPECT_EQ(marked(screen->windowCaption()), c.captionFromTable) << screen->windowCaption();
        int fromTable = 0;
        for (const Control& control : screen->controls())
            fromTable += marked(control.caption) ? 1 : 0;
        // The count must match exactly, so a control that starts or stops taking its words from
        // screens.toml changes it.
        EXPECT_EQ(fromTable, c.controlsFromTable);
    }
    // What the screens keep for later: the splash screen's words for its view, the tabs' group,
    // the clerk's line and the venues' banners.
    const StartScreen start(t.start);
    // Words kept outside the captions are checked too: the start screen's four texts, the group of
    // the first control on the life and opportunity screens, the office's speaker, each venue's
    // banner, and the main screen's slider tooltip and labels.
    for (const std::string* text : {&start.texts().title, &start.texts().line, &start.texts().versionLine,
                                    &start.texts().publisher})
        EXPECT_TRUE(marked(*text)) << *text;
    const LifeScreen life(t.life, male);
    EXPECT_TRUE(marked(life.controls().front().group));
    EXPECT_TRUE(marked(OpportunityWindow(all).controls().front().group));
    EXPECT_TRUE(marked(OfficeScreen(t.office).speaker()));
    EXPECT_TRUE(markedBanner(TalentMarketScreen(all, male).banner()));
    EXPECT_TRUE(markedBanner(StockMarketScreen(all, male).banner()));
    EXPECT_TRUE(markedBanner(EstateAgencyScreen(all, male).banner()));
    EXPECT_TRUE(markedBanner(HousePurchaseScreen(all, male, 0).banner()));
    EXPECT_TRUE(markedBanner(CarSupermarketScreen(all, male).banner()));
    EXPECT_TRUE(markedBanner(LotteryScreen(all, male).banner()));
    EXPECT_TRUE(markedBanner(MatchmakingScreen(all, male).banner()));
    const MainScreen main(all, male);
    // The slider is found by its name, and its tooltip is checked rather than its caption.
    EXPECT_TRUE(marked(main.controls()[static_cast<std::size_t>(main.indexOf("slider"))].tooltip));
    const auto& labels = main.texts().labels;
    for (const std::string* label : {&labels.status, &labels.plan, &labels.city, &labels.monthsBefore,
                                     &labels.monthsAfter, &labels.workSide, &labels.freeSide,
                                     &labels.freeHoursBefore, &labels.freeHoursAfter, &labels.workIncome})
        EXPECT_TRUE(marked(*label)) << *label;
}
