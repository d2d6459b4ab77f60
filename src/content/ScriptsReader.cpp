// Reads the event tables and the stories' scripts through their own parsers.
#include <exception>

#include "content/EventTable.h"
#include "content/StoryEntry.h"
#include "content/StoryScript.h"
#include "content/TableReaders.h"
#include "core/Enumerations.h"
#include "core/VariantProfile.h"

namespace qingwu {

namespace {

// The story scripts and event tables keep their own readers; their faults are reported alike.
template <typename Parse>
void checkWith(Parse parse) {
    // A ContentError passes up unchanged, keeping the file, table and key it names. Any other
    // std::exception is rethrown as a ContentError with the same message, so the caller of
    // readScripts catches one type for both parsers.
    try {
        parse();
    } catch (const ContentError&) {
        throw;
    } catch (const std::exception& error) {
        throw ContentError(error.what());
    }
}

}  // namespace

void readScripts(const ContentSource& source, const std::vector<FieldLabel>& effectLabels,
                 const Enumerations& enumerations, const std::array<StoryEntry, 3>& stories,
                 std::array<EventTable, 2>& events,
                 std::map<std::string, StoryScript, std::less<>>& scripts) {
    // Index v gives events[v], male first as in kVariants.
    const std::array<const char*, 2> eventFiles{"events-male.toml", "events-female.toml"};
    for (std::size_t v = 0; v < eventFiles.size(); ++v) {
        const char* file = eventFiles[v];
        checkWith([&] {
            const std::string text = source(file);
            // An empty text counts as a missing file, so an empty file fails the same way.
            if (text.empty()) throw ContentError(std::string(file) + ": missing content file");
            events[v] = EventTable::parse(text, file, effectLabels, enumerations.jobs);
        });
    }
    for (const StoryEntry& story : stories) {
        const std::string& file = story.script;
        // Stories may share a script; the map keeps each file once, parsed for the first story
        // that names it.
        if (scripts.contains(file)) continue;
        checkWith([&] {
            const std::string text = source(file);
            if (text.empty()) throw ContentError(std::string(file) + ": missing content file");
            scripts.emplace(file, StoryScript::parse(text, file));
        });
    }
}

}  // namespace qingwu
