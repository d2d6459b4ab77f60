#include "screens/TextView.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "screens/Style.h"

namespace qingwu {

namespace {

// The text box's border and padding on each side, as the dialog style sheet draws them.
constexpr int kBoxChrome = 1 + 6;

}  // namespace

TextView::TextView(GameApp& app, const Screen& model, const QString& text, QSize minimum)
    : ScreenView(app, model), minimum_(minimum) {
    setStyleSheet(style::dialogSheet());
    browser_ = new QTextBrowser;
    browser_->setPlainText(text);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(browser_);
    // Never smaller than the text needs: the notes stay readable without scrolling.
    setMinimumSize(sizeHint());
}

QSize TextView::sizeHint() const {
    // Lay the text out at the box's width, as the box will, and make room for all of it.
    browser_->ensurePolished();
    QTextDocument scratch;
    scratch.setDefaultFont(browser_->font());
    scratch.setDocumentMargin(browser_->document()->documentMargin());
    scratch.setPlainText(browser_->toPlainText());
    const QMargins margins = layout()->contentsMargins();
    scratch.setTextWidth(minimum_.width() - margins.left() - margins.right() - 2 * kBoxChrome);
    int height = static_cast<int>(std::ceil(scratch.size().height())) + 2 * kBoxChrome + margins.top() +
                 margins.bottom() + 2;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        height = std::min(height, screen->availableGeometry().height() - 80);
    return {minimum_.width(), std::max(minimum_.height(), height)};
}

}  // namespace qingwu
