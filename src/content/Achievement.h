#pragma once
// An achievement of ours: a goal beside the score, earned once and kept across lives.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "content/ContentSource.h"
#include "content/TextTemplate.h"
#include "core/Condition.h"
#include "core/Variant.h"

namespace qingwu {

struct JobTitle;

struct Achievement {
    std::string id;           // its name in the file of earned achievements and in the driver
    std::string name;         // what the player reads
    std::string description;  // one line
    std::string icon;         // an emoji
    Condition condition;      // read with the record's terms
    // The variant whose game alone can earn it (its own rules offer it), or none for both.
    std::optional<Variant> only;
};

// The achievements in the order the player sees them, and their words.
struct AchievementTable {
    std::vector<Achievement> list;
    TextTemplate notice;  // name: the notice when one is earned
    TextTemplate life;    // age, job: the life that earned one, as the file keeps it
    TextTemplate progress;    // n, total: the window's count of earned ones
    TextTemplate earnedBy;    // date, version, life: an earned one's line in the window
    std::string unavailable;  // the window, when the file cannot be read
    std::string thisLife;     // the heading of a life's achievements on its ending and share card
    TextTemplate more;        // n: those the share card has no room for
    TextTemplate onlyIn;      // version: the mark of an achievement of one variant ("男生版")
};

// Reads and checks achievements.toml: every id once and fit for a file's line, every text on
// one line, every condition parsed (`boss` asks `jobs`, which must outlive the table). Throws
// ContentError naming file, table and key.
AchievementTable readAchievements(const ContentSource& source, std::span<const JobTitle> jobs);

}  // namespace qingwu
