// The driver's lines: texts stay on one line and every line is valid UTF-8, whatever bytes the
// script brought in.
#include <gtest/gtest.h>

#include "session/Report.h"

using namespace qingwu;

// Each case pairs input bytes with the expected escapeText result. Valid UTF-8, including
// four-byte characters up to the last code point, passes through unchanged. Line breaks, tab and
// backslash take backslash escapes, so a literal "\x" in the input can't be mistaken for an
// escape. Each byte of an invalid or cut-off sequence becomes \x followed by two uppercase hex
// digits, and the text after it is kept.
TEST(EscapeText, KeepsTextAndEscapesLineBreaksAndBytesThatAreNotText) {
    const struct {
        const char* name;
        std::string in;
        std::string out;
    } cases[] = {
        {"Chinese text", "金钱-200，交际+3", "金钱-200，交际+3"},
        {"four-byte character", "\xF0\x9F\x8E\xB2", "\xF0\x9F\x8E\xB2"},
        {"line breaks, tab, backslash", "a\r\nb\tc\\d", "a\\r\\nb\\tc\\\\d"},
        {"a backslash before x stays apart from an escape", "\\x41", "\\\\x41"},
        {"NUL", std::string("a\0b", 3), "a\\x00b"},
        {"stray continuation byte", "a\x80z", "a\\x80z"},
        {"character cut off at the end", "\xE9\x87", "\\xE9\\x87"},
        {"character cut off before text", "\xE9\x87z", "\\xE9\\x87z"},
        {"overlong slash", "\xC0\xAF", "\\xC0\\xAF"},
        {"overlong three-byte form", "\xE0\x80\xAF", "\\xE0\\x80\\xAF"},
        {"surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        {"bytes never in UTF-8", "\xFE\xFF\xF5", "\\xFE\\xFF\\xF5"},
        {"last character of Unicode", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"text around a bad byte", "关\xFF闭", "关\\xFF闭"},
    };
    // Streaming the case name labels a failure, since all cases share one test.
    for (const auto& c : cases) EXPECT_EQ(escapeText(c.in), c.out) << c.name;
}

TEST(EscapeText, AppliesToEveryLineThatCarriesText) {
    // Byte 0xFF never occurs in UTF-8, so it is always escaped.
    const std::string bad = "x\xFFy";
    EXPECT_EQ(formatSeen({SeenKind::Error, {}, "no control " + bad}), "error no control x\\xFFy");
    EXPECT_EQ(formatSeen({SeenKind::Message, {}, bad}), "message x\\xFFy");
    EXPECT_EQ(formatSeen({SeenKind::Notice, {}, bad + "\r\n"}), "notice x\\xFFy\\r\\n");
    // Kinds that carry a label, here Text and Caption, print it between the kind word and the
    // escaped text.
    EXPECT_EQ(formatSeen({SeenKind::Text, "Tip", bad}), "text Tip x\\xFFy");
    EXPECT_EQ(formatSeen({SeenKind::Caption, "Form5", bad}), "caption Form5 x\\xFFy");
}
