#pragma once
#include "screens/ScreenView.h"

namespace qingwu {

// `Form8` / `Form8g`: five cars, each with its picture, its offer line and a "购买" button.
class CarSupermarketView final : public ScreenView {
    Q_OBJECT
public:
    CarSupermarketView(GameApp& app, const Screen& model);

protected:
    void refreshContent(const Screen&) override {}
};

}  // namespace qingwu
