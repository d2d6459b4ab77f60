/*
 * Writes a shared life's file and reports the result through the session. shownOf turns an empty
 * shown figure into the unfinished word, and writeSharedLife uses it for the clipboard line.
 */
#include "session/LifeSharing.h"

#include "content/ScreenTexts.h"
#include "content/SharedLifeTexts.h"
#include "content/Tables.h"
#include "session/Session.h"

namespace qingwu {

std::string shownOf(const SharedLifeTexts& texts, const LifeFile& life) {
    return life.shown.empty() ? texts.unfinished : life.shown;
}

void writeSharedLife(Session& session, const LifeFile& life, const std::filesystem::path& path) {
    const SharedLifeTexts& texts = session.tables().screens.sharedLife;
    // A failed write stops after its message, so nothing reaches the clipboard and no notice
    // appears.
    if (!life.writeTo(path)) {
        session.report().message(texts.exportFailed.fill({path.filename().string()}));
        return;
    }
    session.report().copyToClipboard(texts.share.fill({life.code, shownOf(texts, life)}));
    session.report().notice(texts.exported.fill({path.filename().string()}));
}

}  // namespace qingwu
