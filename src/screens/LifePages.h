#pragma once
// The two pages of a life record, the chart and the diary, shared by the window "人生轨迹" and the
// ending's second page. Each page is made when it is first shown and redrawn when the record moves.
#include <QStackedWidget>
#include <QTextBrowser>
#include <string>
#include <vector>

#include "core/Variant.h"
#include "game/Duel.h"
#include "record/LifeDiary.h"
#include "record/LifeRecord.h"
#include "screens/LifeChart.h"

namespace qingwu {

// The diary as a typeset page: a heading a year, a heading a month, its paragraphs; the words
// around them are the tables'.
QString diaryHtml(const std::vector<DiaryMonth>& diary, Variant variant, const Tables& tables);

class LifePages final : public QStackedWidget {
    Q_OBJECT
public:
    explicit LifePages(Variant variant, QWidget* parent = nullptr);
    // Shows the page "chart" or "diary" of a record (none: no game is running). In a duel the chart
    // shows the friend's life beside it: as far as the record has come, or `whole` at the end.
    void showPage(const std::string& page, const LifeRecord* record, const Tables& tables,
                  const Duel* duel = nullptr, bool whole = false);
    // The pages made so far (null until first shown).
    LifeChart* chart() const { return chart_; }
    QTextBrowser* diary() const { return diary_; }
    // "chart" or "diary": the page on show.
    QString page() const;

private:
    Variant variant_;
    LifeChart* chart_ = nullptr;
    QTextBrowser* diary_ = nullptr;
    std::vector<LifeEntry> chartOf_, diaryOf_;
    bool chartDrawn_ = false, diaryWritten_ = false;
    int friendUntil_ = -2;  // how far the chart shows a duel's friend (-2: no friend)
};

}  // namespace qingwu
