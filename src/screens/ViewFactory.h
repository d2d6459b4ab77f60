#pragma once
#include "screens/ScreenView.h"

namespace qingwu {

// Makes the Qt view of an engine screen.
class ViewFactory {
public:
    // The view for the model's screen, or nullptr for a screen without a view.
    static ScreenView* create(GameApp& app, const Screen& model);
};

}  // namespace qingwu
