#pragma once
// The colours of a variant's look, read from its profile once and kept as Qt colours.
#include <QColor>
#include <QString>
#include <array>

#include "core/Colour.h"

namespace qingwu::style {

class Palette {
public:
    // The palette of a variant's colours as the profile gives them.
    explicit Palette(const VariantColours& colours);

    // The colour of a part of the look.
    const QColor& operator[](Colour part) const { return colours_[static_cast<std::size_t>(part)]; }
    // The colour as a style sheet writes it: "#rrggbb", or "rgba(r, g, b, a)" when see-through.
    QString css(Colour part) const;

private:
    std::array<QColor, kColourCount> colours_;
};

}  // namespace qingwu::style
