/*
 * Builds the opportunity dialog and keeps it in step with its screen model. The constructor lays
 * out two index bars, the situation text, four radio reactions bound to controls 0 to 3, a hint
 * with Confirm and Close, and a fixed picture on the right. refreshContent copies captions, text,
 * picture and the named values into these widgets, and shownValues reports the two indices and the
 * hint's visibility under the model's names.
 */
#include "screens/OpportunityView.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "content/GameWindowTexts.h"
#include "content/ScreenTexts.h"
#include "screens/GameApp.h"
#include "screens/PictureBox.h"
#include "screens/Style.h"

namespace qingwu {

namespace {

// colour: the chunk's colour by its name in the palette ("@name").
QProgressBar* indexBar(const char* colour, std::optional<Variant> look) {
    auto* bar = new QProgressBar;
    // Values above 24 are capped by refreshContent, which also replaces this "%v" format with the
    // index's own text.
    bar->setRange(0, 24);
    bar->setTextVisible(true);
    bar->setFormat(QStringLiteral("%v"));
    bar->setStyleSheet(style::withColours(
        QStringLiteral("QProgressBar { border: 1px solid @indexBarBorder; border-radius: 6px;"
                       " background: @indexBar; text-align: center; height: 16px; }"
                       "QProgressBar::chunk { border-radius: 5px; background: %1; }")
            .arg(QLatin1StringView(colour)),
        look));
    return bar;
}

}  // namespace

OpportunityView::OpportunityView(GameApp& app, const Screen& model) : ScreenView(app, model) {
    setStyleSheet(style::dialogSheet(lookOf(model)) +
                  style::withColours("QLabel#hint { color: @opportunityHint; }", lookOf(model)));
    picture_ = new PictureBox(QSize(300, 400), PictureBox::Sizing::Fixed);
    love_ = indexBar("@loveIndex", lookOf(model));
    career_ = indexBar("@careerIndex", lookOf(model));
    text_ = new QTextBrowser;
    text_->setMinimumHeight(120);
    const ScreenTexts::Opportunity& texts = app.session().tables().screens.opportunity;
    auto* bars = new QGridLayout;
    bars->addWidget(new QLabel(qs(texts.love)), 0, 0);
    bars->addWidget(love_, 0, 1);
    bars->addWidget(new QLabel(qs(texts.career)), 1, 0);
    bars->addWidget(career_, 1, 1);

    auto* frame = new QGroupBox(qs(texts.group));
    auto* options = new QVBoxLayout(frame);
    // Controls 0 to 3 become the four reactions; their captions are filled in later by
    // refreshContent.
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton;
        option->setCursor(Qt::PointingHandCursor);
        bindButton(i, option);
        options->addWidget(option);
    }
    hint_ = new QLabel(qs(texts.hint));
    hint_->setObjectName("hint");
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(hint_);
    bottom->addStretch();
    bottom->addWidget(makeButton(model, ControlRole::Confirm));
    bottom->addWidget(makeButton(model, ControlRole::Close));
    // The hint and the buttons come and go; each keeps its room, so nothing else moves.
    for (int i = 0; i < bottom->count(); ++i) {
        QWidget* widget = bottom->itemAt(i)->widget();
        // Layout items that are not widgets, such as the stretch, have no size policy and are
        // skipped.
        if (!widget) continue;
        QSizePolicy keepRoom = widget->sizePolicy();
        keepRoom.setRetainSizeWhenHidden(true);
        widget->setSizePolicy(keepRoom);
    }

    auto* left = new QVBoxLayout;
    left->addLayout(bars);
    left->addWidget(text_, 1);
    left->addWidget(frame);
    left->addLayout(bottom);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->addLayout(left, 1);
    layout->addWidget(picture_);
    resize(760, 440);
}

QMap<QString, QString> OpportunityView::shownValues() const {
    // isVisibleTo(this) reports the hint's own state relative to the view, so the answer holds
    // even while the view itself is hidden.
    return {{"aiqing", loveValue_}, {"shiye", careerValue_}, {"hint", hint_->isVisibleTo(this) ? "shown" : "hidden"}};
}

void OpportunityView::refreshContent(const Screen& model) {
    // Only as many options as the model has controls, up to four, get captions; a control widget
    // that is not a button is passed over.
    for (std::size_t i = 0; i < 4 && i < model.controls().size(); ++i)
        if (auto* option = qobject_cast<QAbstractButton*>(controlWidget(static_cast<int>(i))))
            option->setText(qs(model.controls()[i].caption));
    // Setting the text only when it differs keeps the browser's document, and so its scroll
    // position, across refreshes that change nothing.
    if (text_->toPlainText() != qs(model.text())) text_->setPlainText(qs(model.text()));
    if (pictureFile_ != qs(model.picture())) {
        pictureFile_ = qs(model.picture());
        picture_->setPixmap(picture(pictureFile_));
    }
    // Names other than these three are ignored; a name the model leaves out keeps the last value
    // or visibility.
    for (const auto& [name, value] : model.values(app().session())) {
        if (name == "aiqing") loveValue_ = qs(value);
        if (name == "shiye") careerValue_ = qs(value);
        if (name == "hint") hint_->setVisible(value == "shown");
    }
    // A bar tops out at 24; the index keeps its whole value in the bar's text.
    love_->setValue(std::min(24, static_cast<int>(loveValue_.trimmed().toDouble())));
    love_->setFormat(loveValue_.trimmed());
    career_->setValue(std::min(24, static_cast<int>(careerValue_.trimmed().toDouble())));
    career_->setFormat(careerValue_.trimmed());
}

}  // namespace qingwu
