#include "screens/NoticeView.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>
#include <QWindow>

#include "screens/Placement.h"
#include "screens/Style.h"

namespace qingwu {

namespace {

QString noticeSheet(std::optional<Variant> variant) {
    // Outside a game the notice wears the warm look of the new-game chain.
    const QString window = variant ? QStringLiteral("@window") : QStringLiteral("@newGameWindow");
    // The heading colour of the variant as the ground, the window colour as the writing: it
    // stands out from the screens it floats over, in their own colours.
    return style::withColours(
        QStringLiteral("QWidget#notice { background: @accent; border: 2px solid @border;"
                       " border-radius: 12px; }"
                       "QLabel#noticeText { color: %1; font-size: 16px; font-weight: bold;"
                       "  padding: 10px 26px 10px 10px; }"
                       "QLabel#noticeIcon { color: %1; font-size: 18px; padding-left: 18px; }")
            .arg(window),
        variant);
}

}  // namespace

NoticeView::NoticeView(const QString& text, std::optional<Variant> variant, QWidget* owner)
    : QWidget(nullptr), text_(text), owner_(owner), fade_(this, "windowOpacity") {
    setObjectName(QStringLiteral("notice"));
    setAttribute(Qt::WA_StyledBackground, true);
    setAttribute(Qt::WA_DeleteOnClose, true);
    // Shown without taking the focus from the window the player works in, and let through every
    // click: the notice only tells.
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                   Qt::WindowTransparentForInput | Qt::NoDropShadowWindowHint);
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(noticeSheet(variant));

    auto* icon = new QLabel(QStringLiteral("✔"));
    icon->setObjectName(QStringLiteral("noticeIcon"));
    label_ = new QLabel(text);
    label_->setObjectName(QStringLiteral("noticeText"));
    label_->setAlignment(Qt::AlignCenter);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(icon);
    layout->addWidget(label_);

    timer_.setSingleShot(true);
    timer_.setInterval(kShownMs);
    connect(&timer_, &QTimer::timeout, this, &NoticeView::startFade);
    fade_.setDuration(kFadeMs);
    fade_.setStartValue(1.0);
    fade_.setEndValue(0.0);
    connect(&fade_, &QPropertyAnimation::finished, this, &QWidget::close);
}

QStringList NoticeView::linesOf(const QString& text, const QFontMetrics& metrics, int width) {
    // The text in pieces, each ending where a line may end.
    static const QString kBreaksAfter = QStringLiteral(" /\\,.;:!?\u3000\uff0c\u3002\u3001\uff1b\uff1a\uff01\uff1f");
    QStringList pieces;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!kBreaksAfter.contains(text[i]) || i + 1 == text.size()) continue;
        pieces << text.mid(start, i + 1 - start);
        start = i + 1;
    }
    if (start < text.size()) pieces << text.mid(start);
    QStringList lines;
    for (const QString& piece : pieces) {
        if (!lines.isEmpty() && metrics.horizontalAdvance(lines.back() + piece.trimmed()) <= width) {
            lines.back() += piece;
        } else {
            if (!lines.isEmpty()) lines.back() = lines.back().trimmed();
            lines << piece;
        }
    }
    if (!lines.isEmpty()) lines.back() = lines.back().trimmed();
    return lines;
}

void NoticeView::showAt(int lift) {
    QWidget* over = owner_ ? owner_->window() : nullptr;
    const QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // As wide as its text, up to the width of the window it concerns (of the screen without one);
    // a longer text takes more lines.
    const int widest = over && over->isVisible() ? over->width() : area.width();
    label_->ensurePolished();
    label_->setText(text_);
    const QFontMetrics metrics = label_->fontMetrics();
    const int around = sizeHint().width() - metrics.horizontalAdvance(text_);
    label_->setText(linesOf(text_, metrics, widest - around).join(QLatin1Char('\n')));
    adjustSize();
    if (over && over->isVisible()) {
        // Kept above the window it concerns, as the game's other windows are.
        winId();
        if (windowHandle() && over->windowHandle())
            windowHandle()->setTransientParent(over->windowHandle());
    }
    const QRect base = over && over->isVisible() ? over->geometry() : area;
    QRect wanted(QPoint(0, 0), size());
    wanted.moveCenter(QPoint(base.center().x(), 0));
    wanted.moveBottom(base.bottom() - base.height() / 4 - lift);
    // Never beyond the edges of the screen (it has no frame).
    move(placedOnScreen(wanted.center(), size(), {}, area));
    if (!isVisible()) {
        setWindowOpacity(1.0);
        show();
        timer_.start();
    }
}

void NoticeView::startFade() {
    fade_.start();
}

void NoticeView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Rounded corners without a compositor: the window itself takes the shape.
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()), 12, 12);
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
}

}  // namespace qingwu
