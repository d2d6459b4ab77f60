/*
 * Shows the author's letter as styled rich text over a background picture, in a fixed 680×560
 * window. Below the letter sits a music strip: a note, a "playing" text, a stretching title label
 * and the model's change-music button. letterHtml turns the letter's plain text into paragraphs
 * and a right-aligned signature. paintEvent covers the window with the picture, or with a dusk
 * gradient when the picture is null.
 */
#include "content/AuthorTexts.h"
#include "screens/AuthorMessageView.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "content/DialogTexts.h"
#include "screens/GameApp.h"
#include "screens/Style.h"
#include "session/AuthorMessageScreen.h"

namespace qingwu {

namespace {

// The letter as a page: its paragraphs, with the signature (the lines after the last empty
// line) set to the right.
QString letterHtml(const QString& text) {
    // Paragraph blocks are split at an empty line written as CR LF CR LF: "a\r\n\r\nb\r\n\r\n署名"
    // gives the blocks "a" and "b" and the signature "署名". Text with bare LF endings stays one
    // block.
    QStringList blocks = text.split(QStringLiteral("\r\n\r\n"));
    QString signature;
    // A letter of a single block has no signature; all of it is body.
    if (blocks.size() > 1) signature = blocks.takeLast();
    QString html;
    for (const QString& block : blocks) {
        for (const QString& line : block.split(QStringLiteral("\r\n"))) {
            // Blank lines inside a block add no empty paragraphs.
            if (line.trimmed().isEmpty()) continue;
            // Full-width blanks open a paragraph: the page indents it instead.
            const bool indented = line.startsWith(QChar(0x3000));
            // Trimming removes the leading full-width blanks (U+3000 is a space character to
            // QString), so the indent comes only from the "body" class.
            html += QStringLiteral("<p%1>%2</p>")
                        .arg(indented ? QStringLiteral(" class=\"body\"") : QString(), line.trimmed().toHtmlEscaped());
        }
    }
    if (!signature.isEmpty()) {
        html += QStringLiteral("<p class=\"signature\" align=\"right\">%1</p>")
                    .arg(signature.toHtmlEscaped().replace(QStringLiteral("\r\n"), QStringLiteral("<br>")));
    }
    return html;
}

}  // namespace

AuthorMessageView::AuthorMessageView(GameApp& app, const Screen& model) : ScreenView(app, model) {
    background_ = picture(std::string(AuthorMessageScreen::kPicture));
    setStyleSheet(style::dialogSheet(lookOf(model)) +
                  style::withColours("QTextBrowser#letter { background: @letter; border: 1px solid @letterBorder;"
                                     "  border-radius: 10px; padding: 14px 18px; }"
                                     "QFrame#player { background: @musicPlayer; border: 1px solid @letterBorder;"
                                     "  border-radius: 10px; }"
                                     "QLabel#note { font-size: 20px; }"
                                     "QLabel#playing { color: @subtitle; font-size: 13px; }"
                                     "QLabel#title { color: @title; font-size: 16px; font-weight: bold; }",
                                     lookOf(model)));

    letter_ = new QTextBrowser;
    letter_->setObjectName("letter");
    // The default style sheet has to be set before setHtml, because it only applies to HTML set
    // after it.
    letter_->document()->setDefaultStyleSheet(style::withColours(
        "p { font-size: 14px; color: @text; margin-top: 4px; margin-bottom: 6px; line-height: 150%; }"
        "p.body { text-indent: 28px; }"
        "p.signature { color: @signature; font-style: italic; margin-top: 14px; }",
        lookOf(model)));
    letter_->setHtml(letterHtml(qs(app.session().tables().author.message)));

    auto* player = new QFrame;
    player->setObjectName("player");
    auto* note = new QLabel(QStringLiteral("🎵"));
    note->setObjectName("note");
    auto* playing = new QLabel(qs(app.session().tables().screens.authorMessage.playing));
    playing->setObjectName("playing");
    title_ = new QLabel;
    title_->setObjectName("title");
    QPushButton* change = makeButton(model, ControlRole::ChangeMusic);
    auto* row = new QHBoxLayout(player);
    row->setContentsMargins(12, 6, 8, 6);
    row->addWidget(note);
    row->addWidget(playing);
    // The title label takes the strip's spare width, which keeps the change button at the right.
    row->addWidget(title_, 1);
    row->addWidget(change);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 34, 40, 24);
    layout->addWidget(letter_, 1);
    layout->addSpacing(10);
    layout->addWidget(player);
    setFixedSize(680, 560);
}

void AuthorMessageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!background_.isNull()) {
        const qreal ratio = background_.devicePixelRatio();
        // The picture is scaled on each paint to cover the window at its pixel density, then
        // centred with the overflow cut off. An 800×800 source at ratio 1 becomes 680×680 and is
        // drawn at y = −60.
        QPixmap scaled = background_.scaled(size() * ratio, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(ratio);
        const QSizeF shown = scaled.deviceIndependentSize();
        painter.drawPixmap(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), scaled);
    } else {
        // A quiet night sky until the picture is there.
        QLinearGradient sky(0, 0, 0, height());
        // The gradient always takes the male palette's dusk colours, whatever look the model has.
        const style::Palette& p = style::palette(Variant::Male);
        sky.setColorAt(0, p[Colour::DuskTop]);
        sky.setColorAt(0.6, p[Colour::DuskMiddle]);
        sky.setColorAt(1, p[Colour::DuskBottom]);
        painter.fillRect(rect(), sky);
    }
}

}  // namespace qingwu
