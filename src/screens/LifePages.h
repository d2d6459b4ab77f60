#pragma once
// The two pages of a life record, the chart and the diary, shared by the window "人生轨迹" and the
// ending's second page. Each page is made when it is first shown and redrawn when the record moves.
#include <QStackedWidget>
#include <QTextBrowser>
#include <string>
#include <vector>

#include "core/Variant.h"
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
    // Shows the page "chart" or "diary" of a record (none: no game is running).
    void showPage(const std::string& page, const LifeRecord* record, const Tables& tables);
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
};

}  // namespace qingwu
