#pragma once
#include <QLabel>
#include <QMap>
#include <QPixmap>

#include "screens/MonthGrid.h"
#include "screens/ScreenView.h"

namespace qingwu {

// `daily`: the window "每日挑战" — the month's grid with the controls to go to another month
// above it; beside it today's state, the runs of days played, the best day and how days count;
// the button to start the day's challenge (from the splash screen) and to close.
class DailyCalendarView final : public ScreenView {
    Q_OBJECT
public:
    DailyCalendarView(GameApp& app, const Screen& model);
    // What the window shows under the model's names: the headings, the runs, the best day, and
    // each marked day's mark, words and picture.
    QMap<QString, QString> shownValues() const override;

protected:
    void refreshContent(const Screen& model) override;

private:
    // A picture of the program folder, read once.
    const QPixmap& pictureFor(const QString& path);

    QLabel* notice_;
    QLabel* heading_;
    MonthGrid* grid_;
    QLabel* todayTitle_;
    QLabel* todayState_;
    QLabel* streak_;
    QLabel* longest_;
    QLabel* bestPicture_;
    QLabel* bestDate_;
    QLabel* bestShown_;
    QString bestPicturePath_;
    QMap<QString, QPixmap> pictures_;
};

}  // namespace qingwu
