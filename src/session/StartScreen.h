#pragma once
#include "session/Screen.h"

namespace qingwu {

// The splash screen `start`: title, version, publisher link and the two buttons.
class StartScreen final : public Screen {
public:
    StartScreen();

private:
    void startGame(Session& session);
    void openErrorHelp(Session& session);
    void openHomePage(Session& session);
};

}  // namespace qingwu
