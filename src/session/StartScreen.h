#pragma once
#include <string_view>

#include "content/ScreenTexts.h"
#include "session/Screen.h"

namespace qingwu {

// The splash screen `start`: title, version, publisher link, the two buttons and the two challenge
// buttons of ours.
class StartScreen final : public Screen {
public:
    // The fixed picture its window shows.
    static constexpr std::string_view kPicture = "pict/start.p";
    explicit StartScreen(const ScreenTexts::Start& texts);

private:
    void startGame(Session& session);
    void openErrorHelp(Session& session);
    void openHomePage(Session& session);
};

}  // namespace qingwu
