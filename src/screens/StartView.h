#pragma once
#include <QLabel>
#include <QPixmap>
#include <future>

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
    // The picture is decoded on a thread of its own while the first window's fonts are read,
    // and taken at the first paint.
    std::future<QImage> decoding_;
    QPixmap background_;
};

}  // namespace qingwu
