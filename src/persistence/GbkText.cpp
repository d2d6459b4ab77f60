/*
 * Converts text between GBK and UTF-8 through iconv, and reads a GBK file as lines of UTF-8. The
 * lenient direction-specific conversions run input through a fixed buffer. Each unconvertible
 * sequence is replaced and skipped, so they always produce output. The strict conversion gives
 * nothing at the first bad or cut-off sequence. readGbkLines reads a regular file, decodes it
 * leniently and splits it at newlines.
 */
#include "persistence/GbkText.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

#include "persistence/RegularFile.h"

namespace qingwu {

namespace {

// Takes the length from the lead byte: 0xE4 >> 4 is 0xE, so 3 bytes. A continuation or invalid
// byte counts as 1, so a skip always moves forward.
std::size_t utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

// How many input bytes an unconvertible sequence takes up.
std::size_t oneByte(const char*, std::size_t) { return 1; }
std::size_t oneUtf8Character(const char* in, std::size_t left) {
    // Capped by what is left, so a character cut off at the end never steps past the input.
    return std::min(utf8Length(static_cast<unsigned char>(*in)), left);
}

// Runs iconv over the whole input; an unconvertible sequence is replaced and skipped.
std::string convert(std::string_view input, const char* from, const char* to, std::string_view replacement,
                    std::size_t (*skip)(const char*, std::size_t)) {
    iconv_t cd = iconv_open(to, from);
    // When iconv cannot open the pair, the input comes back unchanged.
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(input);
    std::string out;
    // A two-byte GBK character becomes three UTF-8 bytes, hence half as much again plus a little.
    out.reserve(input.size() * 3 / 2 + 4);
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char buffer[1024];
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        // iconv may have converted part of the input before it stopped, so that output is kept
        // first.
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        if (result == static_cast<std::size_t>(-1)) {
            // E2BIG only means the buffer is full; the next round starts with an empty one.
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL (a cut sequence at the end): replace and move on.
            out += replacement;
            // inLeft is above zero here and each skip returns at least one, so the loop ends.
            const std::size_t step = skip(in, inLeft);
            in += step;
            inLeft -= step;
        }
    }
    iconv_close(cd);
    return out;
}

}  // namespace

// The replacement is U+FFFD in UTF-8; skipping a single byte lets the byte after a bad lead be
// tried again on its own.
std::string gbkToUtf8(std::string_view gbk) { return convert(gbk, "GBK", "UTF-8", "\xEF\xBF\xBD", oneByte); }

// A whole UTF-8 character is skipped, so one bad character gives a single "?".
std::string utf8ToGbk(std::string_view utf8) { return convert(utf8, "UTF-8", "GBK", "?", oneUtf8Character); }

std::optional<std::string> gbkToUtf8Strict(std::string_view gbk) {
    iconv_t cd = iconv_open("UTF-8", "GBK");
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out;
    out.reserve(gbk.size() * 3 / 2 + 4);
    char* in = const_cast<char*>(gbk.data());
    std::size_t inLeft = gbk.size();
    char buffer[1024];
    bool valid = true;
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
            valid = false;  // a byte sequence that is not GBK, or one cut off at the end
            break;
        }
    }
    iconv_close(cd);
    // Output converted before the error is dropped.
    if (!valid) return std::nullopt;
    return out;
}

// "a\r\nb\n" gives "a" and "b", and "a\n\nb" gives "a", "" and "b". A final newline adds no empty
// line, and empty text gives no lines.
std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(begin, end - begin));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        begin = end + 1;
    }
    return lines;
}

std::optional<std::vector<std::string>> readGbkLines(const std::filesystem::path& file, std::size_t maxBytes) {
    const FileContents contents = readRegularFile(file, maxBytes);
    // A missing, unreadable or too large file gives nothing at all, unlike an empty file.
    if (contents.state != FileContents::State::Read) return std::nullopt;
    return splitLines(gbkToUtf8(contents.bytes));
}

}  // namespace qingwu
