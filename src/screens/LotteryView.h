#pragma once
#include <QLabel>

#include "screens/ScreenView.h"

namespace qingwu {

// `Form7` / `Form7g`: the picture, the rules, the black result box and the ticket button.
class LotteryView final : public ScreenView {
    Q_OBJECT
public:
    LotteryView(GameApp& app, const Screen& model);
    QString shownText() const override { return result_->text(); }

protected:
    void refreshContent(const Screen& model) override;

private:
    QLabel* result_;
};

}  // namespace qingwu
