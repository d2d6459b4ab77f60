#include "screens/QuitView.h"

#include <QCloseEvent>

#include "screens/MessageBox.h"
#include "screens/Style.h"

namespace qingwu {

QuitView::QuitView(GameApp& app, const Screen& model) : ScreenView(app, model) {
    setStyleSheet(style::messageSheet(model.variant()));
    // Modal to the main screen it belongs to (its owner), not to the whole program: the help
    // and the other side windows stay usable.
    setWindowModality(Qt::WindowModal);

    auto* icon = new QLabel(QStringLiteral("💾"));
    icon->setObjectName(QStringLiteral("icon"));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    text_ = new QLabel;
    text_->setObjectName(QStringLiteral("message"));
    text_->setWordWrap(true);
    text_->setMinimumWidth(260);
    text_->setMaximumWidth(420);

    QList<QPushButton*> buttons;
    const auto& controls = model.controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        QPushButton* button = makeButtonAt(model, static_cast<int>(i));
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
