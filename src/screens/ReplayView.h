#pragma once
#include <QLabel>

#include "screens/ScreenView.h"

namespace qingwu {

// The window that plays a friend's life back over the main screen: the code, the month of the
// months, the month's event with the answer and what it brought, the verdict at the end, and the
// controls of the playback.
class ReplayView final : public ScreenView {
    Q_OBJECT
public:
    ReplayView(GameApp& app, const Screen& model);

protected:
    void refreshContent(const Screen& model) override;

private:
    QLabel* title_;
    QLabel* progress_;
    QLabel* event_;
    QLabel* answer_;
    QLabel* verdict_;
};

}  // namespace qingwu
