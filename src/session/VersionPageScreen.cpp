#include "session/VersionPageScreen.h"

#include "core/Site.h"
#include "session/Session.h"

namespace qingwu {

VersionPageScreen::VersionPageScreen() : Screen("ad", Variant::Male, "联网检测最新版本", true) {}

void VersionPageScreen::openFor(Session& session) {
    if (session.find("ad")) return;
    auto& page = session.openScreen<VersionPageScreen>();
    session.loadPage(page.id(), site::versionPage());
}

}  // namespace qingwu
