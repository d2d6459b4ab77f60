#pragma once
#include <string>

#include "content/ScreenTexts.h"
#include "record/AchievementBook.h"
#include "session/Screen.h"

namespace qingwu {

// `achievements`: our window "我的成就" of the menu "游戏" — every achievement in the table's
// order, the earned ones with the day and the life that earned them, the others with what earns
// them.
class AchievementsScreen final : public Screen {
public:
    AchievementsScreen(const ScreenTexts::Achievements& texts, Variant variant);
    static constexpr const char* kId = "achievements";
    // Opens the window on the earned achievements read anew.
    static AchievementsScreen& openFor(Session& session, Variant variant);
    // The book's state ("read", "empty", "unavailable"), the progress, then one value per
    // achievement by its id: "earned " and its line, or "open " and its description; after the
    // value of an achievement only one variant offers, its mark by "ID.only" ("男生版").
    NamedValues values(const Session& session) const override;

    // The progress over the list ("已获得 3 / 24").
    static std::string progress(const AchievementTable& table, const AchievementBook& book);
    // How the window tells an earned achievement: the day, the version and the life.
    static std::string earnedLine(const Tables& tables, const EarnedAchievement& earned);
    // The mark of an achievement only one variant offers ("女生版"), or empty.
    static std::string onlyMark(const Tables& tables, const Achievement& achievement);
};

}  // namespace qingwu
