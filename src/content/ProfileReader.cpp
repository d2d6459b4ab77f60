// Reads profile.toml: the variants' profiles and the labels of the effect texts.
#include <algorithm>

#include "content/Look.h"
#include "content/TableReaders.h"
#include "core/VariantProfile.h"

namespace qingwu {

namespace {

// The attributes that share their label in both variants (social has one of each).
constexpr std::array<const char*, 6> kSharedAttributes{"health",     "money",     "ability",
                                                       "experience", "happiness", "morality"};

// A label of another field that begins this one or that this one begins: effect texts could not
// tell the two apart.
const FieldLabel* clashOf(const std::vector<FieldLabel>& labels, const FieldLabel& label) {
    // Skips labels of the same field. Two labels clash when either begins with the other: "Cash"
    // and "Cash flow" clash, "Cash" and "Bank" do not.
    for (const FieldLabel& other : labels)
        if (other.field != label.field &&
            (other.label.starts_with(label.label) || label.label.starts_with(other.label)))
            return &other;
    return nullptr;
}

// Reads a label into a list of labels that must not clash with it.
void readLabel(ContentTable& table, std::string_view key, std::string field,
               std::vector<FieldLabel>& labels) {
    // The new label is checked only against labels already in the list, so reading order decides
    // which key a clash failure is reported on.
    FieldLabel label{std::move(field), table.text(key)};
    if (label.label.empty()) table.fail(key, "must not be empty");
    if (const FieldLabel* other = clashOf(labels, label))
        table.fail(key, "clashes with the label of " + other->field);
    labels.push_back(std::move(label));
}

}  // namespace

void readProfiles(const ContentSource& source, std::array<VariantProfile, 2>& profiles,
                  std::vector<FieldLabel>& effectLabels) {
    ContentDocument file(source, "profile.toml");
    ContentTable root = file.root();
    ContentTable labels = root.table("labels");
    // The six shared attribute labels must not clash with each other. Their key and their field
    // name are the same string.
    std::vector<FieldLabel> shared;
    for (const char* field : kSharedAttributes) readLabel(labels, field, field, shared);
    std::vector<FieldLabel> named = shared;  // with the age, which no effect text changes
    // named adds the age label to a copy of shared, so age is checked against the six but never
    // enters effectLabels.
    readLabel(labels, "age", "age", named);
    labels.done();
    effectLabels = shared;
    ContentTable sharedColours = root.table("colours");
    // Variant index v matches kVariants and becomes the profiles slot. The loop relies on profiles
    // having the same size as kVariants.
    for (std::size_t v = 0; v < kVariants.size(); ++v) {
        ContentTable table = root.table(kVariants[v]);
        VariantProfile& profile = profiles[v];
        ContentTable screens = table.table("screens");
        for (std::size_t r = 0; r < kScreenRoleNames.size(); ++r) {
            profile.screens[r] = screens.text(kScreenRoleNames[r]);
            // Each screen id is compared only with the same role in earlier variants. With two
            // variants, the second fails if it reuses any of the first's ids.
            for (std::size_t other = 0; other < v; ++other)
                if (profiles[other].screens[r] == profile.screens[r])
                    screens.fail(kScreenRoleNames[r], "the variants need screens of their own");
        }
        screens.done();
        profile.name = table.text("name");
        profile.difficulty = table.flag("difficulty", false);
        // own starts over from named for each variant. A social label is therefore checked against
        // the shared labels and age, but never against the other variant's social label.
        std::vector<FieldLabel> own = named;
        readLabel(table, "socialLabel", "social", own);
        // own.back() is the social label readLabel has just appended.
        profile.socialLabel = own.back().label;
        profile.attributeLabels = shared;
        profile.attributeLabels.push_back(own.back());
        profile.ageLabel = named.back().label;
        // A social label enters effectLabels only once. If both variants use the same one, the
        // second adds nothing.
        const bool known = std::any_of(
            effectLabels.begin(), effectLabels.end(),
            [&](const FieldLabel& label) { return label.label == profile.socialLabel; });
        if (!known) effectLabels.push_back(own.back());
        profile.eventPoolField = table.optionalFieldName("eventPoolField");
        profile.eventPool = static_cast<int>(table.integer("eventPool", 0));
        // Exactly one of the two must be given. Field "x" with pool 3 fails, as does field "" with
        // pool 0; only one set and the other left empty or zero passes.
        if (profile.eventPoolField.empty() == (profile.eventPool == 0))
            table.fail("eventPool", "needs either an event pool or the field holding it");
        profile.hiredEventPool = table.text("hiredEventPool", "");
        profile.fiveBlankPromptsFrom = whole(table, "fiveBlankPromptsFrom");
        profile.scoreTop = table.number("scoreTop");
        profile.scoreMiddle = table.number("scoreMiddle");
        profile.loadLimit = whole(table, "loadLimit");
        profile.tamperFlagAsNumber = table.flag("tamperFlagAsNumber", false);
        profile.roundedFees = table.flag("roundedFees", false);
        profile.colours = readVariantColours(table, sharedColours);
        // Greeters are optional per variant and per role. Roles missing from the table keep
        // whatever profile.greeters already held.
        if (table.has("greeters")) {
            ContentTable greeters = table.table("greeters");
            for (std::size_t r = 0; r < kScreenRoleNames.size(); ++r) {
                if (!greeters.has(kScreenRoleNames[r])) continue;
                ContentTable greeter = greeters.table(kScreenRoleNames[r]);
                profile.greeters[r] = {greeter.text("picture"), greeter.text("text")};
                greeter.done();
            }
            greeters.done();
        }
        table.done();
    }
    // The shared colour table is closed only after every variant has read from it through
    // readVariantColours.
    sharedColours.done();
    root.done();
}

}  // namespace qingwu
