// Reads ending.toml: the ending's tables.
#include "content/EndingTables.h"
#include "content/TableReaders.h"
#include "content/ContentReader.h"

namespace qingwu {

namespace {

// Reads a verdict's sentence. The label is read only when `labelled` is set; otherwise it stays
// empty.
EndingTexts::Verdict verdict(ContentTable& table, std::string_view key, bool labelled) {
    ContentTable item = table.table(key);
    EndingTexts::Verdict result{item.text("sentence"),
                                labelled ? item.text("label") : std::string()};
    item.done();
    return result;
}

}  // namespace

void readEnding(const ContentSource& source, EndingTables& ending) {
    ContentDocument file(source, "ending.toml");
    ContentTable root = file.root();
    // Bands of each attribute, lowest first (the evaluation's band functions).
    constexpr std::array<std::pair<const char*, std::size_t>, 7> kBands{{{"health", 5},
                                                                         {"money", 10},
                                                                         {"ability", 4},
                                                                         {"experience", 4},
                                                                         {"happiness", 5},
                                                                         {"morality", 5},
                                                                         {"social", 4}}};
    // Variant v's table fills ending.variants[v], so the order of kVariants must match the male,
    // female order of the variants.
    for (std::size_t v = 0; v < kVariants.size(); ++v) {
        ContentTable table = root.table(kVariants[v]);
        EndingTexts& texts = ending.variants[v];
        // kBands follows the same attribute order as EndingTexts::bands, so b indexes both.
        for (std::size_t b = 0; b < kBands.size(); ++b) {
            // Line breaks are the game's CR LF.
            for (const std::string& text : table.texts(kBands[b].first))
                texts.bands[b].push_back(withCrLf(text));
            // The count must be exact. Money, for instance, needs 10 sentences, not 9 or 11.
            // Sentences are appended, so the bands must start empty or the count fails.
            if (texts.bands[b].size() != kBands[b].second)
                table.fail(kBands[b].first,
                           "needs " + std::to_string(kBands[b].second) + " sentences");
        }
        ContentTable marriage = table.table("marriage");
        // Only the first variant has a married verdict, and only it labels its verdicts. The
        // second variant reads an unmarried sentence with no label.
        if (v == 0) texts.married = verdict(marriage, "success", true);
        texts.unmarried = verdict(marriage, "failure", v == 0);
        marriage.done();
        // The career verdicts exist for the first variant alone.
        if (v == 0) {
            ContentTable career = table.table("career");
            texts.company = verdict(career, "success", true);
            texts.employee = verdict(career, "failure", true);
            career.done();
        }
        table.done();
    }
    ContentTable bars = root.table("bars");
    ending.loveBar = bars.number("aiqing");
    ending.careerBar = bars.number("shiye");
    ending.moneyBar = bars.number("money");
    ending.socialBar = bars.number("social");
    bars.done();
    ContentTable gold = root.table("gold");
    // kParts follows the order of EndingTables::gold, so i indexes both.
    constexpr std::array<const char*, 11> kParts{"health",    "money",    "ability", "experience",
                                                 "happiness", "morality", "social",  "job",
                                                 "car",       "house",    "partner"};
    for (std::size_t i = 0; i < kParts.size(); ++i) {
        ContentTable part = gold.table(kParts[i]);
        ending.gold[i] = {part.number("full"), whole(part, "maximum")};
        // The check runs after the assignment, so the failure names the key that was read.
        if (ending.gold[i].full <= 0) part.fail("full", "must be above 0");
        part.done();
    }
    gold.done();
    ContentTable verdicts = root.table("verdicts");
    // Each pair points at the Grade it fills, so one loop writes all four verdicts.
    for (auto [key, grade] :
         {std::pair{"perfect", &ending.perfect}, std::pair{"imperfect", &ending.imperfect},
          std::pair{"chocolate", &ending.chocolate}, std::pair{"feather", &ending.feather}}) {
        ContentTable item = verdicts.table(key);
        *grade = {item.text("picture"), item.text("motto")};
        item.done();
    }
    verdicts.done();
    root.done();
}

}  // namespace qingwu
