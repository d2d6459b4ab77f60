#pragma once
#include <string_view>

#include "content/ScreenTexts.h"
#include "content/StartTexts.h"
#include "session/Screen.h"

namespace qingwu {

// The splash screen `start`: title, version, publisher link, the two buttons, the two challenge
// buttons of ours and the daily challenge's calendar.
class StartScreen final : public Screen {
public:
    // The fixed picture its window shows.
    static constexpr std::string_view kPicture = "pict/start.p";
    explicit StartScreen(const ScreenTexts::Start& texts);
    // The splash screen's words, as the session gave them (before the tables are read).
    const ScreenTexts::Start& texts() const { return texts_; }

private:
    void startGame(Session& session);
    void openErrorHelp(Session& session);
    void openHomePage(Session& session);

    ScreenTexts::Start texts_;  // a copy: the words may come from the screens file alone
};

}  // namespace qingwu
