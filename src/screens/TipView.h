#pragma once
#include <QLabel>

#include "screens/ScreenView.h"

namespace qingwu {

// `Tip`: "您知道吗..." and one tip, with the next-tip and close buttons.
class TipView final : public ScreenView {
    Q_OBJECT
public:
    TipView(GameApp& app, const Screen& model);
    QString shownText() const override { return text_->text(); }

protected:
    void refreshContent(const Screen& model) override { text_->setText(qs(model.text())); }

private:
    QLabel* text_;
};

}  // namespace qingwu
