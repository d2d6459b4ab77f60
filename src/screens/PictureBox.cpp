#include "screens/PictureBox.h"

#include <QPainter>
#include <QStyle>

namespace qingwu {

PictureBox::PictureBox(QSize size, Sizing sizing, QWidget* parent)
    : QLabel(parent), emptySize_(size), sizing_(sizing) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (sizing_ == Sizing::Fixed) setFixedSize(size);
}

QSize PictureBox::sizeHint() const {
    if (sizing_ == Sizing::Fixed) return emptySize_;
    const QPixmap shown = pixmap();
    const QSize inside = shown.isNull() ? emptySize_ : shown.deviceIndependentSize().toSize();
    // The frame and padding the box's style puts around its picture.
    return inside + (size() - contentsRect().size());
}

QRect PictureBox::pictureRect() const {
    const QPixmap shown = pixmap();
    if (shown.isNull()) return {};
    const QRect room = contentsRect();
    QSize size = shown.deviceIndependentSize().toSize();
    if (size.width() > room.width() || size.height() > room.height()) size.scale(room.size(), Qt::KeepAspectRatio);
    return QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, size, room);
}

void PictureBox::paintEvent(QPaintEvent* event) {
    const QPixmap shown = pixmap();
    if (shown.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    // Drawn at its own size the picture is copied pixel for pixel; only a squeezed box smooths it.
    const QRect place = pictureRect();
    if (place.size() != shown.deviceIndependentSize().toSize()) painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(place, shown);
}

}  // namespace qingwu
