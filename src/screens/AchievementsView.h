#pragma once
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <vector>

#include "screens/ScreenView.h"

namespace qingwu {

// `achievements`: the window "我的成就" — every achievement as a card in a grid that flows with the
// window's width: its emoji and name, and the day and life that earned it; the cards not yet
// earned greyed, with what earns them. The progress over them all heads the window.
class AchievementsView final : public ScreenView {
    Q_OBJECT
public:
    AchievementsView(GameApp& app, const Screen& model);
    // The model's values as the window shows them: the progress, each card's "earned …" or
    // "open …" by its achievement's id, and the mark of a variant's own by "ID.only".
    QMap<QString, QString> shownValues() const override;

protected:
    void refreshContent(const Screen& model) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Card {
        QString id;
        QFrame* frame;
        QLabel* icon;
        QLabel* name;
        QLabel* detail;
        QLabel* mark;  // the variant whose game alone earns it; hidden for one of both
        bool earned = false;
        bool styled = false;  // its look follows `earned`
    };
    // Puts the cards into as many columns as the list's width holds.
    void flow();
    // Puts the cards into rows of `columns`.
    void placeCards(int columns);

    Variant variant_;
    QLabel* progress_;
    QProgressBar* bar_;
    QLabel* notice_;
    QScrollArea* list_;
    QWidget* grid_;
    std::vector<Card> cards_;
    int columns_ = 0;
};

}  // namespace qingwu
