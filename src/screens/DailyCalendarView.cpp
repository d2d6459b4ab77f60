/*
 * Lays out the daily challenge calendar. The left side holds a notice, month navigation and a
 * MonthGrid. A fixed-width side panel holds today's state, the streak, the best day, a legend and
 * the buttons. refreshContent copies every text from the DailyCalendarScreen into these labels and
 * rebuilds all grid cells on each call. Pictures come through pictureFor's cache, so refreshing
 * again does not reread files. shownValues reads back from the widgets, so it reports what the
 * last refresh displayed.
 */
#include "screens/DailyCalendarView.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "content/DialogTexts.h"
#include "content/ScreenTexts.h"
#include "screens/GameApp.h"
#include "screens/Style.h"
#include "session/DailyCalendarScreen.h"
#include "session/Session.h"

namespace qingwu {

namespace {

// The best day's grade picture beside its date and figure, at the pictures' 4:3.
constexpr QSize kBestPicture(64, 48);

// Each label gets an object name so that the style sheet's #name rules reach it, and a parent so
// that it is owned from creation.
QLabel* calendarLabel(const QString& name, QWidget* parent, const QString& text = {}) {
    auto* made = new QLabel(text, parent);
    made->setObjectName(name);
    return made;
}

}  // namespace

DailyCalendarView::DailyCalendarView(GameApp& app, const Screen& model) : ScreenView(app, model) {
    const ScreenTexts::DailyCalendar& texts = app.session().tables().screens.daily;
    setStyleSheet(style::screenSheet(model.variant()) +
                  style::withColours(
                      "QLabel#dailyHeading { font-size: 20px; font-weight: bold; color: @accent; }"
                      "QLabel#dailyNotice { font-size: 14px; color: @quietText; background: @panel;"
                      "  border: 1px dashed @border; border-radius: 8px; padding: 8px; }"
                      "QFrame#dailySide { background: @panel; border: 2px solid @border; "
                      "border-radius: 10px; }"
                      "QLabel#todayTitle { font-size: 15px; font-weight: bold; color: @heading; }"
                      "QLabel#todayState { font-size: 13px; color: @text; }"
                      "QLabel#streakLabel, QLabel#bestLabel { font-size: 13px; font-weight: bold; "
                      "color: @heading; }"
                      "QLabel#streak { font-size: 26px; font-weight: bold; color: @accent; }"
                      "QLabel#longest { font-size: 12px; color: @quietText; padding-bottom: 5px; }"
                      "QLabel#bestDate { font-size: 13px; color: @text; }"
                      "QLabel#bestShown { font-size: 17px; font-weight: bold; color: @accent; }"
                      "QLabel#dailyLegend { font-size: 12px; color: @hint; }",
                      model.variant()));

    // The notice starts hidden; refreshContent shows it only while the calendar reports it is
    // unavailable.
    notice_ = calendarLabel(QStringLiteral("dailyNotice"), this, qs(texts.unavailable));
    notice_->setWordWrap(true);
    notice_->hide();

    heading_ = calendarLabel(QStringLiteral("dailyHeading"), this);
    heading_->setAlignment(Qt::AlignCenter);
    auto* nav = new QHBoxLayout;
    // Month buttons by index: 0 goes before the heading, then 2 and 1 after it. The on-screen
    // order follows this layout, not the indices.
    nav->addWidget(makeButton(model, ControlRole::Month, 0));
    nav->addStretch();
    nav->addWidget(heading_);
    nav->addStretch();
    nav->addWidget(makeButton(model, ControlRole::Month, 2));
    nav->addWidget(makeButton(model, ControlRole::Month, 1));
    QStringList weekdays;
    for (const std::string& day : texts.weekdays) weekdays << qs(day);
    // The weekday names reach the grid once, here; later refreshes do not resend them.
    grid_ = new MonthGrid(model.variant(), weekdays, this);
    auto* left = new QVBoxLayout;
    left->setSpacing(8);
    left->addLayout(nav);
    left->addWidget(grid_, 1);

    auto* side = new QFrame(this);
    side->setObjectName(QStringLiteral("dailySide"));
    // The fixed width stops long texts from widening the panel; word wrap on the state and best
    // date lets them fit instead.
    side->setFixedWidth(236);
    todayTitle_ = calendarLabel(QStringLiteral("todayTitle"), side);
    todayState_ = calendarLabel(QStringLiteral("todayState"), side);
    todayState_->setWordWrap(true);
    streak_ = calendarLabel(QStringLiteral("streak"), side);
    longest_ = calendarLabel(QStringLiteral("longest"), side);
    bestPicture_ = calendarLabel(QStringLiteral("bestPicture"), side);
    // Any best-day picture is shown inside this same fixed 64x48 box.
    bestPicture_->setFixedSize(kBestPicture);
    bestPicture_->setAlignment(Qt::AlignCenter);
    bestDate_ = calendarLabel(QStringLiteral("bestDate"), side);
    bestDate_->setWordWrap(true);
    bestShown_ = calendarLabel(QStringLiteral("bestShown"), side);
    auto* legend = calendarLabel(QStringLiteral("dailyLegend"), side, qs(texts.legend));
    legend->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* play = makeButton(model, ControlRole::Challenge, 1);
    play->setObjectName(QStringLiteral("primary"));
    buttons->addWidget(play);
    buttons->addWidget(makeButton(model, ControlRole::Close));
    auto* panel = new QVBoxLayout(side);
    panel->setContentsMargins(14, 12, 14, 12);
    panel->setSpacing(4);
    panel->addWidget(todayTitle_);
    panel->addWidget(todayState_);
    panel->addSpacing(8);
    panel->addWidget(calendarLabel(QStringLiteral("streakLabel"), side, qs(texts.streakLabel)));
    // The current run in large figures, the longest beside it.
    auto* streakRow = new QHBoxLayout;
    streakRow->setSpacing(10);
    streakRow->addWidget(streak_);
    // The longest run sits bottom-aligned at the foot of the large streak figure and takes the
    // rest of the row.
    streakRow->addWidget(longest_, 1, Qt::AlignBottom);
    panel->addLayout(streakRow);
    panel->addSpacing(8);
    panel->addWidget(calendarLabel(QStringLiteral("bestLabel"), side, qs(texts.bestLabel)));
    auto* bestWords = new QVBoxLayout;
    bestWords->setSpacing(2);
    bestWords->addWidget(bestDate_);
    bestWords->addWidget(bestShown_);
    bestWords->addStretch();
    auto* bestRow = new QHBoxLayout;
    bestRow->setSpacing(8);
    bestRow->addWidget(bestPicture_, 0, Qt::AlignTop);
    bestRow->addLayout(bestWords, 1);
    panel->addLayout(bestRow);
    panel->addSpacing(8);
    panel->addWidget(legend);
    panel->addStretch();
    panel->addLayout(buttons);

    auto* body = new QHBoxLayout;
    body->setSpacing(14);
    // Only the grid column stretches with the window; the side panel keeps its fixed width.
    body->addLayout(left, 1);
    body->addWidget(side);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(10);
    layout->addWidget(notice_);
    layout->addLayout(body, 1);
}

// Loads a path through picture() on first request and stores the result even if it is null, so a
// file that fails to load is tried only once.
const QPixmap& DailyCalendarView::pictureFor(const QString& path) {
    auto found = pictures_.find(path);
    if (found == pictures_.end()) found = pictures_.insert(path, picture(path));
    return found.value();
}

void DailyCalendarView::refreshContent(const Screen& model) {
    const auto& calendar = static_cast<const DailyCalendarScreen&>(model);
    notice_->setVisible(calendar.unavailable());
    heading_->setText(qs(calendar.heading()));
    todayTitle_->setText(qs(calendar.todayTitle()));
    todayState_->setText(qs(calendar.todayState()));
    streak_->setText(qs(calendar.streak()));
    longest_->setText(qs(calendar.longest()));
    bestDate_->setText(qs(calendar.bestDate()));
    bestShown_->setText(qs(calendar.bestShown()));
    bestShown_->setVisible(!calendar.bestShown().empty());
    // The picture is rescaled only when the path changes or the label has no pixmap, so an
    // unchanged best day keeps its scaled copy across refreshes. An empty path keeps the pixmap
    // null, so it re-enters this branch on each refresh, but does no loading.
    if (const QString path = qs(calendar.bestPicture());
        path != bestPicturePath_ || bestPicture_->pixmap().isNull()) {
        bestPicturePath_ = path;
        QPixmap shown;
        if (!path.isEmpty() && !pictureFor(path).isNull()) {
            // The picture is scaled to kBestPicture times the device pixel ratio and tagged with
            // that ratio. At ratio 2 it fits within 128x96 device pixels but is drawn as 64x48
            // logical pixels, which keeps it sharp. KeepAspectRatio fills the box exactly for 4:3
            // sources and leaves margins for any other shape.
            const qreal ratio = devicePixelRatioF();
            shown = pictureFor(path).scaled(kBestPicture * ratio, Qt::KeepAspectRatio,
                                            Qt::SmoothTransformation);
            shown.setDevicePixelRatio(ratio);
        }
        bestPicture_->setPixmap(shown);
        // Visibility follows the path, not the load: a path that fails to load still shows an
        // empty 64x48 box.
        bestPicture_->setVisible(!path.isEmpty());
    }
    // The cells are rebuilt from scratch on each refresh. The pictures map carries only this
    // month's pictures, keyed by path, so days that share a picture share one entry.
    std::vector<MonthGrid::Cell> cells;
    QMap<QString, QPixmap> pictures;
    for (const CalendarDay& day : calendar.month().days()) {
        MonthGrid::Cell cell;
        cell.day = day.day;
        cell.mark = day.mark;
        cell.today = day.today;
        cell.words = qs(calendar.wordsOf(day));
        cell.tip = qs(calendar.tipOf(day));
        cell.picture = qs(calendar.pictureOf(day));
        if (!cell.picture.isEmpty()) pictures.insert(cell.picture, pictureFor(cell.picture));
        cells.push_back(std::move(cell));
    }
    // firstColumn tells the grid which weekday column the month's first day falls in.
    grid_->setMonth(std::move(cells), calendar.month().firstColumn(), pictures);
}

QMap<QString, QString> DailyCalendarView::shownValues() const {
    QMap<QString, QString> shown{
        {"month", heading_->text()},         {"today", todayTitle_->text()},
        {"todayState", todayState_->text()}, {"streak", streak_->text()},
        {"longest", longest_->text()},       {"bestDate", bestDate_->text()},
        {"bestShown", bestShown_->text()},   {"bestPicture", bestPicturePath_}};
    // Only marked days are reported, each under "day<N>". For example, day 5 gives "day5" mapped
    // to its mark name, a space, its words, and then a space and the picture path if it has one.
    for (const MonthGrid::Cell& cell : grid_->cells()) {
        if (cell.mark == DayMark::None) continue;
        // The keys sit in a QMap and sort as strings, so "day10" comes before "day2".
        shown.insert(QStringLiteral("day%1").arg(cell.day),
                     QString::fromUtf8(DailyCalendarScreen::markName(cell.mark)) +
                         QLatin1Char(' ') + cell.words +
                         (cell.picture.isEmpty() ? QString() : QLatin1Char(' ') + cell.picture));
    }
    return shown;
}

}  // namespace qingwu
