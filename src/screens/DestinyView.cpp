/*
 * Builds a frameless top-level window with a fixed-size picture and tooltip on the left. On the
 * right are a text browser, three choice buttons and a right-aligned confirm button. Colours
 * follow lookOf(model) when it gives a variant, otherwise the model's own variant. The header's
 * refreshContent replaces the story text only when it differs, which avoids resetting the browser
 * on identical refreshes.
 */
#include "screens/DestinyView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "content/GameWindowTexts.h"
#include "screens/GameApp.h"
#include "screens/PictureBox.h"
#include "screens/Style.h"
#include "session/DestinyScreen.h"

namespace qingwu {

DestinyView::DestinyView(GameApp& app, const Screen& model) : ScreenView(app, model) {
    // Qt::Window makes this a top-level window even with a parent. The frameless hint drops the
    // title bar, leaving the style sheet's screenRoot border as the only frame.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    const std::optional<Variant> look = lookOf(model);
    setStyleSheet(style::dialogSheet(look) +
                  style::withColours("QWidget#screenRoot { border: 2px solid @border; }"
                                     "QTextBrowser { font-size: 15px; }"
                                     "QPushButton { text-align: left; padding: 8px 12px; }",
                                     look.value_or(model.variant())));
    auto* photo = new PictureBox(QSize(300, 420), PictureBox::Sizing::Fixed);
    photo->setPixmap(picture(std::string(DestinyScreen::kPicture)));
    photo->setToolTip(qs(app.session().tables().screens.destiny.pictureTip));
    text_ = new QTextBrowser;
    auto* right = new QVBoxLayout;
    right->addWidget(text_, 1);
    // Choice buttons get indices 0 to 2, in order down the column.
    for (int i = 0; i < 3; ++i) right->addWidget(makeButton(model, ControlRole::Choice, i));
    QPushButton* go = makeButton(model, ControlRole::Confirm);
    right->addWidget(go, 0, Qt::AlignRight);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->addWidget(photo);
    layout->addLayout(right, 1);
    // 860x460 is only the starting size; layout minimums can still make it larger.
    resize(860, 460);
}

}  // namespace qingwu
