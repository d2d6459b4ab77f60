#include "screens/StartView.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QVBoxLayout>
#include <utility>

#include "media/PictureLoader.h"
#include "screens/GameApp.h"
#include "screens/Style.h"
#include "session/StartScreen.h"

namespace qingwu {

namespace {

// The splash title, drawn as an outlined path of the regular face: it looks bold without
// opening the bold font file, which would cost the first window a few megabytes.
class SplashTitle final : public QWidget {
public:
    SplashTitle(QString text, QWidget* parent) : QWidget(parent), text_(std::move(text)) {
        setObjectName(QStringLiteral("title"));
        font_ = font();
        font_.setPixelSize(40);
        font_.setWeight(QFont::Normal);
        setAccessibleName(text_);
        setMinimumSize(sizeHint());
    }
    QSize sizeHint() const override {
        const QFontMetrics metrics(font_);
        return {metrics.horizontalAdvance(text_) + 8, metrics.height() + 6};
    }
    const QString& text() const { return text_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addText(2, QFontMetrics(font_).ascent() + 2, font_, text_);
        // A soft shadow, then the letters filled and thickened.
        painter.translate(2, 2);
        painter.fillPath(path, style::palette(Variant::Male)[Colour::StartTitleShadow]);
        painter.translate(-2, -2);
        // Four fills nudged by 0.8 px look like a 1.6 px outline at a fraction of the stroker's cost.
        for (const QPointF nudge : {QPointF(-0.8, 0), QPointF(0.8, 0), QPointF(0, -0.8), QPointF(0, 0.8)}) {
            painter.translate(nudge);
            painter.fillPath(path, style::palette(Variant::Male)[Colour::StartTitle]);
            painter.translate(-nudge);
        }
    }

private:
    QString text_;
    QFont font_;
};

// The default button of the splash: its caption is thickened by the same nudged fills as the
// title rather than set in the bold face, whose file would cost the first window two megabytes.
class StartButton final : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const QString caption = std::exchange(option.text, QString());
        painter.drawControl(QStyle::CE_PushButton, option);
        const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        const QFontMetricsF metrics(font());
        QPainterPath path;
        path.addText(area.x() + (area.width() - metrics.horizontalAdvance(caption)) / 2,
                     area.y() + (area.height() - metrics.height()) / 2 + metrics.ascent(), font(),
                     caption);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor ink = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                           QPalette::ButtonText);
        for (const QPointF nudge :
             {QPointF(-0.35, 0), QPointF(0.35, 0), QPointF(0, -0.2), QPointF(0, 0.2)}) {
            painter.translate(nudge);
            painter.fillPath(path, ink);
            painter.translate(-nudge);
        }
    }

    QSize sizeHint() const override {
        // Room for the thickened strokes, as the bold face would take.
        return QPushButton::sizeHint() + QSize(2, 0);
    }
};

}  // namespace

StartView::StartView(GameApp& app, const Screen& model) : ScreenView(app, model) {
    // A dense screen paints the drawing at twice the size, where there is one.
    decoding_ = std::async(std::launch::async, [file = PictureLoader::fileFor(app.programFolder(),
                                                                              qs(std::string(StartScreen::kPicture)),
                                                                              devicePixelRatioF())] {
        // In the screen's own format already, so that the first paint only copies it.
        QImage image = PictureLoader::readImage(file);
        return image.hasAlphaChannel() ? image : std::move(image).convertToFormat(QImage::Format_RGB32);
    });
    setFixedSize(640, 400);
    setStyleSheet(style::dialogSheet() +
                  style::withColours("QLabel#line { color: @startLine; font-size: 14px; }"
                                     "QLabel#version { color: @startVersion; font-size: 12px; }"
                                     "QPushButton#link { background: transparent; border: 1px solid transparent; color: @startLink;"
                                     "  text-decoration: underline; font-size: 12px; padding: 0; }"
                                     // The link is a stop of the keyboard too: it shows the ring.
                                     "QPushButton#link:focus { border: 1px dashed @focus; border-radius: 4px; }"
                                     "QPushButton#startGame { font-weight: normal; }"));

    // The words come with the model: the splash screen shows before the tables are read.
    const ScreenTexts::Start& texts = static_cast<const StartScreen&>(model).texts();
    auto* title = new SplashTitle(qs(texts.title), this);
    auto* line = new QLabel(qs(texts.line), this);
    line->setObjectName("line");
    line->setWordWrap(true);
    auto* version = new QLabel(qs(texts.versionLine), this);
    version->setObjectName("version");

    auto* link = new QPushButton(qs(texts.publisher), this);
    link->setObjectName("link");
    link->setCursor(Qt::PointingHandCursor);
    bindButton(model.indexOfRole(ControlRole::HomePage), link);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(36, 30, 36, 24);
    layout->addWidget(title);
    layout->addSpacing(6);
    layout->addWidget(line);
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    // The challenges of ours at the left, the day's with its calendar beside it; the two buttons
    // of the splash screen at the right.
    for (int which : {1, 0}) {
        if (model.indexOfRole(ControlRole::Challenge, which) < 0) continue;
        buttons->addWidget(makeButton(model, ControlRole::Challenge, which));
        if (which == 1 && model.indexOfRole(ControlRole::Calendar) >= 0) {
            buttons->addSpacing(4);
            buttons->addWidget(makeButton(model, ControlRole::Calendar));
        }
        buttons->addSpacing(8);
    }
    buttons->addStretch();
    const int startIndex = model.indexOfRole(ControlRole::StartGame);
    const QString startCaption = qs(model.controls()[static_cast<std::size_t>(startIndex)].caption);
    auto* start = new StartButton(startCaption, this);
    start->setObjectName(QStringLiteral("startGame"));
    start->setCursor(Qt::PointingHandCursor);
    bindButton(startIndex, start);
    buttons->addWidget(start);
    buttons->addSpacing(12);
    buttons->addWidget(makeButton(model, ControlRole::ErrorHelp));
    layout->addLayout(buttons);
    layout->addSpacing(10);
    auto* footer = new QHBoxLayout;
    footer->addWidget(version);
    footer->addStretch();
    footer->addWidget(link);
    layout->addLayout(footer);
}

void StartView::paintEvent(QPaintEvent*) {
    if (decoding_.valid()) background_ = QPixmap::fromImage(decoding_.get(), Qt::NoFormatConversion);
    QPainter painter(this);
    if (!background_.isNull()) {
        painter.drawPixmap(rect(), background_);
    } else {
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, style::palette(Variant::Male)[Colour::LandscapeTop]);
        gradient.setColorAt(1, style::palette(Variant::Male)[Colour::LandscapeBottom]);
        painter.fillRect(rect(), gradient);
    }
    // A soft veil keeps the title readable over any picture.
    QLinearGradient veil(0, 0, 0, height());
    const style::Palette& p = style::palette(Variant::Male);
    veil.setColorAt(0, p[Colour::StartVeilTop]);
    veil.setColorAt(0.45, p[Colour::StartVeilMiddle]);
    veil.setColorAt(1, p[Colour::StartVeilBottom]);
    painter.fillRect(rect(), veil);
}

}  // namespace qingwu
