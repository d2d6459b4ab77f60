#include "screens/QuitView.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "screens/MessageBox.h"
#include "screens/Style.h"

namespace qingwu {

namespace {

QString quitSheet(Variant variant) {
    const style::Palette& p = style::palette(variant);
    return QStringLiteral(
               "QWidget#screenRoot {"
               "  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 %1); }"
               "QLabel#question { color: #3b3220; font-size: 15px; }"
               "QLabel#icon { font-size: 30px; }"
               "QPushButton {"
               "  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 %2);"
               "  border: 1px solid %3; border-radius: 9px; padding: 6px 18px; color: %4;"
               "  font-size: 15px; }"
               "QPushButton:default { font-weight: bold; }"
               "QPushButton:hover { border: 2px solid %4; }"
               "QPushButton:focus { border: 2px solid %5; }"
               "QPushButton:pressed { background: %3; }")
        .arg(p.window.name(), p.panel.name(), p.border.name(), p.accent.name(), p.focus.name());
}

}  // namespace

QuitView::QuitView(GameApp& app, const Screen& model) : ScreenView(app, model) {
    setStyleSheet(quitSheet(model.variant()));
    // Modal to the main screen it belongs to (its owner), not to the whole program: the help
    // and the other side windows stay usable.
    setWindowModality(Qt::WindowModal);

    auto* icon = new QLabel(QStringLiteral("💾"));
    icon->setObjectName(QStringLiteral("icon"));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    text_ = new QLabel;
    text_->setObjectName(QStringLiteral("question"));
    text_->setWordWrap(true);
    text_->setMinimumWidth(260);
    text_->setMaximumWidth(420);

    QList<QPushButton*> buttons;
    const auto& controls = model.controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        QPushButton* button = makeButton(model, controls[i].caption);
        button->setMinimumWidth(88);
        if (controls[i].isDefault) {
            button->setDefault(true);
            save_ = button;
        }
        // The answer that goes back to the game: Escape and the window's close box press it.
        if (controls[i].isCancel) cancel_ = button;
        buttons.append(button);
    }
    layOutMessageBox(this, icon, text_, buttons);
}

void QuitView::refreshContent(const Screen& model) {
    text_->setText(qs(model.text()));
}

void QuitView::closeEvent(QCloseEvent* event) {
    // The window closes when the engine says so; a request to close it is the answer "取消".
    event->ignore();
    if (cancel_ && cancel_->isEnabled() && isVisible()) cancel_->click();
}

void QuitView::showEvent(QShowEvent* event) {
    ScreenView::showEvent(event);
    if (save_) save_->setFocus();
}

}  // namespace qingwu
