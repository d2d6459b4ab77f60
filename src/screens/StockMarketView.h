#pragma once
#include <QLabel>
#include <QMap>

#include "screens/ScreenView.h"

namespace qingwu {

class WebPageView;

// `stock` / `stockg`: the trading board, the web page or still picture, the two input boxes.
class StockMarketView final : public ScreenView {
    Q_OBJECT
public:
    StockMarketView(GameApp& app, const Screen& model);
    void loadPage(const QString& url) override;
    QMap<QString, QString> shownValues() const override;

protected:
    void refreshContent(const Screen& model) override;

private:
    WebPageView* page_;
    QMap<QString, QLabel*> values_;
};

}  // namespace qingwu
