/*
 * Builds the about box. Its "确定" button closes this window and acts as both the default and the
 * cancel button. A second button opens the version page. values() fills in the title and the
 * version text from the author table, not from kVersion.
 */
#include "content/AuthorTexts.h"
#include "session/AboutScreen.h"

#include "content/DialogTexts.h"
#include "content/Messages.h"
#include "content/ScreenTexts.h"
#include "content/Tables.h"
#include "session/Session.h"
#include "session/VersionPageScreen.h"

namespace qingwu {

namespace {

struct ProgramVersion {
    int major;
    int minor;
    int revision;
};

// The version of this program; the build's project version must agree (a unit test checks it).
constexpr ProgramVersion kVersion{2, 3, 0};

}  // namespace

AboutScreen::AboutScreen(const ScreenTexts::About& texts)
    : Screen(ScreenKind::About, "Aboutfrm", Variant::Male, texts.caption, true), texts_(texts) {
    // addButton returns the new control's index in controls(), so the reference is taken right
    // after the button is added.
    Control& ok = controls()[static_cast<std::size_t>(
        addButton(texts.ok, [this](Session& s) { s.windows().close(id()); }))];
    ok.isDefault = true;
    ok.isCancel = true;
    markLast(ControlRole::Close);
    addButton(texts.checkUpdate, [](Session& s) { VersionPageScreen::openFor(s); });
    markLast(ControlRole::CheckUpdate);
}

// With kVersion {2, 3, 0}, this gives "2.3.0".
std::string AboutScreen::programVersion() {
    return std::to_string(kVersion.major) + "." + std::to_string(kVersion.minor) + "." +
           std::to_string(kVersion.revision);
}

NamedValues AboutScreen::values(const Session& session) const {
    return {{"title", texts_.title},
            {"version", session.tables().author.aboutVersion}};
}

}  // namespace qingwu
