#pragma once

#include <toml++/toml.h>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

// Small checked readers for recipe values: every mistake in the recipe becomes
// an error message naming the entry, never a silently wrong picture or sound.
namespace tomlread {

// Thrown for any malformed recipe value.
struct RecipeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A number (integer or float) from a node.
double number(const toml::node& node, std::string_view what);

// A number under key, or fallback when the key is absent.
double numberOr(const toml::table& table, std::string_view key, double fallback);

// A string under key, or fallback when the key is absent.
std::string stringOr(const toml::table& table, std::string_view key, std::string fallback);

// A required string under key.
std::string requiredString(const toml::table& table, std::string_view key);

// A boolean under key, or fallback when the key is absent.
bool boolOr(const toml::table& table, std::string_view key, bool fallback);

// Rejects keys that are not in the allowed list (catches typos in the recipe).
void allowOnly(const toml::table& table, std::initializer_list<std::string_view> keys,
               std::string_view where);

}  // namespace tomlread
