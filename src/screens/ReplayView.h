#pragma once
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "screens/ScreenView.h"

namespace qingwu {

// The window that plays a friend's life back beside the main screen: the code, the month of the
// months with a bar and the state of the playback, the month's event with the answer and what it
// brought, the verdict at the end, and the controls of the playback (pause and go on in one place,
// the speed on show marked, a month at a time while paused, leaving).
class ReplayView final : public ScreenView {
    Q_OBJECT
public:
    ReplayView(GameApp& app, const Screen& model);
    QMap<QString, QString> shownValues() const override;

protected:
    void refreshContent(const Screen& model) override;
    // Beside the main screen, covering none of its values.
    QPoint firstPlace(const QRect& area, QMargins frame) const override;

private:
    QLabel* title_;
    QLabel* progress_;
    QLabel* state_;
    QProgressBar* bar_;
    QLabel* event_;
    QLabel* answer_;
    QLabel* result_;
    QLabel* verdict_;
    QPushButton* normalSpeed_;
    QPushButton* fastSpeed_;
};

}  // namespace qingwu
