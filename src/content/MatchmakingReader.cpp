// Reads matchmaking.toml: each variant's matchmaking agency.
#include <stdexcept>

#include "content/MatchmakingAgency.h"
#include "content/StoryEntry.h"
#include "content/StoryScript.h"
#include "content/TableReaders.h"
#include "core/Condition.h"
#include "core/Enumerations.h"

namespace qingwu {

void readMatchmaking(const ContentSource& source, const Enumerations& enumerations,
                     const std::array<StoryEntry, 3>& stories,
                     std::array<MatchmakingAgency, 2>& agencies) {
    ContentDocument file(source, "matchmaking.toml");
    ContentTable root = file.root();
    for (std::size_t v = 0; v < kVariants.size(); ++v) {
        ContentTable table = root.table(kVariants[v]);
        MatchmakingAgency& agency = agencies[v];
        agency.introduction = table.text("introduction");
        agency.picture = table.text("picture");
        // pictureTooltip and rules may be absent; they then stay empty.
        agency.pictureTooltip = table.text("pictureTooltip", "");
        agency.rules = table.text("rules", "");
        agency.fee = whole(table, "fee");
        // The introduction must contain the fixed phrase with the fee's digits in it. For example,
        // a fee of 200 needs "每次花费200元" somewhere in the text.
        if (agency.introduction.find("每次花费" + std::to_string(agency.fee) + "元") ==
            std::string::npos)
            table.fail("introduction", "must name the fee " + std::to_string(agency.fee));
        for (ContentTable& row : table.tables("candidate")) {
            Candidate person;
            person.name = row.text("name");
            person.tooltip = row.text("tooltip");
            try {
                // A requirement that fails to parse is reported against its row's key, with the
                // parser's own message.
                person.requirement = Condition::parse(row.text("requirement"), enumerations.jobs);
            } catch (const std::invalid_argument& error) {
                row.fail("requirement", error.what());
            }
            person.success = row.text("success");
            person.failure = row.text("failure");
            person.partner = row.text("partner");
            // The partner must be one of this variant's partner kinds, looked up in the variant's
            // own list.
            if (!rowOf<PartnerKind>(enumerations.partners[v], person.partner))
                row.fail("partner", "not a partner of the variant: " + person.partner);
            // romanceStage may be absent and stays empty then. hiddenAtStage is not read from the
            // row at all.
            person.romanceStage = row.text("romanceStage", "");
            person.photo = row.text("photo");
            row.done();
            // Candidates keep their file order, which is the order of the photos.
            agency.candidates.push_back(std::move(person));
        }
        table.done();
    }
    // A girlfriend with a story of her own is hidden while her break-up stage lasts.
    for (const StoryEntry& story : stories) {
        const StoryScript script = StoryScript::parse(source(story.script), story.script);
        if (const Girlfriend* girl = script.girlfriend())
            for (Candidate& person : agencies[0].candidates)
                if (person.partner == girl->partner) person.hiddenAtStage = girl->brokenUpStage;
    }
    root.done();
}

}  // namespace qingwu
