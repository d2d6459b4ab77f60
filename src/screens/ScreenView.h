#pragma once
// The Qt view of one engine screen: draws the model's state and forwards the player's actions.
#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QList>
#include <QMap>
#include <QPushButton>
#include <QPointer>
#include <QSlider>
#include <QString>
#include <QWidget>
#include <optional>

#include "core/ScreenRole.h"
#include "session/Screen.h"

namespace qingwu {

class GameApp;

class ScreenView : public QWidget {
    Q_OBJECT
public:
    ScreenView(GameApp& app, const Screen& model);
    ~ScreenView() override;

    const QString& screenId() const { return screenId_; }
    // Re-reads captions, visibility, enabled and checked states, texts and pictures.
    void refreshFrom(const Screen& model);
    // The window of the screen that opened this one: the window manager keeps this window above
    // it. Set before the window is first shown; a shown window is mapped afresh to tell the
    // window manager. Null: a window of its own.
    void setOwner(ScreenView* owner);
    ScreenView* owner() const { return owner_; }
    // Shows the window (first time centred over its owner) and raises it.
    virtual void showScreen();
    // The main screen of a game disables only its contents and menus, never the window.
    virtual void setScreenEnabled(bool enabled);
    // An embedded web view was asked to load a page.
    virtual void loadPage(const QString&) {}
    // The model is gone: ignore every further action.
    void detach() { detached_ = true; }

    // What the view shows, for the view tests: the widget of a control, the main text, the values.
    QWidget* controlWidget(int index) const;
    QAction* controlAction(int index) const;
    virtual QString shownText() const { return {}; }
    // The button Enter presses now (the model's shown, enabled default), or null.
    QAbstractButton* defaultButton() const;
    virtual QMap<QString, QString> shownValues() const { return {}; }

protected:
    // Screen-specific refresh of texts, pictures and values.
    virtual void refreshContent(const Screen& model) = 0;
    void bindButton(int controlIndex, QAbstractButton* button);
    // A push button for the model's control of this role and role index (the nth of several, as
    // a button and its disabled twin), bound to it and showing its caption.
    QPushButton* makeButton(const Screen& model, ControlRole role, int roleIndex = 0, int nth = 1);
    // A push button for the model's control at an index, bound to it and showing its caption.
    QPushButton* makeButtonAt(const Screen& model, int controlIndex);
    void bindAction(int controlIndex, QAction* action);
    void bindSlider(int controlIndex, QSlider* slider);
    // An input box: what the player types goes into the model's control at once.
    void bindInput(int controlIndex, QLineEdit* box);
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    GameApp& app() { return app_; }
    // The variant whose colours the screen wears: its own for a screen of one variant, else the
    // running game's; none before a game runs (the warm look of the new-game chain).
    std::optional<Variant> lookOf(const Screen& model) const;
    // A picture (a label, or a button showing one) that may shrink, keeping its proportions, on a
    // screen too small for the window at its usual size.
    void shrinksToFit(QWidget* picture);
    // Rearranges the window for a screen that leaves it only `room` (its usual size does not
    // fit): a view with a more compact arrangement takes it here. The pictures shrink afterwards
    // if it still does not fit.
    virtual void compactFor(QSize room) { Q_UNUSED(room); }
    // Where the window first goes, frame and all, on a screen's `area`, `frame` being the room the
    // window manager's frame takes: by default centred over its owner (or the screen).
    virtual QPoint firstPlace(const QRect& area, QMargins frame) const;
    // A picture from the program folder ("pict/gd01.p"); null when missing.
    QPixmap picture(const std::string& relativePath) const;
    QPixmap picture(const QString& relativePath) const;

private:
    void press(int controlIndex);
    // The shown, enabled button the model marks as its default (Enter) or cancel (Escape) button.
    QAbstractButton* markedButton(bool cancel) const;
    void applyWindowFlags();
    // Makes the window fit `room` without scrolling where its contents allow: it drops its usual
    // least size, takes its compact arrangement, and shrinks its pictures; `fitted`, the size it
    // will have, may widen for texts that wrap. Whether it fits now.
    bool fitInto(QSize room, QSize& fitted);
    // The least size the window's contents need.
    QSize leastSize() const;
    bool isMainScreen() const;

    GameApp& app_;
    QString screenId_;
    bool hasCloseBox_;
    bool detached_ = false;
    bool shownOnce_ = false;
    bool refreshing_ = false;
    bool keyboardFocus_ = false;  // the focus came to its button by the player's Tab
    QPointer<ScreenView> owner_;
    // The window flags applyWindowFlags() last asked for, and what Qt made of them.
    Qt::WindowFlags requestedFlags_;
    Qt::WindowFlags madeFlags_;
    QMap<int, QPointer<QAbstractButton>> buttons_;
    QMap<int, QPointer<QAction>> actions_;
    QMap<int, QPointer<QSlider>> sliders_;
    QMap<int, QPointer<QLineEdit>> inputs_;
    QList<QPointer<QWidget>> shrinking_;
};

QString qs(const std::string& text);
// A control's caption as a label reads it out: an input box's label without its colon.
QString labelOf(const Control& control);

}  // namespace qingwu
