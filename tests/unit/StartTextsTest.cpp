// The splash screen's words are read before the rest of the tables, by the content loader, from
// the start table of screens.toml alone: the full tables' own words, and the same faults.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "content/ContentError.h"
#include "content/ContentReader.h"
#include "content/ScreenTexts.h"
#include "content/StartTexts.h"
#include "content/Tables.h"
#include "../TestTables.h"

using namespace qingwu;

namespace {

// The splash screen's words in the order of its table.
std::vector<std::string> wordsOf(const StartTexts& texts) {
    return {texts.caption, texts.start, texts.errorHelp, texts.daily, texts.challenge};
}

// The message of the fault a read throws; empty when it reads.
template <typename Read>
std::string faultOf(Read read) {
    try {
        read();
    } catch (const ContentError& error) {
        return error.what();
    }
    return {};
}

}  // namespace

TEST(StartTexts, AreTheFullTablesWordsAndNeedNoOtherScreen) {
    const std::vector<std::string> early = wordsOf(Tables::loadEmbeddedStart());
    EXPECT_EQ(early, wordsOf(shippedTables().screens.start));
    for (const std::string& word : early) EXPECT_FALSE(word.empty());
    // The start table alone is read: the other screens' tables wait for the full load.
    const std::string alone =
        "[start]\ncaption = \"甲\"\nstart = \"乙\"\nerrorHelp = \"丙\"\n"
        "daily = \"丁\"\nchallenge = \"戊\"\n";
    const ContentSource onlyStart = [&](std::string_view file) {
        return file == "screens.toml" ? alone : std::string();
    };
    EXPECT_EQ(wordsOf(readStartTexts(onlyStart)),
              (std::vector<std::string>{"甲", "乙", "丙", "丁", "戊"}));
}

TEST(StartTexts, ABrokenStartTableFailsAsTheFullLoadDoes) {
    const struct {
        std::string from, to, fault;
    } cases[] = {
        {"[start]\n", "[begin]\n", "screens.toml: start: missing"},
        {"daily = \"今日挑战\"\n", "", "screens.toml: start: daily: missing"},
        {"daily = \"今日挑战\"\n", "daily = \"今日挑战\"\nweekly = \"本周挑战\"\n",
         "screens.toml: start: weekly: unknown key"},
        {"caption = \"青梧志\"\n", "caption = 7\n", "screens.toml: start: caption: must be a text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        const ContentSource source = editedContent("screens.toml", c.from, c.to);
        EXPECT_EQ(faultOf([&] { readStartTexts(source); }), c.fault);
        EXPECT_EQ(faultOf([&] { Tables::load(source); }), c.fault);
    }
}
