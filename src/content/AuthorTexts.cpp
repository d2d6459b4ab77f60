/*
 * Reads author.toml into AuthorTexts, with root.done() after every key. The message, the about
 * line and the offline texts get CR LF line breaks through withCrLf. versionText fills the given
 * version into the message and the version lines, each text being allowed only the placeholders
 * listed with it. Only the message of these is passed through withCrLf.
 */
#include "content/AuthorTexts.h"

#include "content/ContentReader.h"

namespace qingwu {

AuthorTexts readAuthorTexts(const ContentSource& source, const GameVersion& version) {
    ContentDocument file(source, "author.toml");
    ContentTable root = file.root();
    AuthorTexts texts;
    texts.message = withCrLf(versionText(root, "message", version, {"version"}));
    texts.aboutLine = withCrLf(root.text("aboutLine"));
    texts.aboutVersion = versionText(root, "aboutVersion", version, {"fullVersion"});
    texts.versionHeading =
        versionText(root, "versionHeading", version, {"fullVersion", "released"});
    texts.offlineTitle = withCrLf(root.text("offlineTitle"));
    texts.offlinePage = withCrLf(root.text("offlinePage"));
    root.done();
    return texts;
}

}  // namespace qingwu
