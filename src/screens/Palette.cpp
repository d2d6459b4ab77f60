/*
 * Converts a variant's colour strings to QColors once and writes them back as style-sheet text.
 */
#include "screens/Palette.h"

namespace qingwu::style {

Palette::Palette(const VariantColours& colours) {
    for (std::size_t i = 0; i < kColourCount; ++i)
        colours_[i] = QColor(QString::fromStdString(colours[i]));
}

QString Palette::css(Colour part) const {
    const QColor& colour = (*this)[part];
    if (colour.alpha() == 255) return colour.name();
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.alpha());
}

}  // namespace qingwu::style
