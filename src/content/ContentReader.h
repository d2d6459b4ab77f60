#pragma once
// The one reader of the content files: required and optional values, unknown keys rejected, and
// errors that name the file, the table and the key.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <toml++/toml.h>
#include <vector>

#include "content/ContentError.h"
#include "content/ContentSource.h"
#include "content/TextTemplate.h"
#include "core/Effect.h"

namespace qingwu {

// A text with every line break made CR LF, the game's line break.
std::string withCrLf(std::string_view text);

class ContentTable;

// A parsed content file. It throws ContentError when the file is missing or is not TOML.
class ContentDocument {
public:
    ContentDocument(const ContentSource& source, std::string file);
    // The top level of the file; the caller calls `done()` on it when every key is read.
    ContentTable root() const;
    const std::string& file() const { return file_; }

private:
    std::string file_;
    std::shared_ptr<toml::table> table_;
};

// A table of a content file. Every key read is remembered, so that `done()` can reject the keys
// nobody reads: a misspelt key must not be lost silently.
class ContentTable {
public:
    ContentTable(const toml::table& table, std::string file, std::string path);

    std::string text(std::string_view key);  // required; line breaks as written
    std::string text(std::string_view key, std::string fallback);
    // A text naming a field of the game state ("money"); optional: empty when absent.
    std::string fieldName(std::string_view key);
    std::string optionalFieldName(std::string_view key);
    // A text with blanks ({name}): each required name must appear, no other than the required and
    // optional names may. Line breaks become CR LF, the game's.
    TextTemplate textTemplate(std::string_view key, std::initializer_list<std::string_view> required,
                              std::initializer_list<std::string_view> optional = {});
    // A text that is either one for both variants or a table { male = "…", female = "…" }.
    std::array<std::string, 2> variantText(std::string_view key);
    std::int64_t integer(std::string_view key);
    std::int64_t integer(std::string_view key, std::int64_t fallback);
    double number(std::string_view key);  // an integer or a float
    bool flag(std::string_view key, bool fallback);
    bool has(std::string_view key) const;
    // The keys of the table, for tables keyed by name.
    std::vector<std::string> keys() const;

    ContentTable table(std::string_view key);  // required sub-table
    // Each table of a required array of tables, named key[0], key[1], …
    std::vector<ContentTable> tables(std::string_view key);
    std::vector<std::string> texts(std::string_view key);
    std::vector<std::int64_t> integers(std::string_view key);
    std::vector<std::vector<std::string>> textLists(std::string_view key);
    // An effect written as { field = "money", add = -200 } (or set = "0", or percent = -50),
    // with rounding = "none" | "half-even" | "floor".
    Effect effect(std::string_view key);
    std::vector<Effect> effects(std::string_view key);

    // Throws naming the first key of the table that no one read.
    void done() const;
    // Throws a ContentError about a key of this table.
    [[noreturn]] void fail(std::string_view key, std::string_view reason) const;
    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }

private:
    const toml::node& node(std::string_view key);
    const toml::node* find(std::string_view key);
    Effect effectOf(const toml::table& table, const std::string& path, std::string_view key);

    const toml::table* table_;
    std::string file_;
    std::string path_;
    std::set<std::string, std::less<>> read_;
};

}  // namespace qingwu
