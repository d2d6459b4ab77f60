#include "content/StartTexts.h"

#include "content/ContentReader.h"
#include "content/GameVersion.h"

namespace qingwu {

StartTexts readStartTexts(const ContentSource& source) {
    const GameVersion version = readGameVersion(source);
    ContentDocument file(source, "screens.toml");
    ContentTable root = file.root();
    // The other screens' tables wait for the full load, which checks the whole file.
    return readStartTable(root, version);
}

StartTexts readStartTable(ContentTable& root, const GameVersion& version) {
    ContentTable table = root.table("start");
    StartTexts texts;
    texts.caption = table.text("caption");
    texts.start = table.text("start");
    texts.errorHelp = table.text("errorHelp");
    texts.daily = table.text("daily");
    texts.calendar = table.text("calendar");
    texts.challenge = table.text("challenge");
    texts.line = table.text("line");
    texts.publisher = table.text("publisher");
    texts.title = versionText(table, "title", version, {"version"});
    texts.versionLine = versionText(table, "versionLine", version, {"version", "build"});
    table.done();
    return texts;
}

}  // namespace qingwu
