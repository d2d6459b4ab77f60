/*
 * Lays out the life window: two checkable tab buttons for the screen's Page controls 0 and 1, a
 * hint beside them, the LifePages stack and a close button. refreshContent hands the model's
 * current page, the session's record and its duel to the stack, then makes the window title and
 * the hint follow that page.
 */
#include "screens/LifeView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <utility>

#include "content/DialogTexts.h"
#include "content/ScreenTexts.h"
#include "screens/GameApp.h"
#include "screens/Style.h"
#include "session/LifeScreen.h"

namespace qingwu {

// The :checked rule gives the tab of the page on show a filled look; hover thickens the border.
QString lifeTabSheet(Variant variant) {
    return style::withColours(
        "QPushButton#lifeTab { background: @lifeTab; border: 1px solid @border;"
        " border-radius: 14px;"
        "  padding: 5px 22px; font-size: 14px; color: @accent; }"
        "QPushButton#lifeTab:hover { border: 2px solid @accent; }"
        "QPushButton#lifeTab:checked { background: @accent; color: @lifeTabCheckedText;"
        " font-weight: bold; border: 1px solid @accent; }",
        variant);
}

LifeView::LifeView(GameApp& app, const Screen& model) : ScreenView(app, model) {
    setStyleSheet(style::screenSheet(model.variant()) + lifeTabSheet(model.variant()) +
                  style::withColours("QLabel#lifeHint { color: @hint; font-size: 12px; }", model.variant()));
    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(8);
    // Page numbers 0 and 1 select the screen's two Page controls. Being checkable lets the
    // :checked style apply.
    for (int page : {0, 1}) {
        QPushButton* button = makeButton(model, ControlRole::Page, page);
        button->setObjectName(QStringLiteral("lifeTab"));
        button->setCheckable(true);
        tabs->addWidget(button);
    }
    tabs->addSpacing(12);
    hint_ = new QLabel;
    hint_->setObjectName(QStringLiteral("lifeHint"));
    // Stretch factor 1 lets the hint take all the width the tabs leave.
    tabs->addWidget(hint_, 1);

    pages_ = new LifePages(model.variant());
    QPushButton* close = makeButton(model, ControlRole::Close);
    close->setMinimumWidth(96);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(10);
    layout->addLayout(tabs);
    layout->addWidget(pages_, 1);
    layout->addLayout(bottom);
    setMinimumSize(640, 460);
    resize(900, 640);
}

// Reports the page on show, empty before either page has been made.
QMap<QString, QString> LifeView::shownValues() const { return {{"page", pages_->page()}}; }

void LifeView::refreshContent(const Screen& model) {
    // The model handed to this view is taken to be a LifeScreen.
    const auto& life = static_cast<const LifeScreen&>(model);
    // No `whole` argument is passed, so in a duel the chart shows the friend only as far as the
    // player's record has come.
    pages_->showPage(life.page(), std::as_const(app().session()).lifeRecord(), app().session().tables(),
                     app().session().duel());
    // The title follows the page on show.
    setWindowTitle(QString::fromStdString(model.windowCaption()));
    const ScreenTexts::Life& texts = app().session().tables().screens.life;
    // The hint text is chosen by the same page name that was just shown.
    hint_->setText(qs(life.page() == "chart" ? texts.chartHint : texts.diaryHint));
}

}  // namespace qingwu
