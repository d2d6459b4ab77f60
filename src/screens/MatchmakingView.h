#pragma once
#include <QLabel>
#include <QStackedWidget>

#include "screens/ScreenView.h"

namespace qingwu {

// `Form11` / `Form11g`: the matchmaker's picture, the introduction and the ten photos.
class MatchmakingView final : public ScreenView {
    Q_OBJECT
public:
    MatchmakingView(GameApp& app, const Screen& model);
    QMap<QString, QString> shownValues() const override;

protected:
    void refreshContent(const Screen& model) override;

private:
    QStackedWidget* photos_;
    bool hasRules_;  // whether the agency has rules to show beside its photos
};

}  // namespace qingwu
