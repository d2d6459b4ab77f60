#include "screens/AuthorMessageView.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "content/Texts.h"
#include "screens/Style.h"
#include "session/AuthorMessageScreen.h"

namespace qingwu {

namespace {

// The letter as a page: its paragraphs, with the signature (the lines after the last empty
// line) set to the right.
QString letterHtml(const QString& text) {
    QStringList blocks = text.split(QStringLiteral("\r\n\r\n"));
    QString signature;
    if (blocks.size() > 1) signature = blocks.takeLast();
    QString html;
    for (const QString& block : blocks) {
        for (const QString& line : block.split(QStringLiteral("\r\n"))) {
            if (line.trimmed().isEmpty()) continue;
            // Full-width blanks open a paragraph: the page indents it instead.
            const bool indented = line.startsWith(QChar(0x3000));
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
                  "QTextBrowser#letter { background: rgba(255, 253, 246, 228); border: 1px solid #e6d6a8;"
                  "  border-radius: 10px; padding: 14px 18px; }"
                  "QFrame#player { background: rgba(255, 250, 235, 225); border: 1px solid #e6d6a8;"
                  "  border-radius: 10px; }"
                  "QLabel#note { font-size: 20px; }"
                  "QLabel#playing { color: #8a7a55; font-size: 13px; }"
                  "QLabel#title { color: #7a3b00; font-size: 16px; font-weight: bold; }");

    letter_ = new QTextBrowser;
    letter_->setObjectName("letter");
    letter_->document()->setDefaultStyleSheet(QStringLiteral(
        "p { font-size: 14px; color: #3b3220; margin-top: 4px; margin-bottom: 6px; line-height: 150%; }"
        "p.body { text-indent: 28px; }"
        "p.signature { color: #7a5500; font-style: italic; margin-top: 14px; }"));
    letter_->setHtml(letterHtml(qs(contentText("author.toml", "message"))));

    auto* player = new QFrame;
    player->setObjectName("player");
    auto* note = new QLabel(QStringLiteral("🎵"));
    note->setObjectName("note");
    auto* playing = new QLabel(QStringLiteral("正在播放："));
    playing->setObjectName("playing");
    title_ = new QLabel;
    title_->setObjectName("title");
    QPushButton* change = makeButton(model, "更换音乐");
    auto* row = new QHBoxLayout(player);
    row->setContentsMargins(12, 6, 8, 6);
    row->addWidget(note);
    row->addWidget(playing);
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
        QPixmap scaled = background_.scaled(size() * ratio, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(ratio);
        const QSizeF shown = scaled.deviceIndependentSize();
        painter.drawPixmap(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), scaled);
    } else {
        // A quiet night sky until the picture is there.
        QLinearGradient sky(0, 0, 0, height());
        sky.setColorAt(0, QColor("#23395d"));
        sky.setColorAt(0.6, QColor("#6a5a8e"));
        sky.setColorAt(1, QColor("#e9b98a"));
        painter.fillRect(rect(), sky);
    }
}

}  // namespace qingwu
