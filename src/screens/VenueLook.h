#pragma once
// The look shared by the venue screens: their style sheet, title banner, framed pictures and
// value fields, on top of the variant's palette.
#include <QLabel>
#include <QPixmap>
#include <QSize>
#include <QString>

#include "content/VenueTexts.h"
#include "core/Variant.h"

namespace qingwu::venuelook {

// Style sheet of a venue screen of a variant.
QString sheet(Variant variant);
// The banner across the top of a venue: its emblem, name and motto.
QWidget* banner(const VenueBanner& banner);
// A framed picture of a fixed size, drawn at its own size where the frame has room and made
// smaller in proportion where it has not; a missing picture leaves the frame empty.
QLabel* pictureFrame(const QPixmap& picture, QSize size, const QString& tooltip = {});
// A label that shows a number or short value in the venue's value style.
QLabel* valueField(const QString& objectName = QStringLiteral("value"));

}  // namespace qingwu::venuelook
