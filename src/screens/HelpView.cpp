/*
 * Builds the help window. The help text from the tables becomes an HTML page in one pass, and each
 * heading gets an anchor numbered by its place. A list beside the page holds the section titles in
 * the same order. Choosing a list row scrolls the page to the anchor of that index, so list order
 * and anchor numbers must stay in step.
 */
#include "content/DialogTexts.h"
#include "content/HelpDocument.h"
#include "screens/HelpView.h"

#include "screens/GameApp.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "screens/Style.h"
#include "session/HelpScreen.h"

namespace qingwu {

namespace {

// The help text as a page: headings between the heading marks become sections, formulas a framed
// line, numbered lines keep their number in a hanging indent. Returns the HTML and the section titles.
QString pageHtml(const HelpDocument& help, const QString& text, QStringList& sections) {
    const QString open = qs(help.headingOpen), close = qs(help.headingClose), lead = qs(help.lead);
    const QRegularExpression numbered(QStringLiteral("^(\\d+)") + QRegularExpression::escape(qs(help.numbered)) +
                                      QStringLiteral("(.*)$"));
    QString html;
    // Lines are split on CRLF only; a text with bare line feeds would come through as one long
    // line.
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        // Blank lines are dropped, and the spacing comes from the page's CSS margins instead.
        if (line.isEmpty()) continue;
        // The length test stops a line too short to hold both marks from being taken as a heading
        // and given a negative length by mid().
        if (line.size() >= open.size() + close.size() && line.startsWith(open) && line.endsWith(close)) {
            const QString title = line.mid(open.size(), line.size() - open.size() - close.size());
            // The anchor is named from the section count before the title is appended, so the
            // first heading is s0 and the second s1, matching the list rows.
            html += QStringLiteral("<h2><a name=\"s%1\"></a>%2</h2>").arg(sections.size()).arg(title.toHtmlEscaped());
            sections << title;
        } else if (line.contains(QStringLiteral(" = "))) {
            // Formulas are checked before numbered lines, so a numbered line containing " = "
            // becomes a formula.
            html += QStringLiteral("<table class=\"formula\" width=\"100%\"><tr><td>%1</td></tr></table>")
                        .arg(line.toHtmlEscaped());
        } else if (const auto match = numbered.match(line); match.hasMatch()) {
            // The number capture is digits only and goes in as it is; the rest of the line is
            // escaped.
            html += QStringLiteral("<table class=\"item\"><tr><td class=\"number\">%1</td><td>%2</td></tr></table>")
                        .arg(match.captured(1), match.captured(2).toHtmlEscaped());
        } else if (line.endsWith(lead) && line.size() <= 16) {  // a short lead-in
            // A lead-in ends with the lead mark and is at most 16 characters; a longer line falls
            // through to the later cases.
            html += QStringLiteral("<p class=\"lead\">%1</p>").arg(line.toHtmlEscaped());
        } else if (raw.startsWith(QChar(0x3000))) {  // a paragraph indented with full-width blanks
            // This test is made on raw, because trimmed() has already removed the leading
            // full-width blanks from line.
            html += QStringLiteral("<p class=\"body\">%1</p>").arg(line.toHtmlEscaped());
        } else {
            html += QStringLiteral("<p>%1</p>").arg(line.toHtmlEscaped());
        }
    }
    return html;
}

}  // namespace

HelpView::HelpView(GameApp& app, const Screen& model) : ScreenView(app, model) {
    const std::optional<Variant> look = lookOf(model);
    setStyleSheet(
        style::dialogSheet(look) +
        style::withColours(
            "QLabel#title { font-size: 22px; font-weight: bold; color: @heading; }"
            "QLabel#subtitle { font-size: 13px; color: @subtitle; }"
            "QLabel#book { font-size: 34px; }"
            "QListWidget { background: @group; border: 1px solid @pageBorder; border-radius: 6px;"
            "  font-size: 14px; color: @buttonText; padding: 4px; }"
            "QListWidget::item { padding: 6px 4px; border-radius: 4px; }"
            "QListWidget::item:selected { background: @button; color: @text; }",
            look));

    auto* book = new QLabel(QStringLiteral("📖"));
    book->setObjectName("book");
    const Tables& tables = app.session().tables();
    auto* title = new QLabel(qs(tables.screens.help.caption));
    title->setObjectName("title");
    auto* subtitle = new QLabel(qs(tables.screens.help.subtitle));
    subtitle->setObjectName("subtitle");
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addWidget(title);
    titles->addWidget(subtitle);
    auto* header = new QHBoxLayout;
    header->addWidget(book);
    header->addSpacing(6);
    header->addLayout(titles, 1);

    QStringList sectionTitles;
    const QString html = pageHtml(tables.help, qs(HelpScreen::text(tables)), sectionTitles);
    page_ = new QTextBrowser;
    // Links are not followed; anchors are reached only through scrollToAnchor.
    page_->setOpenLinks(false);
    // This is set before setHtml, because the default sheet applies only to HTML set after it.
    page_->document()->setDefaultStyleSheet(style::withColours(
        "h2 { color: @accent; font-size: 17px; margin-top: 16px; margin-bottom: 6px; }"
        "p { font-size: 14px; margin-top: 3px; margin-bottom: 5px; }"
        "p.body { text-indent: 28px; margin-bottom: 8px; }"
        "p.lead { font-weight: bold; color: @heading; margin-top: 10px; }"
        "table.item { margin-top: 1px; margin-bottom: 1px; }"
        "td { font-size: 14px; }"
        "td.number { color: @buttonHover; font-weight: bold; padding-right: 6px; }"
        "table.formula { background-color: @panel; margin-top: 6px; margin-bottom: 8px; }"
        "table.formula td { padding: 8px; font-weight: bold; color: @buttonText; }",
        look));
    page_->setHtml(html);

    sections_ = new QListWidget;
    sections_->addItems(sectionTitles);
    sections_->setFixedWidth(170);
    // List row i scrolls to anchor "s" followed by i, the i-th heading that pageHtml wrote.
    connect(sections_, &QListWidget::currentRowChanged, this,
            [this](int row) { page_->scrollToAnchor(QStringLiteral("s%1").arg(row)); });

    auto* body = new QHBoxLayout;
    body->addWidget(sections_);
    body->addSpacing(8);
    body->addWidget(page_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 16);
    layout->addLayout(header);
    layout->addSpacing(8);
    layout->addLayout(body, 1);
    setMinimumSize(820, 620);
}

}  // namespace qingwu
