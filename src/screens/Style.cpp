#include "screens/Style.h"

#include <QStyle>
#include <QWidget>
#include <array>

#include "core/VariantProfile.h"

namespace qingwu::style {

namespace {

QColor colour(const std::string& hex) { return QColor(QString::fromStdString(hex)); }

Palette paletteFrom(const VariantColours& c) {
    return {colour(c.window),       colour(c.panel),         colour(c.border),       colour(c.accent),
            colour(c.number),       colour(c.numberBackground), colour(c.focus),     colour(c.dialogTop),
            colour(c.dialog),       colour(c.button),        colour(c.buttonBorder), colour(c.buttonHover),
            colour(c.buttonPressed), colour(c.buttonText),   colour(c.page),         colour(c.pageBorder),
            colour(c.group),        colour(c.groupBorder),   colour(c.heading),      colour(c.negative)};
}

// The focus ring of the style sheets is the one focus indicator: the platform's own dotted focus
// rectangle would be drawn inside it.
const QString kNoPlatformFocus =
    QStringLiteral("QPushButton, QRadioButton, QCheckBox, QSlider, QToolButton { outline: none; }");

bool isNegative(const QString& value) {
    bool number = false;
    const double parsed = value.trimmed().toDouble(&number);
    return number && parsed < 0;
}

}  // namespace

const Palette& palette(Variant variant) {
    static const std::array<Palette, 2> palettes{paletteFrom(profileOf(Variant::Male).colours),
                                                 paletteFrom(profileOf(Variant::Female).colours)};
    return palettes[static_cast<std::size_t>(variant)];
}

QString screenSheet(Variant variant) {
    const Palette& p = palette(variant);
    return QStringLiteral(
               "QWidget#screenRoot { background: %1; }"
               "QGroupBox { background: %2; border: 2px solid %3; border-radius: 10px; margin-top: 14px;"
               "  font-weight: bold; color: %4; padding: 8px 6px 6px 6px; }"
               "QGroupBox::title { subcontrol-origin: margin; left: 12px; padding: 0 6px; background: %1;"
               "  border-radius: 4px; }"
               "QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 %2);"
               "  border: 1px solid %3; border-radius: 7px; padding: 5px 10px; color: #3b3220; }"
               "QPushButton:hover { border: 2px solid %4; }"
               "QPushButton:pressed { background: %3; }"
               "QPushButton:default { border: 2px solid %4; font-weight: bold; }"
               "QPushButton:focus { border: 2px solid %5; }"
               "QRadioButton:focus, QCheckBox:focus { background: %2; border: 1px dashed %5; border-radius: 4px; }"
               "QSlider:focus { background: %2; border: 1px dashed %5; border-radius: 4px; }"
               "QPushButton:disabled { color: #a09a8a; background: #ece8df; border: 1px solid #cfc9bb; }"
               "QToolTip { color: #333; background: #fffbe8; border: 1px solid %3; }")
               .arg(p.window.name(), p.panel.name(), p.border.name(), p.accent.name(), p.focus.name()) +
           kNoPlatformFocus;
}

void markNegative(QWidget* field, const QString& value) {
    const bool negative = isNegative(value);
    if (field->property("negative").toBool() == negative) return;
    field->setProperty("negative", negative);
    // A dynamic property takes effect in the style sheet only when the widget is styled anew.
    field->style()->unpolish(field);
    field->style()->polish(field);
}

QString dialogSheet(std::optional<Variant> variant) {
    // The warm look is the male palette's.
    const Palette& p = palette(variant.value_or(Variant::Male));
    return QStringLiteral(
               "QWidget#screenRoot { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2); }"
               "QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fffdf5, stop:1 %3);"
               "  border: 1px solid %4; border-radius: 8px; padding: 6px 16px; color: %5; font-size: 14px; }"
               "QPushButton:hover { border: 2px solid %6; }"
               "QPushButton:pressed { background: %7; }"
               "QPushButton:default { border: 2px solid %6; font-weight: bold; }"
               "QPushButton:focus { border: 2px solid %8; }"
               "QRadioButton:focus, QCheckBox:focus { background: %9; border: 1px dashed %8; border-radius: 4px; }")
               .arg(p.dialogTop.name(), p.dialog.name(), p.button.name(), p.buttonBorder.name(), p.buttonText.name(),
                    p.buttonHover.name(), p.buttonPressed.name(), p.focus.name(), p.panel.name()) +
           QStringLiteral(
               "QLineEdit:focus { border: 2px solid %1; }"
               "QPushButton:disabled { color: #a09a8a; background: #ece8df; border: 1px solid #cfc9bb; }"
               "QTextBrowser, QPlainTextEdit { background: %2; border: 1px solid %3; border-radius: 6px;"
               "  padding: 6px; color: #3b3220; font-size: 14px; }"
               "QLabel { color: #3b3220; }"
               "QGroupBox { border: 1px solid %4; border-radius: 8px; margin-top: 12px; background: %5;"
               "  font-weight: bold; color: %6; padding: 6px; }"
               "QGroupBox::title { subcontrol-origin: margin; left: 10px; padding: 0 4px; }"
               "QRadioButton { color: #3b3220; spacing: 6px; }")
               .arg(p.focus.name(), p.page.name(), p.pageBorder.name(), p.groupBorder.name(), p.group.name(),
                    p.heading.name()) +
           kNoPlatformFocus;
}

QString messageSheet(std::optional<Variant> variant) {
    // Before a game runs the box wears the warm look of the new-game chain.
    const Palette& p = palette(variant.value_or(Variant::Male));
    const QString window = variant ? p.window.name() : QStringLiteral("#fdfbf4");
    return QStringLiteral(
               "#screenRoot { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 %1);"
               "  border: 2px solid %3; }"
               "QLabel#message { color: #3b3220; font-size: 15px; line-height: 150%; }"
               "QLabel#icon { font-size: 30px; }"
               "QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 %2);"
               "  border: 1px solid %3; border-radius: 9px; padding: 6px 22px; color: %4; font-size: 15px;"
               "  font-weight: bold; }"
               "QPushButton:hover { border: 2px solid %4; }"
               "QPushButton:focus { border: 2px solid %5; }"
               "QPushButton:pressed { background: %3; }"
               // The quit question's "存档" while a month's event still waits for its answer.
               "QPushButton:disabled { color: #a09a8a; background: #ece8df; border: 1px solid #cfc9bb; }")
               .arg(window, p.panel.name(), p.border.name(), p.accent.name(), p.focus.name()) +
           kNoPlatformFocus;
}

}  // namespace qingwu::style
