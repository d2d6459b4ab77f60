/*
 * Draws one month as a calendar: a row of weekday headings over a 7×6 grid of day cells, each
 * painted from its mark with its number, words and, for finished days, a picture. setMonth stores
 * the cells, the first day's column and the pictures, then fits the pictures, and resizeEvent fits
 * them again because their size follows the cells. paintEvent and the tooltip handling share
 * cellRect, so a day's drawn box and its tooltip area match.
 */
#include "screens/MonthGrid.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <utility>

#include "screens/Style.h"

namespace qingwu {

namespace {

constexpr int kGridColumns = 7;
constexpr int kGridRows = 6;  // a month spans six weeks at most
constexpr qreal kGridGap = 4;
constexpr qreal kGridHeadHeight = 22;
// A cell at its usual and at its least size.
constexpr QSize kGridCell(86, 72);
constexpr QSize kLeastGridCell(60, 52);

// At 86×72 cells this is 7×86 + 6×4 = 626 wide and 22 + 6×72 + 5×4 = 474 high; at the least cell
// it is 444×354.
QSize monthGridSize(QSize cell) {
    return {kGridColumns * cell.width() + static_cast<int>((kGridColumns - 1) * kGridGap),
            static_cast<int>(kGridHeadHeight) + kGridRows * cell.height() +
                static_cast<int>((kGridRows - 1) * kGridGap)};
}

}  // namespace

MonthGrid::MonthGrid(Variant variant, QStringList weekdays, QWidget* parent)
    : QWidget(parent), variant_(variant), weekdays_(std::move(weekdays)) {
    setObjectName(QStringLiteral("monthGrid"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void MonthGrid::setMonth(std::vector<Cell> cells, int firstColumn,
                         const QMap<QString, QPixmap>& pictures) {
    cells_ = std::move(cells);
    firstColumn_ = firstColumn;
    pictures_ = pictures;
    fitPictures();
    update();
}

QSize MonthGrid::sizeHint() const {
    return monthGridSize(kGridCell);
}

QSize MonthGrid::minimumSizeHint() const {
    return monthGridSize(kLeastGridCell);
}

QRectF MonthGrid::cellRect(int place) const {
    // Cells share whatever size the widget has after the gaps and heading, so at 626×474 each is
    // 86×72.
    const qreal cellWidth = (width() - (kGridColumns - 1) * kGridGap) / kGridColumns;
    const qreal cellHeight = (height() - kGridHeadHeight - (kGridRows - 1) * kGridGap) / kGridRows;
    // Callers pass firstColumn_ + day - 1: with the first day in column 3, day 10 is place 12,
    // which is column 5, row 1.
    const int column = place % kGridColumns, row = place / kGridColumns;
    return {column * (cellWidth + kGridGap), kGridHeadHeight + row * (cellHeight + kGridGap),
            cellWidth, cellHeight};
}

QRectF MonthGrid::pictureRect(const QRectF& cell) const {
    // Below the day's number and above the figure, at the pictures' 4:3.
    const QRectF room = cell.adjusted(4, 17, -4, -18);
    // Fits 4:3 by width, or by height when that is too tall. An 86×72 cell leaves a 78×37 room; 78
    // wide would need 58.5 high, so the picture is about 49.3×37.
    QSizeF size(room.width(), room.width() * 3 / 4);
    if (size.height() > room.height()) size = QSizeF(room.height() * 4 / 3, room.height());
    return {room.center().x() - size.width() / 2, room.center().y() - size.height() / 2,
            size.width(), size.height()};
}

void MonthGrid::fitPictures() {
    fitted_.clear();
    const qreal ratio = devicePixelRatioF();
    // Every cell has the same size, so cell 0 sets the size for all pictures, scaled to device
    // pixels.
    const QSize size = (pictureRect(cellRect(0)).size() * ratio).toSize();
    // Before the widget has a usable size nothing is fitted, so no pictures are drawn until a
    // resize.
    if (size.isEmpty()) return;
    for (auto it = pictures_.cbegin(); it != pictures_.cend(); ++it) {
        if (it.value().isNull()) continue;
        QPixmap fitted = it.value().scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // The pixmap is set back to the screen's ratio so it paints at its logical size.
        fitted.setDevicePixelRatio(ratio);
        fitted_.insert(it.key(), fitted);
    }
}

void MonthGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitPictures();
}

void MonthGrid::paintEvent(QPaintEvent*) {
    const style::Palette& p = style::palette(variant_);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont head = font();
    head.setPixelSize(13);
    head.setBold(true);
    painter.setFont(head);
    painter.setPen(p[Colour::Heading]);
    // Headings fill the columns in order regardless of firstColumn_; fewer names leave later
    // columns blank.
    for (int column = 0; column < kGridColumns && column < weekdays_.size(); ++column) {
        const QRectF cell = cellRect(column);
        painter.drawText(QRectF(cell.x(), 0, cell.width(), kGridHeadHeight - 2), Qt::AlignCenter,
                         weekdays_[column]);
    }

    QFont number = font();
    number.setPixelSize(11);
    QFont words = font();
    words.setPixelSize(12);
    QFont figure = words;
    figure.setPixelSize(13);
    figure.setBold(true);
    for (const Cell& cell : cells_) {
        // The half-pixel inset, and the further 0.75 inset below, keep today's 2.5-wide ring
        // inside the cell.
        const QRectF box = cellRect(firstColumn_ + cell.day - 1).adjusted(0.5, 0.5, -0.5, -0.5);
        QColor fill = p[Colour::Page], border = p[Colour::PageBorder], ink = p[Colour::Accent];
        Qt::PenStyle line = Qt::SolidLine;
        switch (cell.mark) {
            case DayMark::None:
                break;
            case DayMark::Finished:
                fill = p[Colour::Panel];
                border = p[Colour::Border];
                break;
            case DayMark::Missed:
                fill = p[Colour::DisabledButton];
                border = p[Colour::DisabledBorder];
                ink = p[Colour::Hint];
                line = Qt::DashLine;
                break;
            case DayMark::Abandoned:
                fill = p[Colour::DisabledButton];
                border = p[Colour::DisabledBorder];
                ink = p[Colour::Negative];
                break;
            case DayMark::Open:
            case DayMark::Playing:
            case DayMark::Saved:
                border = p[Colour::Border];
                break;
        }
        // Today's cell is ringed in the accent colour, whatever became of it.
        QPen pen(cell.today ? p[Colour::Accent] : border, cell.today ? 2.5 : 1,
                 cell.today ? Qt::SolidLine : line);
        painter.setPen(pen);
        painter.setBrush(fill);
        painter.drawRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), 6, 6);

        number.setBold(cell.today);
        painter.setFont(number);
        painter.setPen(cell.today ? p[Colour::Accent] : p[Colour::QuietText]);
        painter.drawText(box.adjusted(6, 2, -4, 0), Qt::AlignLeft | Qt::AlignTop,
                         QString::number(cell.day));

        // A finished day shows its fitted picture, if any, centred by logical size, with its words
        // at the bottom in the figure font. Other days show their words centred below the number
        // in the mark's ink.
        if (cell.mark == DayMark::Finished) {
            if (const auto picture = fitted_.constFind(cell.picture); picture != fitted_.cend()) {
                const QRectF where = pictureRect(box);
                const QSizeF shown = picture->deviceIndependentSize();
                painter.drawPixmap(QPointF(where.center().x() - shown.width() / 2,
                                           where.center().y() - shown.height() / 2),
                                   *picture);
            }
            painter.setFont(figure);
            painter.setPen(p[Colour::Accent]);
            painter.drawText(box.adjusted(2, 0, -2, -3), Qt::AlignHCenter | Qt::AlignBottom,
                             cell.words);
        } else if (!cell.words.isEmpty()) {
            painter.setFont(words);
            painter.setPen(ink);
            painter.drawText(box.adjusted(2, 14, -2, 0), Qt::AlignCenter, cell.words);
        }
    }
}

bool MonthGrid::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    const QPointF at = static_cast<QHelpEvent*>(event)->pos();
    // The first cell whose rectangle holds the pointer and has a tip wins; gaps belong to no cell.
    for (const Cell& cell : cells_)
        if (cellRect(firstColumn_ + cell.day - 1).contains(at) && !cell.tip.isEmpty()) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), cell.tip, this);
            return true;
        }
    // Elsewhere any tooltip is hidden, and the event still counts as handled.
    QToolTip::hideText();
    event->ignore();
    return true;
}

}  // namespace qingwu
