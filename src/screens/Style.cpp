/*
 * Holds the game's shared look. usePalettes installs one pair of palettes that palette() reads.
 * Every sheet builder goes through withColours, which calls palette(), so usePalettes must run
 * before any view builds a sheet or paints, or the program stops. withColours turns each @name
 * into that colour's CSS. The three sheet builders feed their fixed sheets through it and append
 * the rule that turns off the platform focus outline, while markNegative sets the dynamic property
 * the sheets select on.
 */
#include "screens/Style.h"

#include <QStyle>
#include <QWidget>
#include <QtGlobal>
#include <array>
#include <optional>


namespace qingwu::style {

namespace {

// The focus ring of the style sheets is the one focus indicator: the platform's own dotted focus
// rectangle would be drawn inside it.
const QString kNoPlatformFocus =
    QStringLiteral("QPushButton, QRadioButton, QCheckBox, QSlider, QToolButton { outline: none; }");

// True only when the whole trimmed text parses as a number below zero. For example, " -3.5 " gives
// true, while "0", "12", "" and "abc" give false, and so does "-0", since negative zero is not
// below zero.
bool isNegative(const QString& value) {
    bool number = false;
    const double parsed = value.trimmed().toDouble(&number);
    return number && parsed < 0;
}

// A linear, case-sensitive search of kColourNames: the position of the matching name is cast to
// the Colour, so the order of the name table must follow the order of the enum.
std::optional<Colour> colourNamed(QStringView name) {
    for (std::size_t i = 0; i < kColourNames.size(); ++i)
        if (name == QLatin1StringView(kColourNames[i].data(), static_cast<qsizetype>(kColourNames[i].size())))
            return static_cast<Colour>(i);
    return std::nullopt;
}

}  // namespace

namespace {
// Empty until usePalettes runs, and one object for every caller, so a later usePalettes changes
// the colours of every sheet built after it.
std::optional<Palettes>& installed() {
    static std::optional<Palettes> palettes;
    return palettes;
}
}  // namespace

void usePalettes(const Palettes& palettes) { installed() = palettes; }

const Palette& palette(Variant variant) {
    // Stops the program rather than hand back colours never set; the variant's numeric value picks
    // its slot of the two-palette array.
    if (!installed()) qFatal("the views draw before the application has handed them its colours");
    return (*installed())[static_cast<std::size_t>(variant)];
}

QString withColours(const QString& sheet, std::optional<Variant> variant) {
    // A plain scan for @name rather than a regular expression: the first window would otherwise
    // load and compile the regular expression engine for it.
    const auto isLetter = [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    };
    // No variant means the male palette, the new-game chain's look.
    const Palette& p = palette(variant.value_or(Variant::Male));
    QString result;
    result.reserve(sheet.size());
    const QStringView text(sheet);
    qsizetype done = 0;
    // done is the first character not yet copied to result, and each pass searches for the next @
    // from there. A name runs over ASCII letters only: in "@stockBoardTop, " it stops at the
    // comma, and a digit or hyphen would end it too.
    for (qsizetype at = text.indexOf(u'@'); at >= 0; at = text.indexOf(u'@', done)) {
        qsizetype end = at + 1;
        while (end < text.size() && isLetter(text[end])) ++end;
        // For "a @ b", at is 2 and end is 3, so "a @" is copied, no further @ is found, and " b"
        // comes with the tail.
        if (end == at + 1) {
            // A lone @ names nothing and stays as it is.
            result += text.mid(done, end - done);
            done = end;
            continue;
        }
        const std::optional<Colour> colour = colourNamed(text.mid(at + 1, end - at - 1));
        if (!colour)
            qFatal("style sheet names no colour of the palette: %s",
                   qPrintable(text.mid(at, end - at).toString()));
        // The text between the previous token and this @ goes in first, then the colour's CSS in
        // place of the whole @name.
        result += text.mid(done, at - done);
        result += p.css(*colour);
        done = end;
    }
    // Whatever follows the last token, or the whole sheet when it has no @.
    result += text.mid(done);
    return result;
}

QString screenSheet(Variant variant) {
    return withColours(
               QStringLiteral(
                   "QWidget#screenRoot { background: @window; }"
                   "QGroupBox { background: @panel; border: 2px solid @border; border-radius: 10px; margin-top: 14px;"
                   "  font-weight: bold; color: @accent; padding: 8px 6px 6px 6px; }"
                   "QGroupBox::title { subcontrol-origin: margin; left: 12px; padding: 0 6px; background: @window;"
                   "  border-radius: 4px; }"
                   "QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 @buttonShine, stop:1 @panel);"
                   "  border: 1px solid @border; border-radius: 7px; padding: 5px 10px; color: @text; }"
                   "QPushButton:hover { border: 2px solid @accent; }"
                   "QPushButton:pressed { background: @border; }"
                   "QPushButton:default { border: 2px solid @accent; font-weight: bold; }"
                   "QPushButton:focus { border: 2px solid @focus; }"
                   "QRadioButton:focus, QCheckBox:focus { background: @panel; border: 1px dashed @focus; border-radius: 4px; }"
                   "QSlider:focus { background: @panel; border: 1px dashed @focus; border-radius: 4px; }"
                   "QPushButton:disabled { color: @disabledText; background: @disabledButton; border: 1px solid @disabledBorder; }"
                   "QToolTip { color: @tooltipText; background: @tooltip; border: 1px solid @border; }"),
               variant) +
           kNoPlatformFocus;
}

// Restyles only when the sign changes. A field that never had the property reads false, so a first
// non-negative value costs nothing, and refreshes with the same sign skip the unpolish and polish.
void markNegative(QWidget* field, const QString& value) {
    const bool negative = isNegative(value);
    if (field->property("negative").toBool() == negative) return;
    field->setProperty("negative", negative);
    // A dynamic property takes effect in the style sheet only when the widget is styled anew.
    field->style()->unpolish(field);
    field->style()->polish(field);
}

QString dialogSheet(std::optional<Variant> variant) {
    return withColours(
               QStringLiteral(
                   "QWidget#screenRoot { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 @dialogTop, stop:1 @dialog); }"
                   "QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 @dialogButtonShine, stop:1 @button);"
                   "  border: 1px solid @buttonBorder; border-radius: 8px; padding: 6px 16px; color: @buttonText; font-size: 14px; }"
                   "QPushButton:hover { border: 2px solid @buttonHover; }"
                   "QPushButton:pressed { background: @buttonPressed; }"
                   "QPushButton:default { border: 2px solid @buttonHover; font-weight: bold; }"
                   "QPushButton:focus { border: 2px solid @focus; }"
                   "QRadioButton:focus, QCheckBox:focus { background: @panel; border: 1px dashed @focus; border-radius: 4px; }"
                   "QLineEdit:focus { border: 2px solid @focus; }"
                   "QPushButton:disabled { color: @disabledText; background: @disabledButton; border: 1px solid @disabledBorder; }"
                   "QTextBrowser, QPlainTextEdit { background: @page; border: 1px solid @pageBorder; border-radius: 6px;"
                   "  padding: 6px; color: @text; font-size: 14px; }"
                   "QLabel { color: @text; }"
                   "QGroupBox { border: 1px solid @groupBorder; border-radius: 8px; margin-top: 12px; background: @group;"
                   "  font-weight: bold; color: @heading; padding: 6px; }"
                   "QGroupBox::title { subcontrol-origin: margin; left: 10px; padding: 0 4px; }"
                   "QRadioButton { color: @text; spacing: 6px; }"),
               variant) +
           kNoPlatformFocus;
}

QString messageSheet(std::optional<Variant> variant) {
    // Before a game runs the box wears the warm look of the new-game chain.
    const QString window = variant ? QStringLiteral("@window") : QStringLiteral("@newGameWindow");
    return withColours(
               QStringLiteral(
                   "#screenRoot { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 @buttonShine, stop:1 %1);"
                   "  border: 2px solid @border; }"
                   "QLabel#message { color: @text; font-size: 15px; line-height: 150%; }"
                   "QLabel#icon { font-size: 30px; }"
                   "QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 @buttonShine, stop:1 @panel);"
                   "  border: 1px solid @border; border-radius: 9px; padding: 6px 22px; color: @accent; font-size: 15px;"
                   "  font-weight: bold; }"
                   "QPushButton:hover { border: 2px solid @accent; }"
                   "QPushButton:focus { border: 2px solid @focus; }"
                   "QPushButton:pressed { background: @border; }"
                   // The quit question's "存档" while a month's event still waits for its answer.
                   "QPushButton:disabled { color: @disabledText; background: @disabledButton; border: 1px solid @disabledBorder; }")
                   .arg(window),
               variant) +
           kNoPlatformFocus;
}

}  // namespace qingwu::style
