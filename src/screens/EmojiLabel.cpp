/*
 * Measures and draws each EmojiLabel through one store shared by the whole run, so that labels
 * that look alike share the same sizes and the same picture. hints() builds a key from everything
 * that changes QLabel's measure and asks QLabel only when that key is new. paintEvent builds a
 * second key from what changes the drawn result. It draws the text once onto a clear pixmap, and
 * every later paint with that key just copies the pixmap.
 */
#include "screens/EmojiLabel.h"

#include <QCoreApplication>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QStyle>
#include <QStyleOption>

namespace qingwu {

namespace {

// What the labels of this run measured and drew, by what they show and how; gone with the
// application.
class EmojiStore final : public QObject {
public:
    using QObject::QObject;
    // Past this many pictures (windows resized over and over), the oldest looks are let go.
    static constexpr qsizetype kMostPictures = 512;
    // QLabel's sizeHint, then its minimumSizeHint, for each key. This map is never trimmed.
    QHash<QString, std::pair<QSize, QSize>> hints;
    QHash<QString, QPixmap> pictures;
};

// The QPointer turns null once its parent deletes the store, and the next call then creates a new
// one.
EmojiStore& store() {
    static QPointer<EmojiStore> instance;
    if (!instance) instance = new EmojiStore(QCoreApplication::instance());
    return *instance;
}

// For example, 30 by 20 gives "30x20".
QString sizeKey(const QSize& size) {
    return QString::number(size.width()) + u'x' + QString::number(size.height());
}

QString marginsKey(const QMargins& margins) {
    return QStringLiteral("%1,%2,%3,%4")
        .arg(margins.left())
        .arg(margins.top())
        .arg(margins.right())
        .arg(margins.bottom());
}

}  // namespace

EmojiLabel::EmojiLabel(const QString& emoji, QWidget* parent) : QLabel(emoji, parent) {
    setTextFormat(Qt::PlainText);
}

std::pair<QSize, QSize> EmojiLabel::hints() const {
    // The measures follow the font and the box the style sheet gives: known once polished.
    ensurePolished();
    // The fields are joined with '|', so two labels with equal text, font, bounds and layout
    // settings get the same measures.
    const QString key = text() + u'|' + font().key() + u'|' + sizeKey(minimumSize()) + u'|' +
                        sizeKey(maximumSize()) + u'|' + marginsKey(contentsMargins()) + u'|' +
                        QString::number(margin()) + u'|' + QString::number(indent()) + u'|' +
                        QString::number(alignment()) + u'|' + QString::number(frameWidth()) + u'|' +
                        QString::number(wordWrap());
    EmojiStore& kept = store();
    auto found = kept.hints.constFind(key);
    if (found != kept.hints.constEnd()) return *found;
    // The QLabel:: calls avoid recursing into this class's own overrides.
    const std::pair<QSize, QSize> measured{QLabel::sizeHint(), QLabel::minimumSizeHint()};
    kept.hints.insert(key, measured);
    return measured;
}

QSize EmojiLabel::sizeHint() const {
    return hints().first;
}

QSize EmojiLabel::minimumSizeHint() const {
    return hints().second;
}

void EmojiLabel::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    // The text box is the contents rect shrunk by margin() on every side.
    const QRect box = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QPalette::ColorRole role = foregroundRole();
    QStyleOption option;
    option.initFrom(this);
    const QString key = text() + u'|' + font().key() + u'|' + sizeKey(size()) + u'|' +
                        sizeKey(box.size()) + u'@' + QString::number(box.x()) + u',' +
                        QString::number(box.y()) + u'|' + QString::number(alignment()) + u'|' +
                        QString::number(ratio) + u'|' + QString::number(isEnabled()) + u'|' +
                        option.palette.color(role).name(QColor::HexArgb) + u'|' +
                        QString::number(text().isRightToLeft());
    EmojiStore& kept = store();
    QPixmap picture = kept.pictures.value(key);
    if (picture.isNull()) {
        // Drawn as QLabel draws its plain text, on a clear picture of the label's size.
        picture = QPixmap((QSizeF(size()) * ratio).toSize());
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setFont(font());
        const Qt::LayoutDirection direction =
            text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
        const int flags =
            QStyle::visualAlignment(direction, alignment()) |
            (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
        style()->drawItemText(&painter, box, flags, option.palette, isEnabled(), text(), role);
        painter.end();
        // At the limit, every kept picture is dropped at once, and later paints draw afresh.
        if (kept.pictures.size() >= EmojiStore::kMostPictures) kept.pictures.clear();
        kept.pictures.insert(key, picture);
    }
    // The picture covers the whole label from its origin, so the box's position is part of the
    // key.
    QPainter(this).drawPixmap(0, 0, picture);
}

}  // namespace qingwu
