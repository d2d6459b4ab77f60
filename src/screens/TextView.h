#pragma once
#include <QTextBrowser>

#include "screens/ScreenView.h"

namespace qingwu {

// A screen that is one read-only scrolling text: the error help (and the game's help).
class TextView final : public ScreenView {
    Q_OBJECT
public:
    TextView(GameApp& app, const Screen& model, const QString& text, QSize size);

protected:
    void refreshContent(Screen&) override {}
};

}  // namespace qingwu
