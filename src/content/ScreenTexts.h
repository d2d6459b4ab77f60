#pragma once
// The words of the screens (screens.toml): each window's caption and its controls' captions.
#include <string>

#include "content/ContentSource.h"
#include "content/StartTexts.h"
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
    // Read on its own before the rest: the splash screen shows before the tables are loaded.
    using Start = StartTexts;
    Start start;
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
    } tip;
    struct Help {
        std::string caption;
    } help;
    struct About {
        std::string caption, title, ok, checkUpdate;
    } about;
    struct VersionPage {
        std::string caption;
    } versionPage;
    struct AuthorMessage {
        std::string caption, changeMusic;
    } authorMessage;
    struct Hall {
        std::string caption, close;
    } hall;
    struct Achievements {
        std::string caption, close;
    } achievements;
    // The window's title is the caption of the tab on show.
    struct Life {
        std::string chart, diary, tabs, close;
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
    } ending;
    struct TalentMarket {
        std::string caption, apply;
        VenueBanner banner;
    } talentMarket;
    struct StockMarket {
        std::string caption, buyAmount, buy, sellAmount, sell, leave;
        VenueBanner banner;
    } stockMarket;
    struct EstateAgency {
        std::string caption, buy, resell, leave;
        VenueBanner banner;
    } estateAgency;
    struct HousePurchase {
        std::string caption, buy, walkAway;
        VenueBanner banner;
    } housePurchase;
    struct CarSupermarket {
        std::string caption, buy;
        VenueBanner banner;
    } carSupermarket;
    struct Lottery {
        std::string caption, buy, quit;
        VenueBanner banner;
    } lottery;
    struct Matchmaking {
        std::string caption;
        VenueBanner banner;
    } matchmaking;
    struct Event {
        std::string caption, accept, decline;
    } event;
    struct Destiny {
        std::string caption, go;
    } destiny;
    struct Opportunity {
        std::string caption, group, ok, close;
        std::string options[4];  // the four reactions' captions until the opportunity shows its own
    } opportunity;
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
