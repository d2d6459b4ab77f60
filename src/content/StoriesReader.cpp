// Reads stories.toml: the story screens.
#include "content/StoryEntry.h"
#include "content/TableReaders.h"

namespace qingwu {

namespace {

// The story screens in stories.toml, in the order of Tables::stories.
constexpr std::array<const char*, 3> kStoryNames{"zhaojun", "shiniang", "xiaoying"};

}  // namespace

void readStories(const ContentSource& source, std::array<StoryEntry, 3>& stories) {
    ContentDocument file(source, "stories.toml");
    ContentTable root = file.root();
    for (std::size_t s = 0; s < kStoryNames.size(); ++s) {
        ContentTable table = root.table(kStoryNames[s]);
        StoryEntry& story = stories[s];
        story.screen = table.text("screen");
        story.caption = table.text("caption");
        story.script = table.text("script");
        // Each screen is compared with those read before it, so a duplicate is reported at the
        // later story.
        for (std::size_t other = 0; other < s; ++other)
            if (stories[other].screen == story.screen)
                table.fail("screen", "the stories need screens of their own");
        // The script must exist already here, although readScripts parses it only after every
        // other table.
        if (source(story.script).empty()) table.fail("script", "no story file " + story.script);
        table.done();
    }
    root.done();
}

}  // namespace qingwu
