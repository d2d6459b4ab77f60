#pragma once
#include <string_view>
#include "session/Screen.h"

namespace qingwu {

// The splash screen `start`: title, version, publisher link and the two buttons.
class StartScreen final : public Screen {
public:
    // The fixed picture its window shows.
    static constexpr std::string_view kPicture = "pict/start.p";
    StartScreen();

private:
    void startGame(Session& session);
    void openErrorHelp(Session& session);
    void openHomePage(Session& session);
};

}  // namespace qingwu
