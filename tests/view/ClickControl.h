#pragma once
// Clicking a screen's control through its widget, as a player would.
#include <QAbstractButton>
#include <QAction>
#include <gtest/gtest.h>

#include "screens/GameApp.h"
#include "screens/ScreenView.h"
#include "session/Screen.h"
#include "session/Session.h"

namespace qingwu::test {

// Clicks the button (or triggers the menu entry) of the nth control with this caption on an
// open screen; a missing screen, control or widget, or a disabled button, fails the test.
inline void clickControl(GameApp& app, const char* screen, const char* caption, int nth = 1) {
    Screen* model = app.session().windows().find(screen);
    ASSERT_NE(model, nullptr) << screen;
    const int index = model->indexOf(caption, nth);
    ASSERT_GE(index, 0) << caption;
    ScreenView* view = app.view(QString::fromUtf8(screen));
    ASSERT_NE(view, nullptr) << screen;
    if (QAction* action = view->controlAction(index)) {
        action->trigger();
        return;
    }
    auto* button = qobject_cast<QAbstractButton*>(view->controlWidget(index));
    ASSERT_NE(button, nullptr) << caption;
    ASSERT_TRUE(button->isEnabled()) << caption;
    button->click();
}

}  // namespace qingwu::test
