#pragma once
#include <QLabel>
#include <QStackedWidget>
#include <QTextBrowser>

#include "screens/ScreenView.h"

namespace qingwu {

// `Form5` / `Form5g`: the grade picture with its motto, then the result: the score in large
// figures, the evaluation in a roomy page, the share line with a copy button, and the three
// buttons.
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
    QLabel* score_;
    QLabel* gold_;
    QTextBrowser* result_;
    QLabel* share_;
    QLabel* invitation_;
    QString pictureFile_;
};

}  // namespace qingwu
