/*
 * Builds the application-modal dialog that confirms one career path: a picture beside a
 * fixed-width text, with Confirm and Back centred below. refreshContent replaces the text on each
 * refresh and reloads the picture only when the model names another file.
 */
#include "screens/PathConfirmView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "screens/PictureBox.h"
#include "screens/Style.h"

namespace qingwu {

PathConfirmView::PathConfirmView(GameApp& app, const Screen& model) : ScreenView(app, model) {
    setStyleSheet(style::dialogSheet(lookOf(model)) + "QLabel#text { font-size: 14px; }");
    // Application-modal, so the game's other windows take no input while this one is shown.
    setWindowModality(Qt::ApplicationModal);
    picture_ = new PictureBox(QSize(240, 200));
    text_ = new QLabel;
    text_->setObjectName("text");
    text_->setWordWrap(true);
    // A fixed width with word wrap makes a long text grow downward instead of widening the dialog.
    text_->setFixedWidth(300);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* top = new QHBoxLayout;
    top->addWidget(picture_);
    top->addSpacing(12);
    top->addWidget(text_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(makeButton(model, ControlRole::Confirm));
    buttons->addSpacing(16);
    buttons->addWidget(makeButton(model, ControlRole::Back));
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 14);
    layout->addLayout(top);
    layout->addSpacing(10);
    layout->addLayout(buttons);
}

void PathConfirmView::refreshContent(const Screen& model) {
    text_->setText(qs(model.text()));
    if (pictureFile_ != qs(model.picture())) {
        pictureFile_ = qs(model.picture());
        picture_->setPixmap(picture(pictureFile_));
    }
}

}  // namespace qingwu
