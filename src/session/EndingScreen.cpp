#include "session/EndingScreen.h"

#include "core/Numbers.h"
#include "core/Site.h"
#include "session/MainScreen.h"
#include "session/Session.h"
#include "session/VersionPageScreen.h"

namespace qingwu {

namespace {

constexpr const char* kInvitation =
    "你想和大家交流一下游戏心得吗？你想知道你的成就总分排名第几吗？请保存上面黄色框内的数据，前往官网论坛交流成绩。了解游戏的更多最新资讯，请点击游戏官网。";

}  // namespace

EndingScreen::EndingScreen(Variant variant)
    : Screen(variant == Variant::Male ? "Form5" : "Form5g", variant, "青梧志", false) {
    addButton("游戏官网", [](Session& s) { s.browse(site::homePage()); });
    addButton("交流成绩", [](Session& s) { s.browse(site::resultsPage()); });
    addButton("退出游戏", [this](Session& s) { quit(s); });
    // Ours: copies the line to share, so that nobody has to select it by hand.
    addButton("复制", [this](Session& s) { s.copyToClipboard(evaluation_.shareLine); });
    for (Control& control : controls()) control.visible = false;
}

EndingScreen& EndingScreen::openFor(Session& session, Variant variant) {
    auto& screen = session.openScreen<EndingScreen>(variant);
    session.playSound(MainScreen::idFor(variant), "sound/zhangsheng.wav");
    if (const GameState* game = session.game()) screen.evaluation_ = evaluate(*game, variant);
    session.showPicture(screen, screen.evaluation_.picture);
    session.showCaption(screen, screen.evaluation_.motto);
    session.showText(screen, screen.evaluation_.resultText);
    screen.openedAt_ = session.now();
    screen.timerRunning_ = true;
    session.playSound(screen.id(), "sound/jemapel.mp3");
    return screen;
}

NamedValues EndingScreen::values(const Session&) const {
    return {
        {"phase", revealed_ ? "result" : "picture"},
        {"motto", evaluation_.motto},
        {"goldContent", std::to_string(evaluation_.goldContent)},
        {"totalScore", evaluation_.totalScore},
        {"resultText", evaluation_.resultText},
        {"shareLine", evaluation_.shareLine},
        {"invitation", revealed_ ? kInvitation : ""},
    };
}

void EndingScreen::tick(Session& session) {
    if (!timerRunning_ || revealed_) return;
    // A monotonic clock: the difference is right across midnight.
    if (session.now() - openedAt_ < 7) return;
    revealed_ = true;
    for (Control& control : controls()) control.visible = true;
    session.reveal(id());
}

void EndingScreen::quit(Session& session) {
    VersionPageScreen::openFor(session);
    // Every other screen of the game closes, this one last; closing the version page then
    // ends the program.
    for (Screen* screen : session.openScreens())
        if (screen != this && screen->id() != "ad") session.close(screen->id());
    session.close(id());
}

}  // namespace qingwu
