#pragma once
// The words of the windows the game's course opens (screens.toml): the month's event, the stories,
// the destiny, the opportunity and the ending.
#include <string>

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
};

struct EventTexts {
    std::string caption, accept, decline;
};

struct DestinyTexts {
    std::string caption, go;
};

struct OpportunityTexts {
    std::string caption, group, ok, close;
    std::string options[4];  // the four reactions' captions until the opportunity shows its own
};

}  // namespace qingwu
