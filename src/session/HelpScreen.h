#pragma once
#include <string>

#include "content/ScreenTexts.h"
#include "session/Screen.h"

namespace qingwu {

// `Form12`: the game's help, one scrolling text (menu 帮助 / 游戏帮助).
class HelpScreen final : public Screen {
public:
    explicit HelpScreen(const ScreenTexts::Help& texts);
    // The whole help: the help content followed by the notice of terms of the first screen.
    static std::string text(const Tables& tables);
};

}  // namespace qingwu
