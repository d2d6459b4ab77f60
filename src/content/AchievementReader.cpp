/*
 * Reads achievements.toml into an AchievementTable: first the root's texts, where each template is
 * allowed only the placeholder names listed with it, then each achievement row in file order.
 * Every row is checked as it is read: the id's shape and that it appears once, one-line texts, the
 * icon, an optional variant, and the condition parsed against the job titles. Any fault is
 * reported through fail with the key it concerns. An empty list of achievements is a fault too.
 */
#include <set>
#include <stdexcept>

#include "content/Achievement.h"
#include "content/ContentReader.h"
#include "core/Enumerations.h"

namespace qingwu {

namespace {

// The id stands in the file of earned achievements and in the driver's lines: no blank, tab or
// line break, nothing a player's editor could mangle.
bool isId(std::string_view id) {
    // The id may be up to 40 characters of lower-case letters, digits and '_'. "first_job" passes,
    // while "First-Job" fails on both the capital letter and the '-'.
    if (id.empty() || id.size() > 40) return false;
    for (char c : id)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// A text the player reads on one line.
std::string lineText(ContentTable& table, std::string_view key) {
    std::string text = table.text(key);
    // A text of nothing but spaces counts as empty.
    if (text.find_first_not_of(' ') == std::string::npos) table.fail(key, "must not be empty");
    if (text.find_first_of("\t\r\n") != std::string::npos) table.fail(key, "must be one line");
    return text;
}

// An emoji: a few characters, none of them plain ASCII.
std::string icon(ContentTable& table) {
    std::string text = table.text("icon");
    bool ascii = false;
    // Any byte below 0x80 is plain ASCII. Every byte of a multi-byte UTF-8 character is 0x80 or
    // above, so an emoji passes only if it contains no ASCII at all, within 32 bytes.
    for (char c : text) ascii = ascii || static_cast<unsigned char>(c) < 0x80;
    if (text.empty() || text.size() > 32 || ascii) table.fail("icon", "must be an emoji");
    return text;
}

}  // namespace

AchievementTable readAchievements(const ContentSource& source, std::span<const JobTitle> jobs) {
    ContentDocument file(source, "achievements.toml");
    ContentTable root = file.root();
    AchievementTable table;
    table.notice = root.textTemplate("notice", {"name"});
    table.life = root.textTemplate("life", {"age", "job"});
    table.progress = root.textTemplate("progress", {"n", "total"});
    table.earnedBy = root.textTemplate("earnedBy", {"date", "version", "life"});
    table.unavailable = lineText(root, "unavailable");
    table.thisLife = lineText(root, "thisLife");
    table.more = root.textTemplate("more", {"n"});
    table.onlyIn = root.textTemplate("onlyIn", {"version"});
    std::set<std::string> ids;
    for (ContentTable& row : root.tables("achievement")) {
        Achievement achievement;
        achievement.id = row.text("id");
        if (!isId(achievement.id))
            row.fail("id", "must be lower-case letters, digits and '_': " + achievement.id);
        // The set's insert reports false for an id it already holds, which marks a duplicate.
        if (!ids.insert(achievement.id).second) row.fail("id", "appears twice: " + achievement.id);
        achievement.name = lineText(row, "name");
        achievement.description = lineText(row, "description");
        achievement.icon = icon(row);
        // An empty variant, which is the default, means the achievement can be earned in either
        // variant's game.
        const std::string variant = row.text("variant", "");
        if (variant == "male" || variant == "female")
            achievement.only = variant == "male" ? Variant::Male : Variant::Female;
        else if (!variant.empty())
            row.fail("variant", "must be male or female: " + variant);
        // A parse error from the condition is reported against the row's "condition" key, with the
        // parser's message.
        try {
            achievement.condition =
                Condition::parse(row.text("condition"), jobs, Condition::Terms::Record);
        } catch (const std::invalid_argument& error) {
            row.fail("condition", error.what());
        }
        // Called once every key of the row has been read.
        row.done();
        table.list.push_back(std::move(achievement));
    }
    if (table.list.empty()) root.fail("achievement", "no achievements");
    root.done();
    return table;
}

}  // namespace qingwu
