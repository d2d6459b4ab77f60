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
    setStyleSheet(style::dialogSheet(lookOf(model)));
    browser_ = new QTextBrowser;
    browser_->setPlainText(text);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(browser_);
    // Never smaller than the text needs: the notes stay readable without scrolling.
    setMinimumSize(sizeHint());
}

QSize TextView::sizeHint() const {
    browser_->ensurePolished();
    const QMargins margins = layout()->contentsMargins();
    int height = textBoxHeight(*browser_, minimum_.width() - margins.left() - margins.right(),
                               {browser_->toPlainText()}) +
                 margins.top() + margins.bottom();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        height = std::min(height, screen->availableGeometry().height() - 80);
    return {minimum_.width(), std::max(minimum_.height(), height)};
}

int textBoxHeight(const QTextBrowser& box, int width, const std::vector<QString>& texts) {
    // Lay each text out at the box's inner width, as the box will.
    QTextDocument scratch;
    scratch.setDefaultFont(box.font());
    scratch.setDocumentMargin(box.document()->documentMargin());
    scratch.setTextWidth(width - 2 * kBoxChrome);
    double tallest = 0;
    for (const QString& text : texts) {
        scratch.setPlainText(text);
        tallest = std::max(tallest, scratch.size().height());
    }
    return static_cast<int>(std::ceil(tallest)) + 2 * kBoxChrome + 2;
}

}  // namespace qingwu
