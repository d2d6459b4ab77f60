#include "session/HelpScreen.h"

#include "content/Texts.h"

namespace qingwu {

HelpScreen::HelpScreen() : Screen("Form12", Variant::Male, "游戏帮助", true) {}

const std::string& HelpScreen::text() {
    // The notice is the one the disclaimer screen shows, under the help's own heading.
    static const std::string whole = [] {
        std::string notice = contentText("newgame.toml", "notice");
        const std::string heading = "用户须知";
        if (notice.starts_with(heading)) notice.erase(0, heading.size());
        while (notice.starts_with("\r\n")) notice.erase(0, 2);
        return contentText("help.toml", "text") + "\r\n\r\n【用户须知】\r\n\r\n" + notice;
    }();
    return whole;
}

}  // namespace qingwu
