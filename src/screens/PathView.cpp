#include "screens/PathView.h"

#include "content/Messages.h"
#include "screens/GameApp.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "content/Texts.h"
#include "screens/Style.h"
#include "session/PathScreen.h"

namespace qingwu {

PathView::PathView(GameApp& app, const Screen& model) : ScreenView(app, model) {
    setStyleSheet(style::dialogSheet(lookOf(model)) +
                  style::withColours("QLabel#exclamation { font-size: 15px; color: @text; }"
                                     "QPushButton { min-width: 150px; min-height: 30px; }",
                                     lookOf(model)));
    auto* photo = new QLabel;
    photo->setPixmap(picture(std::string(PathScreen::kPicture)));
    photo->setFixedSize(300, 360);
    photo->setScaledContents(true);

    auto* exclamation = new QLabel(qs(contentText("newgame.toml", "exclamation")));
    exclamation->setObjectName("exclamation");
    exclamation->setWordWrap(true);
    exclamation->setMinimumWidth(260);

    auto* right = new QVBoxLayout;
    right->addWidget(exclamation);
    right->addSpacing(10);
    for (const CareerPath& path : careerPaths(app.session().tables())) right->addWidget(makeButton(model, path.button), 0, Qt::AlignHCenter);
    right->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 18);
    layout->addWidget(photo);
    layout->addSpacing(16);
    layout->addLayout(right, 1);
}

}  // namespace qingwu
