#include "content/StartTexts.h"

#include "content/ContentReader.h"
#include "content/GameVersion.h"

namespace qingwu {

namespace {

// The part of screens.toml up to the table after [start]: the splash screen's words stand first in
// the file, and the splash paints before the rest is needed. The whole file when it is laid out
// otherwise.
std::string leadingStartTable(std::string whole) {
    // Where the first table and the start table begin (at a line's start).
    const std::size_t first = whole.starts_with("[") ? 0 : whole.find("\n[");
    const std::size_t start = whole.starts_with("[start]\n") ? 0 : whole.find("\n[start]\n");
    if (start == std::string::npos || start != first) return whole;
    const std::size_t next = whole.find("\n[", start + 1);
    if (next != std::string::npos) whole.resize(next + 1);
    return whole;
}

}  // namespace

StartTexts readStartTexts(const ContentSource& source) {
    const GameVersion version = readGameVersion(source);
    // The other screens' tables wait for the full load, which checks the whole file.
    const ContentSource leading = [&source](std::string_view file) { return leadingStartTable(source(file)); };
    ContentDocument file(leading, "screens.toml");
    ContentTable root = file.root();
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
