#pragma once
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextBrowser>
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "screens/AchievementStrip.h"
#include "screens/LifePages.h"
#include "screens/ScreenView.h"

namespace qingwu {

// `Form5` / `Form5g`: the grade picture with its motto, then the result: the score in large
// figures with the grade's name (with a gold "新纪录！" when the life beat the best of the hall),
// the evaluation in a roomy page, the share line with its copy and picture buttons, and the buttons. The life record
// is the result's second page: the chart and the diary in place of the score and the evaluation,
// under the achievements the life earned. A duel compares the two lives beside the evaluation.
class EndingView final : public ScreenView {
    Q_OBJECT
public:
    EndingView(GameApp& app, const Screen& model);
    QString shownText() const override { return result_->toPlainText(); }
    QMap<QString, QString> shownValues() const override;

protected:
    void refreshContent(const Screen& model) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The page grows like the main screen: type and frames at `scale` times their size.
    void applyScale(double scale);
    // Keeps the evaluation a centred column of readable width, from the page's size and type alone.
    void placeColumn();
    // A duel's comparison beside the evaluation: the player's figures (by key, in order) and the
    // friend's, the better of two numbers marked.
    void showComparison(const std::vector<std::pair<std::string, std::string>>& mine,
                        const std::map<std::string, std::string>& theirs);

    Variant variant_;
    double scale_ = 0;
    QStackedWidget* phases_;
    QStackedWidget* pages_;  // the result, or the life record
    QWidget* resultPage_;
    LifePages* life_ = nullptr;
    QLabel* newRecord_;
    QLabel* challenge_;  // a challenge's code, beside the score
    QPushButton* chartTab_;
    QPushButton* diaryTab_;
    QLabel* picture_;
    QLabel* motto_;
    QLabel* score_;
    QLabel* gold_;
    QLabel* grade_;
    QTextBrowser* result_;
    QTextDocument* measure_ = nullptr;  // a copy of the evaluation, laid out to measure columns
    bool placing_ = false;
    QScrollArea* comparison_;
    QGridLayout* comparisonTable_ = nullptr;
    std::vector<std::array<QLabel*, 2>> comparisonCells_;  // the player's and the friend's, a row each
    QLabel* duelLine_;  // a duel's two scores in the card
    // Lays the page out and measures the evaluation's column now, not at a later turn of the event
    // loop, so that it never shows a scroll bar meanwhile.
    void measureAtOnce();
    // Shows the comparison where the window has the room for it beside the evaluation.
    void placeComparison();
    QLabel* share_;
    QLabel* invitation_;
    AchievementStrip* achievements_;
    QString achievementsShown_;  // the screen's value the strip shows
    QString pictureFile_;
};

}  // namespace qingwu
