/*
 * Builds the opportunity-ending dialog: a picture at its own size, a centred word-wrapped caption
 * and a row of buttons. refreshContent sets the caption on each refresh but reloads the picture
 * only when the model names another file.
 */
#include "screens/OpportunityEndingView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "screens/PictureBox.h"
#include "screens/Style.h"

namespace qingwu {

OpportunityEndingView::OpportunityEndingView(GameApp& app, const Screen& model) : ScreenView(app, model) {
    setStyleSheet(style::dialogSheet(lookOf(model)) +
                  style::withColours("QLabel#caption { font-size: 18px; font-weight: bold; color: @title; }", lookOf(model)));
    // The pictures are 400 × 300, shown at their own size.
    picture_ = new PictureBox(QSize(400, 300));
    shrinksToFit(picture_);
    caption_ = new QLabel;
    caption_->setObjectName("caption");
    caption_->setWordWrap(true);
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setMinimumHeight(70);
    caption_->setFixedWidth(480);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // One Continue control for each branch index 0, 1 and 2, then Leave, so the row holds four
    // buttons between its two stretches.
    for (int branch = 0; branch < 3; ++branch) buttons->addWidget(makeButton(model, ControlRole::Continue, branch));
    buttons->addWidget(makeButton(model, ControlRole::Leave));
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(picture_, 0, Qt::AlignHCenter);
    layout->addWidget(caption_);
    layout->addLayout(buttons);
}

void OpportunityEndingView::refreshContent(const Screen& model) {
    caption_->setText(qs(model.captionLine()));
    // Compared with the file last loaded, so a refresh that names the same picture skips reading
    // it again.
    if (pictureFile_ != qs(model.picture())) {
        pictureFile_ = qs(model.picture());
        picture_->setPixmap(picture(pictureFile_));
    }
}

}  // namespace qingwu
