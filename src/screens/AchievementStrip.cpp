/*
 * A one-line rich-text label that names as many of a life's achievements as its width holds: a
 * bold heading, then each emoji in a colour font with its name, then a count of those left over.
 * The tooltip lists all of them. setAchievements stores the list, rebuilds the tooltip and calls
 * fit. resizeEvent calls fit again only when the width changes, and fit records in named_ how many
 * it managed to name.
 */
#include "screens/AchievementStrip.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QResizeEvent>
#include <string>

#include "content/Achievement.h"

namespace qingwu {

namespace {

// The label shows rich text, so a name holding "<" or "&" is escaped to show as it is written.
QString escaped(const std::string& words) {
    return QString::fromStdString(words).toHtmlEscaped();
}

}  // namespace

AchievementStrip::AchievementStrip(const AchievementTable& table, QWidget* parent)
    : QLabel(parent), table_(table) {
    setTextFormat(Qt::RichText);
    setWordWrap(false);
    // The line takes the width it is given and names what fits: it never widens the window.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // Together with the ignored horizontal policy, this lets a layout squeeze the strip almost to
    // nothing.
    setMinimumWidth(1);
}

void AchievementStrip::setAchievements(std::vector<const Achievement*> achievements) {
    achievements_ = std::move(achievements);
    // The tooltip is plain text, one achievement per line; an empty list leaves it empty.
    QString all;
    for (const Achievement* achievement : achievements_)
        all += (all.isEmpty() ? QString() : QStringLiteral("\n")) +
               QString::fromStdString(achievement->icon + " " + achievement->name);
    setToolTip(all);
    fit();
}

void AchievementStrip::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    // Only the width decides what fits, so a change of height alone leaves the line as it is.
    if (event->size().width() != event->oldSize().width()) fit();
}

void AchievementStrip::fit() {
    // Polishing first makes font() reflect the style sheet before anything is measured.
    ensurePolished();
    const QString heading = QStringLiteral("<b>%1</b>&nbsp;").arg(escaped(table_.thisLife));
    QFont bold = font();
    bold.setBold(true);
    // The emoji come in their colour font, whatever font the words take.
    QFont emojiFont(QStringLiteral("Noto Color Emoji"));
    emojiFont.setPixelSize(QFontInfo(font()).pixelSize());
    const QFontMetricsF words(font()), emoji(emojiFont);
    // Rich text folds runs of blanks into one: the gap after each name is written as fixed blanks.
    const QString gap = QStringLiteral("&nbsp;&nbsp;&nbsp;");
    auto more = [&](std::size_t n) {
        return QString::fromStdString(table_.more.fill({std::to_string(n)}));
    };
    // The room left for the items is the content width less the bold heading and its blank, with 4
    // pixels kept spare.
    double room = contentsRect().width() -
                  QFontMetricsF(bold).horizontalAdvance(QString::fromStdString(table_.thisLife) +
                                                        QStringLiteral(" ")) -
                  4;
    QString items;
    named_ = 0;
    for (const Achievement* achievement : achievements_) {
        const QString name = QString::fromStdString(achievement->name);
        const double width =
            emoji.horizontalAdvance(QString::fromStdString(achievement->icon)) +
            words.horizontalAdvance(QStringLiteral(" ") + name + QStringLiteral("   "));
        const bool last = named_ + 1 == achievements_.size();
        // Each item except the last must leave room for the count text, measured as if the count
        // were 99. With 300 pixels of room, a 120-pixel item and a 60-pixel count, 120 + 60 ≤ 300
        // fits and leaves 180. The loop stops at the first item that doesn't fit, so no later,
        // shorter item is named out of order.
        if (width + (last ? 0 : words.horizontalAdvance(more(99))) > room) break;
        room -= width;
        items +=
            QStringLiteral("<span style=\"font-family: 'Noto Color Emoji'\">%1</span>&nbsp;%2%3")
                .arg(escaped(achievement->icon), escaped(achievement->name), gap);
        ++named_;
    }
    // Any item the loop didn't name is counted instead, in escaped text.
    if (named_ < achievements_.size()) items += more(achievements_.size() - named_).toHtmlEscaped();
    setText(heading + items);
}

}  // namespace qingwu
