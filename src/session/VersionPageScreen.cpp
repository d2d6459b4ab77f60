/*
 * Opens the version window once, asks the report to load the site's version page into it, and
 * offers the author texts' version heading as its display value.
 */
#include "content/AuthorTexts.h"
#include "session/VersionPageScreen.h"

#include "content/DialogTexts.h"
#include "content/Messages.h"
#include "content/ScreenTexts.h"
#include "content/Tables.h"
#include "core/Site.h"
#include "session/AboutScreen.h"
#include "session/Session.h"

namespace qingwu {

VersionPageScreen::VersionPageScreen(const ScreenTexts::VersionPage& texts)
    : Screen(ScreenKind::VersionPage, "ad", Variant::Male, texts.caption, true) {}

void VersionPageScreen::openFor(Session& session) {
    // An already shown page is left alone and is not reloaded.
    if (session.windows().find("ad")) return;
    Screen& page = session.windows().openScreen<VersionPageScreen>(session.tables().screens.versionPage);
    session.report().loadPage(page.id(), site::versionPage());
}

NamedValues VersionPageScreen::values(const Session& session) const {
    return {{"heading", session.tables().author.versionHeading}};
}

}  // namespace qingwu
