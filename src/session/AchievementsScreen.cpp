/*
 * Builds the achievements window: a close button, a fresh read of the book before each opening,
 * and the named values that set every table entry against the earned book, with the progress count
 * and the lines for earned and single-variant achievements.
 */
#include "session/AchievementsScreen.h"

#include "content/Achievement.h"
#include "content/DialogTexts.h"
#include "core/ScreenRole.h"
#include "content/ScreenTexts.h"
#include "content/Tables.h"
#include "core/VariantProfile.h"
#include "session/Session.h"

namespace qingwu {

AchievementsScreen::AchievementsScreen(const ScreenTexts::Achievements& texts, Variant variant)
    : Screen(ScreenKind::Achievements, kId, variant, texts.caption, true) {
    // The close button shuts the window by its fixed id, whichever variant opened it.
    addButton(texts.close, [](Session& s) { s.windows().close(kId); });
    markLast(ControlRole::Close);
}

AchievementsScreen& AchievementsScreen::openFor(Session& session, Variant variant) {
    // Another copy of the game may have earned some since this one read the file.
    session.achievements().reread(session);
    return session.windows().openScreen<AchievementsScreen>(session.tables().screens.achievements,
                                                            variant);
}

// Counts only the table's achievements found in the book, so an earned id the table lacks adds
// nothing: 3 of 24 found fills the pattern with "3" and "24".
std::string AchievementsScreen::progress(const AchievementTable& table,
                                         const AchievementBook& book) {
    std::size_t earned = 0;
    for (const Achievement& achievement : table.list) earned += book.find(achievement.id) ? 1 : 0;
    return table.progress.fill({std::to_string(earned), std::to_string(table.list.size())});
}

std::string AchievementsScreen::earnedLine(const Tables& tables, const EarnedAchievement& earned) {
    return tables.achievements.earnedBy.fill({earned.date, tables.profile(earned.variant).name, earned.life});
}

std::string AchievementsScreen::onlyMark(const Tables& tables, const Achievement& achievement) {
    // An achievement every variant offers gets an empty mark, and values() adds no entry for it.
    if (!achievement.only) return {};
    return tables.achievements.onlyIn.fill({tables.profile(*achievement.only).name});
}

NamedValues AchievementsScreen::values(const Session& session) const {
    const AchievementTable& table = session.tables().achievements;
    const AchievementBook& book = session.achievements().book(session);
    // Maps the book's state to the text the values report; any state other than Unavailable and
    // Empty reads as "read".
    const char* state = book.state() == AchievementBook::State::Unavailable ? "unavailable"
                        : book.state() == AchievementBook::State::Empty     ? "empty"
                                                                            : "read";
    NamedValues values{{"book", state}, {"progress", progress(table, book)}};
    for (const Achievement& achievement : table.list) {
        const EarnedAchievement* earned = book.find(achievement.id);
        values.emplace_back(achievement.id, earned ? "earned " + earnedLine(session.tables(), *earned)
                                                   : "open " + achievement.description);
        // The ".only" value follows its achievement's own value, whether that one is earned or
        // open.
        if (achievement.only)
            values.emplace_back(achievement.id + ".only", onlyMark(session.tables(), achievement));
    }
    return values;
}

}  // namespace qingwu
