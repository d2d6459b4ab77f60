#pragma once
// A short notice of ours ("已存档"): a small label in the game's colours over the bottom of the
// window it concerns, which fades by itself after about two seconds. It is no dialog: it never
// takes the keyboard focus or a click, and the game goes on while it is up.
#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <QPointer>
#include <QPropertyAnimation>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "core/Variant.h"

namespace qingwu {

class NoticeView : public QWidget {
    Q_OBJECT
public:
    // How long a notice stays before it fades, and how long the fade takes.
    static constexpr int kShownMs = 2000;
    static constexpr int kFadeMs = 500;

    // variant: the colours of the running game; none outside a game.
    NoticeView(const QString& text, std::optional<Variant> variant, QWidget* owner);

    QString text() const { return text_; }
    // The lines it shows the text in.
    QStringList shownLines() const { return label_->text().split(QLatin1Char('\n')); }
    // The lines the notice shows `text` in, none wider than `width` where the text allows: a line
    // ends only after a space, a punctuation mark or a path's "/", so that no word, code or name
    // in a path is cut; a part with no such place stays whole, however wide.
    static QStringList linesOf(const QString& text, const QFontMetrics& metrics, int width);
    QWidget* owner() const { return owner_; }
    // Shows the notice centred near the bottom of its owner (of the screen without one), `lift`
    // pixels higher, so that several in a row stack instead of covering each other.
    void showAt(int lift);
    // Whether it has begun to fade (it closes by itself when the fade ends).
    bool fading() const { return fade_.state() == QAbstractAnimation::Running; }
    // Whether the timer that starts the fade runs.
    bool waiting() const { return timer_.isActive(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void startFade();

    QString text_;
    QLabel* label_;
    QPointer<QWidget> owner_;
    QTimer timer_;
    QPropertyAnimation fade_;
};

}  // namespace qingwu
