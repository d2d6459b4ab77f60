#pragma once
#include <string>
#include <string_view>

#include "content/ScreenTexts.h"
#include "session/Screen.h"

namespace qingwu {

// `Aboutfrm`: the game's title and version, "确定" and "检查更新" (the version page).
class AboutScreen final : public Screen {
public:
    // The fixed picture its window shows.
    static constexpr std::string_view kPicture = "pict/start.p";
    explicit AboutScreen(const ScreenTexts::About& texts);
    // The package's version as major, minor and revision numbers joined by "." ("2.3.0"), for the
    // command line and the desktop; the box shows the version the player sees (version.toml).
    static std::string programVersion();
    NamedValues values(const Session& session) const override;

private:
    const ScreenTexts::About& texts_;
};

}  // namespace qingwu
