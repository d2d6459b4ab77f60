/*
 * Builds the career-path choice screen: the fixed picture named by PathScreen on the left, and on
 * the right an exclamation from the new-game texts followed by one Path button per career path in
 * the tables. Nothing here depends on the model after construction, so refreshContent has nothing
 * to do.
 */
#include "screens/PathView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "content/Messages.h"
#include "content/NewGameTexts.h"
#include "screens/GameApp.h"
#include "screens/PictureBox.h"
#include "screens/Style.h"
#include "session/PathScreen.h"

namespace qingwu {

PathView::PathView(GameApp& app, const Screen& model) : ScreenView(app, model) {
    setStyleSheet(style::dialogSheet(lookOf(model)) +
                  style::withColours("QLabel#exclamation { font-size: 15px; color: @text; }"
                                     "QPushButton { min-width: 150px; min-height: 30px; }",
                                     lookOf(model)));
    auto* photo = new PictureBox(QSize(300, 360));
    photo->setPixmap(picture(std::string(PathScreen::kPicture)));

    auto* exclamation = new QLabel(qs(app.session().tables().newGame.exclamation));
    exclamation->setObjectName("exclamation");
    exclamation->setWordWrap(true);
    exclamation->setMinimumWidth(260);

    auto* right = new QVBoxLayout;
    right->addWidget(exclamation);
    right->addSpacing(10);
    // The button count follows careerPaths, so a table with more or fewer paths changes the
    // buttons without touching this view; button i takes path index i.
    for (std::size_t i = 0; i < careerPaths(app.session().tables()).size(); ++i)
        right->addWidget(makeButton(model, ControlRole::Path, static_cast<int>(i)), 0, Qt::AlignHCenter);
    right->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 18);
    layout->addWidget(photo);
    layout->addSpacing(16);
    layout->addLayout(right, 1);
}

}  // namespace qingwu
