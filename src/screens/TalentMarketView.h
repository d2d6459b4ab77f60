#pragma once
#include <QFrame>
#include <QVBoxLayout>
#include <vector>

#include "screens/ScreenView.h"

namespace qingwu {

// `Form10` / `Form10g`: the twelve posts in four colour bands, each with its "应聘" button.
class TalentMarketView final : public ScreenView {
    Q_OBJECT
public:
    TalentMarketView(GameApp& app, const Screen& model);

protected:
    void refreshContent(const Screen&) override {}
    // On a small screen the bands stand in two columns, without the greeter beside them.
    void compactFor(QSize room) override;

private:
    QVBoxLayout* rows_;
    std::vector<QFrame*> bands_;
    QWidget* greeter_ = nullptr;
};

}  // namespace qingwu
