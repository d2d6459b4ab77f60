/*
 * Loads story scripts from TOML content into parts, each with its lines, optional cues and one end
 * action, and looks parts up by name, by stage and by global line number. named caches each parsed
 * script per file name, so each file is read and parsed once per process. parse checks the content
 * as it reads and throws a runtime_error naming the source and the part at the first fault. Parts
 * are numbered one after another: each part's firstLine continues where the previous part ended,
 * starting at 1, and partOfLine and lineCount depend on that. Branch names are checked only after
 * all parts are read, so a choice may name a part further down.
 */
#include "stories/StoryScript.h"

#include <map>
#include <stdexcept>
#include <toml++/toml.h>

#include "content/ContentFiles.h"
#include "content/Texts.h"

namespace qingwu {

namespace {

// Builds "source: part: reason"; being [[noreturn]], it lets callers use a bare if with no else or
// return after it.
[[noreturn]] void fail(std::string_view source, std::string_view part, const std::string& reason) {
    throw std::runtime_error(std::string(source) + ": " + std::string(part) + ": " + reason);
}

// Accepts only an array of strings: a missing or non-array value and any non-string item both
// throw. An empty array yields an empty vector, which callers check through their own counts.
std::vector<std::string> strings(const toml::node_view<const toml::node>& node, std::string_view source,
                                 std::string_view part, std::string_view key) {
    std::vector<std::string> result;
    const auto* array = node.as_array();
    if (!array) fail(source, part, "missing " + std::string(key));
    for (const auto& item : *array) {
        const auto* text = item.as_string();
        if (!text) fail(source, part, std::string(key) + " must hold texts");
        result.push_back(text->get());
    }
    return result;
}

}  // namespace

const StoryScript& StoryScript::named(std::string_view file) {
    // std::less<> lets find take the string_view without building a string. Map nodes never move
    // on insertion, so references returned earlier stay valid as more scripts are cached.
    static std::map<std::string, StoryScript, std::less<>> scripts;
    auto it = scripts.find(file);
    // The file is read and parsed only on a miss; a parse failure throws before emplace, so
    // nothing is cached and the next call tries again.
    if (it == scripts.end()) it = scripts.emplace(std::string(file), parse(contentFile(file), file)).first;
    return it->second;
}

StoryScript StoryScript::parse(std::string_view text, std::string_view source) {
    toml::table root;
    try {
        // toml++ parse errors are rethrown as runtime_error with the source in front, so callers
        // handle one exception type.
        root = toml::parse(text, source);
    } catch (const toml::parse_error& error) {
        throw std::runtime_error(std::string(source) + ": " + std::string(error.description()));
    }
    StoryScript script;
    const auto* parts = root["part"].as_array();
    // An absent "part" key, a non-array and an empty array are all refused.
    if (!parts || parts->empty()) throw std::runtime_error(std::string(source) + ": no parts");
    // The global number that the next part's first line will get.
    int next = 1;
    for (const auto& node : *parts) {
        const auto* table = node.as_table();
        if (!table) throw std::runtime_error(std::string(source) + ": a part is not a table");
        StoryPart part;
        part.name = (*table)["name"].value_or(std::string());
        // A missing or non-string name reads as empty and is refused; the message names the part
        // "?" because it has no name yet.
        if (part.name.empty()) fail(source, "?", "a part without name");
        // These four keys are optional and read as empty when absent; partForStage skips parts
        // whose stage is empty.
        part.stage = (*table)["stage"].value_or(std::string());
        part.title = (*table)["title"].value_or(std::string());
        part.music = (*table)["music"].value_or(std::string());
        part.picture = (*table)["picture"].value_or(std::string());
        for (const std::string& line : strings((*table)["lines"], source, part.name, "lines")) {
            // rfind with position 0 tests for a prefix: each line must begin with two blanks.
            if (line.rfind("  ", 0) != 0) fail(source, part.name, "a line must start with two blanks: " + line);
            part.lines.push_back(withCrLf(line));
        }
        // Every part needs at least one line, so no part gets an empty line range.
        if (part.lines.empty()) fail(source, part.name, "no lines");
        if (const auto* cues = (*table)["cues"].as_array()) {
            for (const auto& item : *cues) {
                const auto* cueTable = item.as_table();
                if (!cueTable) fail(source, part.name, "a cue is not a table");
                StoryCue cue;
                cue.line = static_cast<int>((*cueTable)["line"].value_or(std::int64_t{0}));
                if (cue.line < 1 || cue.line > static_cast<int>(part.lines.size()))
                    fail(source, part.name, "a cue on a line the part does not have");
                cue.picture = (*cueTable)["picture"].value_or(std::string());
                cue.music = (*cueTable)["music"].value_or(std::string());
                if (const auto* changes = (*cueTable)["changes"].as_array()) {
                    for (const auto& change : *changes) {
                        const auto* c = change.as_table();
                        if (!c) fail(source, part.name, "a change is not a table");
                        // A change without "add" adds 0.0; a change without "field" is refused on
                        // the next line.
                        Effect parsed = Effect::add((*c)["field"].value_or(std::string()), (*c)["add"].value_or(0.0));
                        if (parsed.field.empty()) fail(source, part.name, "a change without field");
                        cue.changes.push_back(parsed);
                    }
                }
                part.cues.push_back(std::move(cue));
            }
        }
        const auto* end = (*table)["end"].as_table();
        if (!end) fail(source, part.name, "no end action");
        // The first key present decides the kind, in this order: choice, partner, romanceStage,
        // leave. A table holding both partner and romanceStage is therefore a BreakUp that also
        // keeps the stage.
        if (auto choice = (*end)["choice"].value<std::string>()) {
            if (*choice == "now") {
                part.end.kind = StoryEnd::Kind::ChoiceNow;
                part.end.branches = strings((*end)["branches"], source, part.name, "branches");
                // Whether both branch names exist as parts is checked only after the whole loop.
                if (part.end.branches.size() != 2) fail(source, part.name, "a choice has two branches");
            } else if (*choice == "later") {
                part.end.kind = StoryEnd::Kind::ChoiceLater;
                part.end.stages = strings((*end)["stages"], source, part.name, "stages");
                if (part.end.stages.size() != 2) fail(source, part.name, "a choice sets two stages");
            } else {
                fail(source, part.name, "choice must be now or later");
            }
        } else if (auto partner = (*end)["partner"].value<std::string>()) {
            part.end.kind = StoryEnd::Kind::BreakUp;
            part.end.partner = *partner;
            part.end.romanceStage = (*end)["romanceStage"].value_or(std::string());
        } else if (auto stage = (*end)["romanceStage"].value<std::string>()) {
            part.end.kind = StoryEnd::Kind::Stage;
            part.end.romanceStage = *stage;
        } else if ((*end)["leave"].value_or(false)) {
            part.end.kind = StoryEnd::Kind::Leave;
        } else {
            fail(source, part.name, "unknown end action");
        }
        part.firstLine = next;
        next += static_cast<int>(part.lines.size());
        script.parts_.push_back(std::move(part));
    }
    // This runs after all parts are read, so a branch may name a part that comes later in the
    // file.
    for (const StoryPart& part : script.parts_)
        for (const std::string& branch : part.end.branches)
            if (!script.partNamed(branch)) fail(source, part.name, "no branch named " + branch);
    return script;
}

// Returns the first part with the name; duplicate names are not refused, so a later part with the
// same name is never found.
const StoryPart* StoryScript::partNamed(std::string_view name) const {
    for (const StoryPart& part : parts_)
        if (part.name == name) return &part;
    return nullptr;
}

// A part without a stage never matches, not even a request for an empty stage.
const StoryPart* StoryScript::partForStage(std::string_view stage) const {
    for (const StoryPart& part : parts_)
        if (!part.stage.empty() && part.stage == stage) return &part;
    return nullptr;
}

const StoryPart* StoryScript::partOfLine(int line) const {
    for (const StoryPart& part : parts_)
        if (line >= part.firstLine && line < part.firstLine + static_cast<int>(part.lines.size())) return &part;
    return nullptr;
}

int StoryScript::lineCount() const {
    // The last global line number, which is also the number of lines: for parts of 3 and 2 lines,
    // 4 + 2 − 1 = 5.
    return parts_.empty() ? 0 : parts_.back().firstLine + static_cast<int>(parts_.back().lines.size()) - 1;
}

}  // namespace qingwu
