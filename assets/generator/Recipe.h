#pragma once

#include <toml++/toml.h>

#include <filesystem>
#include <string>
#include <vector>

// One file to generate, as the recipe describes it.
struct RecipeEntry {
    std::string file;    // path below the program folder, e.g. "pict/gd01.p"
    std::string kind;    // "picture" or "sound"
    std::string origin;  // recipe file the entry comes from, for messages
    toml::table table;   // the entry with its file's defaults and palettes resolved
    std::string hash;    // fingerprint of the resolved entry and of the generator
};

// All recipe files of a folder (*.toml, read in name order).
//
// Each file may hold `[palette]` (named colour lists shared by all files),
// `[defaults]` (keys given to every entry of that file that lacks them) and the
// arrays `picture` and `sound`. A picture's `bg` may name a palette.
class Recipe {
public:
    // Reads and resolves every recipe file; salt changes every fingerprint.
    static Recipe load(const std::filesystem::path& dir, const std::string& salt);

    std::vector<RecipeEntry> entries;
};
