#pragma once
#include <QLabel>

#include "screens/ScreenView.h"

namespace qingwu {

// `jiyujieju`: a picture with a large caption and the one button that leads on.
class OpportunityEndingView final : public ScreenView {
    Q_OBJECT
public:
    OpportunityEndingView(GameApp& app, const Screen& model);

protected:
    void refreshContent(const Screen& model) override;

private:
    QLabel* picture_;
    QLabel* caption_;
    QString pictureFile_;
};

}  // namespace qingwu
