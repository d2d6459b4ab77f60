/*
 * Lays out every named picture as a thumbnail on one sheet, ten to a row, under a title that gives
 * the picture count; each cell holds a softly shadowed thumbnail and a label with the name and the
 * original pixel size.
 */
#include "ContactSheet.h"

#include <QFont>
#include <QPainter>
#include <algorithm>

QImage ContactSheet::render(const std::vector<std::pair<std::string, QImage>>& pictures) {
    constexpr int columns = 10, cellW = 208, cellH = 176, thumbW = 192, thumbH = 144, header = 56;
    // There is always at least one row, so an empty list still gives a valid sheet; 23 pictures
    // make 3 rows, a 2096×600 sheet.
    const int rows = std::max(1, static_cast<int>((pictures.size() + columns - 1) / columns));
    QImage sheet(columns * cellW + 16, header + rows * cellH + 16, QImage::Format_RGB32);
    sheet.fill(QColor(0xf4, 0xef, 0xe6));
    QPainter p(&sheet);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                     QPainter::TextAntialiasing);
    QFont title(QStringLiteral("Noto Sans CJK SC"));
    title.setPixelSize(26);
    title.setWeight(QFont::Bold);
    p.setFont(title);
    p.setPen(QColor(0x4a, 0x34, 0x26));
    p.drawText(QRect(16, 8, sheet.width() - 32, header - 8), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("青梧志 · 图片总览（%1 张）").arg(pictures.size()));
    QFont label(QStringLiteral("Noto Sans CJK SC"));
    label.setPixelSize(12);
    p.setFont(label);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const int col = static_cast<int>(i % columns), row = static_cast<int>(i / columns);
        const QRect cell(8 + col * cellW, header + row * cellH, cellW, cellH);
        const QImage& image = pictures[i].second;
        QImage thumb = image;
        // Only larger images are shrunk; smaller ones are drawn at their own size.
        if (image.width() > thumbW || image.height() > thumbH)
            thumb = image.scaled(thumbW, thumbH, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // Centres the thumbnail across the cell and within the 144-pixel-high slot, so the labels
        // line up whatever the aspect ratio.
        const QPoint at(cell.x() + (cellW - thumb.width()) / 2,
                        cell.y() + 8 + (thumbH - thumb.height()) / 2);
        // The translucent rectangle, offset 2 right and 3 down and drawn first, works as a drop
        // shadow under the thumbnail.
        p.fillRect(QRect(at + QPoint(2, 3), thumb.size()), QColor(0, 0, 0, 40));
        p.drawImage(at, thumb);
        p.setPen(QColor(0x6b, 0x55, 0x44));
        const QString name = QString::fromStdString(pictures[i].first) +
                             QStringLiteral("  %1×%2").arg(image.width()).arg(image.height());
        p.drawText(QRect(cell.x(), cell.y() + thumbH + 12, cellW, 18),
                   Qt::AlignHCenter | Qt::AlignTop, name);
    }
    return sheet;
}
