#include "screens/ReplayView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "screens/GameApp.h"
#include "screens/Style.h"
#include "session/ReplayScreen.h"
#include "session/Session.h"

namespace qingwu {

namespace {

QString valueOf(const NamedValues& values, std::string_view name) {
    for (const auto& [key, value] : values)
        if (key == name) return qs(value);
    return {};
}

}  // namespace

ReplayView::ReplayView(GameApp& app, const Screen& model)
    : ScreenView(app, model),
      title_(new QLabel(this)),
      progress_(new QLabel(this)),
      event_(new QLabel(this)),
      answer_(new QLabel(this)),
      verdict_(new QLabel(this)) {
    setMinimumWidth(420);
    setStyleSheet(style::dialogSheet() +
                  style::withColours("QLabel#title { color: @heading; font-weight: bold; font-size: 16px; }"
                                     "QLabel#progress { color: @text; }"
                                     "QLabel#event { color: @text; }"
                                     "QLabel#answer { color: @text; }"
                                     "QLabel#verdict { color: @negative; font-weight: bold; font-size: 16px; }"));
    title_->setObjectName("title");
    progress_->setObjectName("progress");
    event_->setObjectName("event");
    answer_->setObjectName("answer");
    verdict_->setObjectName("verdict");
    for (QLabel* label : {event_, answer_, verdict_}) {
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    }
    // The month's event and its answer keep the room of a few lines: the window never jumps from
    // month to month.
    ensurePolished();
    event_->setMinimumHeight(event_->fontMetrics().lineSpacing() * 3);
    answer_->setMinimumHeight(answer_->fontMetrics().lineSpacing() * 3);

    auto* speeds = new QHBoxLayout;
    for (int index = 0; index < 5; ++index) speeds->addWidget(makeButton(model, ControlRole::Playback, index));
    speeds->addStretch();
    speeds->addWidget(makeButton(model, ControlRole::Close));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 14);
    layout->setSpacing(8);
    layout->addWidget(title_);
    layout->addWidget(progress_);
    layout->addWidget(event_);
    layout->addWidget(answer_);
    layout->addWidget(verdict_);
    layout->addStretch();
    layout->addLayout(speeds);
}

void ReplayView::refreshContent(const Screen& model) {
    const NamedValues values = model.values(app().session());
    title_->setText(valueOf(values, "title"));
    progress_->setText(valueOf(values, "progress"));
    event_->setText(valueOf(values, "event"));
    const QString answer = valueOf(values, "answer");
    const QString result = valueOf(values, "result");
    answer_->setText(answer.isEmpty() ? result : answer + QLatin1Char('\n') + result);
    verdict_->setText(valueOf(values, "verdict"));
    verdict_->setVisible(!verdict_->text().isEmpty());
}

}  // namespace qingwu
