#pragma once
// The look shared by every screen: colours of each variant and the game's button styles.
#include <QColor>
#include <QString>
#include <optional>

#include "core/Variant.h"

class QWidget;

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
    // The dialogs and popups.
    QColor dialogTop, dialog, button, buttonBorder, buttonHover, buttonPressed, buttonText;
    QColor page, pageBorder, group, groupBorder, heading;
    QColor negative;  // a number below zero
};

const Palette& palette(Variant variant);

// Style sheet for a whole screen of a variant.
QString screenSheet(Variant variant);
// The style of dialogs and popups: in the colours of a variant, or (none) the warm look of the
// new-game chain and of the event screen, which looks the same in both variants.
QString dialogSheet(std::optional<Variant> variant = std::nullopt);
// Marks a number field whose value lies below zero, for the style sheets' [negative="true"].
void markNegative(QWidget* field, const QString& value);
// The game's message box and the boxes that look like it (the quit question), in the colours of
// the running game's variant (none: the new-game chain).
QString messageSheet(std::optional<Variant> variant);

}  // namespace qingwu::style
