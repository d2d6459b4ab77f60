/*
 * Supplies the parts shared by the venue screens: sheet joins the variant's screen sheet with
 * venue rules whose @names style::withColours turns into palette colours, and banner, pictureFrame
 * and valueField build widgets whose object names match those rules. The widgets are returned
 * without a parent, so the caller's layout takes them over.
 */
#include "screens/VenueLook.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "content/VenueTexts.h"
#include "screens/PictureBox.h"
#include "screens/Style.h"

namespace qingwu::venuelook {

// The rules select by object name (banner, bannerEmblem, bannerTitle, bannerMotto, picture, card,
// heading, note, value, primary, leave); renaming an object name in a builder or a screen drops
// its style without any error.
QString sheet(Variant variant) {
    return style::screenSheet(variant) +
           style::withColours(
               QStringLiteral(
                   "QLabel { color: @text; font-size: 13px; }"
                   "QFrame#banner { border: none; border-radius: 12px;"
                   "  background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
                   " stop:0 @accent, stop:1 @border); }"
                   "QLabel#bannerEmblem { font-size: 30px; background: transparent; }"
                   "QLabel#bannerTitle { color: @bannerTitle; font-size: 22px; font-weight: bold;"
                   " background: transparent; }"
                   "QLabel#bannerMotto { color: @bannerMotto; font-size: 13px;"
                   " background: transparent; }"
                   "QLabel#picture { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                   " stop:0 @buttonShine, stop:1 @panel);"
                   "  border: 2px solid @border; border-radius: 10px; }"
                   "QFrame#card { background: @panel; border: 1px solid @border;"
                   " border-radius: 10px; }"
                   "QLabel#heading { color: @accent; font-size: 15px; font-weight: bold; }"
                   "QLabel#note { color: @venueNote; font-size: 12px; }"
                   "QLabel#value { color: @number; background: @numberBackground;"
                   " border: 1px solid @border; border-radius: 6px;  font-size: 15px;"
                   " font-weight: bold; padding: 3px 10px; }"
                   "QLineEdit { background: @inputBackground; border: 2px solid @border;"
                   " border-radius: 6px; padding: 4px 8px;  font-size: 14px;"
                   " selection-background-color: @accent; }"
                   "QLineEdit:focus { border: 2px solid @accent; }"
                   "QPushButton#primary { font-weight: bold; min-width: 84px; min-height: 26px; }"
                   "QPushButton#leave { min-width: 96px; min-height: 28px; font-weight: bold; }"),
               variant);
}

QWidget* banner(const VenueBanner& banner) {
    // Converts by size rather than by a terminating null, since a string_view need not end in one.
    const auto text = [](std::string_view part) {
        return QString::fromUtf8(part.data(), static_cast<qsizetype>(part.size()));
    };
    const QString emblem = text(banner.emblem), title = text(banner.title), motto = text(banner.motto);
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("banner"));
    auto* icon = new QLabel(emblem);
    icon->setObjectName(QStringLiteral("bannerEmblem"));
    auto* name = new QLabel(title);
    name->setObjectName(QStringLiteral("bannerTitle"));
    auto* words = new QLabel(motto);
    words->setObjectName(QStringLiteral("bannerMotto"));
    auto* layout = new QHBoxLayout(frame);
    // The wider right margin keeps the motto off the banner's rounded edge.
    layout->setContentsMargins(14, 6, 18, 6);
    layout->setSpacing(10);
    layout->addWidget(icon);
    layout->addWidget(name);
    // The stretch sends the motto to the right end while the emblem and title stay together on the
    // left.
    layout->addStretch();
    layout->addWidget(words);
    return frame;
}

QLabel* pictureFrame(const QPixmap& picture, QSize size, const QString& tooltip) {
    // PictureBox gets the size and fixed sizing; the object name hooks it to the picture frame
    // rule in sheet.
    auto* label = new PictureBox(size, PictureBox::Sizing::Fixed);
    label->setObjectName(QStringLiteral("picture"));
    label->setPixmap(picture);
    label->setToolTip(tooltip);
    return label;
}

// The default name matches the QLabel#value rule; another name gives the label only the general
// QLabel style unless a sheet names it.
QLabel* valueField(const QString& objectName) {
    auto* label = new QLabel;
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The value can be selected with the mouse but not edited.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace qingwu::venuelook
