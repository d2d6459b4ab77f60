#pragma once
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "record/HallOfLives.h"
#include "screens/ScreenView.h"

namespace qingwu {

// `lives`: the window "人生档案" — every finished life kept beside the saves, as a table sorted by
// clicking its headers, newest first, the best life of each version and difficulty starred.
class HallView final : public ScreenView {
    Q_OBJECT
public:
    HallView(GameApp& app, const Screen& model);
    QMap<QString, QString> shownValues() const override;
    QTableWidget* table() const { return table_; }
    // The columns of the table, left to right.
    enum Column { Date, Version, Difficulty, Score, Grade, Ending, Money, Job, Partner, Challenge, ColumnCount };

protected:
    void refreshContent(const Screen& model) override;

private:
    void fill(const HallOfLives& hall);

    Variant variant_;  // whose colours the hall wears
    QLabel* summary_;
    QPushButton* copyCode_;
    QLabel* notice_;
    QTableWidget* table_;
    QString shownState_;
    int shownLives_ = -1;
};

}  // namespace qingwu
