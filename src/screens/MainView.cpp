/*
 * Builds the main game screen: a status panel with the player's values and a hidden column for a
 * duel friend, the job, car, house and partner lines, a challenge code, the months left and the
 * next-month button on the left. On the right sit the work-day slider, free hours, pay and a grid
 * of activity buttons, with the venue bar and the menus built from the screen's controls. The
 * panels live on a stage widget: each resize of the stage runs placeContent, which picks a scale
 * and centres the content. applyScale restyles type, spacings and margins from the values
 * recordLayoutMetrics stored at construction. refreshContent routes the model's named values into
 * labels and switches the duel column on or off.
 */
#include "screens/MainView.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QStyleFactory>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "content/MainTexts.h"
#include "content/SharedLifeTexts.h"
#include "core/MonthlyPlan.h"
#include "screens/GameApp.h"
#include "screens/Style.h"
#include "session/MainScreen.h"
#include "session/Session.h"

namespace qingwu {

namespace {

// Takes the view's data and size, so the text needs no terminating null.
QString label(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Keyboard mnemonics of the menu titles; the menus' own names stay the engine's.
QString menuTitle(const ScreenTexts::Main& texts, const std::string& group) {
    // Only the game, options and help groups get a mnemonic; any other group keeps its plain name.
    if (group == texts.gameMenu) return qs(group) + QStringLiteral("(&G)");
    if (group == texts.optionsMenu) return qs(group) + QStringLiteral("(&O)");
    if (group == texts.helpMenu) return qs(group) + QStringLiteral("(&H)");
    return qs(group);
}

// The platform's slider drawn larger: groove, handle and tick marks grow with the window.
class ScaledSliderStyle final : public QProxyStyle {
public:
    // Wraps a fresh copy of the application's current style, looked up by name, so the slider
    // keeps the platform's look and only the sizes below change.
    ScaledSliderStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
    void setScale(double scale) { scale_ = scale; }
    // Four slider metrics are multiplied by the scale and rounded, for example 20 at scale 1.5
    // gives 30; every other metric passes through unchanged.
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        const int value = QProxyStyle::pixelMetric(metric, option, widget);
        switch (metric) {
            case PM_SliderThickness:
            case PM_SliderLength:
            case PM_SliderControlThickness:
            case PM_SliderTickmarkOffset: return static_cast<int>(std::lround(value * scale_));
            default: return value;
        }
    }

private:
    double scale_ = 1;
};

// The default window and the share of it the panels have; larger windows scale from here.
constexpr QSize kDefaultSize(880, 660);
// How far the panels may stretch beyond the scaled composition before it is centred instead.
constexpr double kWidthSlack = 1.1;
// Example: at scale 1 the content may be at most 10% wider and 5% taller than the base stage; any
// more room is left as an even margin around it.
constexpr double kHeightSlack = 1.05;
// The least scale: a small screen (960 x 540 at twice the density) still shows every panel whole.
constexpr double kLeastScale = 0.65;

}  // namespace

MainView::MainView(GameApp& app, const Screen& model)
    : ScreenView(app, model), variant_(model.variant()), texts_(static_cast<const MainScreen&>(model).texts()) {
    // pointSizeF is -1 when the application font is set in pixels; in that case the member's own
    // initial value is kept as the base.
    const double points = QApplication::font().pointSizeF();
    if (points > 0) baseFontPoints_ = points;

    content_ = new QWidget;
    auto* left = new QVBoxLayout;
    left->addWidget(buildStatusPanel(model));
    left->addStretch(1);
    // The job, car, house and partner; in a duel, the friend's beside each, in the column of the
    // friend's values above.
    auto* lines = new QGridLayout;
    lines->setHorizontalSpacing(8);
    lines->setVerticalSpacing(6);
    int lineRow = 0;
    // These names are the keys refreshContent matches against the model's values, both plain and
    // with the "friend." prefix. The friend's labels start hidden.
    for (const char* field : {"jobTitle", "car", "house", "partner"}) {
        auto* line = new QLabel;
        line->setObjectName("line");
        line->setAlignment(Qt::AlignCenter);
        values_[field] = line;
        lines->addWidget(line, lineRow, 0);
        auto* friendLine = new QLabel;
        friendLine->setObjectName("friendLine");
        friendLine->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        friendLine->setAccessibleName(
            qs(this->app().session().tables().screens.sharedLife.friendName));
        friendLine->hide();
        friends_[field] = friendLine;
        lines->addWidget(friendLine, lineRow, 1);
        ++lineRow;
    }
    left->addLayout(lines);
    left->addStretch(1);
    // A challenge game's code, shown only in one.
    auto* challenge = new QLabel;
    challenge->setObjectName("challenge");
    challenge->setAlignment(Qt::AlignCenter);
    challenge->setTextInteractionFlags(Qt::TextSelectableByMouse);
    challenge->hide();
    // Hidden until refreshContent receives a non-empty challenge value.
    values_["challenge"] = challenge;
    left->addWidget(challenge);
    auto* monthRow = new QHBoxLayout;
    auto* before = new QLabel(label(texts_.labels.monthsBefore));
    before->setObjectName("months");
    auto* months = new QLabel;
    months->setObjectName("monthsNumber");
    // The number is announced under the words that stand before and after it.
    months->setAccessibleName(label(texts_.labels.monthsBefore) + label(texts_.labels.monthsAfter));
    values_["monthsLeft"] = months;
    auto* after = new QLabel(label(texts_.labels.monthsAfter));
    after->setObjectName("months");
    monthRow->addStretch();
    monthRow->addWidget(before);
    monthRow->addWidget(months);
    monthRow->addWidget(after);
    monthRow->addStretch();
    left->addLayout(monthRow);
    QPushButton* next = makeButton(model, ControlRole::NextMonth);
    next->setObjectName("next");
    left->addWidget(next);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 2);
    columns->addSpacing(8);
    columns->addWidget(buildPlanPanel(model), 3);

    auto* contentLayout = new QVBoxLayout(content_);
    contentLayout->setContentsMargins(12, 8, 12, 12);
    contentLayout->addLayout(columns, 1);
    contentLayout->addWidget(buildVenueBar(model));

    // The stage takes the room below the menus; the panels sit centred on it at their scale.
    auto* stage = new QWidget;
    // content_ is a child of the stage but not in any layout: only placeContent gives it a
    // position and size.
    content_->setParent(stage);
    // The stage's resize events reach eventFilter, which re-places the content.
    stage->installEventFilter(this);

    buildMenus(model);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setMenuBar(menuBar_);
    root->addWidget(stage);
    // Must run after every layout under content_ exists and before the first applyScale, since
    // scaling always starts from these recorded values. The root layout and the menu bar are not
    // under content_, so they never scale.
    recordLayoutMetrics();
    applyScale(1);
    resize(kDefaultSize);
    // The least window is 880×0.65 by 660×0.65, that is 572 by 429.
    setMinimumSize(kDefaultSize * kLeastScale);
}

MainView::~MainView() = default;

QWidget* MainView::buildStatusPanel(const Screen& model) {
    auto* box = new QGroupBox(label(texts_.labels.status));
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    // Kept so applyScale can draw the rows closer in a duel.
    statusGrid_ = grid;
    // In a duel, a column of the friend's values of the same month beside the player's, under the
    // friend's name; hidden, it takes no room.
    friendHead_ = new QLabel(qs(app().session().tables().screens.sharedLife.friendName));
    friendHead_->setObjectName("friendHead");
    friendHead_->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    friendHead_->hide();
    // The friend's heading takes row 0, column 2, so the value rows start at row 1.
    grid->addWidget(friendHead_, 0, 2);
    int row = 1;
    for (const auto& [field, text] : static_cast<const MainScreen&>(model).statusLabels()) {
        auto* label = new QLabel(qs(text));
        label->setObjectName("fieldLabel");
        auto* number = new QLabel;
        number->setObjectName("number");
        number->setAccessibleName(qs(text));
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Each number is both looked up by field name for refreshes and listed in numbers_ for its
        // width.
        values_[qs(field)] = number;
        numbers_.push_back(number);
        grid->addWidget(label, row, 0);
        grid->addWidget(number, row, 1);
        auto* friendNumber = new QLabel;
        friendNumber->setObjectName("friendNumber");
        // Read out as the friend's name followed by the field's name.
        friendNumber->setAccessibleName(friendHead_->text() + qs(text));
        friendNumber->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        friendNumber->hide();
        friends_[qs(field)] = friendNumber;
        grid->addWidget(friendNumber, row, 2);
        ++row;
    }
    return box;
}

QWidget* MainView::buildPlanPanel(const Screen& model) {
    auto* box = new QGroupBox(label(texts_.labels.plan));
    auto* layout = new QVBoxLayout(box);

    auto* sliderRow = new QHBoxLayout;
    auto* work = new QLabel(label(texts_.labels.workSide));
    work->setObjectName("fieldLabel");
    auto* free = new QLabel(label(texts_.labels.freeSide));
    free->setObjectName("fieldLabel");
    slider_ = new QSlider(Qt::Horizontal);
    slider_->setRange(kMinWorkDays, kMaxWorkDays);
    slider_->setSingleStep(1);
    slider_->setPageStep(5);
    slider_->setValue(kNormalWorkDays);
    // Work days to the left, free time to the right: more work days sit further left.
    slider_->setInvertedAppearance(true);
    slider_->setInvertedControls(true);
    slider_->setTickPosition(QSlider::TicksBelow);
    slider_->setTickInterval(1);
    auto* sliderStyle = new ScaledSliderStyle;
    // The slider's ownership also deletes the style with it.
    sliderStyle->setParent(slider_);  // lives as long as the slider that uses it
    slider_->setStyle(sliderStyle);
    sliderStyle_ = sliderStyle;
    const int sliderIndex = model.indexOf("slider");
    slider_->setToolTip(qs(model.controls()[static_cast<std::size_t>(sliderIndex)].tooltip));
    slider_->setAccessibleName(label(texts_.labels.workSide));
    slider_->setAccessibleDescription(slider_->toolTip());
    // The slider is bound to the slider control's index; its tooltip and description come from the
    // same control.
    bindSlider(sliderIndex, slider_);
    sliderRow->addWidget(work);
    sliderRow->addWidget(slider_, 1);
    sliderRow->addWidget(free);
    layout->addLayout(sliderRow);

    auto* hoursRow = new QHBoxLayout;
    auto* hoursBefore = new QLabel(label(texts_.labels.freeHoursBefore));
    auto* hours = new QLabel;
    hours->setObjectName("planNumber");
    hours->setAccessibleName(label(texts_.labels.freeHoursBefore));
    values_["freeHours"] = hours;
    hours->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    hoursRow->addWidget(hoursBefore);
    hoursRow->addWidget(hours);
    hoursRow->addWidget(new QLabel(label(texts_.labels.freeHoursAfter)));
    hoursRow->addStretch();
    auto* pay = new QLabel;
    pay->setObjectName("planNumber");
    QString payName = label(texts_.labels.workIncome);
    // remove works on payName in place, so the spoken name loses its colons while the visible
    // label below keeps them.
    pay->setAccessibleName(payName.remove(QLatin1Char(':')));
    values_["workIncome"] = pay;
    pay->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    hoursRow->addWidget(new QLabel(label(texts_.labels.workIncome)));
    hoursRow->addWidget(pay);
    layout->addLayout(hoursRow);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    // The grid is filled column by column, six rows to a column. Example: the sixth button goes to
    // row 5 of column 0, count becomes 6, and the seventh starts row 0 of column 1.
    int column = 0, row = 0, count = 0;
    for (std::size_t i = 0; i < model.controls().size(); ++i) {
        const Control& control = model.controls()[i];
        if (control.role != ControlRole::Activity) continue;
        auto* button = new QPushButton(qs(control.caption));
        button->setObjectName("activity");
        button->setIcon(QIcon(picture(control.icon)));
        // Expanding vertically lets the buttons share the height the plan panel gets.
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        button->setToolTip(qs(control.tooltip));
        button->setCursor(Qt::PointingHandCursor);
        bindButton(static_cast<int>(i), button);
        activities_.push_back(button);
        grid->addWidget(button, row, column);
        ++count;
        row = count % 6;
        column = count / 6;
    }
    layout->addSpacing(6);
    // Enlarging the window gives the activity buttons the room.
    layout->addLayout(grid, 1);
    return box;
}

QWidget* MainView::buildVenueBar(const Screen& model) {
    auto* bar = new QGroupBox(label(texts_.labels.city));
    auto* layout = new QGridLayout(bar);
    int column = 0;
    std::map<std::string, int> seen;
    for (std::size_t i = 0; i < model.controls().size(); ++i) {
        const Control& control = model.controls()[i];
        if (control.role != ControlRole::Venue) continue;
        // The first button with a caption opens a new column; a later button with the same caption
        // goes into the column of the latest new caption. Example: A, A, B puts both A buttons in
        // column 0 and B in column 1.
        const int nth = ++seen[control.caption];
        auto* button = new QPushButton(qs(control.caption));
        button->setObjectName("venue");
        button->setIcon(QIcon(picture(control.icon)));
        button->setCursor(Qt::PointingHandCursor);
        bindButton(static_cast<int>(i), button);
        venues_.push_back(button);
        // A disabled twin stands in the same place as its venue's button.
        if (nth == 1) ++column;
        layout->addWidget(button, 0, column - 1);
    }
    return bar;
}

void MainView::buildMenus(const Screen& model) {
    menuBar_ = new QMenuBar(this);
    // One menu per group, created when the group's first entry appears, so the menus follow the
    // order of the controls.
    std::map<std::string, QMenu*> menus;
    for (std::size_t i = 0; i < model.controls().size(); ++i) {
        const Control& control = model.controls()[i];
        if (control.kind != ControlKind::MenuEntry) continue;
        QMenu*& menu = menus[control.group];
        if (!menu) menu = menuBar_->addMenu(menuTitle(texts_, control.group));
        QAction* action = menu->addAction(qs(control.caption));
        // F1 anywhere on the main screen asks for the game's help, as its menu entry does.
        if (control.caption == texts_.help) action->setShortcut(QKeySequence(Qt::Key_F1));
        bindAction(static_cast<int>(i), action);
    }
}

// Grid layouts keep horizontal and vertical spacing apart, so both are stored; other layouts keep
// -1 there and use the single spacing.
void MainView::recordLayoutMetrics() {
    for (QLayout* layout : content_->findChildren<QLayout*>()) {
        LayoutMetrics metrics{layout, layout->spacing(), -1, -1, layout->contentsMargins()};
        if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            metrics.horizontal = grid->horizontalSpacing();
            metrics.vertical = grid->verticalSpacing();
        }
        layouts_.push_back(metrics);
    }
}

QString MainView::styleSheetFor(double scale) const {
    // px rounds a scaled size, for example px(14) at scale 1.5 gives "21".
    auto px = [scale](double size) { return QString::number(std::lround(size * scale)); };
    // The font size keeps one decimal: a 9pt base at scale 1.5 gives "13.5".
    const QString text = QString::number(baseFontPoints_ * scale, 'f', 1);
    return style::screenSheet(variant_) +
           // Everything of the panels grows with the window: type, frames and the room inside
           // buttons.
           QStringLiteral(
               "QLabel, QGroupBox, QPushButton { font-size: %1pt; }"
               "QGroupBox { border-radius: %2px; margin-top: %3px; }"
               "QPushButton { padding: %4px %5px; border-radius: %6px; }")
               .arg(text, px(10), px(14), px(5), px(10), px(7)) +
           style::withColours(
               QStringLiteral(
                   "QLabel#number { color: @number; background: @numberBackground;"
                   " border: 1px solid @border; border-radius: %1px;"
                   "  font-size: %2px; font-weight: bold; padding: %3px %4px; min-height: %5px; }"
                   "QLabel#fieldLabel { color: @accent; font-size: %6px; font-weight: bold; }"
                   "QLabel#line { color: @accent; font-size: %6px; }"
                   "QLabel#challenge { color: @heading; font-size: %6px; font-weight: bold; }"
                   "QLabel#months { color: @accent; font-size: %2px; }"
                   "QMenuBar { background: @panel; }"
                   "QLabel#monthsNumber { color: @number; background: @numberBackground;"
                   " border-radius: %7px; font-size: %8px;  font-weight: bold; padding: 0 %9px; }"
                   "QLabel#planNumber { color: @number; background: @numberBackground;"
                   " border-radius: %10px; font-weight: bold;"
                   "  padding: %11px %12px; font-size: %13px; }"
                   // Money below zero must not read like money in hand.
                   "QLabel#number[negative=\"true\"], QLabel#planNumber[negative=\"true\"]"
                   " { color: @negative; }")
                   .arg(px(5), px(15), px(1), px(8), px(24), px(14), px(5), px(20), px(8))
                   .arg(px(4), px(1), px(6), px(14)),
               variant_) +
           // A duel's friend: the column of values and the lines under the player's.
           style::withColours(
               QStringLiteral("QLabel#friendHead, QLabel#friendNumber { color: @friend;"
                              " font-size: %1px; font-weight: bold; }"
                              "QLabel#friendLine { color: @friend; font-size: %2px; }")
                   .arg(px(14), px(12)),
               variant_) +
           QStringLiteral(
               "QPushButton#activity { min-height: %1px; font-size: %2px; }"
               "QPushButton#next { min-height: %3px; font-size: %4px; font-weight: bold; }"
               "QPushButton#venue { min-height: %5px; font-size: %6px; font-weight: bold; }")
               .arg(px(28), px(13), px(34), px(15), px(32), px(14));
}

void MainView::applyScale(double scale) {
    scale_ = scale;
    // Negative values, such as the -1 that leaves a spacing to the style, pass through unscaled.
    // Example: 6 at scale 1.5 gives 9.
    auto scaled = [scale](int size) { return size < 0 ? size : static_cast<int>(std::lround(size * scale)); };
    setStyleSheet(styleSheetFor(scale));
    for (const LayoutMetrics& metrics : layouts_) {
        // A recorded layout that reads as null is skipped.
        if (!metrics.layout) continue;
        if (auto* grid = qobject_cast<QGridLayout*>(metrics.layout.data())) {
            grid->setHorizontalSpacing(scaled(metrics.horizontal));
            grid->setVerticalSpacing(scaled(metrics.vertical));
        } else {
            // Non-grid layouts get back their single recorded spacing, scaled.
            metrics.layout->setSpacing(scaled(metrics.spacing));
        }
        const QMargins& m = metrics.margins;
        metrics.layout->setContentsMargins(scaled(m.left()), scaled(m.top()), scaled(m.right()), scaled(m.bottom()));
    }
    // Beside the friend's column the player's numbers leave it room, and the rows stand closer
    // for its heading.
    const bool duel = friendHead_->isVisibleTo(this);
    // Beside the friend's column the player's numbers shrink from 150 to 120 so both columns fit.
    for (QLabel* number : numbers_) number->setMinimumWidth(scaled(duel ? 120 : 150));
    // The grid's recorded spacing was restored just above, so ending a duel brings the rows back
    // apart without another step.
    if (duel) statusGrid_->setVerticalSpacing(scaled(2));
    for (QPushButton* button : activities_) {
        button->setIconSize(QSize(scaled(24), scaled(24)));
        button->setMaximumHeight(scaled(64));
    }
    for (QPushButton* button : venues_) button->setIconSize(QSize(scaled(24), scaled(24)));
    // The slider must re-query its metrics after the scale changes, so it is asked for new
    // geometry and a repaint.
    static_cast<ScaledSliderStyle*>(sliderStyle_)->setScale(scale);
    slider_->updateGeometry();
    slider_->update();
}

bool MainView::eventFilter(QObject* watched, QEvent* event) {
    // Only the stage's resizes re-place the content; every event still goes on to the base class.
    if (event->type() == QEvent::Resize && watched == content_->parentWidget()) placeContent();
    return ScreenView::eventFilter(watched, event);
}

void MainView::placeContent() {
    const QWidget* stage = content_->parentWidget();
    const QSize area = stage->size();
    // The stage's size in a window of the default size: the window less its menus.
    const QSize base(kDefaultSize.width(), kDefaultSize.height() - menuBar_->sizeHint().height());
    // Example: with the menu bar asking 24px, the base is 880 by 636; a 1320 by 954 stage gives
    // 1.5 both ways, so fit is 1.5.
    const double fit = std::min(area.width() / double(base.width()), area.height() / double(base.height()));
    // Steps of a twentieth keep a live resize from restyling the panels at every pixel.
    const double scale = std::clamp(std::floor(fit * 20) / 20, kLeastScale, 3.0);
    // Restyling happens only when the stepped scale changes.
    if (scale != scale_) applyScale(scale);
    // Example: a 1500px wide stage at scale 1.5 caps the width at 880×1.5×1.1 = 1452, leaving 24px
    // on each side.
    const int width = std::min(area.width(), static_cast<int>(std::lround(base.width() * scale * kWidthSlack)));
    const int height = std::min(area.height(), static_cast<int>(std::lround(base.height() * scale * kHeightSlack)));
    content_->setGeometry((area.width() - width) / 2, (area.height() - height) / 2, width, height);
}

void MainView::setScreenEnabled(bool enabled) {
    // Disabling the window itself would disable the popups shown above it.
    content_->setEnabled(enabled);
    // The menu bar sits outside content_, so it is disabled separately.
    menuBar_->setEnabled(enabled);
}

QMap<QString, QString> MainView::shownValues() const {
    QMap<QString, QString> values;
    for (auto it = values_.begin(); it != values_.end(); ++it)
        values[it.key()] = it.value()->text();
    // Friend values are reported only while shown, under their "friend." names.
    for (auto it = friends_.begin(); it != friends_.end(); ++it)
        if (it.value()->isVisibleTo(this))
            values[QStringLiteral("friend.") + it.key()] = it.value()->text();
    // The slider is reported as its current number of work days.
    values["slider"] = QString::number(slider_->value());
    return values;
}

void MainView::refreshContent(const Screen& model) {
    bool duel = false;
    for (const auto& [name, value] : model.values(app().session())) {
        if (name.starts_with("friend.")) {
            duel = true;
            // substr(7) drops the seven characters of "friend.". Any friend value marks the screen
            // as a duel.
            const QString field = qs(name.substr(7));
            if (QLabel* label = friends_.value(field)) {
                label->setText(qs(value));
                label->setAccessibleDescription(label->text());
            }
            continue;
        }
        if (name == "slider") {
            // The blocker keeps this update from emitting the slider's signals, as a move by the
            // player would.
            const QSignalBlocker block(slider_);
            slider_->setValue(QString::fromStdString(value).toInt());
        } else if (QLabel* label = values_.value(qs(name))) {
            label->setText(qs(value));
            // The challenge label shows only while its value is not empty.
            if (name == "challenge") label->setVisible(!value.empty());
            style::markNegative(label, label->text());
            // A named number field is read out as its name with the number after it.
            if (!label->accessibleName().isEmpty()) label->setAccessibleDescription(label->text());
        }
    }
    // Acts only when the duel state flips. The friend's age label stays hidden even in a duel, and
    // applyScale runs again because the number widths and row spacing depend on whether the
    // friend's column is shown.
    if (duel != friendHead_->isVisibleTo(this)) {
        friendHead_->setVisible(duel);
        for (QLabel* label : friends_)
            label->setVisible(duel && friends_.key(label) != QLatin1String("age"));
        applyScale(scale_);
    }
}

}  // namespace qingwu
