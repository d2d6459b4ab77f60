/*
 * Builds the about dialog: a banner with rounded corners cut from the splash picture, a title and
 * a version filled from the screen model, a fixed line of author text, and the model's close and
 * update buttons. The constructor lays out the widgets once. refreshContent writes the model's
 * "title" and "version" values into their two labels, and shownValues reads them back under the
 * same names. The layout's fixed-size constraint makes the dialog exactly as large as its
 * contents.
 */
#include "content/AuthorTexts.h"
#include "screens/AboutView.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "screens/GameApp.h"
#include "screens/Style.h"
#include "session/AboutScreen.h"

namespace qingwu {

namespace {

// The splash picture cut to a wide banner with rounded corners (a soft gradient without it).
QPixmap banner(const QPixmap& source, QSize size) {
    // Drawn at the picture's own pixel density, so a dense screen gets every pixel of it.
    const qreal ratio = source.isNull() ? 1 : source.devicePixelRatio();
    // The pixmap has the banner's size in device pixels: at ratio 2, a 400×170 banner is 800×340
    // pixels but still lays out as 400×170.
    QPixmap result(size * ratio);
    result.setDevicePixelRatio(ratio);
    // The corners outside the rounded clip are never painted, so they must start transparent to
    // show the dialog behind them.
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), 10, 10);
    painter.setClipPath(clip);
    if (source.isNull()) {
        QLinearGradient gradient(0, 0, 0, size.height());
        gradient.setColorAt(0, style::palette(Variant::Male)[Colour::LandscapeTop]);
        gradient.setColorAt(1, style::palette(Variant::Male)[Colour::LandscapeBottom]);
        painter.fillRect(result.rect(), gradient);
    } else {
        // Expanding keeps the picture's shape and covers the whole banner; whatever overflows is
        // cut off by the clip.
        QPixmap scaled = source.scaled(size * ratio, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        // With the ratio set again, deviceIndependentSize gives the scaled picture's size in the
        // banner's own units, which the centring below needs.
        scaled.setDevicePixelRatio(ratio);
        const QSizeF shown = scaled.deviceIndependentSize();
        // Centred, so the overflow is cut evenly from both sides: a 1000×500 source at ratio 1
        // scales to 400×200 and is drawn at y = −15, losing 15 rows at the top and 15 at the
        // bottom.
        painter.drawPixmap(QPointF((size.width() - shown.width()) / 2, (size.height() - shown.height()) / 2), scaled);
    }
    return result;
}

}  // namespace

AboutView::AboutView(GameApp& app, const Screen& model) : ScreenView(app, model) {
    const std::optional<Variant> look = lookOf(model);
    setStyleSheet(style::dialogSheet(look) +
                  style::withColours("QLabel#title { font-size: 30px; font-weight: bold; color: @heading; letter-spacing: 4px; }"
                                     "QLabel#version { font-size: 15px; color: @text; }"
                                     "QLabel#line { font-size: 13px; color: @subtitle; }",
                                     look));
    auto* picture = new QLabel;
    // The banner is drawn once at 400×170, and the label is fixed to that size so the layout
    // neither stretches nor squeezes it.
    picture->setPixmap(banner(this->picture(std::string(AboutScreen::kPicture)), QSize(400, 170)));
    picture->setFixedSize(400, 170);

    title_ = new QLabel;
    title_->setObjectName("title");
    title_->setAlignment(Qt::AlignCenter);
    version_ = new QLabel;
    version_->setObjectName("version");
    version_->setAlignment(Qt::AlignCenter);
    // The author line is read from the tables once, here; refreshContent never changes it.
    auto* line = new QLabel(qs(app.session().tables().author.aboutLine));
    line->setObjectName("line");
    line->setAlignment(Qt::AlignCenter);
    line->setWordWrap(true);

    QPushButton* ok = makeButton(model, ControlRole::Close);
    ok->setMinimumWidth(100);
    QPushButton* update = makeButton(model, ControlRole::CheckUpdate);
    update->setMinimumWidth(100);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addSpacing(12);
    buttons->addWidget(update);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 16);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addSpacing(10);
    layout->addWidget(title_);
    layout->addWidget(version_);
    layout->addSpacing(4);
    layout->addWidget(line);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    // Makes the dialog take its layout's size and keep it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QMap<QString, QString> AboutView::shownValues() const {
    return {{"title", title_->text()}, {"version", version_->text()}};
}

// Names other than "title" and "version" are ignored, and a label whose name is absent keeps its
// last text.
void AboutView::refreshContent(const Screen& model) {
    for (const auto& [name, value] : model.values(app().session())) {
        if (name == "title") title_->setText(qs(value));
        if (name == "version") version_->setText(qs(value));
    }
}

}  // namespace qingwu
