#pragma once
#include <QLabel>

#include "screens/ScreenView.h"

namespace qingwu {

// `Aboutfrm`: a banner of the game, its title and version, "确定" and "检查更新".
class AboutView final : public ScreenView {
    Q_OBJECT
public:
    AboutView(GameApp& app, const Screen& model);
    QMap<QString, QString> shownValues() const override;

protected:
    void refreshContent(const Screen& model) override;

private:
    QLabel* title_;
    QLabel* version_;
};

}  // namespace qingwu
