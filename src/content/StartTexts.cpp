#include "content/StartTexts.h"

#include "content/ContentReader.h"

namespace qingwu {

StartTexts readStartTexts(const ContentSource& source) {
    ContentDocument file(source, "screens.toml");
    ContentTable root = file.root();
    // The other screens' tables wait for the full load, which checks the whole file.
    return readStartTable(root);
}

StartTexts readStartTable(ContentTable& root) {
    ContentTable table = root.table("start");
    StartTexts texts;
    texts.caption = table.text("caption");
    texts.start = table.text("start");
    texts.errorHelp = table.text("errorHelp");
    texts.daily = table.text("daily");
    texts.challenge = table.text("challenge");
    table.done();
    return texts;
}

}  // namespace qingwu
