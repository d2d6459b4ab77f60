#pragma once
#include <QLabel>
#include <QMap>
#include <QPushButton>

#include "screens/ScreenView.h"

namespace qingwu {

// `Form13` / `Form13g`: the receptionist with her speech bubble, the base prices, the month's
// index and the agency's three buttons.
class EstateAgencyView final : public ScreenView {
    Q_OBJECT
public:
    EstateAgencyView(GameApp& app, const Screen& model);
    QString shownText() const override { return speech_->text(); }
    QMap<QString, QString> shownValues() const override;

protected:
    void refreshContent(const Screen& model) override;

private:
    QPushButton* receptionist_;
    QLabel* speech_;
    QLabel* houseIndex_;
    QLabel* houseLine_;
    QString pictureFile_;
};

}  // namespace qingwu
