#include "screens/Style.h"

#include <array>

#include "core/VariantProfile.h"

namespace qingwu::style {

namespace {

Palette paletteFrom(const VariantColours& c) {
    return {QColor(QString::fromStdString(c.window)),           QColor(QString::fromStdString(c.panel)),
            QColor(QString::fromStdString(c.border)),           QColor(QString::fromStdString(c.accent)),
            QColor(QString::fromStdString(c.number)),           QColor(QString::fromStdString(c.numberBackground)),
            QColor(QString::fromStdString(c.focus))};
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
               "QPushButton:focus { border: 2px solid %5; }"
               "QRadioButton:focus, QCheckBox:focus { background: %2; border: 1px dashed %5; border-radius: 4px; }"
               "QSlider:focus { background: %2; border: 1px dashed %5; border-radius: 4px; }"
               "QPushButton:disabled { color: #a09a8a; background: #ece8df; border: 1px solid #cfc9bb; }"
               "QToolTip { color: #333; background: #fffbe8; border: 1px solid %3; }")
        .arg(p.window.name(), p.panel.name(), p.border.name(), p.accent.name(), p.focus.name());
}

QString dialogSheet() {
    return QStringLiteral(
        "QWidget#screenRoot { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fdfbf4, stop:1 #f1ead8); }"
        "QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fffdf5, stop:1 #f3dfa2);"
        "  border: 1px solid #c9a64a; border-radius: 8px; padding: 6px 16px; color: #4a3a12; font-size: 14px; }"
        "QPushButton:hover { border: 2px solid #a67c00; }"
        "QPushButton:pressed { background: #e8cf85; }"
        "QPushButton:focus { border: 2px solid #c2410c; }"
        "QRadioButton:focus, QCheckBox:focus { background: #fff3d6; border: 1px dashed #c2410c; border-radius: 4px; }"
        "QLineEdit:focus { border: 2px solid #c2410c; }"
        "QPushButton:disabled { color: #a09a8a; background: #ece8df; border: 1px solid #cfc9bb; }"
        "QTextBrowser, QPlainTextEdit { background: #fffdf7; border: 1px solid #e0d3ad; border-radius: 6px;"
        "  padding: 6px; color: #3b3220; font-size: 14px; }"
        "QLabel { color: #3b3220; }"
        "QGroupBox { border: 1px solid #d9c48a; border-radius: 8px; margin-top: 12px; background: #fffaf0;"
        "  font-weight: bold; color: #7a5500; padding: 6px; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 10px; padding: 0 4px; }"
        "QRadioButton { color: #3b3220; spacing: 6px; }");
}

QString messageSheet(std::optional<Variant> variant) {
    // Before a game runs the box wears the warm look of the new-game chain.
    const Palette& p = palette(variant.value_or(Variant::Male));
    const QString window = variant ? p.window.name() : QStringLiteral("#fdfbf4");
    return QStringLiteral(
               "QDialog#screenRoot { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 %1);"
               "  border: 2px solid %3; }"
               "QLabel#message { color: #3b3220; font-size: 15px; line-height: 150%; }"
               "QLabel#icon { font-size: 30px; }"
               "QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 %2);"
               "  border: 1px solid %3; border-radius: 9px; padding: 6px 22px; color: %4; font-size: 15px;"
               "  font-weight: bold; }"
               "QPushButton:hover { border: 2px solid %4; }"
               "QPushButton:focus { border: 2px solid %5; }"
               "QPushButton:pressed { background: %3; }")
        .arg(window, p.panel.name(), p.border.name(), p.accent.name(), p.focus.name());
}

}  // namespace qingwu::style
