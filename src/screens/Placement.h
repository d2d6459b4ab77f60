#pragma once
// Where a window goes so that all of it, its frame too, is on its screen.
#include <QMargins>
#include <QPoint>
#include <QRect>

namespace qingwu {

// The top-left corner for a window of `size` centred on `centre` but moved, frame and all,
// inside `area` (a screen's available geometry); `frame` is the room the window manager's frame
// takes around it. A window larger than the area keeps its top-left corner on the screen.
inline QPoint placedOnScreen(QPoint centre, QSize size, QMargins frame, const QRect& area) {
    QRect placed(centre - QRect(QPoint(0, 0), size).center(), size);
    placed = placed.marginsAdded(frame);
    if (placed.right() > area.right()) placed.moveRight(area.right());
    if (placed.bottom() > area.bottom()) placed.moveBottom(area.bottom());
    if (placed.left() < area.left()) placed.moveLeft(area.left());
    if (placed.top() < area.top()) placed.moveTop(area.top());
    return placed.topLeft();
}

}  // namespace qingwu
