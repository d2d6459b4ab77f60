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

// The top-left corner for a window of `size` beside another whose frame is `beside`, so that it
// covers none of it: on its right, else its left, else above it, else below it, each aligned with
// its top (or its left) and moved, frame and all, inside `area`. Where no side has the room, the
// window stands over the right-hand top corner of the other, the side away from where a window's
// values start.
inline QPoint placedBeside(const QRect& beside, QSize size, QMargins frame, const QRect& area) {
    const QSize whole = QRect(QPoint(0, 0), size).marginsAdded(frame).size();
    const auto inside = [&](QPoint frameTopLeft) {
        QRect placed(frameTopLeft, whole);
        if (placed.bottom() > area.bottom()) placed.moveBottom(area.bottom());
        if (placed.right() > area.right()) placed.moveRight(area.right());
        if (placed.top() < area.top()) placed.moveTop(area.top());
        if (placed.left() < area.left()) placed.moveLeft(area.left());
        return placed.topLeft();
    };
    if (area.right() - beside.right() >= whole.width()) return inside({beside.right() + 1, beside.top()});
    if (beside.left() - area.left() >= whole.width()) return inside({beside.left() - whole.width(), beside.top()});
    if (beside.top() - area.top() >= whole.height()) return inside({beside.left(), beside.top() - whole.height()});
    if (area.bottom() - beside.bottom() >= whole.height()) return inside({beside.left(), beside.bottom() + 1});
    return inside({beside.right() + 1 - whole.width(), beside.top()});
}

}  // namespace qingwu
