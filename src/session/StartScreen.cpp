#include "session/StartScreen.h"

#include "core/Site.h"
#include "session/DisclaimerScreen.h"
#include "session/ErrorHelpScreen.h"
#include "session/Session.h"

namespace qingwu {

StartScreen::StartScreen() : Screen(ScreenKind::Start, "start", Variant::Male, "青梧志", false) {
    controls()[static_cast<std::size_t>(addButton("开始游戏", [this](Session& s) { startGame(s); }))].isDefault = true;
    addButton("出错帮助", [this](Session& s) { openErrorHelp(s); });
    Control link;
    link.caption = "link";
    link.kind = ControlKind::Link;
    link.onPress = [this](Session& s) { openHomePage(s); };
    addControl(std::move(link));
}

void StartScreen::startGame(Session& session) {
    session.openScreen<DisclaimerScreen>();
    session.close(id());
}

void StartScreen::openErrorHelp(Session& session) { session.openScreen<ErrorHelpScreen>(); }

void StartScreen::openHomePage(Session& session) { session.browse(site::homePage()); }

}  // namespace qingwu
