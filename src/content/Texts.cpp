/*
 * Reads strings and string lists from the compiled-in TOML content files. Each file is parsed on
 * first request and kept in a static map, and each value looked up, with its line breaks made CR
 * LF, is cached under "file#key". Neither map ever erases an entry, so the references returned
 * stay valid for the rest of the program.
 */
#include "content/Texts.h"

#include <map>
#include <toml++/toml.h>

#include "content/ContentError.h"
#include "content/ContentFiles.h"

namespace qingwu {

std::string withCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Every CR is dropped and one is put before each LF, so "a\r\nb" and "a\nb" both become
        // "a\r\nb", and a lone CR vanishes.
        if (text[i] == '\r') continue;
        if (text[i] == '\n') out += '\r';
        out += text[i];
    }
    return out;
}

namespace {

// The parsed content file, parsed once.
const toml::table& parsedFile(std::string_view file) {
    static std::map<std::string, toml::table, std::less<>> parsed;
    auto table = parsed.find(file);
    if (table == parsed.end()) {
        const std::string_view data = contentFile(file);
        // An empty result from contentFile is taken as a missing file.
        if (data.empty()) throw ContentError("missing content file " + std::string(file));
        try {
            // Only a parse that succeeds is stored; a failing file is parsed again, and fails
            // again, on the next request.
            table = parsed.emplace(std::string(file), toml::parse(data, std::string(file))).first;
        } catch (const toml::parse_error& error) {
            throw ContentError(std::string(file) + ": " + std::string(error.description()));
        }
    }
    return table->second;
}

}  // namespace

const std::vector<std::string>& contentList(std::string_view file, std::string_view key) {
    static std::map<std::string, std::vector<std::string>, std::less<>> cache;
    const std::string cacheKey = std::string(file) + "#" + std::string(key);
    if (auto hit = cache.find(cacheKey); hit != cache.end()) return hit->second;
    const auto* array = parsedFile(file).at_path(key).as_array();
    // at_path walks a dotted key; as_array is null both when the key is absent and when it holds
    // no array.
    if (!array) throw ContentError("missing list " + std::string(key) + " in " + std::string(file));
    std::vector<std::string> items;
    for (const auto& node : *array) {
        const auto* value = node.as_string();
        if (!value) throw ContentError("a non-text item in " + std::string(key) + " of " + std::string(file));
        items.push_back(withCrLf(value->get()));
    }
    return cache.emplace(cacheKey, std::move(items)).first->second;
}

const std::string& contentText(std::string_view file, std::string_view key) {
    static std::map<std::string, std::string, std::less<>> cache;
    const std::string cacheKey = std::string(file) + "#" + std::string(key);
    if (auto hit = cache.find(cacheKey); hit != cache.end()) return hit->second;
    const auto node = parsedFile(file).at_path(key);
    const auto* value = node.as_string();
    if (!value) throw ContentError("missing text " + std::string(key) + " in " + std::string(file));
    return cache.emplace(cacheKey, withCrLf(value->get())).first->second;
}

}  // namespace qingwu
