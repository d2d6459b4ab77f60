#include "screens/LifePages.h"

#include <QScrollBar>

#include "content/DiaryTexts.h"
#include "screens/Style.h"

namespace qingwu {

namespace {

QString yearWord(int year) {
    static const char* const kYears[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
    return year >= 1 && year <= 10 ? QString::fromUtf8(kYears[year - 1]) : QString::number(year);
}

}  // namespace

QString diaryHtml(const std::vector<DiaryMonth>& diary, Variant variant) {
    QString html = style::withColours(
        "<html><body style=\"font-family:'Noto Serif CJK SC','Noto Sans CJK SC'; color:@text;\">",
        variant);
    if (diary.empty())
        return html + style::withColours("<p style=\"color:@hint; font-size:16px;\">人生才刚刚开始，日记还是空白的。</p></body></html>", variant);
    int year = 0;
    for (const DiaryMonth& month : diary) {
        // Month 1 to 12 is the first year, the start belongs to it too.
        const int yearOfMonth = month.month <= 0 ? 1 : (month.month - 1) / 12 + 1;
        if (yearOfMonth != year) {
            year = yearOfMonth;
            html +=
                style::withColours(
                    "<h2 style=\"color:@accent; font-size:20px; margin-top:%2px;"
                    " margin-bottom:4px;\">第%1年</h2>"
                    "<hr style=\"color:@border;\"/>",
                    variant)
                    .arg(yearWord(year), year == 1 ? QStringLiteral("2") : QStringLiteral("22"));
        }
        html += style::withColours(
                    "<h3 style=\"color:@accent; font-size:16px; margin-top:14px; "
                    "margin-bottom:4px;\">%1</h3>",
                    variant)
                    .arg(QString::fromStdString(month.heading).toHtmlEscaped());
        // One spacing on the whole page: the lines of a long paragraph stand as far apart as two
        // short paragraphs do; a paragraph is told by its indent.
        for (const std::string& paragraph : month.paragraphs)
            html += QStringLiteral(
                        "<p style=\"font-size:15px; line-height:140%; text-indent:30px; margin-top:0px; "
                        "margin-bottom:0px;\">%1</p>")
                        .arg(QString::fromStdString(paragraph).toHtmlEscaped());
    }
    return html + QStringLiteral("</body></html>");
}

LifePages::LifePages(Variant variant, QWidget* parent) : QStackedWidget(parent), variant_(variant) {}

QString LifePages::page() const {
    if (chart_ && currentWidget() == chart_) return QStringLiteral("chart");
    if (diary_ && currentWidget() == diary_) return QStringLiteral("diary");
    return {};
}

void LifePages::showPage(const std::string& page, const LifeRecord* record, const Tables& tables) {
    static const LifeRecord kNone;
    const LifeRecord& shown = record ? *record : kNone;
    if (page == "diary") {
        if (!diary_) {
            diary_ = new QTextBrowser;
            diary_->setObjectName(QStringLiteral("diary"));
            diary_->setOpenLinks(false);
            diary_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            diary_->setStyleSheet(style::withColours(
                "QTextBrowser { background: @diaryBackground; border: 1px solid @border;"
                " border-radius: 8px; padding: 10px 18px; }",
                variant_));
            addWidget(diary_);
        }
        if (!diaryWritten_ || diaryOf_ != shown.entries()) {
            // A diary that grew keeps the reader's place unless the reader was at its end.
            QScrollBar* bar = diary_->verticalScrollBar();
            const bool atEnd = diaryWritten_ && bar->value() >= bar->maximum() - 4;
            const int place = bar->value();
            diaryOf_ = shown.entries();
            diaryWritten_ = true;
            diary_->setHtml(diaryHtml(composeDiary(tables, shown, variant_), variant_));
            bar->setValue(atEnd ? bar->maximum() : place);
        }
        setCurrentWidget(diary_);
        return;
    }
    if (!chart_) {
        chart_ = new LifeChart(variant_, tables.diary);
        chart_->setObjectName(QStringLiteral("lifeChart"));
        addWidget(chart_);
    }
    if (!chartDrawn_ || chartOf_ != shown.entries()) {
        chartOf_ = shown.entries();
        chartDrawn_ = true;
        chart_->setSeries(lifeSeries(shown, tables.diary));
    }
    setCurrentWidget(chart_);
}

}  // namespace qingwu
