#pragma once
// The look shared by every screen: the colours of each variant, the game's style sheets, and the
// one way a view writes a colour of the palette into a sheet of its own.
#include <QString>
#include <optional>

#include "core/Variant.h"
#include <array>

#include "screens/Palette.h"

class QWidget;

namespace qingwu::style {

// The palettes of both variants (male, female), as the application builds them from the content
// it is handed.
using Palettes = std::array<Palette, 2>;
// The views draw with these palettes from now on: the application hands them the colours of the
// content it reads first, before its first window.
void usePalettes(const Palettes& palettes);
// The colours of a variant (content/profile.toml): male yellow tones, female blue.
const Palette& palette(Variant variant);
// A style sheet (or a view's own HTML) with every "@name" replaced by the colour of that name in
// the variant's palette ("@text": Colour::Text); none: the warm look of the new-game chain, which is
// the male palette's. A name that is no colour of the palette stops the program: a misspelt colour
// must not go unseen.
QString withColours(const QString& sheet, std::optional<Variant> variant = std::nullopt);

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
