/*
 * Parses one story script from TOML text into parts of numbered lines, cues on those lines and an
 * end action, plus an optional girlfriend. `parse` checks each part as it reads it and gives it
 * the number of its first line in the whole script, so line numbers run on without gaps from part
 * to part. Only after all parts are read does it check that every choice branch names a part, so a
 * branch may point to a later one. The lookups scan `parts_` in order and return the first match
 * or nullptr.
 */
#include "content/StoryScript.h"

#include "content/ContentReader.h"

namespace qingwu {

StoryScript StoryScript::parse(std::string_view text, std::string_view source) {
    const std::string file(source);
    // The document's source ignores the file name asked for and returns the given text; `file` is
    // only the name that errors carry.
    ContentDocument document([&](std::string_view) { return std::string(text); }, file);
    ContentTable root = document.root();
    StoryScript script;
    std::vector<ContentTable> parts = root.tables("part");
    if (parts.empty()) root.fail("part", "no parts");
    // The script-wide number of the next part's first line. For example, parts of 3 and 2 lines
    // get firstLine 1 and 4, and lineCount gives 5.
    int next = 1;
    for (ContentTable& table : parts) {
        StoryPart part;
        part.name = table.text("name");
        // The name is required and may not be empty, since choice branches find parts by it
        // through partNamed.
        if (part.name.empty()) table.fail("name", "a part without name");
        // An empty stage means partForStage never returns this part.
        part.stage = table.text("stage", "");
        part.title = table.text("title", "");
        part.music = table.text("music", "");
        part.picture = table.text("picture", "");
        for (const std::string& line : table.texts("lines")) {
            // rfind at position 0 is a prefix test: only lines that begin with two blanks pass.
            if (line.rfind("  ", 0) != 0) table.fail("lines", "a line must start with two blanks: " + line);
            part.lines.push_back(withCrLf(line));
        }
        if (part.lines.empty()) table.fail("lines", "no lines");
        // Cues are optional; a part without them keeps an empty list.
        if (table.has("cues")) {
            for (ContentTable& cueTable : table.tables("cues")) {
                StoryCue cue;
                cue.line = static_cast<int>(cueTable.integer("line"));
                // Counted within the part from 1, after all its lines are read: for a 3-line part,
                // 1 to 3 pass and 0 or 4 fail.
                if (cue.line < 1 || cue.line > static_cast<int>(part.lines.size()))
                    cueTable.fail("line", "a cue on a line the part does not have");
                cue.picture = cueTable.text("picture", "");
                cue.music = cueTable.text("music", "");
                if (cueTable.has("changes")) {
                    for (ContentTable& change : cueTable.tables("changes")) {
                        cue.changes.push_back(Effect::add(change.fieldName("field"), change.number("add")));
                        change.done();
                    }
                }
                cueTable.done();
                part.cues.push_back(std::move(cue));
            }
        }
        // Every part needs an end table.
        ContentTable end = table.table("end");
        // The first key present decides the kind, in the order choice, partner, romanceStage,
        // leave; a table with both partner and romanceStage is a BreakUp carrying that stage.
        if (end.has("choice")) {
            const std::string choice = end.text("choice");
            if (choice == "now") {
                part.end.kind = StoryEnd::Kind::ChoiceNow;
                part.end.branches = end.texts("branches");
                if (part.end.branches.size() != 2) end.fail("branches", "a choice has two branches");
            } else if (choice == "later") {
                part.end.kind = StoryEnd::Kind::ChoiceLater;
                part.end.stages = end.texts("stages");
                if (part.end.stages.size() != 2) end.fail("stages", "a choice sets two stages");
            } else {
                end.fail("choice", "must be now or later");
            }
        } else if (end.has("partner")) {
            part.end.kind = StoryEnd::Kind::BreakUp;
            part.end.partner = end.text("partner");
            part.end.romanceStage = end.text("romanceStage", "");
        } else if (end.has("romanceStage")) {
            part.end.kind = StoryEnd::Kind::Stage;
            part.end.romanceStage = end.text("romanceStage");
        } else if (end.flag("leave", false)) {
            part.end.kind = StoryEnd::Kind::Leave;
        } else {
            table.fail("end", "unknown end action");
        }
        end.done();
        table.done();
        // Set only once the part has passed its checks, so `next` advances by the part's own line
        // count.
        part.firstLine = next;
        next += static_cast<int>(part.lines.size());
        script.parts_.push_back(std::move(part));
    }
    if (root.has("girlfriend")) {
        ContentTable table = root.table("girlfriend");
        Girlfriend girl;
        girl.name = table.text("name");
        girl.partner = table.text("partner");
        girl.deepenedStage = table.text("deepenedStage");
        // The integer deepenedLove becomes the double amount that Effect::add takes, on the field
        // "aiqing".
        girl.deepened = Effect::add("aiqing", static_cast<double>(table.integer("deepenedLove")));
        table.done();
        // The break-up stage comes from the BreakUp ends; with several, the last one wins. A
        // BreakUp without romanceStage leaves it empty, which fails below.
        for (const StoryPart& part : script.parts_)
            if (part.end.kind == StoryEnd::Kind::BreakUp) girl.brokenUpStage = part.end.romanceStage;
        if (girl.brokenUpStage.empty()) root.fail("girlfriend", "her story has no break-up ending");
        script.girlfriend_ = std::move(girl);
    }
    root.done();
    // There is no table left to fail on here, so the error is built from the file and part names.
    for (const StoryPart& part : script.parts_)
        for (const std::string& branch : part.end.branches)
            if (!script.partNamed(branch)) throw ContentError(file + ": " + part.name + ": no branch named " + branch);
    return script;
}

const StoryPart* StoryScript::partNamed(std::string_view name) const {
    for (const StoryPart& part : parts_)
        if (part.name == name) return &part;
    return nullptr;
}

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
    // The last part's last line number, which is the script's line count because numbering is
    // contiguous from 1; 0 for a script without parts.
    return parts_.empty() ? 0 : parts_.back().firstLine + static_cast<int>(parts_.back().lines.size()) - 1;
}

}  // namespace qingwu
