/*
 * The replay window builds its labels, bar, month frame, verdict and playback buttons once in the
 * constructor, and refreshContent then reads the replay screen's named values each time and writes
 * them into those widgets. The playback state and the marked speed become widget properties the
 * style sheet selects on, set through mark() so that only a change restyles. shownValues() reports
 * the same widgets back by name, and firstPlace() puts the window beside a visible owner.
 */
#include "screens/ReplayView.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "content/ScreenTexts.h"
#include "content/SharedLifeTexts.h"
#include "screens/GameApp.h"
#include "screens/Placement.h"
#include "screens/Style.h"
#include "session/ReplayScreen.h"
#include "session/Session.h"

namespace qingwu {

namespace {

// Linear search that takes the first entry of that name; a name the model does not give yields an
// empty string, which leaves its label blank and, for the verdict, hidden.
QString valueOf(const NamedValues& values, std::string_view name) {
    for (const auto& [key, value] : values)
        if (key == name) return qs(value);
    return {};
}

// Sets a property the style sheet reads, restyling the widget only when it changes: a playback
// left alone redraws nothing.
void mark(QWidget* widget, const char* name, const QString& value) {
    // A property never set reads as an empty string, so marking "" on a fresh widget also does
    // nothing.
    if (widget->property(name).toString() == value) return;
    widget->setProperty(name, value);
    // setProperty alone does not re-run the style sheet; unpolish then polish re-applies it so
    // selectors such as [state="paused"] take effect.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

// A label that keeps the room of `lines` lines of its type: the window never jumps from month to
// month.
void keepLines(QLabel* label, int lines) {
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // The height comes from the label's current font, so it depends on the style sheet's font
    // sizes having been applied first (see ensurePolished below).
    label->setMinimumHeight(label->fontMetrics().lineSpacing() * lines);
}

}  // namespace

ReplayView::ReplayView(GameApp& app, const Screen& model)
    : ScreenView(app, model),
      title_(new QLabel(this)),
      progress_(new QLabel(this)),
      state_(new QLabel(this)),
      bar_(new QProgressBar(this)),
      event_(new QLabel(this)),
      answer_(new QLabel(this)),
      result_(new QLabel(this)),
      verdict_(new QLabel(this)) {
    setMinimumWidth(480);
    setStyleSheet(style::dialogSheet(lookOf(model)) +
                  style::withColours(
                      "QLabel#title { color: @heading; font-weight: bold; font-size: 17px; }"
                      "QLabel#progress { color: @accent; font-size: 15px; font-weight: bold; }"
                      "QLabel#state { font-size: 12px; font-weight: bold; border-radius: 9px; padding: 1px 10px;"
                      "  color: @lifeTabCheckedText; background: @accent; }"
                      "QLabel#state[state=\"paused\"] { color: @accent; background: @panel;"
                      "  border: 1px solid @border; }"
                      "QLabel#state[state=\"ended\"], QLabel#state[state=\"mismatch\"] { color: @quietText;"
                      "  background: @panel; border: 1px solid @border; }"
                      "QProgressBar { border: none; background: @panel; border-radius: 3px; }"
                      "QProgressBar::chunk { background: @accent; border-radius: 3px; }"
                      "QFrame#month { background: @page; border: 1px solid @pageBorder; border-radius: 8px; }"
                      "QLabel#event { color: @text; font-size: 14px; }"
                      "QLabel#answer { color: @accent; font-size: 14px; font-weight: bold; }"
                      "QLabel#result { color: @quietText; font-size: 13px; }"
                      "QLabel#verdict { font-size: 15px; font-weight: bold; color: @heading; padding: 6px 10px;"
                      "  border-radius: 8px; background: @panel; border: 1px solid @border; }"
                      "QLabel#verdict[state=\"mismatch\"] { font-size: 20px; color: @negative;"
                      "  border: 2px solid @negative; }"
                      "QPushButton#speed[current=\"true\"] { color: @lifeTabCheckedText; background: @accent;"
                      "  border-color: @accent; font-weight: bold; }",
                      lookOf(model)));
    title_->setObjectName("title");
    progress_->setObjectName("progress");
    state_->setObjectName("state");
    event_->setObjectName("event");
    answer_->setObjectName("answer");
    result_->setObjectName("result");
    verdict_->setObjectName("verdict");
    verdict_->setWordWrap(true);
    verdict_->setAlignment(Qt::AlignCenter);
    bar_->setTextVisible(false);
    bar_->setFixedHeight(6);
    // Polishes this widget and its children now, so the fontMetrics used below reflect the sheet's
    // sizes (14px event, 15px verdict) rather than the default font.
    ensurePolished();
    keepLines(event_, 3);
    keepLines(answer_, 1);
    keepLines(result_, 3);
    // The verdict's place is kept from the first month: the end does not push the buttons down.
    QSizePolicy keep = verdict_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    verdict_->setSizePolicy(keep);
    // Two lines of the verdict's font; with the size kept when hidden, this room is held from the
    // first month on.
    verdict_->setMinimumHeight(verdict_->fontMetrics().lineSpacing() * 2);

    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(progress_);
    progressRow->addStretch();
    progressRow->addWidget(state_, 0, Qt::AlignVCenter);

    auto* month = new QFrame(this);
    month->setObjectName("month");
    auto* monthLayout = new QVBoxLayout(month);
    monthLayout->setContentsMargins(12, 10, 12, 10);
    monthLayout->setSpacing(4);
    monthLayout->addWidget(event_);
    monthLayout->addWidget(answer_);
    monthLayout->addWidget(result_);

    // Pause and go on take turns in one place; the speeds side by side, the one on show marked.
    auto* controls = new QHBoxLayout;
    controls->setSpacing(6);
    // Playback buttons 0 and 1 share one slot; refreshFrom shows and hides each from the model's
    // visible flag. A control the model lacks still yields a button, captionless and unbound, so
    // these pointers are never null.
    QPushButton* pause = makeButton(model, ControlRole::Playback, 0);
    QPushButton* resume = makeButton(model, ControlRole::Playback, 1);
    auto* toggle = new QWidget(this);
    auto* toggleLayout = new QHBoxLayout(toggle);
    toggleLayout->setContentsMargins(0, 0, 0, 0);
    // Both buttons get the wider caption's width plus 16 (sizes of 60 and 72 give 88), so the slot
    // does not change width when they swap.
    const int toggleWidth = std::max(pause->sizeHint().width(), resume->sizeHint().width()) + 16;
    for (QPushButton* button : {pause, resume}) {
        button->setObjectName("primary");
        button->setMinimumWidth(toggleWidth);
        toggleLayout->addWidget(button);
    }
    // The place stays when the playback has ended and neither shows.
    toggle->setMinimumWidth(toggleWidth);
    controls->addWidget(toggle);
    controls->addSpacing(8);
    // Playback buttons 2 and 3 are the two speeds whose "current" property refreshContent marks.
    normalSpeed_ = makeButton(model, ControlRole::Playback, 2);
    fastSpeed_ = makeButton(model, ControlRole::Playback, 3);
    for (QPushButton* speed : {normalSpeed_, fastSpeed_}) {
        speed->setObjectName("speed");
        controls->addWidget(speed);
    }
    controls->addSpacing(8);
    controls->addWidget(makeButton(model, ControlRole::Playback, 4));
    controls->addStretch();
    controls->addWidget(makeButton(model, ControlRole::Close));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 14);
    layout->setSpacing(8);
    layout->addWidget(title_);
    layout->addLayout(progressRow);
    layout->addWidget(bar_);
    layout->addSpacing(2);
    layout->addWidget(month);
    layout->addWidget(verdict_);
    layout->addStretch();
    layout->addLayout(controls);
}

QPoint ReplayView::firstPlace(const QRect& area, QMargins frame) const {
    // Falls back to the base placement, centred on the screen's area, when there is no owner or it
    // is hidden.
    if (owner() && owner()->isVisible()) return placedBeside(owner()->frameGeometry(), size(), frame, area);
    return ScreenView::firstPlace(area, frame);
}

// "speedMarked" is the caption of the speed button marked current, checking the normal one first;
// it is empty until a marking has happened. "verdict" is empty while the verdict is hidden.
QMap<QString, QString> ReplayView::shownValues() const {
    return {{"title", title_->text()},
            {"progress", progress_->text()},
            {"stateText", state_->text()},
            {"month", QString::number(bar_->value())},
            {"event", event_->text()},
            {"answer", answer_->text()},
            {"result", result_->text()},
            {"verdict", verdict_->isVisible() ? verdict_->text() : QString()},
            {"speedMarked", normalSpeed_->property("current").toString() == QLatin1String("true") ? normalSpeed_->text()
                      : fastSpeed_->property("current").toString() == QLatin1String("true") ? fastSpeed_->text()
                                                                                           : QString()}};
}

void ReplayView::refreshContent(const Screen& model) {
    // The model given here is taken to be a ReplayScreen; the cast makes no check.
    const auto& replay = static_cast<const ReplayScreen&>(model);
    const SharedLifeTexts& texts = app().session().tables().screens.sharedLife;
    const NamedValues values = model.values(app().session());
    title_->setText(valueOf(values, "title"));
    progress_->setText(valueOf(values, "progress"));
    // A life of no months still shows an empty bar, never Qt's busy one.
    const int months = std::max(1, replay.months());
    // Setting the range only on a change keeps a steady playback from resetting the bar.
    if (bar_->maximum() != months) bar_->setRange(0, months);
    // A month outside the range is held to its ends: month 13 of 12 shows a full bar.
    bar_->setValue(std::clamp(replay.month(), 0, months));
    const QString state = valueOf(values, "state");
    mark(state_, "state", state);
    // Only "playing" and "paused" have a caption; any other state, such as "ended", leaves the
    // text empty and the label hidden.
    state_->setText(qs(state == QLatin1String("playing")  ? texts.playing
                       : state == QLatin1String("paused") ? texts.paused
                                                          : std::string()));
    state_->setVisible(!state_->text().isEmpty());
    event_->setText(valueOf(values, "event"));
    answer_->setText(valueOf(values, "answer"));
    result_->setText(valueOf(values, "result"));
    const QString verdict = valueOf(values, "verdict");
    // The verdict takes the playback state too, so the sheet's mismatch rule enlarges it in the
    // negative colour.
    mark(verdict_, "state", state);
    verdict_->setText(verdict);
    verdict_->setVisible(!verdict.isEmpty());
    // The speed on show is the one that cannot be chosen again; at the end, when neither can, the
    // last one stays marked.
    const auto enabled = [&model](ControlRole role, int index) {
        // A role the model does not have (index below 0) counts as disabled.
        const int at = model.indexOfRole(role, index);
        return at >= 0 && model.controls()[static_cast<std::size_t>(at)].enabled;
    };
    const bool normal = enabled(ControlRole::Playback, 2), fast = enabled(ControlRole::Playback, 3);
    // Only when exactly one speed can be chosen is it clear which is on show: normal disabled and
    // fast enabled marks normal "true" and fast "false". When both are enabled or both disabled,
    // as at the end, the previous marks stay.
    if (normal != fast) {
        mark(normalSpeed_, "current", normal ? QStringLiteral("false") : QStringLiteral("true"));
        mark(fastSpeed_, "current", fast ? QStringLiteral("false") : QStringLiteral("true"));
    }
}

}  // namespace qingwu
