#include "session/PathConfirmScreen.h"

#include "session/DifficultyScreen.h"
#include "session/MainScreen.h"
#include "session/PathScreen.h"
#include "session/Session.h"
#include "session/TipScreen.h"

namespace qingwu {

namespace {

const char* pathScreenId(Variant variant) { return variant == Variant::Male ? "Form2" : "Form2g"; }

}  // namespace

PathConfirmScreen::PathConfirmScreen(Variant variant, int path)
    : Screen(variant == Variant::Male ? "Form3" : "Form14", variant, "青梧志", false), path_(path) {
    addButton("确定", [this](Session& s) { confirm(s); });
    addButton("再想想", [this](Session& s) { reconsider(s); });
}

void PathConfirmScreen::confirm(Session& session) {
    const CareerPath& chosen = careerPaths()[static_cast<std::size_t>(path_)];
    if (!chosen.maleRefusal.empty()) {
        session.message(std::string(variant() == Variant::Male ? chosen.maleRefusal : chosen.femaleRefusal));
        backToPaths(session);
        return;
    }
    if (variant() == Variant::Male) {
        session.openScreen<DifficultyScreen>();
    } else {
        session.createGame(Variant::Female);
        session.openScreen<MainScreen>(Variant::Female);
        TipScreen::openFor(session);
    }
    session.close(id());
    session.close(pathScreenId(variant()));
    session.close("Form1");
}

void PathConfirmScreen::reconsider(Session& session) { backToPaths(session); }

void PathConfirmScreen::backToPaths(Session& session) {
    const std::string paths = pathScreenId(variant());
    session.close(id());
    if (Screen* screen = session.find(paths)) session.setEnabled(*screen, true);
}

}  // namespace qingwu
