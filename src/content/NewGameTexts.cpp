/*
 * Reads the four new-game texts from newgame.toml and turns their line breaks into CR LF. The
 * final done() refuses any key that was not read.
 */
#include "content/NewGameTexts.h"

#include "content/ContentReader.h"

namespace qingwu {

NewGameTexts readNewGameTexts(const ContentSource& source) {
    ContentDocument file(source, "newgame.toml");
    ContentTable root = file.root();
    NewGameTexts texts;
    for (auto [key, text] :
         {std::pair{"notice", &texts.notice}, std::pair{"introduction", &texts.introduction},
          std::pair{"exclamation", &texts.exclamation}, std::pair{"errorHelp", &texts.errorHelp}})
        *text = withCrLf(root.text(key));
    root.done();
    return texts;
}

}  // namespace qingwu
