#pragma once
#include "screens/ScreenView.h"

namespace qingwu {

// `Form2` / `Form2g`: the graduate at the crossroads and the five career paths.
class PathView final : public ScreenView {
    Q_OBJECT
public:
    PathView(GameApp& app, const Screen& model);

protected:
    void refreshContent(const Screen&) override {}
};

}  // namespace qingwu
