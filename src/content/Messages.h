#pragma once
// The game's messages (messages.toml): fixed texts, and templates composed from names and numbers,
// with the career paths of the graduate and the prizes of the lottery.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "content/TextTemplate.h"
#include "core/MonthAdvance.h"

namespace qingwu {

// One of the graduate's career paths, with its confirmation and, for the paths that do not lead
// on, the refusal that "确定" brings in each variant.
struct CareerPath {
    std::string button;
    std::string picture;
    std::string confirmation;
    std::array<std::string, 2> refusal;  // male, female; empty for the path that leads on
};

// A prize of the lottery: the draw values it covers and what it pays.
struct LotteryPrize {
    std::int64_t from = 0, to = 0;
    double amount = 0;
    int happiness = 0;
    std::array<std::string, 2> text;  // male, female
};

// The game's messages (messages.toml): fixed texts, and templates composed from names and numbers.
struct Messages {
    std::string noMoney, noTime;
    GameOverScenes ends;
    std::vector<CareerPath> paths;
    std::string overtimeReason, longLeaveReason, leaveReason, overtime, leave, minimumWorkDays;
    TextTemplate office;  // reason, days, income
    std::string saveExplanation, saveFailed, loadNotRecorded, nothingChanged;
    std::string missingState, unreadableState, emptyState, damagedState;
    std::string missingCheck, unreadableCheck, emptyCheck, damagedCheck;
    TextTemplate shortState;  // found, needed
    TextTemplate challengeUnread;  // file
    std::string savedNotice, loadedNotice, copiedNotice;
    TextTemplate shareCardNotice;  // path
    TextTemplate shareCardFailed;  // path
    std::string quitCaption, quitQuestion, quitSave, quitDiscard, quitCancel;
    std::string saveBusy;
    TextTemplate saveInTheWay;  // entry
    // A finished life that could not join the hall of lives, and why.
    TextTemplate hallFailed;  // reason
    std::string hallNoFolder, hallNotWritable, hallDiskFull, hallUnusable, hallBusy,
        hallWriteFailed;
    // Earned achievements that could not be written, and why (the hall's reasons but this one).
    TextTemplate achievementsFailed;  // reason
    std::string achievementsUnusable;
    // As the program closes: achievements kept in the other save folder, or lost.
    TextTemplate achievementsKeptElsewhere;  // count, reason, folder
    TextTemplate achievementsLost;           // count, reason
    std::string applicationFailed;
    TextTemplate postRow;  // company, level, pay
    TextTemplate hired;    // company, level, fee, gain, social
    std::string carTooDear;
    TextTemplate carBought;  // model, bonus
    std::string houseTooDear;
    TextTemplate houseBought;    // house, experience, ability, happiness, upkeep
    TextTemplate houseResold;    // house
    TextTemplate houseQuestion;  // house
    std::string buyTooMuch, sellTooMuch;
    TextTemplate buyTooSmall, buyLastHundred, sellTooSmall;  // minimum: the least trade
    std::string lotteryReady, noPrize;
    std::vector<LotteryPrize> prizes;
    TextTemplate brokenUp;       // name
    TextTemplate deepened;       // name, amount
    TextTemplate resultOpening;  // job, car, house, partner
    TextTemplate resultScored;   // score, gold
    std::string resultUnscored, newRecord, invitation;
    TextTemplate shareStats;  // health, money, ability, experience, happiness, morality,
                              // socialLabel, social, job, car, house, partner
    // Per variant (male, female): stats, score, gold; optional marriage, career, difficulty.
    std::array<TextTemplate, 2> shareScored;
    // Per variant: stats; optional marriage, career.
    std::array<TextTemplate, 2> shareUnscored;
    std::string opportunityOpening;
    TextTemplate tipsMissing;  // file
    std::string helpHeading;
    TextTemplate helpLayout;    // help, heading, notice
    struct Track {
        std::string sound, title;
    };
    std::vector<Track> tracks;  // the author's message's music, in the order it cycles
};

}  // namespace qingwu
