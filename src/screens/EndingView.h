#pragma once
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTextBrowser>

#include "screens/ScreenView.h"

namespace qingwu {

// `Form5` / `Form5g`: the grade picture with its motto, then the result, the share line and the
// three buttons.
class EndingView final : public ScreenView {
    Q_OBJECT
public:
    EndingView(GameApp& app, const Screen& model);
    QString shownText() const override { return result_->toPlainText(); }
    QMap<QString, QString> shownValues() const override;

protected:
    void refreshContent(Screen& model) override;

private:
    QStackedWidget* phases_;
    QLabel* picture_;
    QLabel* motto_;
    QTextBrowser* result_;
    QLineEdit* share_;
    QLabel* invitation_;
    QString pictureFile_;
};

}  // namespace qingwu
