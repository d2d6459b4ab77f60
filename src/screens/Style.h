#pragma once
// The look shared by every screen: colours of each variant and the game's button styles.
#include <QColor>
#include <QString>
#include <optional>

#include "core/Variant.h"

namespace qingwu::style {

// Window background, panel and accent colours of a variant (male yellow tones, female blue).
struct Palette {
    QColor window;
    QColor panel;
    QColor border;
    QColor accent;   // headings
    QColor number;   // the numbers of the status panel (male green, female yellow)
    QColor numberBackground;
    QColor focus;    // the frame of the control that has the keyboard focus
};

const Palette& palette(Variant variant);

// Style sheet for a whole screen of a variant.
QString screenSheet(Variant variant);
// A neutral, friendly style for dialogs of the new-game chain and popups.
QString dialogSheet();
// The game's message box, in the colours of the running game's variant (none: the new-game chain).
QString messageSheet(std::optional<Variant> variant);

}  // namespace qingwu::style
