#include "screens/StoryView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "content/StoryScript.h"
#include "screens/GameApp.h"
#include "screens/PictureBox.h"
#include "screens/Style.h"
#include "screens/TextView.h"
#include "session/StoryScreen.h"

namespace qingwu {

namespace {

constexpr int kPictureWidth = 560;

// The engine's CR LF line breaks as the text box shows them.
QString displayed(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

}  // namespace

StoryView::StoryView(GameApp& app, const Screen& model) : ScreenView(app, model) {
    // A story screen has no frame and no close box; it ends only through "离开".
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    const std::optional<Variant> look = lookOf(model);
    setStyleSheet(
        style::dialogSheet(look) +
        style::withColours(
            "QWidget#screenRoot { border: 2px solid @buttonBorder; }"
            "QTextBrowser { font-size: 15px; background: @page; }"
            "QLabel#picture { border: 1px solid @pageBorder; background: @pictureBackground; }",
            look));
    // The story's pictures are drawn at their own size in a box that keeps one size through it.
    picture_ = new PictureBox(QSize(kPictureWidth, 360), PictureBox::Sizing::Fixed);
    picture_->setObjectName("picture");
    shrinksToFit(picture_);
    text_ = new QTextBrowser;
    // The box is as tall as the story's longest line needs (the choices are the longest), so no
    // line needs the scroll bar and the window keeps one size through the story.
    std::vector<QString> texts;
    if (const auto* story = dynamic_cast<const StoryScreen*>(&model)) {
        for (const StoryPart& part : story->script().parts()) {
            texts.push_back(qs(part.title));
            for (const std::string& line : part.lines) texts.push_back(displayed(qs(line)));
        }
    }
    text_->setParent(this);
    text_->ensurePolished();  // the style sheet's font, for measuring
    text_->setFixedHeight(std::max(130, textBoxHeight(*text_, kPictureWidth, texts)));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (const auto& [role, index] : {std::pair{ControlRole::Choice, 0}, std::pair{ControlRole::Continue, 0},
                                      std::pair{ControlRole::Choice, 1}, std::pair{ControlRole::Leave, 0}}) {
        QPushButton* button = makeButton(model, role, index);
        button->setMinimumWidth(100);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 12);
    layout->addWidget(picture_, 0, Qt::AlignHCenter);
    layout->addWidget(text_);
    layout->addLayout(buttons);
}

void StoryView::refreshContent(const Screen& model) {
    const QString text = displayed(qs(model.text()));
    if (text_->toPlainText() != text) text_->setPlainText(text);
    if (pictureFile_ != qs(model.picture())) {
        pictureFile_ = qs(model.picture());
        picture_->setPixmap(picture(pictureFile_));
    }
    for (const auto& [name, value] : model.values(app().session()))
        if (name == "storyLine") storyLine_ = qs(value);
}

}  // namespace qingwu
