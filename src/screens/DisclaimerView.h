#pragma once
#include <QStackedWidget>

#include "screens/ScreenView.h"

namespace qingwu {

// `Form1`: the notice of terms, then the picture, the introduction and the choice of gender.
class DisclaimerView final : public ScreenView {
    Q_OBJECT
public:
    DisclaimerView(GameApp& app, const Screen& model);
    QMap<QString, QString> shownValues() const override;

protected:
    void refreshContent(const Screen& model) override;

private:
    QStackedWidget* pages_;
};

}  // namespace qingwu
