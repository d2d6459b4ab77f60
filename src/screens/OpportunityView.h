#pragma once
#include <QLabel>
#include <QProgressBar>
#include <QTextBrowser>

#include "screens/ScreenView.h"

namespace qingwu {

// `jiyu`: the opportunity's picture, the two index bars, the situation and the four reactions.
class OpportunityView final : public ScreenView {
    Q_OBJECT
public:
    OpportunityView(GameApp& app, const Screen& model);
    QString shownText() const override { return text_->toPlainText(); }
    QMap<QString, QString> shownValues() const override;

protected:
    void refreshContent(const Screen& model) override;

private:
    QLabel* picture_;
    QProgressBar* love_;
    QProgressBar* career_;
    QTextBrowser* text_;
    QLabel* hint_;
    QString pictureFile_;
    QString loveValue_, careerValue_;
};

}  // namespace qingwu
