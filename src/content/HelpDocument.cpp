/*
 * Reads help.toml into a HelpDocument: the help text with CR LF line breaks, and the four layout
 * marks from its layout table, each of which must be non-empty.
 */
#include "content/HelpDocument.h"

#include "content/ContentReader.h"

namespace qingwu {

HelpDocument readHelpDocument(const ContentSource& source) {
    ContentDocument file(source, "help.toml");
    ContentTable root = file.root();
    HelpDocument texts;
    // The line breaks are converted here, so the screen only ever sees CR LF.
    texts.text = withCrLf(root.text("text"));
    ContentTable layout = root.table("layout");
    for (auto [key, mark] :
         {std::pair{"headingOpen", &texts.headingOpen},
          std::pair{"headingClose", &texts.headingClose}, std::pair{"numbered", &texts.numbered},
          std::pair{"lead", &texts.lead}}) {
        *mark = layout.text(key);
        if (mark->empty()) layout.fail(key, "must not be empty");
    }
    layout.done();
    root.done();
    return texts;
}

}  // namespace qingwu
