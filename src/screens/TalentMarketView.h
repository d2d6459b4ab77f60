#pragma once
#include "screens/ScreenView.h"

namespace qingwu {

// `Form10` / `Form10g`: the twelve posts in four colour bands, each with its "应聘" button.
class TalentMarketView final : public ScreenView {
    Q_OBJECT
public:
    TalentMarketView(GameApp& app, const Screen& model);

protected:
    void refreshContent(const Screen&) override {}
};

}  // namespace qingwu
