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
    : QWidget(nullptr), owner_(owner), fade_(this, "windowOpacity") {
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
    label_->setWordWrap(true);
    label_->setMaximumWidth(560);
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

void NoticeView::showAt(int lift) {
    adjustSize();
    QWidget* over = owner_ ? owner_->window() : nullptr;
    if (over && over->isVisible()) {
        // Kept above the window it concerns, as the game's other windows are.
        winId();
        if (windowHandle() && over->windowHandle())
            windowHandle()->setTransientParent(over->windowHandle());
    }
    const QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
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
