/*
 * Loads TOML content files and reads them with checked types, so that every fault ends as a
 * ContentError naming the file, the table path and the key. A ContentSource gives a file's raw
 * bytes, and ContentDocument parses them into a table that it owns. Its root() and every table(),
 * tables() and effect() below it hand out ContentTable views, which keep a raw pointer into that
 * parsed data, so the document must outlive them. Each accessor records the key it reads. Once a
 * table's keys are all read, done() rejects any key nobody read. Each nested table has its own
 * record and needs its own done() call.
 */
#include "content/ContentReader.h"

#include <fstream>
#include <sstream>

#include "content/ContentFiles.h"

namespace qingwu {

// Drops every CR and puts one before each LF, so "a\r\nb\nc" becomes "a\r\nb\r\nc", and a lone CR
// vanishes: "a\rb" becomes "ab". The reserve leaves room for one extra CR per 16 bytes.
std::string withCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') continue;
        if (text[i] == '\n') out += '\r';
        out += text[i];
    }
    return out;
}

ContentSource embeddedContent() {
    // Copies the compiled-in bytes into a string, which is empty when the name is unknown.
    return [](std::string_view file) { return std::string(contentFile(file)); };
}

// The folder is moved into the lambda, so the source can outlive the caller's string.
ContentSource contentFolder(std::string folder) {
    return [folder = std::move(folder)](std::string_view file) {
        // Binary mode keeps the bytes as stored, so withCrLf alone decides the line breaks.
        std::ifstream in(folder + "/" + std::string(file), std::ios::binary);
        // A file that cannot be opened yields an empty string, which ContentDocument reports as a
        // missing file.
        if (!in) return std::string();
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    };
}

ContentDocument::ContentDocument(const ContentSource& source, std::string file) : file_(std::move(file)) {
    const std::string data = source(file_);
    // An empty result counts as missing, so a file that exists but holds no bytes is rejected too.
    if (data.empty()) throw ContentError(file_ + ": missing content file");
    try {
        // The file name is given to the parser as the source path, so that parse errors carry it.
        table_ = std::make_shared<toml::table>(toml::parse(data, file_));
    } catch (const toml::parse_error& error) {
        throw ContentError(file_ + ": line " + std::to_string(error.source().begin.line) + ": " +
                           std::string(error.description()));
    }
}

// The root has an empty path, so its errors read "file: key: reason".
ContentTable ContentDocument::root() const { return ContentTable(*table_, file_, {}); }

ContentTable::ContentTable(const toml::table& table, std::string file, std::string path)
    : table_(&table), file_(std::move(file)), path_(std::move(path)) {}

// For file "cars.toml", path "car[2]" and key "price", the message is "cars.toml: car[2]: price:
// missing". With an empty path the path part is left out.
void ContentTable::fail(std::string_view key, std::string_view reason) const {
    std::string where = file_ + ": ";
    if (!path_.empty()) where += path_ + ": ";
    throw ContentError(where + std::string(key) + ": " + std::string(reason));
}

// The key is marked as read even when it is absent. Every typed getter goes through here via
// node(), so done() knows the key was asked for.
const toml::node* ContentTable::find(std::string_view key) {
    read_.emplace(key);
    return table_->get(key);
}

// Does not mark the key as read, so a key that is only tested with has() is still reported by
// done().
bool ContentTable::has(std::string_view key) const { return table_->contains(key); }

// Marks nothing as read. A caller that walks tables keyed by name must read each key for done() to
// pass.
std::vector<std::string> ContentTable::keys() const {
    std::vector<std::string> result;
    for (const auto& [key, value] : *table_) result.emplace_back(key.str());
    return result;
}

const toml::node& ContentTable::node(std::string_view key) {
    const toml::node* found = find(key);
    if (!found) fail(key, "missing");
    return *found;
}

std::string ContentTable::text(std::string_view key) {
    // as_string() is null for any other TOML type, so a number where text is expected fails with
    // "must be a text".
    const auto* value = node(key).as_string();
    if (!value) fail(key, "must be a text");
    return value->get();
}

std::string ContentTable::text(std::string_view key, std::string fallback) {
    return has(key) ? text(key) : (read_.emplace(key), std::move(fallback));
}

std::string ContentTable::fieldName(std::string_view key) {
    std::string name = text(key);
    // A name for which GameState::indexOf gives a negative index is rejected, naming the key and
    // the unknown name.
    if (GameState::indexOf(name) < 0) fail(key, "no field named " + name);
    return name;
}

std::string ContentTable::optionalFieldName(std::string_view key) {
    // Absent gives an empty string. Present goes through fieldName, so an unknown name still
    // fails.
    return has(key) ? fieldName(key) : (read_.emplace(key), std::string());
}

TextTemplate ContentTable::textTemplate(std::string_view key, std::initializer_list<std::string_view> required,
                                        std::initializer_list<std::string_view> optional) {
    try {
        // Line breaks are made CR LF before the template checks its blanks. The template's
        // invalid_argument becomes a ContentError on this key, with the template's message as the
        // reason.
        return TextTemplate(withCrLf(text(key)), required, optional);
    } catch (const std::invalid_argument& error) {
        fail(key, error.what());
    }
}

std::array<std::string, 2> ContentTable::variantText(std::string_view key) {
    const toml::node& found = node(key);
    // Element 0 is the male text and element 1 the female. A plain text fills both.
    if (const auto* both = found.as_string()) return {both->get(), both->get()};
    if (!found.as_table()) fail(key, "must be a text or a table of a male and a female text");
    // The sub-table is read through table(), so its path is dotted, and done() then rejects any
    // key besides male and female.
    ContentTable variants = table(key);
    std::array<std::string, 2> result{variants.text("male"), variants.text("female")};
    variants.done();
    return result;
}

std::int64_t ContentTable::integer(std::string_view key) {
    // Only TOML integers pass: 3.0 fails with "must be a whole number".
    const auto* value = node(key).as_integer();
    if (!value) fail(key, "must be a whole number");
    return value->get();
}

std::int64_t ContentTable::integer(std::string_view key, std::int64_t fallback) {
    return has(key) ? integer(key) : (read_.emplace(key), fallback);
}

double ContentTable::number(std::string_view key) {
    const toml::node& found = node(key);
    // An integer is widened to double, so "add = -200" and "add = -200.0" read the same.
    if (const auto* whole = found.as_integer()) return static_cast<double>(whole->get());
    if (const auto* real = found.as_floating_point()) return real->get();
    fail(key, "must be a number");
}

bool ContentTable::flag(std::string_view key, bool fallback) {
    // An absent key gives the fallback. A present key that is not true or false fails, rather than
    // falling back.
    if (!has(key)) {
        read_.emplace(key);
        return fallback;
    }
    const auto* value = node(key).as_boolean();
    if (!value) fail(key, "must be true or false");
    return value->get();
}

ContentTable ContentTable::table(std::string_view key) {
    const auto* value = node(key).as_table();
    if (!value) fail(key, "must be a table");
    // The child's path adds the key after a dot: path "car[2]" and key "engine" give
    // "car[2].engine". The child starts with an empty read record, and the parent records only the
    // key.
    return ContentTable(*value, file_, path_.empty() ? std::string(key) : path_ + "." + std::string(key));
}

// Each item becomes its own ContentTable named prefix[i], and each needs its own done().
std::vector<ContentTable> ContentTable::tables(std::string_view key) {
    const auto* array = node(key).as_array();
    if (!array) fail(key, "must be a list of tables");
    std::vector<ContentTable> result;
    const std::string prefix = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    for (std::size_t i = 0; i < array->size(); ++i) {
        const auto* item = (*array)[i].as_table();
        // A non-table item fails at once, naming its index: "item 1 is not a table".
        if (!item) fail(key, "item " + std::to_string(i) + " is not a table");
        result.emplace_back(*item, file_, prefix + "[" + std::to_string(i) + "]");
    }
    return result;
}

std::vector<std::string> ContentTable::texts(std::string_view key) {
    const auto* array = node(key).as_array();
    // Errors on the list and on its items share one message and name no index.
    if (!array) fail(key, "must be a list of texts");
    std::vector<std::string> result;
    for (const auto& item : *array) {
        const auto* value = item.as_string();
        if (!value) fail(key, "must be a list of texts");
        result.push_back(value->get());
    }
    return result;
}

std::vector<std::vector<std::string>> ContentTable::textLists(std::string_view key) {
    const auto* array = node(key).as_array();
    if (!array) fail(key, "must be a list of lists of texts");
    std::vector<std::vector<std::string>> result;
    for (const auto& item : *array) {
        const auto* inner = item.as_array();
        if (!inner) fail(key, "must be a list of lists of texts");
        // One inner vector is appended per outer item, in order, so an empty inner list stays as
        // an empty entry.
        std::vector<std::string>& texts = result.emplace_back();
        for (const auto& text : *inner) {
            const auto* value = text.as_string();
            if (!value) fail(key, "must be a list of lists of texts");
            texts.push_back(value->get());
        }
    }
    return result;
}

std::vector<std::int64_t> ContentTable::integers(std::string_view key) {
    const auto* array = node(key).as_array();
    if (!array) fail(key, "must be a list of whole numbers");
    std::vector<std::int64_t> result;
    for (const auto& item : *array) {
        const auto* value = item.as_integer();
        if (!value) fail(key, "must be a list of whole numbers");
        result.push_back(value->get());
    }
    return result;
}

Effect ContentTable::effectOf(const toml::table& table, const std::string& path, std::string_view key) {
    // A fresh view over the effect table, so errors on its own keys name the item's path, such as
    // "effects[1]: field".
    ContentTable item(table, file_, path);
    Effect effect;
    effect.field = item.fieldName("field");
    // Runs after the field name is checked and stored.
    effect.locate();
    // A missing rounding means "none". Any other text than the three listed fails, naming the
    // "rounding" key.
    const std::string rounding = item.text("rounding", "none");
    if (rounding == "half-even")
        effect.rounding = Effect::Rounding::HalfEven;
    else if (rounding == "floor")
        effect.rounding = Effect::Rounding::Floor;
    else if (rounding != "none")
        item.fail("rounding", "must be none, half-even or floor");
    // The bools add up as 0 or 1 each. Both {add = 1, set = "0"} (2) and a table with none of the
    // three (0) fail. The message goes through this table's fail and names the list key, not the
    // item path.
    const int kinds = item.has("add") + item.has("set") + item.has("percent");
    if (kinds != 1) fail(key, "an effect needs one of add, set and percent");
    if (item.has("add")) {
        effect.kind = Effect::Kind::Add;
        effect.amount = item.number("add");
    } else if (item.has("set")) {
        effect.kind = Effect::Kind::Set;
        // A set effect keeps its value as text. amount keeps the default value of Effect.
        effect.text = item.text("set");
    } else {
        effect.kind = Effect::Kind::Percent;
        effect.amount = item.number("percent");
    }
    // Rejects any key of the effect table besides field, rounding and the one kind.
    item.done();
    return effect;
}

Effect ContentTable::effect(std::string_view key) {
    const auto* value = node(key).as_table();
    if (!value) fail(key, "must be an effect table");
    // The path handed down ends in the key itself, for example "choice[0].effect".
    return effectOf(*value, path_.empty() ? std::string(key) : path_ + "." + std::string(key), key);
}

std::vector<Effect> ContentTable::effects(std::string_view key) {
    const auto* array = node(key).as_array();
    if (!array) fail(key, "must be a list of effects");
    std::vector<Effect> result;
    // Each effect is named prefix[i], as in tables(), so its errors point at one item.
    const std::string prefix = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    for (std::size_t i = 0; i < array->size(); ++i) {
        const auto* item = (*array)[i].as_table();
        if (!item) fail(key, "item " + std::to_string(i) + " is not an effect table");
        result.push_back(effectOf(*item, prefix + "[" + std::to_string(i) + "]", key));
    }
    return result;
}

// Throws at the first unread key, in the order the table iterates, so one call reports a single
// key only.
void ContentTable::done() const {
    for (const auto& [key, value] : *table_)
        if (!read_.contains(key.str())) fail(key.str(), "unknown key");
}

}  // namespace qingwu
