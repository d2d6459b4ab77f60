#pragma once
#include <QLabel>

#include "screens/LifePages.h"
#include "screens/ScreenView.h"

namespace qingwu {

// `life`: the window "人生轨迹" — the chart of the months so far and, on its second tab, the diary.
// The tabs are the screen's options, so the driver switches them as the player does.
class LifeView final : public ScreenView {
    Q_OBJECT
public:
    LifeView(GameApp& app, const Screen& model);
    QMap<QString, QString> shownValues() const override;
    LifePages* pages() const { return pages_; }

protected:
    void refreshContent(const Screen& model) override;

private:
    LifePages* pages_;
    QLabel* hint_;
};

// The style of the tab buttons of the life record's pages in a variant's colours.
QString lifeTabSheet(Variant variant);

}  // namespace qingwu
