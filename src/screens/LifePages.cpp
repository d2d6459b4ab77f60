/*
 * Turns a life record into its two pages. diaryHtml typesets the composed diary as one HTML page
 * with a heading for each year and each month, and LifePages keeps the chart and the diary in one
 * stack. showPage builds each page widget the first time it is asked for. After that it rebuilds a
 * page's content only when the record's entries differ from the copy it last drew (chartOf_,
 * diaryOf_) or, for the chart, when the friend's range (friendUntil_) changes. A null record is
 * drawn as an empty one, so both pages show something before a game runs.
 */
#include "screens/LifePages.h"

#include <QScrollBar>

#include "content/DialogTexts.h"
#include "content/DiaryTexts.h"
#include "content/ScreenTexts.h"
#include "content/SharedLifeTexts.h"
#include "screens/Style.h"

namespace qingwu {

namespace {

// A year of the diary in words ("一" … "十"), in the diary's words for numbers.
QString yearWord(int year, const DiaryTexts& say) {
    // Years 1 to 9 index the digits table directly and 10 has its own word; any other year, such
    // as 11 or 0, falls through to figures.
    if (year >= 1 && year <= 9) return QString::fromStdString(say.digits[static_cast<std::size_t>(year)]);
    if (year == 10) return QString::fromStdString(say.ten);
    return QString::number(year);
}

}  // namespace

// An empty diary gives a single hint paragraph and no headings. Every text taken from the tables
// or the diary is HTML-escaped before it is inserted, so markup characters in it show as text.
QString diaryHtml(const std::vector<DiaryMonth>& diary, Variant variant, const Tables& tables) {
    const ScreenTexts::Life& texts = tables.screens.life;
    QString html = style::withColours(
        "<html><body style=\"font-family:'Noto Serif CJK SC','Noto Sans CJK SC'; color:@text;\">",
        variant);
    if (diary.empty())
        return html +
               style::withColours("<p style=\"color:@hint; font-size:16px;\">%1</p></body></html>", variant)
                   .arg(QString::fromStdString(texts.emptyDiary).toHtmlEscaped());
    // Computed years are always at least 1, so starting at 0 makes the first month always open a
    // year heading.
    int year = 0;
    for (const DiaryMonth& month : diary) {
        // Month 1 to 12 is the first year, the start belongs to it too.
        const int yearOfMonth = month.month <= 0 ? 1 : (month.month - 1) / 12 + 1;
        if (yearOfMonth != year) {
            year = yearOfMonth;
            // The first year's heading sits 2px from the top of the page, while later ones keep
            // 22px from the paragraphs of the year before. %1 is the heading text and %2 is that
            // margin.
            html +=
                style::withColours(
                    "<h2 style=\"color:@accent; font-size:20px; margin-top:%2px;"
                    " margin-bottom:4px;\">%1</h2>"
                    "<hr style=\"color:@border;\"/>",
                    variant)
                    .arg(QString::fromStdString(texts.year.fill({yearWord(year, tables.diary).toStdString()}))
                             .toHtmlEscaped(),
                         year == 1 ? QStringLiteral("2") : QStringLiteral("22"));
        }
        // Every month gets its own heading, even when it opens a year.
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

// Neither page exists yet; showPage creates each one on first use.
LifePages::LifePages(Variant variant, QWidget* parent) : QStackedWidget(parent), variant_(variant) {}

// Returns an empty string while no page has been made, or when some other widget is current.
QString LifePages::page() const {
    if (chart_ && currentWidget() == chart_) return QStringLiteral("chart");
    if (diary_ && currentWidget() == diary_) return QStringLiteral("diary");
    return {};
}

void LifePages::showPage(const std::string& page, const LifeRecord* record, const Tables& tables, const Duel* duel,
                         bool whole) {
    // A single empty record serves every call without a game, so the code below never needs a null
    // check.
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
        // Compares the whole list of entries with the copy of the last write. An unchanged record
        // does not reset the diary's text or its scroll position.
        if (!diaryWritten_ || diaryOf_ != shown.entries()) {
            // A diary that grew keeps the reader's place unless the reader was at its end.
            QScrollBar* bar = diary_->verticalScrollBar();
            // Read before setHtml replaces the text. Being within 4 of the maximum counts as the
            // end. On the first write atEnd is false, so the bar goes back to the value it had.
            const bool atEnd = diaryWritten_ && bar->value() >= bar->maximum() - 4;
            const int place = bar->value();
            diaryOf_ = shown.entries();
            diaryWritten_ = true;
            diary_->setHtml(diaryHtml(composeDiary(tables, shown, variant_), variant_, tables));
            // The maximum is read after the new text is set, so a reader who was at the end
            // follows the diary's growth.
            bar->setValue(atEnd ? bar->maximum() : place);
        }
        setCurrentWidget(diary_);
        return;
    }
    if (!chart_) {
        chart_ = new LifeChart(variant_, tables);
        chart_->setObjectName(QStringLiteral("lifeChart"));
        addWidget(chart_);
    }
    // Encodes the friend's range in one number: -2 means no duel, -1 means the friend's whole
    // record (when `whole` is set or the record has no entries), and otherwise the last month of
    // the player's record. Example: in a duel whose record ends at month 17, until is 17.
    const int until = !duel ? -2 : whole || shown.entries().empty() ? -1 : shown.entries().back().month;
    // Also redraws when only the range changes. At the end, `whole` turns until from 17 to -1 with
    // the same entries, and the friend's full life must appear.
    if (!chartDrawn_ || chartOf_ != shown.entries() || friendUntil_ != until) {
        chartOf_ = shown.entries();
        chartDrawn_ = true;
        friendUntil_ = until;
        LifeSeries series = lifeSeries(shown, tables.diary);
        // addFriend is only called in a duel, so a -2 range never reaches it.
        if (duel) addFriend(series, duel->friendMonths(), until, QString::fromStdString(tables.screens.sharedLife.friendName));
        chart_->setSeries(std::move(series));
    }
    setCurrentWidget(chart_);
}

}  // namespace qingwu
