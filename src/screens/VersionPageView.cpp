/*
 * Shows a version heading above a WebPageView. The constructor gives the page view a local HTML
 * page without an address; loadPage rebuilds that page with the requested address before asking
 * the view to load it, so the page shown while loading or after a failure names that address.
 * refreshContent sets the heading from the model's values, and shownValues and offlineText read
 * the heading and the local page's text back.
 */
#include "content/AuthorTexts.h"
#include "screens/VersionPageView.h"

#include <QTextDocument>
#include <QVBoxLayout>

#include "screens/GameApp.h"
#include "screens/Style.h"

namespace qingwu {

namespace {

// The local page: a picture line, its title and paragraphs, and the address it stands in for.
QString offlineHtml(const AuthorTexts& texts, const QString& url) {
    // Colour names are replaced before arg inserts the title, so an @ in the title text is never
    // read as a colour.
    QString html = style::withColours(
                       "<div style=\"font-size: 40px;\">🌳📡</div>"
                       "<p style=\"color: @versionTitle; font-size: 18px; font-weight: bold;\">%1</p>")
                       .arg(qs(texts.offlineTitle).toHtmlEscaped());
    // Paragraphs are split on CRLF and blank or all-space ones are dropped: "A\r\n\r\nB" gives two
    // paragraphs.
    for (const QString& paragraph : qs(texts.offlinePage).split(QStringLiteral("\r\n"))) {
        if (!paragraph.trimmed().isEmpty())
            html += style::withColours("<p style=\"font-size: 14px; color: @text;\" align=\"left\">%1</p>")
                        .arg(paragraph.toHtmlEscaped());
    }
    // With the empty address the constructor passes, no address line is added.
    if (!url.isEmpty())
        html += style::withColours("<p style=\"font-size: 12px; color: @versionAddress;\">%1</p>").arg(url.toHtmlEscaped());
    return html;
}

}  // namespace

VersionPageView::VersionPageView(GameApp& app, const Screen& model) : ScreenView(app, model) {
    const std::optional<Variant> look = lookOf(model);
    setStyleSheet(
        style::dialogSheet(look) +
        style::withColours(
            "QLabel#heading { font-size: 16px; font-weight: bold; color: @versionHeadingText;"
            " padding: 10px 14px;  border-radius: 8px;"
            " background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
            "  stop:0 @versionHeadingLeft, stop:1 @versionHeadingRight); }"
            "QLabel#offlineContent { background: @page; border: 1px solid @pageBorder;"
            " border-radius: 8px;  padding: 18px 28px; }",
            look));
    heading_ = new QLabel;
    heading_->setObjectName("heading");
    // Plain text, so a heading value is never read as markup.
    heading_->setTextFormat(Qt::PlainText);
    page_ = new WebPageView;
    page_->setOfflineHtml(offlineHtml(app.session().tables().author, {}));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->addWidget(heading_);
    layout->addSpacing(6);
    layout->addWidget(page_, 1);
    setMinimumSize(640, 460);
}

void VersionPageView::loadPage(const QString& url) {
    page_->setOfflineHtml(offlineHtml(app().session().tables().author, url));
    // An invalid address, or an offline computer for a non-local one, leaves the local page
    // showing and the page view reports failure.
    page_->load(QUrl(url));
}

QString VersionPageView::offlineText() const {
    // Finds the label by the object name WebPageView's constructor gives it; without it the text
    // is empty.
    const auto* content = page_->findChild<QLabel*>(QStringLiteral("offlineContent"));
    if (!content) return {};
    QTextDocument document;
    // Parsing the label's HTML into a document strips the tags, leaving the text as shown.
    document.setHtml(content->text());
    return document.toPlainText();
}

QMap<QString, QString> VersionPageView::shownValues() const { return {{"heading", heading_->text()}}; }

void VersionPageView::refreshContent(const Screen& model) {
    // Only the value named heading is used; any other values of the model are ignored.
    for (const auto& [name, value] : model.values(app().session()))
        if (name == "heading") heading_->setText(qs(value));
}

}  // namespace qingwu
