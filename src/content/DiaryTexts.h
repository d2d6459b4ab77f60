#pragma once
// The words of the life diary and of the chart beside it (diary.toml).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content/TextTemplate.h"

namespace qingwu {

// The words of the life diary (diary.toml); the blanks of each template are named beside it.
struct DiaryTexts {
    // How the diary closes a sentence: the marks that end one, the stop it adds where none does,
    // and the pauses it drops from a sentence's end.
    std::vector<std::string> sentenceEnds, pauses;
    std::string fullStop;
    // Counts in words: the digits from zero to nine, two as a count, and ten.
    std::vector<std::string> digits;
    std::string two, ten;
    TextTemplate yuan, tenThousandYuan, hundredMillionYuan;  // amount
    // The words that begin the texts of what the player owns; a visit tells the thing without them.
    std::string ownerWords;
    TextTemplate startHeading;                  // age
    TextTemplate monthHeading, restartHeading;  // month, age
    TextTemplate start;                         // age, standing
    TextTemplate restart;                       // standing
    TextTemplate employed;                      // job, money
    TextTemplate unemployed;                    // money
    TextTemplate activities;                    // list
    std::string separator, lastSeparator, quietMonth;
    std::map<std::string, TextTemplate, std::less<>> activityPhrases;  // by caption: count
    TextTemplate otherActivity;                                        // caption, count
    TextTemplate hired, refused;                                       // post
    struct Trade {
        TextTemplate bought, sold;                  // item, price
        TextTemplate boughtUnpriced, soldUnpriced;  // item
    };
    Trade car, house;
    TextTemplate stockBought, stockSold;  // amount
    TextTemplate lotteryDrawn;            // number
    TextTemplate lotteryWon;              // number, prize
    TextTemplate lotteryLost;             // number
    TextTemplate matched, unmatched;      // name
    TextTemplate decision;                // question, answer, result
    std::string agreed, declined, undecided;
    TextTemplate chose;  // caption
    std::string jobLost;
    TextTemplate jobChanged;                 // job
    TextTemplate owned;                      // owns
    TextTemplate intoDebt, outOfDebt;        // money
    TextTemplate rose, fell;                 // before, after
    TextTemplate partnerFound, partnerLost;  // partner
    std::string marriage;
    TextTemplate opportunity;                                 // situation, choice
    TextTemplate opportunityUnknown;                          // choice
    TextTemplate choice;                                      // choice
    std::map<std::string, std::string, std::less<>> stories;  // by the screen that tells the story
    TextTemplate otherStory;                                  // id
    std::string graduated;
    std::map<std::string, std::string, std::less<>> deaths;  // by cause
    std::string otherEnd;
    // The chart beside the diary.
    struct Chart {
        std::string moneyAxis, moneyLegend;          // the money axis's title, its line's legend
        std::string accepted, declined, unanswered;  // the legend of the event bars
        std::string eventsRow, turnsRow;             // the rows of the event bars and the turns
        std::string start;                           // the time axis at the start
        TextTemplate month;                          // month
        TextTemplate age;                            // age
        TextTemplate hoverStart;                     // age
        TextTemplate hoverMonth;                     // month, age
        TextTemplate hoverMoney;                     // money
        std::string minus;                           // a money tick below zero
        TextTemplate tenThousand, hundredMillion;    // amount: money ticks
        std::string empty;                           // a record without entries
        // The turns' chips, by kind: job, car, house, partner, marriage, load.
        std::string jobGlyph, carGlyph, houseGlyph, partnerGlyph, marriageGlyph, loadGlyph;
        TextTemplate jobMark;  // job
        std::string marriageMark, loadMark;
        TextTemplate eventTip;  // month
        std::string acceptedTip, declinedTip, unansweredTip;
        TextTemplate otherTip;  // caption
        TextTemplate markTip;   // month, text
    };
    Chart chart;
};

}  // namespace qingwu
