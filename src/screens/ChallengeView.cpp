#include "screens/ChallengeView.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "content/ChallengeTexts.h"
#include "content/ScreenTexts.h"
#include "screens/GameApp.h"
#include "screens/Style.h"
#include "session/ChallengeScreen.h"

namespace qingwu {

ChallengeView::ChallengeView(GameApp& app, const Screen& model)
    : ScreenView(app, model),
      intro_(new QLabel(this)),
      fixes_(new QLabel(this)),
      problem_(new QLabel(this)) {
    const auto& challenge = static_cast<const ChallengeScreen&>(model);
    const ScreenTexts::Challenge& texts = app.session().tables().screens.challenge;
    setMinimumWidth(460);
    setStyleSheet(
        style::dialogSheet() +
        style::withColours(
            "QLabel#intro { color: @text; }"
            "QLabel#dayTitle { color: @heading; font-weight: bold; font-size: 16px; }"
            "QLabel#nextIn { color: @text; }"
            "QLabel#fixesHeading { color: @heading; font-weight: bold; }"
            "QLabel#fixes { color: @text; }"
            "QLabel#problem { color: @negative; }"
            "QLabel#duel { color: @heading; font-weight: bold; background: @panel;"
            "  border: 1px solid @border; border-left: 4px solid @friend;"
            "  border-radius: 6px; padding: 6px 10px; }"
            "QLineEdit#code { font-size: 20px; padding: 4px 8px; letter-spacing: 2px; }"));
    intro_->setObjectName("intro");
    intro_->setWordWrap(true);
    intro_->setText(qs(challenge.intro()));

    auto* codeRow = new QHBoxLayout;
    const int boxIndex = model.inputIndex(texts.code);
    auto* label = new QLabel(qs(texts.code), this);
    box_ = new QLineEdit(this);
    box_->setObjectName("code");
    box_->setMaxLength(32);
    box_->setPlaceholderText(QStringLiteral("XXXX-XXXX-XX"));
    box_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    label->setBuddy(box_);
    bindInput(boxIndex, box_);
    // What the code fixes follows each keystroke, before the player presses anything.
    connect(box_, &QLineEdit::textEdited, this, [this, &app] {
        if (const Screen* now = app.session().windows().find(screenId().toStdString())) refreshContent(*now);
    });
    codeRow->addWidget(label);
    codeRow->addWidget(box_, 1);

    heading_ = new QLabel(qs(texts.fixes), this);
    heading_->setObjectName("fixesHeading");
    fixes_->setObjectName("fixes");
    fixes_->setWordWrap(true);
    fixes_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    problem_->setObjectName("problem");
    problem_->setWordWrap(true);

    // A friend's shared life, watched or raced: a row of its own under the box, the line of a duel
    // armed under it. The line keeps its room while there is none: the window never jumps.
    auto* shared = new QHBoxLayout;
    shared->setSpacing(8);
    for (int index : {1, 2})
        if (model.indexOfRole(ControlRole::SharedLife, index) >= 0)
            shared->addWidget(makeButton(model, ControlRole::SharedLife, index));
    shared->addStretch();
    duel_ = new QLabel(this);
    duel_->setObjectName("duel");
    duel_->setWordWrap(true);
    duel_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* begin = makeButton(model, ControlRole::Confirm);
    begin->setObjectName("primary");
    buttons->addWidget(begin);
    buttons->addWidget(makeButton(model, ControlRole::Close));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 18);
    layout->setSpacing(10);
    // The day's window names its day in Beijing and the time until the next one above the rest.
    if (!challenge.dayTitle().empty()) {
        auto* dayRow = new QHBoxLayout;
        auto* dayTitle = new QLabel(qs(challenge.dayTitle()), this);
        dayTitle->setObjectName("dayTitle");
        auto* nextIn = new QLabel(qs(challenge.nextIn()), this);
        nextIn->setObjectName("nextIn");
        dayRow->addWidget(dayTitle);
        dayRow->addStretch();
        dayRow->addWidget(nextIn);
        layout->addLayout(dayRow);
    }
    layout->addWidget(intro_);
    layout->addLayout(codeRow);
    layout->addLayout(shared);
    layout->addWidget(duel_);
    layout->addWidget(heading_);
    // What a code fixes (up to seven lines) and why a code is refused share one place, kept the
    // size of the longest list: the window never jumps as the player types.
    ensurePolished();
    fixes_->setMinimumHeight(fixes_->fontMetrics().lineSpacing() * 7);
    fixes_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // Two lines of the duel's line, framed as it is shown.
    duel_->setText(QStringLiteral("\n"));
    duel_->setMinimumHeight(duel_->sizeHint().height());
    duel_->setText({});
    duel_->hide();
    for (QWidget* part : {static_cast<QWidget*>(heading_), static_cast<QWidget*>(fixes_),
                          static_cast<QWidget*>(duel_)}) {
        QSizePolicy policy = part->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        part->setSizePolicy(policy);
    }
    auto* place = new QGridLayout;
    place->addWidget(fixes_, 0, 0, Qt::AlignTop);
    place->addWidget(problem_, 0, 0, Qt::AlignTop);
    layout->addLayout(place);
    layout->addStretch();
    layout->addLayout(buttons);
    // The keyboard starts in the box: the player came to type or paste a code.
    box_->setFocus(Qt::OtherFocusReason);
}

void ChallengeView::refreshContent(const Screen& model) {
    const auto& challenge = static_cast<const ChallengeScreen&>(model);
    std::string problem;
    const bool read = challenge.code(&problem).has_value();
    QStringList lines;
    for (const std::string& line : challenge.fixedChoices()) lines << qs(line);
    fixes_->setText(lines.join(QLatin1Char('\n')));
    fixes_->setVisible(read);
    heading_->setVisible(read);
    // A box still being filled in is no mistake yet (a start tried earlier says why in a message
    // box).
    problem_->setText(qs(problem));
    problem_->setVisible(!read && challenge.filledIn());
    QString duel;
    for (const auto& [name, value] : model.values(app().session()))
        if (name == "duel") duel = qs(value);
    duel_->setText(duel);
    duel_->setVisible(!duel.isEmpty());
}

QMap<QString, QString> ChallengeView::shownValues() const {
    return {{"duel", duel_->isVisible() ? duel_->text() : QString()}};
}

}  // namespace qingwu
