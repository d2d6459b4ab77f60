#pragma once
#include <QLabel>
#include <QLineEdit>

#include "screens/ScreenView.h"

namespace qingwu {

// The challenge window: a sentence on challenges, the code's box, what the code fixes (or why it
// is refused) as the player types, the buttons to watch or race a friend's shared life (with the
// line of a duel armed), and the buttons to start or go back.
class ChallengeView final : public ScreenView {
    Q_OBJECT
public:
    ChallengeView(GameApp& app, const Screen& model);
    QMap<QString, QString> shownValues() const override;

protected:
    void refreshContent(const Screen& model) override;

private:
    QLabel* intro_;
    QLineEdit* box_ = nullptr;
    QLabel* heading_;
    QLabel* fixes_;
    QLabel* problem_;
    QLabel* duel_;  // the line of a duel armed, highlighted
};

}  // namespace qingwu
