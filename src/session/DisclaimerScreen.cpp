#include "session/DisclaimerScreen.h"

#include "session/PathScreen.h"
#include "session/Session.h"

namespace qingwu {

DisclaimerScreen::DisclaimerScreen() : Screen("Form1", Variant::Male, "青梧志", true) {
    const int agreed = addButton("同意", [this](Session& s) { agree(s); });
    controls()[static_cast<std::size_t>(agreed)].isDefault = true;
    addButton("不同意", [this](Session& s) { disagree(s); });
    const int male = addButton("男生", [this](Session& s) { choose(s, Variant::Male); });
    const int female = addButton("女生", [this](Session& s) { choose(s, Variant::Female); });
    controls()[static_cast<std::size_t>(male)].visible = false;
    controls()[static_cast<std::size_t>(female)].visible = false;
}

NamedValues DisclaimerScreen::values(const Session&) const {
    return {{"notice", noticeShown_ ? "shown" : "hidden"}};
}

void DisclaimerScreen::agree(Session& session) {
    control("同意").visible = false;
    control("不同意").visible = false;
    noticeShown_ = false;
    control("男生").visible = true;
    control("女生").visible = true;
    session.playSound(id(), "sound/zt.wma");
}

void DisclaimerScreen::disagree(Session& session) {
    // With no other screen left, closing it ends the program.
    session.close(id());
}

void DisclaimerScreen::choose(Session& session, Variant variant) {
    session.openScreen<PathScreen>(session.tables(), variant);
    session.hide(id());
}

}  // namespace qingwu
