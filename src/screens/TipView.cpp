/*
 * Builds the tip dialog: a framed panel with a fixed picture, the tip heading from the session
 * tables and a word-wrapped label for the tip, beside a column with the next-tip and close
 * buttons. The label is empty after construction; refreshContent fills it from the model's text
 * and shownText reads it back.
 */
#include "screens/TipView.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "content/DialogTexts.h"
#include "screens/GameApp.h"
#include "screens/PictureBox.h"
#include "screens/Style.h"
#include "session/TipScreen.h"

namespace qingwu {

TipView::TipView(GameApp& app, const Screen& model) : ScreenView(app, model) {
    // May hold no variant; the dialog sheet and the panel rules are both built from the same
    // value.
    const std::optional<Variant> look = lookOf(model);
    setStyleSheet(
        style::dialogSheet(look) +
        style::withColours(
            "QFrame#panel { background: @page; border: 1px solid @pageBorder; border-radius: 8px; }"
            "QLabel#heading { font-size: 16px; font-weight: bold; color: @heading; }"
            "QLabel#tip { font-size: 14px; }",
            look));
    auto* panel = new QFrame;
    panel->setObjectName("panel");
    auto* bulb = new PictureBox(QSize(64, 64));
    bulb->setPixmap(picture(std::string(TipScreen::kPicture)));
    auto* heading = new QLabel(qs(app.session().tables().screens.tip.heading));
    heading->setObjectName("heading");
    text_ = new QLabel;
    text_->setObjectName("tip");
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Keeps the panel from shrinking around a short or empty tip.
    text_->setMinimumSize(300, 110);
    auto* words = new QVBoxLayout;
    words->addWidget(heading);
    words->addWidget(text_, 1);
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->addWidget(bulb, 0, Qt::AlignTop);
    panelLayout->addLayout(words, 1);

    QPushButton* next = makeButton(model, ControlRole::NextTip);
    QPushButton* close = makeButton(model, ControlRole::Close);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(next);
    buttons->addWidget(close);
    // The stretch holds both buttons at the top of their column.
    buttons->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    // Only the panel stretches; the button column keeps its own width.
    layout->addWidget(panel, 1);
    layout->addLayout(buttons);
}

}  // namespace qingwu
