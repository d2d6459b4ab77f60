#include "screens/ScreenView.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "core/ScreenRole.h"
#include "core/ScreenRole.h"
#include "media/PictureLoader.h"
#include "screens/GameApp.h"
#include "screens/Placement.h"

namespace qingwu {

QString qs(const std::string& text) { return QString::fromStdString(text); }

QString labelOf(const Control& control) { return qs(std::string(Screen::bareLabel(control.caption))); }

ScreenView::ScreenView(GameApp& app, const Screen& model)
    : QWidget(nullptr), app_(app), screenId_(qs(model.id())), hasCloseBox_(model.hasCloseBox()) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setObjectName(QStringLiteral("screenRoot"));
    setAttribute(Qt::WA_StyledBackground, true);
    setWindowTitle(qs(model.windowCaption()));
    applyWindowFlags();
}

void ScreenView::applyWindowFlags() {
    // The frame offers what the screen offers: a close box only where the screen has one; the
    // main screen alone can be minimised and maximised. A window with an owner is a dialog of
    // it, so that the window manager stacks it above its owner. Borderless screens stay so.
    Qt::WindowFlags flags = (owner_ ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint;
    if (windowFlags() & Qt::FramelessWindowHint) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::WindowTitleHint;
        if (hasCloseBox_) flags |= Qt::WindowCloseButtonHint;
        if (isMainScreen()) flags |= Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    }
    // A window not yet made on the screen that only turns from a window of its own into a dialog
    // (or back) takes the new type as it is, keeping the hints as Qt completed them when they were
    // set: setWindowFlags() would re-parent it, and a re-parented window applies its style sheet
    // anew to every widget inside. The window is then made with the new type.
    const Qt::WindowFlags type = Qt::WindowType_Mask;
    const auto topLevel = [type](Qt::WindowFlags f) {
        return (f & type) == Qt::Window || (f & type) == Qt::Dialog;
    };
    const bool onlyTheType = (flags & ~type) == (requestedFlags_ & ~type) &&
                             windowFlags() == madeFlags_ && topLevel(flags) &&
                             topLevel(windowFlags());
    requestedFlags_ = flags;
    if (!testAttribute(Qt::WA_WState_Created) && onlyTheType)
        overrideWindowFlags((windowFlags() & ~type) | (flags & type));
    else if (flags != windowFlags())
        setWindowFlags(flags);
    madeFlags_ = windowFlags();
}

std::optional<Variant> ScreenView::lookOf(const Screen& model) const {
    for (std::size_t role = 0; role < kScreenRoleCount; ++role)
        if (kindOf(static_cast<ScreenRole>(role)) == model.kind()) return model.variant();
    if (app_.session().game()) return app_.session().running().variant();
    return std::nullopt;
}

bool ScreenView::isMainScreen() const {
    const Screen* main = app_.session().windows().mainScreen();
    return main && qs(main->id()) == screenId_;
}

void ScreenView::setOwner(ScreenView* owner) {
    if (owner == this) owner = nullptr;
    if (owner == owner_ && shownOnce_) return;
    const bool wasVisible = isVisible();
    const QRect frame = geometry();
    owner_ = owner;
    // Changing the window type re-creates a shown window hidden; it is shown again below.
    applyWindowFlags();
    if (owner_) {
        owner_->winId();
        winId();
        windowHandle()->setTransientParent(owner_->windowHandle());
    } else if (windowHandle()) {
        windowHandle()->setTransientParent(nullptr);
    }
    if (wasVisible) {
        // The window manager reads the owner when a window is mapped.
        hide();
        setGeometry(frame);
        show();
    }
}

ScreenView::~ScreenView() = default;

namespace {

// Calls apply(widget, control) for every bound widget whose control the model has.
template <typename Widgets, typename Apply>
void forBound(const Widgets& widgets, const std::vector<Control>& controls, Apply apply) {
    for (auto it = widgets.begin(); it != widgets.end(); ++it) {
        if (!it.value() || it.key() >= static_cast<int>(controls.size())) continue;
        const Control& control = controls[static_cast<std::size_t>(it.key())];
        it.value()->setVisible(control.visible);
        it.value()->setEnabled(control.enabled);
        apply(it.value().data(), control);
    }
}

template <typename Checkable>
void applyCheck(Checkable* widget, const Control& control) {
    if (!control.checked) return;
    widget->setCheckable(true);
    widget->setChecked(*control.checked);
}

}  // namespace

void ScreenView::refreshFrom(const Screen& model) {
    // A button hidden here hands the focus on by itself; that is no choice of the player's.
    const QScopedValueRollback<bool> refreshing(refreshing_, true);
    const auto& controls = model.controls();
    forBound(buttons_, controls, [](QAbstractButton* button, const Control& control) {
        applyCheck(button, control);
        // The button Enter presses wears the default look.
        if (auto* push = qobject_cast<QPushButton*>(button)) push->setDefault(control.isDefault);
        // A button that shows a picture instead of its caption is read out by its tip or caption
        // (the captions of pictures and links name their role, and their views name them).
        const bool captioned = control.kind != ControlKind::Picture && control.kind != ControlKind::Link;
        if (button->text().isEmpty() && button->accessibleName().isEmpty() && (captioned || !control.tooltip.empty()))
            button->setAccessibleName(qs(control.tooltip.empty() ? control.caption : control.tooltip));
    });
    forBound(actions_, controls, [](QAction* action, const Control& control) { applyCheck(action, control); });
    forBound(sliders_, controls, [](QSlider*, const Control&) {});
    forBound(inputs_, controls, [](QLineEdit* input, const Control& control) {
        if (input->accessibleName().isEmpty()) input->setAccessibleName(labelOf(control));
        // Only a real difference is written back, so the cursor stays where the player types.
        const QString text = qs(control.text);
        if (input->text() != text) input->setText(text);
    });
    refreshContent(model);
    // Unless the player has tabbed elsewhere or is typing into a box, the keyboard rests on the
    // button Enter presses, so its ring shows where Enter goes (also when a story's "继续" comes
    // back after a choice).
    if (!keyboardFocus_ && isVisible() && !qobject_cast<QLineEdit*>(focusWidget()))
        if (QAbstractButton* button = defaultButton(); button && focusWidget() != button)
            button->setFocus(Qt::OtherFocusReason);
}

namespace {

// The room a window manager's frame takes around a window that is not yet mapped (its real frame
// is known only then): openbox puts the client about 20 px down, other desktops a little more.
constexpr QMargins kFrameReserve(4, 32, 4, 4);

QMargins frameAround(const QWidget* view) {
    if (view->windowFlags() & Qt::FramelessWindowHint) return {};
    QMargins frame = kFrameReserve;
    if (const QWindow* window = view->windowHandle()) {
        const QMargins known = window->frameMargins();
        frame = QMargins(std::max(frame.left(), known.left()), std::max(frame.top(), known.top()),
                         std::max(frame.right(), known.right()), std::max(frame.bottom(), known.bottom()));
    }
    return frame;
}

// Moves the window's contents onto a page that scrolls inside it, for a screen taller or wider
// than the screen it opens on. The page keeps the window's least size; the window may shrink.
void scrollContents(QWidget* view) {
    QLayout* layout = view->layout();
    if (!layout || view->findChild<QScrollArea*>(QStringLiteral("fitScroll"), Qt::FindDirectChildrenOnly)) return;
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("fitPage"));
    page->setMinimumSize(view->minimumSize());
    // Taking the layout over also takes over the widgets it holds.
    page->setLayout(layout);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("fitScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(page);
    // The window's own background shows through, as before.
    scroll->setStyleSheet(QStringLiteral("QScrollArea#fitScroll, QWidget#fitPage, QWidget#qt_scrollarea_viewport "
                                         "{ background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    page->setAutoFillBackground(false);
    view->setMinimumSize(0, 0);
    view->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    auto* outer = new QVBoxLayout(view);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
}

}  // namespace

void ScreenView::showScreen() {
    QScrollArea* opensScrolled = nullptr;
    if (!shownOnce_) {
        shownOnce_ = true;
        // A screen that chose its size keeps it; the others fit their contents.
        const bool choseSize = testAttribute(Qt::WA_Resized);
        if (!choseSize) adjustSize();
        QScreen* screen = owner_ ? owner_->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            const QRect area = screen->availableGeometry();
            const QMargins frame = frameAround(this);
            // No window is larger than its screen, frame and all: one that cannot shrink far
            // enough scrolls its contents inside instead.
            const QSize room = area.marginsRemoved(frame).size();
            if (width() > room.width() || height() > room.height()) {
                QSize fitted = size();
                if (fitInto(room, fitted)) {
                    // Fitted anew, a window that fits its contents takes their new size, unless
                    // they would fill any room it has (a page of text).
                    if (!choseSize && !(layout() && (layout()->expandingDirections() & Qt::Vertical))) {
                        const bool wraps = layout() && layout()->hasHeightForWidth();
                        fitted = wraps ? QSize(fitted.width(), layout()->totalHeightForWidth(fitted.width()))
                                       : sizeHint().expandedTo(leastSize());
                    }
                } else {
                    scrollContents(this);
                    opensScrolled = findChild<QScrollArea*>(QStringLiteral("fitScroll"), Qt::FindDirectChildrenOnly);
                    // Room for the scroll bar beside the page, so that it never needs one below it.
                    fitted.rwidth() += style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;
                }
                resize(fitted.boundedTo(room));
            }
            // A window's position is that of its frame.
            move(firstPlace(area, frame));
        }
    }
    show();
    // The keyboard starts on the button Enter would press, so its ring shows where Enter goes.
    // A screen without one keeps the keyboard itself, so that no button shows the ring, and a key
    // the player pressed before it opened answers nothing, until the player tabs to a button.
    if (!focusWidget() || focusWidget() == this) {
        if (QAbstractButton* button = defaultButton()) {
            button->setFocus(Qt::ActiveWindowFocusReason);
            keyboardFocus_ = false;
        } else {
            if (focusPolicy() == Qt::NoFocus) setFocusPolicy(Qt::ClickFocus);
            setFocus(Qt::ActiveWindowFocusReason);
        }
    }
    // A page that scrolls opens at its top, whichever of its buttons takes the focus (also when the
    // window manager activates the window, see event()).
    if (opensScrolled) {
        opensScrolled->setProperty("opensAtTop", true);
        QTimer::singleShot(0, opensScrolled, [opensScrolled] { opensScrolled->verticalScrollBar()->setValue(0); });
    }
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        raise();
        activateWindow();
    }
}

QPoint ScreenView::firstPlace(const QRect& area, QMargins frame) const {
    // Centred over the owner, but with its frame wholly on the screen.
    const QPoint centre = owner_ && owner_->isVisible() ? owner_->geometry().center() : area.center();
    return placedOnScreen(centre, size(), frame, area);
}

QSize ScreenView::leastSize() const { return minimumSize().expandedTo(minimumSizeHint()); }

void ScreenView::shrinksToFit(QWidget* picture) { shrinking_.append(picture); }

bool ScreenView::fitInto(QSize room, QSize& fitted) {
    const auto fits = [this, room, &fitted] {
        // A hidden window's inner layouts wait for its showing to measure themselves anew.
        for (QWidget* inner : findChildren<QWidget*>()) {
            if (inner->layout()) inner->layout()->invalidate();
            inner->updateGeometry();
        }
        if (layout()) layout()->activate();
        const QSize least = leastSize();
        if (least.width() <= room.width() && least.height() <= room.height()) return true;
        // Texts that wrap take fewer lines in a wider window: the window widens, up to the
        // screen's width, until they fit in its height.
        if (!layout() || !layout()->hasHeightForWidth()) return false;
        for (int width = std::min(fitted.width(), room.width());; width = std::min(width + 20, room.width())) {
            if (layout()->totalHeightForWidth(width) <= room.height()) {
                fitted.setWidth(width);
                return true;
            }
            if (width == room.width()) return false;
        }
    };
    if (fits()) return true;
    // The window's usual size is no least size: its contents say how small it may be.
    setMinimumSize(0, 0);
    compactFor(room);
    if (fits()) return true;
    // The pictures shrink together, a twentieth at a time, down to half their size.
    struct Usual {
        QPointer<QWidget> picture;
        QSize fixed, icon;  // its fixed size, and a button's picture; invalid where it has none
    };
    std::vector<Usual> usual;
    for (const QPointer<QWidget>& picture : shrinking_) {
        if (!picture) continue;
        auto* button = qobject_cast<QAbstractButton*>(picture.data());
        // A picture box that sizes to its picture shrinks from the size it asks for.
        const bool sizesItself = picture->sizePolicy().horizontalPolicy() == QSizePolicy::Fixed &&
                                 picture->sizePolicy().verticalPolicy() == QSizePolicy::Fixed;
        const QSize fixed = picture->minimumSize() == picture->maximumSize() ? picture->minimumSize()
                            : sizesItself                                    ? picture->sizeHint()
                                                                             : QSize();
        usual.push_back({picture, fixed, button ? button->iconSize() : QSize()});
    }
    if (usual.empty()) return false;
    for (int twentieths = 19; twentieths >= 10; --twentieths) {
        const auto shrunk = [twentieths](QSize size) { return size * twentieths / 20; };
        for (const Usual& picture : usual) {
            if (!picture.picture) continue;
            if (auto* button = qobject_cast<QAbstractButton*>(picture.picture.data()); button && picture.icon.isValid())
                button->setIconSize(shrunk(picture.icon));
            if (picture.fixed.isValid()) picture.picture->setFixedSize(shrunk(picture.fixed));
        }
        if (fits()) return true;
    }
    return false;
}

void ScreenView::setScreenEnabled(bool enabled) { setEnabled(enabled); }

QWidget* ScreenView::controlWidget(int index) const {
    if (auto it = buttons_.find(index); it != buttons_.end()) return it.value();
    if (auto it = sliders_.find(index); it != sliders_.end()) return it.value();
    if (auto it = inputs_.find(index); it != inputs_.end()) return it.value();
    return nullptr;
}

QAction* ScreenView::controlAction(int index) const {
    auto it = actions_.find(index);
    return it == actions_.end() ? nullptr : it.value().data();
}

void ScreenView::bindButton(int controlIndex, QAbstractButton* button) {
    buttons_[controlIndex] = button;
    // Option buttons keep their state in the model: the click only reports the choice.
    button->setAutoExclusive(false);
    connect(button, &QAbstractButton::clicked, this, [this, controlIndex] { press(controlIndex); });
}

QPushButton* ScreenView::makeButton(const Screen& model, ControlRole role, int roleIndex, int nth) {
    const auto& controls = model.controls();
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i].role == role && controls[i].roleIndex == roleIndex && --nth == 0)
            return makeButtonAt(model, static_cast<int>(i));
    return makeButtonAt(model, -1);
}

QPushButton* ScreenView::makeButtonAt(const Screen& model, int controlIndex) {
    const bool known = controlIndex >= 0 && controlIndex < static_cast<int>(model.controls().size());
    auto* button =
        new QPushButton(known ? qs(model.controls()[static_cast<std::size_t>(controlIndex)].caption) : QString(), this);
    button->setCursor(Qt::PointingHandCursor);
    if (known) bindButton(controlIndex, button);
    return button;
}

void ScreenView::bindAction(int controlIndex, QAction* action) {
    actions_[controlIndex] = action;
    connect(action, &QAction::triggered, this, [this, controlIndex] { press(controlIndex); });
}

void ScreenView::bindSlider(int controlIndex, QSlider* slider) {
    sliders_[controlIndex] = slider;
    // Each move is one change of the plan: a drag counts once, when the handle is let go.
    connect(slider, &QSlider::valueChanged, this, [this, slider](int value) {
        if (!detached_ && !slider->isSliderDown()) app_.slide(screenId_, value);
    });
    connect(slider, &QSlider::sliderReleased, this, [this, slider] {
        if (!detached_) app_.slide(screenId_, slider->value());
    });
}

void ScreenView::bindInput(int controlIndex, QLineEdit* box) {
    inputs_[controlIndex] = box;
    // Enter in the box presses the button beside it, as a click would.
    connect(box, &QLineEdit::returnPressed, this, [this, controlIndex] {
        const Screen* model = detached_ ? nullptr : app_.session().windows().find(screenId_.toStdString());
        if (!model || controlIndex >= static_cast<int>(model->controls().size())) return;
        const int target = model->controls()[static_cast<std::size_t>(controlIndex)].enterPresses;
        if (QAbstractButton* button = buttons_.value(target); button && button->isVisible() && button->isEnabled())
            button->click();
    });
    connect(box, &QLineEdit::textEdited, this, [this, controlIndex](const QString& text) {
        if (detached_) return;
        if (Screen* model = app_.session().windows().find(screenId_.toStdString())) model->typeInto(controlIndex, text.toStdString());
    });
}

void ScreenView::press(int controlIndex) {
    if (detached_) return;
    app_.press(screenId_, controlIndex);
}

void ScreenView::closeEvent(QCloseEvent* event) {
    // The window closes when the engine says so; the close box is only a request.
    event->ignore();
    if (!detached_ && hasCloseBox_) app_.closeBox(screenId_);
}

QAbstractButton* ScreenView::markedButton(bool cancel) const {
    const Screen* model = detached_ ? nullptr : app_.session().windows().find(screenId_.toStdString());
    if (!model) return nullptr;
    const auto& controls = model->controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (!(cancel ? controls[i].isCancel : controls[i].isDefault) || !controls[i].visible) continue;
        if (QAbstractButton* button = buttons_.value(static_cast<int>(i)); button && button->isEnabled()) return button;
    }
    return nullptr;
}

QAbstractButton* ScreenView::defaultButton() const { return markedButton(false); }

void ScreenView::keyPressEvent(QKeyEvent* event) {
    const Screen* model = detached_ ? nullptr : app_.session().windows().find(screenId_.toStdString());
    const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    if (model && plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // The button that has the keyboard, and so shows the ring, takes Enter as it takes Space;
        // otherwise the default. An input box has answered its Enter already (the button beside it).
        QWidget* focused = focusWidget();
        if (qobject_cast<QLineEdit*>(focused)) return;
        auto* button = qobject_cast<QPushButton*>(focused);
        if (button && (!button->isVisible() || !button->isEnabled())) button = nullptr;
        if (QAbstractButton* pressed = button ? button : defaultButton()) {
            pressed->click();
            return;
        }
    }
    if (model && plain && event->key() == Qt::Key_Escape) {
        if (QAbstractButton* cancel = markedButton(true)) {
            cancel->click();
            return;
        }
        if (model->escapeCloses(app_.session())) {
            app_.closeBox(screenId_);
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

bool ScreenView::focusNextPrevChild(bool next) {
    keyboardFocus_ = !refreshing_;
    return QWidget::focusNextPrevChild(next);
}

bool ScreenView::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        auto* scroll = findChild<QScrollArea*>(QStringLiteral("fitScroll"), Qt::FindDirectChildrenOnly);
        if (scroll && scroll->property("opensAtTop").toBool()) {
            scroll->setProperty("opensAtTop", false);
            QTimer::singleShot(0, scroll, [scroll] { scroll->verticalScrollBar()->setValue(0); });
        }
    }
    // A click on the disabled main screen brings up what keeps it disabled instead: the player
    // is never left with a window that waits behind another.
    if ((event->type() == QEvent::WindowActivate || event->type() == QEvent::MouseButtonPress) && !detached_ &&
        isMainScreen() && app_.session().windows().mainScreenBlocked())
        QTimer::singleShot(0, &app_, [app = &app_] { app->raiseBlockers(); });
    return QWidget::event(event);
}

QPixmap ScreenView::picture(const std::string& relativePath) const { return picture(qs(relativePath)); }

QPixmap ScreenView::picture(const QString& relativePath) const {
    if (relativePath.isEmpty()) return {};
    return PictureLoader::load(app_.programFolder(), relativePath, devicePixelRatioF());
}

}  // namespace qingwu
