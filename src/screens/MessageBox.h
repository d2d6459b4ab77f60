#pragma once
// The game's own message box: a notice or refusal in the warm look of the screens, with one
// button that acknowledges it. Enter, Escape and the close box all dismiss it; while it is open nothing else of
// the game answers, and the window manager keeps it above the window that opened it.
#include <QDialog>
#include <QList>
#include <QLabel>
#include <QPushButton>
#include <optional>

#include "content/ScreenTexts.h"
#include "core/Variant.h"

namespace qingwu {

// Lays a box out in the look of the game's message box: the icon beside the text, the buttons
// centred below them, the box as large as its contents.
void layOutMessageBox(QWidget* box, QLabel* icon, QLabel* text, const QList<QPushButton*>& buttons);

class GameMessageBox : public QDialog {
    Q_OBJECT
public:
    // words: the box's title and button; variant: the colours of the running game; none before
    // a game runs (the new-game chain).
    GameMessageBox(const QString& text, const ScreenTexts::MessageBox& words, std::optional<Variant> variant,
                   QWidget* owner);

    QString text() const { return text_->text(); }
    QPushButton* okButton() const { return ok_; }

    // Shows the box over its owner and waits until the player dismisses it.
    static void show(const QString& text, const ScreenTexts::MessageBox& words, std::optional<Variant> variant,
                     QWidget* owner);

private:
    QLabel* text_;
    QPushButton* ok_;
};

}  // namespace qingwu
