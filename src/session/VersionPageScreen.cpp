#include "session/VersionPageScreen.h"

#include "content/Tables.h"
#include "core/Site.h"
#include "session/AboutScreen.h"
#include "session/Session.h"

namespace qingwu {

VersionPageScreen::VersionPageScreen() : Screen("ad", Variant::Male, "联网检测最新版本", true) {}

void VersionPageScreen::openFor(Session& session) {
    if (session.find("ad")) return;
    Screen& page = session.openScreen<VersionPageScreen>();
    session.loadPage(page.id(), site::versionPage());
}

NamedValues VersionPageScreen::values(const Session& session) const {
    return {{"heading", session.tables().messages.versionPage.fill({AboutScreen::programVersion()})}};
}

}  // namespace qingwu
