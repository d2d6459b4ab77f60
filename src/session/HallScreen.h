#pragma once
#include "content/ScreenTexts.h"
#include "session/Screen.h"

namespace qingwu {

// `lives`: the window "人生档案" of the menu "游戏" — the hall of finished lives kept beside the
// saves, read when the window opens.
class HallScreen final : public Screen {
public:
    HallScreen(const ScreenTexts::Hall& texts, Variant variant);
    static constexpr const char* kId = "lives";
    static HallScreen& openFor(Session& session, Variant variant);
    NamedValues values(const Session& session) const override;
    // Copies a finished life's challenge code for the player to send to a friend, with the notice
    // the ending's copy shows.
    static void copyChallenge(Session& session, const std::string& code);
};

}  // namespace qingwu
