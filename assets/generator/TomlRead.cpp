/*
 * Turns toml++ nodes into plain values with exact type checks, throwing RecipeError with the key's
 * name on any mismatch. The "Or" readers fall back only when the key is absent: a key that is
 * present with the wrong type still throws. numberOr hands its key to number() as the name used in
 * the message.
 */
#include "TomlRead.h"

#include <algorithm>

namespace tomlread {

double number(const toml::node& node, std::string_view what) {
    // Only integer and float nodes pass, and integers are widened to double. A string such as "3"
    // is rejected rather than converted.
    if (auto i = node.value_exact<int64_t>()) return static_cast<double>(*i);
    if (auto d = node.value_exact<double>()) return *d;
    throw RecipeError("expected a number for " + std::string(what));
}

double numberOr(const toml::table& table, std::string_view key, double fallback) {
    const toml::node* node = table.get(key);
    return node ? number(*node, key) : fallback;
}

std::string stringOr(const toml::table& table, std::string_view key, std::string fallback) {
    const toml::node* node = table.get(key);
    if (!node) return fallback;
    if (auto s = node->value_exact<std::string>()) return *s;
    throw RecipeError("expected a text for " + std::string(key));
}

std::string requiredString(const toml::table& table, std::string_view key) {
    const toml::node* node = table.get(key);
    if (!node) throw RecipeError("missing key " + std::string(key));
    if (auto s = node->value_exact<std::string>()) return *s;
    throw RecipeError("expected a text for " + std::string(key));
}

bool boolOr(const toml::table& table, std::string_view key, bool fallback) {
    const toml::node* node = table.get(key);
    if (!node) return fallback;
    if (auto b = node->value_exact<bool>()) return *b;
    throw RecipeError("expected true or false for " + std::string(key));
}

void allowOnly(const toml::table& table, std::initializer_list<std::string_view> keys,
               std::string_view where) {
    // Every key of the table is checked, and the first one not in the list stops the read. The
    // list is compared by exact text, so a key differing only in case is still rejected.
    for (const auto& [key, value] : table) {
        (void)value;
        if (std::find(keys.begin(), keys.end(), key.str()) == keys.end())
            throw RecipeError("unknown key '" + std::string(key.str()) + "' in " +
                              std::string(where));
    }
}

}  // namespace tomlread
