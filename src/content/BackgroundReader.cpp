// Reads background.toml: the male new game's choices.
#include "content/TableReaders.h"
#include "core/Background.h"

namespace qingwu {

// Appends one group per group table to `background`, in file order, each group holding its option
// subtables in order.
void readBackground(const ContentSource& source, std::vector<BackgroundGroup>& background) {
    ContentDocument file(source, "background.toml");
    ContentTable root = file.root();
    for (ContentTable& row : root.tables("group")) {
        BackgroundGroup group;
        group.heading = row.text("heading");
        group.valueName = row.text("valueName");
        for (ContentTable& item : row.tables("option")) {
            BackgroundOption option;
            option.caption = item.text("caption");
            option.description = item.text("description");
            option.changes = item.effects("effects");
            // The difficulty is optional and is left empty when the key is absent.
            option.difficulty = item.text("difficulty", "");
            item.done();
            group.options.push_back(std::move(option));
        }
        // Each option is finished before its group, and each group before the root, so a fault is
        // reported against the innermost table that holds it.
        row.done();
        background.push_back(std::move(group));
    }
    root.done();
}

}  // namespace qingwu
