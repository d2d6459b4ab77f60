#pragma once
#include <QLabel>

#include "screens/ScreenView.h"

namespace qingwu {

// The splash screen: the game's picture, title, version and the publisher's link.
class StartView final : public ScreenView {
    Q_OBJECT
public:
    StartView(GameApp& app, const Screen& model);

protected:
    void refreshContent(const Screen&) override {}
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap background_;
};

}  // namespace qingwu
