#pragma once
// The words of the windows the game's course opens (screens.toml): the month's event, the stories,
// the destiny, the opportunity and the ending.
#include <string>
#include <vector>

#include "content/TextTemplate.h"

namespace qingwu {

// The captions of the story windows are the stories' own (stories.toml).
struct StoryTexts {
    std::string choice1, next, choice2, leave;
};

struct OpportunityEndingTexts {
    std::string caption, next, leave;
};

struct EndingScreenTexts {
    std::string caption, homePage, results, quit, copy, chart, diary, back, saveCard;
    std::string scoreCaption;  // beside the score, here and on the share card
    std::string newRecordTip, copyTip, chartTip, saveCardTip;
    TextTemplate gold;  // gold: the score's gold content in percent
};

// The picture of a finished life to share (its file, and the dialog that saves it, whose title is
// the ending's button).
struct ShareCardTexts {
    std::string title, footer;
    TextTemplate subtitle;            // name: the variant's
    TextTemplate subtitleDifficulty;  // name, difficulty
    TextTemplate gold;                // gold
    TextTemplate file;                // time: the file name proposed
    std::string filter;               // the dialog's kind of file
};

struct EventTexts {
    std::string caption, accept, decline;
};

struct DestinyTexts {
    std::string caption, go;
    std::string pictureTip;
};

struct OpportunityTexts {
    std::string caption, group, ok, close;
    std::string options[4];  // the four reactions' captions until the opportunity shows its own
    std::string love, career;  // the indices' bars
    std::string hint;          // until a reaction is chosen
};

}  // namespace qingwu
