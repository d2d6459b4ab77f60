// Reads opportunities.toml: the opportunities, their results and their ending.
#include "content/Opportunity.h"
#include "content/TableReaders.h"

namespace qingwu {

void readOpportunities(const ContentSource& source, std::vector<Opportunity>& opportunities,
                       std::vector<OpportunityResult>& results,
                       OpportunityEndingScenes& endingScenes) {
    ContentDocument file(source, "opportunities.toml");
    ContentTable root = file.root();
    // Results are read before opportunities so that each reaction below can be checked against the
    // full list of results.
    for (ContentTable& row : root.tables("result")) {
        OpportunityResult result{whole(row, "love"), whole(row, "career"), row.text("text")};
        row.done();
        results.push_back(std::move(result));
    }
    // With no results, no reaction could ever match one, so the file fails here, naming the result
    // key.
    if (results.empty()) root.fail("result", "no results");
    for (ContentTable& row : root.tables("opportunity")) {
        Opportunity chance;
        chance.picture = row.text("picture");
        chance.situation = row.text("situation");
        std::vector<ContentTable> reactions = row.tables("reactions");
        // chance.reactions is a std::array of four, so the file must give exactly four reactions.
        // Any other count fails before the loop indexes the array.
        if (reactions.size() != chance.reactions.size())
            row.fail("reactions", "needs four reactions");
        for (std::size_t i = 0; i < reactions.size(); ++i) {
            Reaction& reaction = chance.reactions[i];
            reaction.caption = reactions[i].text("caption");
            reaction.love = whole(reactions[i], "love");
            reaction.career = whole(reactions[i], "career");
            reactions[i].done();
            // Linear search over all results. A reaction is accepted only if some result has both
            // equal amounts: a reaction with love 2 and career -1 needs a result with love 2 and
            // career -1.
            bool known = false;
            for (const OpportunityResult& result : results)
                known = known || (result.love == reaction.love && result.career == reaction.career);
            if (!known) reactions[i].fail("love", "no result for these amounts");
        }
        row.done();
        opportunities.push_back(std::move(chance));
    }
    ContentTable ending = root.table("ending");
    OpportunityEndingScenes& scenes = endingScenes;
    // Each pointer aims at a Scene inside the caller's endingScenes. Every listed key must be a
    // table holding a picture and a caption.
    for (auto [key, scene] :
         {std::pair{"noPartner", &scenes.noPartner}, std::pair{"married", &scenes.married},
          std::pair{"notYetWon", &scenes.notYetWon}, std::pair{"wedding", &scenes.wedding},
          std::pair{"notEnoughCapital", &scenes.notEnoughCapital},
          std::pair{"notEnoughChance", &scenes.notEnoughChance},
          std::pair{"farewell", &scenes.farewell}}) {
        ContentTable item = ending.table(key);
        *scene = {item.text("picture"), item.text("caption")};
        item.done();
    }
    for (ContentTable& item : ending.tables("company")) {
        OpportunityEndingScenes::Company company{item.number("above"),
                                                 {item.text("picture"), item.text("caption")},
                                                 item.text("farewellPicture")};
        // Each company's threshold must be strictly greater than the one before it, so equal
        // thresholds fail too. companyFor relies on this rising order when it keeps the last match
        // as the largest.
        if (!scenes.companies.empty() && company.above <= scenes.companies.back().above)
            item.fail("above", "the companies go from the smallest up");
        item.done();
        scenes.companies.push_back(std::move(company));
    }
    // At least one company size is required; scenes.companies may still hold entries that came in
    // with the argument.
    if (scenes.companies.empty()) ending.fail("company", "no company sizes");
    ending.done();
    root.done();
}

}  // namespace qingwu
