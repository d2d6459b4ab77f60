// The checks of the content as a whole that the build runs (qingwu-content-check): every table
// loads, and every picture and sound they name is in the asset recipe.
#include <filesystem>

#include "content/Achievement.h"
#include "content/ContentReader.h"
#include "content/DestinyChoice.h"
#include "content/DiaryTexts.h"
#include "content/EndingTables.h"
#include "content/EventTable.h"
#include "content/MatchmakingAgency.h"
#include "content/Messages.h"
#include "content/Opportunity.h"
#include "content/ReceptionistTexts.h"
#include "content/ScreenTexts.h"
#include "content/StoryEntry.h"
#include "content/StoryScript.h"
#include "content/TableReaders.h"
#include "content/Tables.h"
#include "core/Activities.h"
#include "core/VariantProfile.h"

namespace qingwu {

// Maps each picture or sound file named by the loaded tables to the place that names it, for error
// messages.
std::map<std::string, std::string> Tables::mediaNames() const {
    std::map<std::string, std::string> names;
    // Empty names are skipped. emplace keeps the first place recorded when a file is named more
    // than once.
    auto name = [&](const std::string& file, std::string where) {
        if (!file.empty()) names.emplace(file, std::move(where));
    };
    // at("opportunity", 3, "picture") gives "opportunity[3]: picture".
    auto at = [](const char* table, std::size_t index, const char* key) {
        return std::string(table) + "[" + std::to_string(index) + "]: " + key;
    };
    // activities, agencies and profiles are indexed by variant in step with kVariants, and the
    // variant name prefixes each place.
    for (std::size_t v = 0; v < kVariants.size(); ++v) {
        for (std::size_t i = 0; i < activities[v].size(); ++i) {
            name(activities[v][i].sound, "activities.toml: " + at(kVariants[v], i, "sound"));
            name(activities[v][i].picture, "activities.toml: " + at(kVariants[v], i, "picture"));
            name(activities[v][i].icon, "activities.toml: " + at(kVariants[v], i, "icon"));
        }
        name(agencies[v].picture, "matchmaking.toml: " + std::string(kVariants[v]) + ": picture");
        for (std::size_t i = 0; i < agencies[v].candidates.size(); ++i)
            name(agencies[v].candidates[i].photo, "matchmaking.toml: " + std::string(kVariants[v]) +
                                                      "." + at("candidate", i, "photo"));
    }
    for (std::size_t i = 0; i < opportunities.size(); ++i)
        name(opportunities[i].picture, "opportunities.toml: " + at("opportunity", i, "picture"));
    const OpportunityEndingScenes& scenes = opportunityEnding;
    // All seven ending scenes report the same place, because one file may serve several scenes.
    for (const Scene* scene :
         {&scenes.noPartner, &scenes.married, &scenes.notYetWon, &scenes.wedding,
          &scenes.notEnoughCapital, &scenes.notEnoughChance, &scenes.farewell})
        name(scene->picture, "opportunities.toml: ending");
    for (const auto& company : scenes.companies) {
        name(company.founded.picture, "opportunities.toml: ending.company");
        name(company.farewellPicture, "opportunities.toml: ending.company");
    }
    for (std::size_t i = 0; i < messages.paths.size(); ++i)
        name(messages.paths[i].picture, "messages.toml: " + at("path", i, "picture"));
    for (auto [key, scene] : {std::pair{"graduated", &messages.ends.graduated},
                              std::pair{"health", &messages.ends.diedOfHealth},
                              std::pair{"happiness", &messages.ends.diedOfHappiness},
                              std::pair{"morality", &messages.ends.diedOfMorality}})
        name(scene->picture, std::string("messages.toml: gameOver.") + key + ": picture");
    for (std::size_t i = 0; i < messages.tracks.size(); ++i)
        name(messages.tracks[i].sound, "messages.toml: " + at("authorMessage.track", i, "sound"));
    for (std::size_t v = 0; v < receptionist.visits.size(); ++v)
        for (const std::string& mood : receptionist.visits[v])
            name("pict/" + mood, "destiny.toml: visits[" + std::to_string(v) + "]");
    for (std::size_t v = 0; v < kVariants.size(); ++v)
        for (std::size_t r = 0; r < kScreenRoleNames.size(); ++r)
            name(profiles[v].greeters[r].picture,
                 "profile.toml: " + std::string(kVariants[v]) + ".greeters." +
                     std::string(kScreenRoleNames[r]) + ": picture");
    name(receptionist.picture, "destiny.toml: receptionist: picture");
    name(receptionist.secondPicture, "destiny.toml: receptionist: secondPicture");
    for (auto [key, grade] :
         {std::pair{"perfect", &ending.perfect}, std::pair{"imperfect", &ending.imperfect},
          std::pair{"chocolate", &ending.chocolate}, std::pair{"feather", &ending.feather}})
        name(grade->picture, std::string("ending.toml: verdicts.") + key + ": picture");
    return names;
}

// Returns an empty string when everything loads and every named file is in the recipe. Otherwise
// it returns the first ContentError message.
std::string validateContent(const ContentSource& source, const std::set<std::string>& recipe) {
    try {
        // Loading every table runs all the readers' checks, so any content fault is thrown here.
        const Tables catalogue = Tables::load(source);
        std::map<std::string, std::string> names = catalogue.mediaNames();
        for (const StoryEntry& story : catalogue.stories) {
            const std::string& file = story.script;
            // Each story's script is looked up by the file name its entry gives. The music and
            // pictures of its parts and cues are then added.
            for (const StoryPart& part : catalogue.script(file).parts()) {
                const std::string where = std::string(file) + ": " + part.name;
                for (const std::string* media : {&part.music, &part.picture})
                    names.emplace(*media, where);
                for (const StoryCue& cue : part.cues)
                    for (const std::string* media : {&cue.picture, &cue.music})
                        names.emplace(*media, where);
            }
        }
        // Parts and cues without music or a picture add the empty name, which is removed here so
        // it never counts as missing.
        names.erase("");
        // The map is sorted by file name, so of several missing files the alphabetically first is
        // reported.
        for (const auto& [name, where] : names)
            if (!recipe.contains(name))
                throw ContentError(where + ": " + name + " is not in the asset recipe");
    } catch (const ContentError& error) {
        // Only ContentError is turned into a message. Any other exception passes to the caller.
        return error.what();
    }
    return {};
}

// Collects every "file" text from the picture and sound lists of all .toml files directly in the
// folder, without looking into subfolders.
std::set<std::string> recipeNames(const std::string& folder) {
    std::set<std::string> names;
    const ContentSource source = contentFolder(folder);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".toml") files.push_back(entry.path().filename().string());
    for (const std::string& file : files) {
        // Each file is parsed in full, so a file that is not TOML throws a ContentError from here.
        ContentDocument document(source, file);
        ContentTable root = document.root();
        for (const char* kind : {"picture", "sound"}) {
            // A file without a picture or sound list adds nothing from that list.
            if (!root.has(kind)) continue;
            // done() is never called, so other keys of these files and of their items are not
            // checked.
            for (ContentTable& item : root.tables(kind)) names.insert(item.text("file"));
        }
    }
    return names;
}

}  // namespace qingwu
