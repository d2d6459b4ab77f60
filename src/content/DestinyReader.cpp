// Reads destiny.toml: the estate agency's receptionists and the female destiny story.
#include <algorithm>

#include "content/DestinyChoice.h"
#include "content/ReceptionistTexts.h"
#include "content/TableReaders.h"
#include "content/ContentReader.h"
#include "core/EffectList.h"
#include "core/Numbers.h"
#include "core/VariantProfile.h"

namespace qingwu {

namespace {

// A message that lists changes ("能力+200，金钱-3000", "游戏时间-12月，年龄+1") names exactly the
// additions of its effects.
void checkMessage(const std::vector<FieldLabel>& effectLabels, const std::string& ageLabel,
                  ContentTable& table, const std::string& message,
                  const std::vector<Effect>& changes) {
    // named holds the field and amount pairs parsed from the message text, and made holds those of
    // the effects, apart from monthsLeft and age.
    std::vector<std::pair<std::string, double>> named, made;
    for (const Effect& item : parseEffectList(message, effectLabels))
        named.emplace_back(item.field, item.amount);
    for (const Effect& change : changes) {
        if (change.field == "monthsLeft") {
            // monthsLeft must appear literally as "游戏时间", the amount as formatPlainNumber writes
            // it, then "月".
            if (message.find("游戏时间" + formatPlainNumber(change.amount) + "月") ==
                std::string::npos)
                table.fail("message",
                           "does not name monthsLeft " + formatPlainNumber(change.amount));
        } else if (change.field == "age") {
            // Age needs an explicit "+" before its amount in the text, whatever the amount's sign.
            if (message.find(ageLabel + "+" + formatPlainNumber(change.amount)) ==
                std::string::npos)
                table.fail("message", "does not name age +" + formatPlainNumber(change.amount));
        } else {
            made.emplace_back(change.field, change.amount);
        }
    }
    // Sorting makes order irrelevant but keeps counts, so two money effects need two money
    // mentions. The amounts are compared exactly as doubles.
    std::sort(named.begin(), named.end());
    std::sort(made.begin(), made.end());
    if (named != made) table.fail("message", "names other changes than its effects");
}

}  // namespace

void readDestiny(const ContentSource& source, const std::vector<FieldLabel>& effectLabels,
                 const std::string& ageLabel, ReceptionistTexts& receptionist,
                 std::string& destinyOpening, std::vector<DestinyChoice>& destinyChoices) {
    ContentDocument file(source, "destiny.toml");
    ContentTable root = file.root();
    ReceptionistTexts& texts = receptionist;
    // Remarks get CR LF line breaks. The visit picture lists are kept as written.
    for (const std::string& remark : root.texts("remarks"))
        texts.remarks.push_back(withCrLf(remark));
    texts.visits = root.textLists("visits");
    std::size_t moods = 0;
    for (const auto& visit : texts.visits) {
        if (visit.empty()) root.fail("visits", "a visit without remarks");
        moods += visit.size();
    }
    // Each picture of a visit pairs with one remark. Visits [["a","b"],["c"]] hold 3 pictures and
    // need exactly 3 remarks.
    if (moods != texts.remarks.size())
        root.fail("visits", "has " + std::to_string(moods) + " pictures for " +
                                std::to_string(texts.remarks.size()) + " remarks");
    ContentTable man = root.table("man");
    destinyOpening = withCrLf(man.text("opening"));
    for (ContentTable& row : man.tables("choice")) {
        // The outcome alone gets CR LF. The caption and message keep their line breaks, and the
        // message is checked against the effects as written.
        DestinyChoice choice{row.text("caption"), withCrLf(row.text("outcome")),
                             row.text("message"), row.effects("effects")};
        checkMessage(effectLabels, ageLabel, row, choice.message, choice.changes);
        // Each choice row is closed before it is kept, so an unknown key in a row fails before the
        // count check.
        row.done();
        destinyChoices.push_back(std::move(choice));
    }
    // Checked after the loop, so faults inside a row are reported first. This counts all of
    // destinyChoices, which the function only appends to.
    if (destinyChoices.size() != 3) man.fail("choice", "needs three choices");
    man.done();
    ContentTable desk = root.table("receptionist");
    texts.picture = desk.text("picture");
    texts.greeting = desk.text("greeting");
    texts.secondPicture = desk.text("secondPicture");
    texts.secondGreeting = desk.text("secondGreeting");
    texts.standingLine = desk.text("standingLine");
    texts.secondLines = desk.texts("secondLines");
    // Exactly nine second lines are required.
    if (texts.secondLines.size() != 9)
        desk.fail("secondLines", "needs the nine lines of remarks 89 to 98 but 92");
    desk.done();
    // The root is closed last, after each sub-table has been read through it.
    root.done();
}

}  // namespace qingwu
