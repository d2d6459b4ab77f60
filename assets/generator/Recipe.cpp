/*
 * Reads every .toml recipe file of a folder and turns its picture and sound entries into resolved
 * RecipeEntry values. Loading runs in two passes. The first parses all files in name order and
 * gathers their palettes into one shared map. The second builds the entries, fills in each file's
 * own defaults, replaces a palette name in bg by its colours and fingerprints the result. Any
 * mistake ends the load with a RecipeError that names the recipe file or the entry.
 */
#include "Recipe.h"

#include <QCryptographicHash>
#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "TomlRead.h"

namespace fs = std::filesystem;
using tomlread::RecipeError;

namespace {

// Hashes the salt, the kind and the printed table with SHA-1 into hex. The table already holds the
// defaults, the palette colours and the file key, so changing any of them, or the salt, changes
// the fingerprint.
std::string fingerprint(const std::string& salt, const RecipeEntry& entry) {
    std::ostringstream text;
    text << salt << '\n' << entry.kind << '\n' << entry.table;
    const std::string s = text.str();
    return QCryptographicHash::hash(QByteArrayView(s.data(), static_cast<qsizetype>(s.size())),
                                    QCryptographicHash::Sha1)
        .toHex()
        .toStdString();
}

struct ParsedFile {
    std::string name;
    toml::table root;
};

}  // namespace

Recipe Recipe::load(const fs::path& dir, const std::string& salt) {
    std::vector<fs::path> paths;
    for (const auto& item : fs::directory_iterator(dir))
        if (item.is_regular_file() && item.path().extension() == ".toml")
            paths.push_back(item.path());
    // Sorting fixes the order of entries and makes it independent of the directory listing.
    std::sort(paths.begin(), paths.end());
    if (paths.empty()) throw RecipeError("no recipe files in " + dir.string());

    std::vector<ParsedFile> files;
    std::map<std::string, toml::array> palettes;
    // All palettes are gathered before any entry is built, so an entry may name a palette defined
    // in a later file.
    for (const auto& path : paths) {
        ParsedFile file{path.filename().string(), {}};
        try {
            file.root = toml::parse_file(path.string());
        } catch (const toml::parse_error& e) {
            std::ostringstream msg;
            msg << path.filename().string() << ':' << e.source().begin.line << ": "
                << e.description();
            throw RecipeError(msg.str());
        }
        tomlread::allowOnly(file.root, {"palette", "defaults", "picture", "sound"}, file.name);
        if (const toml::table* pal = file.root["palette"].as_table()) {
            for (const auto& [key, value] : *pal) {
                const toml::array* colours = value.as_array();
                if (!colours)
                    throw RecipeError(file.name + ": palette " + std::string(key.str()) +
                                      " must be a list");
                // Palette names are shared by the whole folder: a name already taken by an earlier
                // file is rejected, not overridden.
                if (!palettes.emplace(std::string(key.str()), *colours).second)
                    throw RecipeError(file.name + ": palette " + std::string(key.str()) +
                                      " defined twice");
            }
        }
        files.push_back(std::move(file));
    }

    Recipe recipe;
    std::set<std::string> seen;
    for (const auto& file : files) {
        const toml::table* defaults = file.root["defaults"].as_table();
        // Within a file all pictures come before its sounds, so entries are ordered by recipe
        // file, then kind, then position.
        for (const char* kind : {"picture", "sound"}) {
            const toml::node* list = file.root.get(kind);
            if (!list) continue;
            const toml::array* items = list->as_array();
            if (!items) throw RecipeError(file.name + ": '" + kind + "' must be a list of entries");
            for (const auto& item : *items) {
                const toml::table* own = item.as_table();
                if (!own)
                    throw RecipeError(file.name + ": every " + std::string(kind) +
                                      " must be a table");
                RecipeEntry entry;
                entry.kind = kind;
                entry.origin = file.name;
                entry.table = *own;
                // Defaults come only from the entry's own file and never replace a key the entry
                // sets itself.
                if (defaults)
                    for (const auto& [key, value] : *defaults)
                        if (!entry.table.contains(key.str())) entry.table.insert(key, value);
                try {
                    entry.file = tomlread::requiredString(entry.table, "file");
                } catch (const RecipeError& e) {
                    throw RecipeError(file.name + ": " + e.what());
                }
                if (entry.kind == "picture") {
                    // Only a string bg is looked up; a bg written as a list of colours is kept as
                    // it is.
                    if (auto name = entry.table["bg"].value_exact<std::string>()) {
                        auto found = palettes.find(*name);
                        if (found == palettes.end())
                            throw RecipeError(entry.file + ": unknown palette '" + *name + "'");
                        entry.table.insert_or_assign("bg", found->second);
                    }
                }
                // The path must be non-empty, must not start with '/' and must not contain '..'
                // anywhere, so even 'pict/a..b.p' is refused.
                if (entry.file.find("..") != std::string::npos || entry.file.empty() ||
                    entry.file[0] == '/')
                    throw RecipeError(file.name + ": bad file name '" + entry.file + "'");
                // File names must be unique across the whole folder, not only within one recipe
                // file.
                if (!seen.insert(entry.file).second)
                    throw RecipeError(file.name + ": " + entry.file +
                                      " is named twice in the recipe");
                entry.hash = fingerprint(salt, entry);
                recipe.entries.push_back(std::move(entry));
            }
        }
    }
    return recipe;
}
