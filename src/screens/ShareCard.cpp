/*
 * Paints a fixed-size picture that sums up an ended life for the player to share, and saves it as
 * a PNG. renderShareCard draws the card top to bottom with one QPainter. It starts with the frame,
 * then the title and subtitle, the grade picture, the score panel, the motto, the life chart, the
 * achievements band, the note with the line to share, and the footer. Each layer lands over the
 * ones drawn before it, and every position is a fixed pixel offset on the card. saveShareCard
 * writes the image, and proposedShareCardPath suggests where, naming the file by the minute it was
 * made.
 */
#include "screens/ShareCard.h"

#include <QDateTime>
#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>

#include "content/Achievement.h"
#include "content/DiaryTexts.h"
#include "content/GameWindowTexts.h"
#include "content/Messages.h"
#include "core/ScreenRole.h"
#include "content/ScreenTexts.h"
#include "media/PictureLoader.h"
#include "screens/LifeChart.h"
#include "core/VariantProfile.h"
#include "screens/Style.h"

namespace qingwu {

namespace {

// Sizes are set in pixels, not points, so text on the card keeps the same size whatever the
// screen's resolution.
QFont cardFont(int pixels, bool bold = false, bool serif = false) {
    QFont font(serif ? QStringLiteral("Noto Serif CJK SC") : QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A text wrapped into a box, as many lines as it needs; returns the height used.
double drawWrapped(QPainter& p, const QRectF& box, const QString& text, const QFont& font, const QColor& colour,
                   Qt::Alignment align) {
    QTextOption option(align);
    // WrapAnywhere may break between any two characters, even inside a word.
    option.setWrapMode(QTextOption::WrapAnywhere);
    p.setFont(font);
    p.setPen(colour);
    // Measured with the same box and option as the drawing, so the height returned is the height
    // of the lines actually laid out.
    const QRectF needed = p.boundingRect(box, text, option);
    p.drawText(box, text, option);
    return needed.height();
}

void paintFrame(QPainter& p, const QRectF& card, const style::Palette& palette) {
    // A diagonal gradient from top left to bottom right: slightly lightened window colour, then
    // the card backdrop just past the middle, then the plain window colour.
    QLinearGradient backdrop(card.topLeft(), card.bottomRight());
    backdrop.setColorAt(0, palette[Colour::Window].lighter(104));
    backdrop.setColorAt(0.55, palette[Colour::CardBackdrop]);
    backdrop.setColorAt(1, palette[Colour::Window]);
    p.fillRect(card, backdrop);
    // The thick border sits 22 pixels inside each edge, and a thin accent line runs 10 pixels
    // inside it with a tighter corner radius.
    const QRectF outer = card.adjusted(22, 22, -22, -22);
    p.setPen(QPen(palette[Colour::Border], 4));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(outer, 26, 26);
    p.setPen(QPen(palette[Colour::Accent], 1.5));
    p.drawRoundedRect(outer.adjusted(10, 10, -10, -10), 18, 18);
    // A leaf in each corner, the game's wutong motif.
    p.setPen(Qt::NoPen);
    QColor leaf = palette[Colour::Border];
    leaf.setAlpha(150);
    p.setBrush(leaf);
    // Each leaf is centred 34 pixels in from a corner of the outer border, along both axes.
    const QPointF corners[] = {outer.topLeft() + QPointF(34, 34), outer.topRight() + QPointF(-34, 34),
                               outer.bottomLeft() + QPointF(34, -34), outer.bottomRight() + QPointF(-34, -34)};
    for (const QPointF& corner : corners) {
        QPainterPath shape;
        // Two quadratic curves between opposite corners of a 24-pixel square, bowing opposite
        // ways, make a lens along the diagonal.
        shape.moveTo(corner + QPointF(-12, 12));
        shape.quadTo(corner + QPointF(-12, -12), corner + QPointF(12, -12));
        shape.quadTo(corner + QPointF(12, 12), corner + QPointF(-12, 12));
        p.drawPath(shape);
    }
}

// The achievements a life earned, as chips of emoji and name in up to two rows of the band, set in
// its middle; those that find no room are counted in a last chip.
void paintAchievements(QPainter& p, const QRectF& band, const AchievementTable& table,
                       const std::vector<const Achievement*>& achievements, const style::Palette& palette) {
    p.setPen(QPen(palette[Colour::Border], 2));
    p.setBrush(palette[Colour::Panel]);
    p.drawRoundedRect(band, 14, 14);
    const QFont headingFont = cardFont(22, true);
    const QFont nameFont = cardFont(21);
    QFont emojiFont(QStringLiteral("Noto Color Emoji"));
    emojiFont.setPixelSize(24);
    constexpr double kChipHeight = 38, kGap = 10, kIcon = 48;
    const QString title = QString::fromStdString(table.thisLife);
    const double titleWidth = QFontMetricsF(headingFont).horizontalAdvance(title);
    // Chips start 6 pixels after the heading, which sits 18 pixels in from the band's left edge;
    // both rows start there, and 18 pixels are kept free on the right.
    const double first = band.left() + 18 + titleWidth + 6, right = band.right() - 18;
    auto more = [&](std::size_t n) { return QString::fromStdString(table.more.fill({std::to_string(n)})); };
    // The count chip is sized once, for a two-digit count plus padding, so its width need not be
    // known before the loop ends.
    const double moreWidth = QFontMetricsF(nameFont).horizontalAdvance(more(99)) + 28;

    // Where each chip goes, rows counted from 0; a null achievement is the count of the rest.
    struct Chip {
        double x, width;
        int row;
        const Achievement* achievement;
    };
    std::vector<Chip> chips;
    double x = first;
    int row = 0;
    for (std::size_t i = 0; i < achievements.size(); ++i) {
        // A chip is the 48-pixel icon area, the name's width and 14 pixels of end padding.
        const double width =
            kIcon + QFontMetricsF(nameFont).horizontalAdvance(QString::fromStdString(achievements[i]->name)) + 14;
        // The last row keeps room for the count of those left out.
        const double room = right - x - (row == 1 && i + 1 < achievements.size() ? moreWidth + kGap : 0);
        // The first chip that overflows row 0 starts row 1 at the left; one overflowing row 1
        // becomes the count chip instead, and the loop stops.
        if (width > room && row == 0) {
            x = first;
            row = 1;
        } else if (width > room) {
            chips.push_back({x, moreWidth, row, nullptr});
            break;
        }
        chips.push_back({x, width, row, achievements[i]});
        x += width + kGap;
    }
    // After the loop, row is the last row used; the rows are centred in the band. Two rows take 2
    // × 38 + 10 = 86 pixels and start 43 above the centre, while one row starts 19 above.
    const double top = band.center().y() - ((row + 1) * kChipHeight + row * kGap) / 2;
    p.setFont(headingFont);
    p.setPen(palette[Colour::Accent]);
    // The heading shares the first row's height, so it lines up with the first row of chips.
    p.drawText(QRectF(band.left() + 18, top, titleWidth, kChipHeight), Qt::AlignVCenter | Qt::AlignLeft, title);
    for (const Chip& chip : chips) {
        const QRectF box(chip.x, top + chip.row * (kChipHeight + kGap), chip.width, kChipHeight);
        p.setPen(QPen(palette[Colour::Border], 1.5));
        p.setBrush(palette[Colour::CardPaper]);
        p.drawRoundedRect(box, kChipHeight / 2, kChipHeight / 2);
        if (!chip.achievement) {
            p.setFont(nameFont);
            p.setPen(palette[Colour::QuietText]);
            // All chips but the count chip show an achievement: with 9 achievements, 6 shown and
            // the count chip, chips.size() is 7 and the chip reads 3.
            p.drawText(box, Qt::AlignCenter, more(achievements.size() - (chips.size() - 1)));
            continue;
        }
        p.setFont(emojiFont);
        // The emoji takes a 30-pixel box 12 pixels in; the name starts after the 48-pixel icon
        // area.
        p.drawText(QRectF(box.left() + 12, box.top(), 30, kChipHeight), Qt::AlignCenter,
                   QString::fromStdString(chip.achievement->icon));
        p.setFont(nameFont);
        p.setPen(palette[Colour::Text]);
        p.drawText(box.adjusted(kIcon, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   QString::fromStdString(chip.achievement->name));
    }
}

}  // namespace

QImage renderShareCard(const Tables& tables, const EndingScreen& ending, const LifeRecord* record, Variant variant,
                       const QString& programFolder, const QString& nandu,
                       const std::vector<const Achievement*>& achievements) {
    const style::Palette& palette = style::palette(variant);
    // Filled with the paper colour before anything is drawn, so the image starts fully opaque; the
    // frame's gradient then covers it.
    QImage card(ShareCardSize::kWidth, ShareCardSize::kHeight, QImage::Format_ARGB32_Premultiplied);
    card.fill(palette[Colour::CardPaper]);
    QPainter p(&card);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF whole(0, 0, card.width(), card.height());
    // The frame goes first: everything else is drawn over its backdrop.
    paintFrame(p, whole, palette);

    // The game's name and whose life this was.
    const ScreenTexts::ShareCard& texts = tables.screens.shareCard;
    const Evaluation& evaluation = ending.evaluation();
    p.setFont(cardFont(72, true, true));
    p.setPen(palette[Colour::Accent]);
    p.drawText(QRectF(0, 64, card.width(), 96), Qt::AlignCenter, QString::fromStdString(texts.title));
    const VariantProfile& profile = tables.profile(variant);
    // The difficulty shows only when a nandu was passed and the variant's profile has a
    // difficulty; otherwise the plain subtitle with the variant's name.
    const QString subtitle = QString::fromStdString(
        !nandu.isEmpty() && profile.difficulty ? texts.subtitleDifficulty.fill({profile.name, nandu.toStdString()})
                                               : texts.subtitle.fill({profile.name}));
    p.setFont(cardFont(24));
    p.setPen(palette[Colour::QuietText]);
    p.drawText(QRectF(0, 160, card.width(), 36), Qt::AlignCenter, subtitle);

    // The grade picture, framed.
    const QRectF pictureBox(84, 224, 528, 396);
    p.setPen(QPen(palette[Colour::Border], 3));
    p.setBrush(palette[Colour::PictureBackground]);
    // The rounded frame reaches 8 pixels beyond the picture on every side.
    p.drawRoundedRect(pictureBox.adjusted(-8, -8, 8, 8), 16, 16);
    // The card is larger than the picture on screen: the drawing at twice the size stays sharp.
    const QPixmap picture = PictureLoader::load(programFolder, QString::fromStdString(evaluation.picture), 2);
    if (!picture.isNull()) {
        QPainterPath clip;
        clip.addRoundedRect(pictureBox, 10, 10);
        // save and restore keep the rounded clip to the picture alone.
        p.save();
        p.setClipPath(clip);
        // Drawn into the box's rectangle, so the picture is scaled to 528 × 396 whatever its own
        // size.
        p.drawPixmap(pictureBox.toRect(), picture);
        p.restore();
    }

    // The score beside it.
    const QRectF scoreBox(660, 216, 456, 412);
    p.setPen(QPen(palette[Colour::Border], 2));
    QLinearGradient scoreFill(scoreBox.topLeft(), scoreBox.bottomLeft());
    scoreFill.setColorAt(0, palette[Colour::ScoreCardShine]);
    scoreFill.setColorAt(1, palette[Colour::Panel]);
    p.setBrush(scoreFill);
    p.drawRoundedRect(scoreBox, 22, 22);
    p.setFont(cardFont(26));
    p.setPen(palette[Colour::Accent]);
    p.drawText(QRectF(scoreBox.left(), scoreBox.top() + 44, scoreBox.width(), 40), Qt::AlignCenter,
               QString::fromStdString(tables.screens.ending.scoreCaption));
    const QString score = QString::fromStdString(ending.scoreHeadline());
    // The headline is set smaller when the evaluation is not scored.
    p.setFont(cardFont(ending.evaluation().scored ? 104 : 76, true));
    p.drawText(QRectF(scoreBox.left(), scoreBox.top() + 96, scoreBox.width(), 130), Qt::AlignCenter, score);
    double y = scoreBox.top() + 250;
    if (ending.newRecord()) {
        const QRectF chip(scoreBox.center().x() - 110, y, 220, 58);
        QLinearGradient gold(chip.topLeft(), chip.bottomLeft());
        gold.setColorAt(0, palette[Colour::GoldTop]);
        gold.setColorAt(1, palette[Colour::GoldBottom]);
        p.setPen(QPen(palette[Colour::GoldRim], 3));
        p.setBrush(gold);
        p.drawRoundedRect(chip, 29, 29);
        p.setFont(cardFont(32, true));
        p.setPen(palette[Colour::NewRecordText]);
        p.drawText(chip, Qt::AlignCenter, QString::fromStdString(tables.messages.newRecord));
        y += 76;
    }
    if (evaluation.scored) {
        p.setFont(cardFont(24));
        p.setPen(palette[Colour::QuietText]);
        p.drawText(QRectF(scoreBox.left(), y, scoreBox.width(), 40), Qt::AlignCenter,
                   QString::fromStdString(texts.gold.fill({std::to_string(evaluation.goldContent)})));
        y += 44;
    }

    // A challenge's life: its code, for whoever sees the card to play the same life.
    if (!ending.challengeLabel().empty()) {
        p.setFont(cardFont(24, true));
        p.setPen(palette[Colour::Accent]);
        // Kept 44 pixels above the panel's bottom. With the panel at top 216 and bottom 628 and
        // both lines shown, y is 586, so y + 6 = 592 is cut to 584.
        p.drawText(QRectF(scoreBox.left(), std::min(y + 6, scoreBox.bottom() - 44), scoreBox.width(), 36), Qt::AlignCenter,
                   QString::fromStdString(ending.challengeLabel()));
    }

    // The motto under the pictures: one line, or two of even length rather than a lonely end.
    const QString motto = QString::fromStdString(evaluation.motto);
    const QFont mottoFont = cardFont(28, true, true);
    const double mottoWidth = QFontMetricsF(mottoFont).horizontalAdvance(motto);
    // A motto up to 1000 pixels wide gets a 1000-pixel box. A wider one gets half its width plus
    // 40, capped at 1000: 1400 pixels of motto wraps in a 740-pixel box into two lines of about
    // equal length. The box is centred on x = 600.
    const double lineWidth = mottoWidth <= 1000 ? 1000 : std::min(1000.0, mottoWidth / 2 + 40);
    drawWrapped(p, QRectF(600 - lineWidth / 2, 652, lineWidth, 96), motto, mottoFont, palette[Colour::Accent],
                Qt::AlignHCenter | Qt::AlignVCenter);

    // The eight years.
    const DiaryTexts& diary = tables.diary;
    // Without a record the chart is drawn from an empty series.
    const LifeSeries series = record ? lifeSeries(*record, diary) : LifeSeries();
    // The achievements the life earned take the chart's foot.
    const double chartHeight = achievements.empty() ? 560 : 448;
    paintLifeChart(p, QRectF(64, 770, 1072, chartHeight), series, variant, tables, -1, 1.45);
    if (!achievements.empty())
        paintAchievements(p, QRectF(84, 1232, 1032, 104), tables.achievements, achievements, palette);

    // The line to share, on its yellow note.
    const QRectF note(84, 1356, 1032, 132);
    p.setPen(QPen(palette[Colour::ShareNoteBorder], 2));
    p.setBrush(palette[Colour::ShareNote]);
    p.drawRoundedRect(note, 14, 14);
    // Trimmed so stray spaces or line breaks at either end do not shift the vertically centred
    // text.
    drawWrapped(p, note.adjusted(22, 14, -22, -14), QString::fromStdString(evaluation.shareLine).trimmed(),
                cardFont(21), palette[Colour::Text], Qt::AlignLeft | Qt::AlignVCenter);

    p.setFont(cardFont(22, true, true));
    p.setPen(palette[Colour::Accent]);
    p.drawText(QRectF(0, 1502, card.width(), 36), Qt::AlignCenter, QString::fromStdString(texts.footer));
    // The painter is ended before the image is returned, so all drawing on it has finished.
    p.end();
    return card;
}

bool saveShareCard(const QImage& card, const QString& path) {
    // QSaveFile writes to a temporary file and puts it in place only on commit, so a failed save
    // leaves any file already at the path as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (!card.save(&file, "PNG")) {
        // Discards the partial write, and the failure is reported like a failed open.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString proposedShareCardPath(const ScreenTexts::ShareCard& texts, const QDateTime& now) {
    // Falls back to the home folder when there is no pictures folder or it does not exist.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    // The file name is filled in from the texts' pattern with the date and time to the minute, so
    // two cards made within one minute are proposed the same path.
    return QDir(folder).filePath(
        QString::fromStdString(texts.file.fill({now.toString(QStringLiteral("yyyyMMdd-HHmm")).toStdString()})));
}

}  // namespace qingwu
