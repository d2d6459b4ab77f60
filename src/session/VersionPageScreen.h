#pragma once
#include "content/ScreenTexts.h"
#include "session/Screen.h"

namespace qingwu {

// `ad`: the version heading above an embedded view of the game site's news page.
class VersionPageScreen final : public Screen {
public:
    explicit VersionPageScreen(const ScreenTexts::VersionPage& texts);
    // Opens the page (or leaves an open one as it is) and asks its view to load the news page.
    static void openFor(Session& session);
    NamedValues values(const Session& session) const override;
};

}  // namespace qingwu
