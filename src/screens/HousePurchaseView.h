#pragma once
#include <QGridLayout>
#include <QLabel>
#include <QVector>

#include "screens/ScreenView.h"

namespace qingwu {

// `Form9` / `Form9g`: the eight house types at this month's prices.
class HousePurchaseView final : public ScreenView {
    Q_OBJECT
public:
    HousePurchaseView(GameApp& app, const Screen& model);
    QMap<QString, QString> shownValues() const override;

protected:
    void refreshContent(const Screen& model) override;
    // On a small screen the house types stand closer together.
    void compactFor(QSize room) override;

private:
    QVector<QLabel*> lines_;
    QGridLayout* list_;
};

}  // namespace qingwu
