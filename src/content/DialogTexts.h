#pragma once
// The words of the small windows beside the game (screens.toml): help, popups, the hall, the life
// record …
#include <string>

namespace qingwu {

struct ErrorHelpTexts {
    std::string caption;
};

struct DisclaimerTexts {
    std::string caption, agree, disagree, male, female;
};

struct PathTexts {
    std::string caption;
};

struct PathConfirmTexts {
    std::string caption, ok, reconsider;
};

struct DifficultyTexts {
    std::string caption, ok;
};

struct StatusPopupTexts {
    std::string caption, close;
};

struct ResultPopupTexts {
    std::string caption, ok;
};

struct OfficeTexts {
    std::string caption, ok, speaker;
};

struct TipTexts {
    std::string caption, next, close;
};

struct HelpTexts {
    std::string caption;
};

struct AboutTexts {
    std::string caption, title, ok, checkUpdate;
};

struct VersionPageTexts {
    std::string caption;
};

struct AuthorMessageTexts {
    std::string caption, changeMusic;
};

struct HallTexts {
    std::string caption, close;
};

struct AchievementsTexts {
    std::string caption, close;
};

// The window's title is the caption of the tab on show.
struct LifeTexts {
    std::string chart, diary, tabs, close;
};

}  // namespace qingwu
