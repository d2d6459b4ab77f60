#pragma once
#include "session/Screen.h"

namespace qingwu {

// `ad`: the version page, an embedded view of the game's news page.
class VersionPageScreen final : public Screen {
public:
    VersionPageScreen();
    // Opens the version page (or leaves it open) and asks its view for the news page.
    static void openFor(Session& session);
};

}  // namespace qingwu
