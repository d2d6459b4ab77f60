#pragma once
#include <QLabel>
#include <vector>

#include "content/Achievement.h"

namespace qingwu {

// One line naming the achievements a life earned: the heading, then each emoji and name while the
// line has room, and the count of the rest (all of them in the tooltip).
class AchievementStrip final : public QLabel {
    Q_OBJECT
public:
    explicit AchievementStrip(const AchievementTable& table, QWidget* parent = nullptr);
    // The achievements to name, in the order they were earned.
    void setAchievements(std::vector<const Achievement*> achievements);
    // How many of them the line names now (the rest are counted).
    std::size_t named() const { return named_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Puts as many as the width holds into the line.
    void fit();

    const AchievementTable& table_;
    std::vector<const Achievement*> achievements_;
    std::size_t named_ = 0;
};

}  // namespace qingwu
