// Reads activities.toml: each variant's activities.
#include "content/StoryScript.h"
#include "content/TableReaders.h"
#include "core/Activities.h"
#include "core/EffectList.h"
#include "core/GameState.h"
#include "core/VariantProfile.h"

namespace qingwu {

namespace {

// "需耗时30个小时" and "花费30个小时，": the hours an activity's texts name must be its own.
void checkHours(ContentTable& row, const Activity& activity) {
    // For example, hours 30 gives "30个小时": the tooltip must end with "需耗时30个小时" and the popup must
    // begin with "花费30个小时，".
    const std::string hours = std::to_string(activity.hours) + "个小时";
    if (!activity.tooltip.ends_with("需耗时" + hours))
        row.fail("tooltip", "names other hours than " + std::to_string(activity.hours));
    if (!activity.popupText.starts_with("花费" + hours + "，"))
        row.fail("popup", "names other hours than " + std::to_string(activity.hours));
}

Girlfriend girlfriendOf(const ContentSource& source, const std::string& file, ContentTable& table,
                        std::string_view key) {
    // An empty text from the source is taken to mean that the story file is missing.
    const std::string text = source(file);
    if (text.empty()) table.fail(key, "no story file " + file);
    const StoryScript script = StoryScript::parse(text, file);
    if (!script.girlfriend()) table.fail(key, file + " is not a girlfriend's story");
    return *script.girlfriend();
}

}  // namespace

void readActivities(const ContentSource& source, const std::vector<FieldLabel>& effectLabels,
                    std::array<std::vector<Activity>, 2>& activities, std::string& storyPartner) {
    ContentDocument file(source, "activities.toml");
    ContentTable root = file.root();
    const std::string story = root.text("story");
    // Of the story's girlfriend, only her partner is kept.
    storyPartner = girlfriendOf(source, story, root, "story").partner;
    // v indexes both kVariants and the two lists in activities, so each variant's rows go into
    // that variant's list.
    for (std::size_t v = 0; v < kVariants.size(); ++v) {
        for (ContentTable& row : root.tables(kVariants[v])) {
            Activity activity;
            activity.caption = row.text("caption");
            activity.tooltip = row.text("tooltip");
            activity.hours = whole(row, "hours");
            activity.needsMoney = row.flag("needsMoney", true);
            activity.sound = row.text("sound");
            activity.picture = row.text("picture");
            activity.icon = row.text("icon");
            activity.popupText = row.text("popup");
            // The popup names every change; each is rounded half-even like every attribute update.
            activity.changes =
                parseEffectList(activity.popupText, effectLabels, Effect::Rounding::HalfEven);
            // Only additions are allowed; any other kind of effect found in the popup fails the
            // row.
            for (const Effect& change : activity.changes)
                if (change.kind != Effect::Kind::Add)
                    row.fail("popup", "an activity changes by additions only");
            checkHours(row, activity);
            activity.counter = row.optionalFieldName("counter");
            // -1 marks an activity with no counter.
            activity.counterSlot =
                activity.counter.empty() ? -1 : GameState::indexOf(activity.counter);
            activity.threshold = static_cast<int>(row.integer("threshold", 0));
            const std::int64_t opportunity = row.integer("opportunity", 0);
            // An opportunity of zero or less leaves the code empty. For example, 7 becomes the
            // code "7".
            if (opportunity > 0) activity.opportunityCode = std::to_string(opportunity);
            activity.girlfriendStage = row.text("girlfriendStage", "");
            activity.destinyMonthsLeft = static_cast<int>(row.integer("destinyMonthsLeft", 0));
            row.done();
            activities[v].push_back(std::move(activity));
        }
        // Each variant must have exactly twelve activities.
        if (activities[v].size() != 12) root.fail(kVariants[v], "needs twelve activities");
    }
    root.done();
}

}  // namespace qingwu
