#pragma once
// The words of the screens (screens.toml): each window's caption, its controls' captions and the
// fixed words its view shows around them.
#include <string>
#include <vector>

#include "content/ContentReader.h"
#include "content/TextTemplate.h"

namespace qingwu {

// The band across the top of a venue's window: an emblem, the venue's name and its motto.
struct VenueBanner {
    std::string emblem;
    std::string title;
    std::string motto;
};

// One table per screen; every text is required, so a screen never shows an empty caption.
struct ScreenTexts {
    // The splash screen: the title and the version line name the version the player sees
    // (version.toml), filled in as they are read.
    struct Start {
        std::string caption, start, errorHelp;
        std::string daily, challenge;  // the challenge buttons of ours
        std::string title, line, versionLine, publisher;
    } start;
    // The window of ours where a challenge code is typed (or the day's is shown) before it starts.
    struct Challenge {
        std::string caption, intro, code, start, cancel, fixes, gender, path, noOption, copy, best;
        TextTemplate dailyIntro;  // {date}
        TextTemplate label;       // {code}: the label that names a challenge game's code
        TextTemplate copied;      // {code}
        // Why a typed code is refused.
        TextTemplate empty;       // {example}
        TextTemplate length;      // {count}
        TextTemplate symbol;      // {symbol}
        std::string check, choices;
    } challenge;
    struct ErrorHelp {
        std::string caption;
    } errorHelp;
    struct Disclaimer {
        std::string caption, agree, disagree, male, female;
        std::string prompt;  // over the gender buttons
    } disclaimer;
    struct Path {
        std::string caption;
    } path;
    struct PathConfirm {
        std::string caption, ok, reconsider;
    } pathConfirm;
    struct Difficulty {
        std::string caption, ok;
    } difficulty;
    struct StatusPopup {
        std::string caption, close;
    } statusPopup;
    struct ResultPopup {
        std::string caption, ok;
    } resultPopup;
    struct Office {
        std::string caption, ok, speaker;
    } office;
    struct Tip {
        std::string caption, next, close;
        std::string heading;  // over the tip
    } tip;
    // The window's title is also the heading of its page.
    struct Help {
        std::string caption, subtitle;
    } help;
    struct About {
        std::string caption, title, ok, checkUpdate;
    } about;
    struct VersionPage {
        std::string caption;
    } versionPage;
    struct AuthorMessage {
        std::string caption, changeMusic;
        std::string playing;  // before the title of the music on
    } authorMessage;
    // The window's title is also the heading of its page.
    struct Hall {
        std::string caption, close;
        std::vector<std::string> columns;  // the table's, before the challenge's (its caption)
        std::string noDifficulty;          // the difficulty of a life whose variant has none
        TextTemplate legend;               // challenge, best: the mark of the best lives
        std::string bestTip;               // a best life's tip (a challenge's: the challenge's best)
        std::string unavailable, empty;    // instead of the table
        std::string emptySummary;          // beside the heading, without lives
        TextTemplate summary;              // count
        // The partner's column names the partner alone: `single` for a text that begins with
        // `noPartner`, and a partner's text without the `partnerOwner` words it begins with.
        std::string single, noPartner, partnerOwner;
    } hall;
    struct Achievements {
        std::string caption, close;
    } achievements;
    // The window's title is the caption of the tab on show.
    struct Life {
        std::string chart, diary, tabs, close;
        std::string chartHint, diaryHint;  // beside the tabs, for the page on show
        std::string emptyDiary;            // the diary of a record without entries
        TextTemplate year;                 // year: the heading of a year of the diary, in words
    } life;
    // The captions of the story windows are the stories' own (stories.toml).
    struct Story {
        std::string choice1, next, choice2, leave;
    } story;
    struct OpportunityEnding {
        std::string caption, next, leave;
    } opportunityEnding;
    struct Ending {
        std::string caption, homePage, results, quit, copy, chart, diary, back, saveCard;
        std::string scoreCaption;  // beside the score, here and on the share card
        std::string newRecordTip, copyTip, chartTip, saveCardTip;
        TextTemplate gold;  // gold: the score's gold content in percent
    } ending;
    // The picture of a finished life to share (its file, and the dialog that saves it, whose
    // title is the ending's button).
    struct ShareCard {
        std::string title, footer;
        TextTemplate subtitle;            // name: the variant's
        TextTemplate subtitleDifficulty;  // name, difficulty
        TextTemplate gold;                // gold
        TextTemplate file;                // time: the file name proposed
        std::string filter;               // the dialog's kind of file
    } shareCard;
    struct TalentMarket {
        std::string caption, apply;
        VenueBanner banner;
        std::string heading;                // over the posts
        std::vector<std::string> bands;     // the four levels' tags, from the first job up
    } talentMarket;
    struct StockMarket {
        std::string caption, buyAmount, buy, sellAmount, sell, leave;
        VenueBanner banner;
        std::string index, cash, holding, gain;  // the board's captions
        std::string trades;                      // the trades' frame
        TextTemplate hint;                       // minimum, fee: the rules of a trade
        std::string gainNote;
    } stockMarket;
    struct EstateAgency {
        std::string caption, buy, resell, leave;
        VenueBanner banner;
        std::string receptionist;  // what a screen reader calls her picture
        std::string rule, prices;  // the rule of one house, the heading of the base prices
        TextTemplate price;        // price: a base price
        std::string houseIndex;    // before the month's house price index
    } estateAgency;
    struct HousePurchase {
        std::string caption, buy, walkAway;
        VenueBanner banner;
    } housePurchase;
    struct CarSupermarket {
        std::string caption, buy;
        VenueBanner banner;
        TextTemplate rank;  // rank: what a screen reader calls an offer's number
    } carSupermarket;
    struct Lottery {
        std::string caption, buy, quit;
        VenueBanner banner;
        // The rules beside the picture: price, and each prize's odds (per thousand, in words) and
        // amount (in ten thousands), prizes from the largest; the third prize's odds may stand as
        // written.
        TextTemplate rules;  // price, firstOdds, firstPrize, secondOdds, secondPrize, thirdPrize; thirdOdds
    } lottery;
    struct Matchmaking {
        std::string caption;
        VenueBanner banner;
        std::string matchmaker;  // what a screen reader calls her picture without its tip
    } matchmaking;
    struct Event {
        std::string caption, accept, decline;
    } event;
    struct Destiny {
        std::string caption, go;
        std::string pictureTip;
    } destiny;
    struct Opportunity {
        std::string caption, group, ok, close;
        std::string options[4];  // the four reactions' captions until the opportunity shows its own
        std::string love, career;  // the indices' bars
        std::string hint;          // until a reaction is chosen
    } opportunity;
    // The game's message box.
    struct MessageBox {
        std::string caption, ok;
    } messageBox;
    // The popups keep an attribute with its change, and a number with one of these units, on one
    // line.
    struct Popup {
        std::vector<std::string> units;
    } popup;
    struct Main {
        std::string caption, slider, nextMonth;
        // The venues' buttons: stock market, talent market, estate agency, car supermarket,
        // matchmaking agency, lottery (the order of the venues).
        std::string venues[6];
        // The volume menu's entries, loudest first.
        std::string volumes[4];
        std::string gameMenu, optionsMenu, helpMenu;
        std::string newGame, save, load, lifeRecord, hall, achievements, explain;
        std::string help, tips, homePage, ranking, authorMessage, about;
        // The fixed texts of the panels, around the values and controls.
        struct Labels {
            std::string status, plan, city;
            std::string monthsBefore, monthsAfter;  // … monthsLeft …
            std::string workSide, freeSide;         // the slider's two ends
            std::string freeHoursBefore, freeHoursAfter;  // … freeHours …
            std::string workIncome;
        } labels;
    } main;
};

// Reads screens.toml; throws ContentError naming file, table and key on a missing or unknown text.
ScreenTexts readScreenTexts(const ContentSource& source);

}  // namespace qingwu
