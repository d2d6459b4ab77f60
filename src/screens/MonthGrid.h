#pragma once
#include <QMap>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "core/Variant.h"
#include "session/CalendarMonth.h"

namespace qingwu {

// The month of the daily calendar: seven columns from Monday, a cell a day with its number and
// either the grade picture and figure of its official attempt or the word of its mark; today's
// cell ringed. It draws what the view hands it, nothing more.
class MonthGrid final : public QWidget {
public:
    struct Cell {
        int day = 0;
        DayMark mark = DayMark::None;
        bool today = false;
        QString words, tip;
        QString picture;  // the picture's path, a key of the pictures handed over; empty: none
    };
    // The grid in a variant's colours, headed by the names of the weekdays from Monday.
    MonthGrid(Variant variant, QStringList weekdays, QWidget* parent);
    // The month to draw: its cells from the first day, the column of that day (0: Monday), and the
    // pictures the cells name.
    void setMonth(std::vector<Cell> cells, int firstColumn, const QMap<QString, QPixmap>& pictures);
    const std::vector<Cell>& cells() const { return cells_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The rectangle of the cell at a place of the grid (0 … 41), below the weekdays' heads.
    QRectF cellRect(int place) const;
    // Where a cell's picture goes, keeping its proportions.
    QRectF pictureRect(const QRectF& cell) const;
    // The pictures made to the size of the cells (a picture is large; scaling it at each paint
    // would cost every paint).
    void fitPictures();

    Variant variant_;
    QStringList weekdays_;
    std::vector<Cell> cells_;
    int firstColumn_ = 0;
    QMap<QString, QPixmap> pictures_;
    QMap<QString, QPixmap> fitted_;
};

}  // namespace qingwu
