#pragma once
#include <QLabel>
#include <vector>

#include "screens/ScreenView.h"

namespace qingwu {

// `nandu`: five groups of options, each with the description of the option last chosen.
class DifficultyView final : public ScreenView {
    Q_OBJECT
public:
    DifficultyView(GameApp& app, const Screen& model);
    QMap<QString, QString> shownValues() const override;

protected:
    void refreshContent(const Screen& model) override;
    // On a small screen the groups stand closer together and take less room inside.
    void compactFor(QSize room) override;

private:
    std::vector<std::pair<QString, QLabel*>> descriptions_;
};

}  // namespace qingwu
