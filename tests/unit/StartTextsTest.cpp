// The splash screen's words are read before the rest of the tables, by the content loader, from
// the start table of screens.toml alone: the full tables' own words, and the same faults.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "content/ContentError.h"
#include "content/ContentReader.h"
#include "content/Look.h"
#include "content/ScreenTexts.h"
#include "content/StartTexts.h"
#include "content/Tables.h"
#include "core/VariantProfile.h"
#include "../TestTables.h"

using namespace qingwu;

namespace {

// The splash screen's words in the order of its table.
std::vector<std::string> wordsOf(const StartTexts& texts) {
    return {texts.caption, texts.start, texts.errorHelp,   texts.daily,    texts.calendar,
            texts.challenge, texts.title, texts.line, texts.versionLine, texts.publisher};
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
    // The start table alone is read, with the version its title and version line name: the other
    // screens' tables wait for the full load.
    const std::string alone =
        "[start]\ncaption = \"甲\"\nstart = \"乙\"\nerrorHelp = \"丙\"\n"
        "daily = \"丁\"\ncalendar = \"子\"\nchallenge = \"戊\"\ntitle = \"己 {version}\"\nline = \"庚\"\n"
        "versionLine = \"辛 {version} {build}\"\npublisher = \"壬\"\n";
    const std::string version = "[version]\nmajor = 4\nminor = 1\nrevision = 0\nbuild = 77\nreleased = \"癸\"\n";
    const ContentSource onlyStart = [&](std::string_view file) {
        return file == "screens.toml" ? alone : file == "version.toml" ? version : std::string();
    };
    EXPECT_EQ(wordsOf(readStartTexts(onlyStart)),
              (std::vector<std::string>{"甲", "乙", "丙", "丁", "子", "戊", "己 4.1", "庚", "辛 4.1 77", "壬"}));
}

TEST(StartTexts, OnlyTheLeadingStartTableIsParsedBeforeTheSplash) {
    // A fault in a later table waits for the full load; the splash screen's words read.
    const ContentSource laterBroken = editedContent("screens.toml", "[challenge]\n", "[challenge]\ncaption = = 1\n");
    EXPECT_EQ(wordsOf(readStartTexts(laterBroken)), wordsOf(shippedTables().screens.start));
    EXPECT_NE(faultOf([&] { Tables::load(laterBroken); }), "");
    // A file whose start table is not the first is parsed whole: the later fault stops it too.
    const ContentSource moved = [&](std::string_view file) {
        std::string text = laterBroken(file);
        if (file == "screens.toml") text = "[elsewhere]\nx = 1\n" + text;
        return text;
    };
    EXPECT_NE(faultOf([&] { readStartTexts(moved); }), "");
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

TEST(StartTexts, TheEarlyColoursAreTheProfilesOwn) {
    const Look look = Tables::loadEmbeddedLook();
    for (Variant variant : {Variant::Male, Variant::Female})
        EXPECT_EQ(look.colours[variant == Variant::Male ? 0 : 1], shippedTables().profile(variant).colours);
    EXPECT_NE(look.colours[0], look.colours[1]);
    // A malformed colour fails the early read as it fails the full load.
    const ContentSource source = editedContent("profile.toml", "window = \"#fbf1c7\"", "window = \"yellow\"");
    const std::string fault = faultOf([&] { readLook(source); });
    EXPECT_NE(fault.find("must be a colour"), std::string::npos) << fault;
    EXPECT_EQ(fault, faultOf([&] { Tables::load(source); }));
}
