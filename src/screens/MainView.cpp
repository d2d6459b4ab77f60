#include "screens/MainView.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "screens/GameApp.h"
#include "screens/Style.h"
#include "session/Session.h"

namespace qingwu {

namespace {

struct StatusRow {
    const char* field;
    const char* maleLabel;
    const char* femaleLabel;
};

constexpr StatusRow kStatusRows[] = {
    {"health", "健康", "健康"},   {"money", "金钱", "金钱"},         {"ability", "能力", "能力"},
    {"experience", "经验", "经验"}, {"happiness", "快乐", "快乐"}, {"morality", "道德", "道德"},
    {"social", "交际", "魅力"},   {"age", "年龄", "年龄"},
};

}  // namespace

MainView::MainView(GameApp& app, const Screen& model) : ScreenView(app, model) {
    const style::Palette& p = style::palette(model.variant());
    setStyleSheet(style::screenSheet(model.variant()) +
                  QStringLiteral("QLabel#number { color: %1; background: %2; border: 1px solid %3; border-radius: 5px;"
                                 "  font-size: 15px; font-weight: bold; padding: 1px 8px; min-height: 24px; }"
                                 "QLabel#fieldLabel { color: %4; font-size: 14px; font-weight: bold; }"
                                 "QLabel#line { color: %4; font-size: 14px; }"
                                 "QLabel#months { color: %4; font-size: 15px; }"
                                 "QLabel#monthsNumber { color: %1; background: %2; border-radius: 5px; font-size: 20px;"
                                 "  font-weight: bold; padding: 0 8px; }"
                                 "QLabel#planNumber { color: %1; background: %2; border-radius: 4px; font-weight: bold;"
                                 "  padding: 1px 6px; font-size: 14px; }"
                                 "QPushButton#activity { min-height: 28px; font-size: 13px; }"
                                 "QPushButton#next { min-height: 34px; font-size: 15px; font-weight: bold; }"
                                 "QPushButton#venue { min-height: 32px; font-size: 14px; font-weight: bold; }"
                                 "QMenuBar { background: %5; }")
                      .arg(p.number.name(), p.numberBackground.name(), p.border.name(), p.accent.name(),
                           p.panel.name()));

    content_ = new QWidget(this);
    auto* left = new QVBoxLayout;
    left->addWidget(buildStatusPanel());
    for (const char* field : {"jobTitle", "car", "house", "partner"}) {
        auto* line = new QLabel;
        line->setObjectName("line");
        line->setAlignment(Qt::AlignCenter);
        values_[field] = line;
        left->addWidget(line);
    }
    auto* monthRow = new QHBoxLayout;
    auto* before = new QLabel(QStringLiteral("游戏还剩"));
    before->setObjectName("months");
    auto* months = new QLabel;
    months->setObjectName("monthsNumber");
    values_["monthsLeft"] = months;
    auto* after = new QLabel(QStringLiteral("个月"));
    after->setObjectName("months");
    monthRow->addStretch();
    monthRow->addWidget(before);
    monthRow->addWidget(months);
    monthRow->addWidget(after);
    monthRow->addStretch();
    left->addStretch(1);
    left->addLayout(monthRow);
    QPushButton* next = makeButton(model, "下个月");
    next->setObjectName("next");
    left->addWidget(next);
    left->addStretch();

    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 2);
    columns->addSpacing(8);
    columns->addWidget(buildPlanPanel(model), 3);

    auto* contentLayout = new QVBoxLayout(content_);
    contentLayout->setContentsMargins(12, 8, 12, 12);
    contentLayout->addLayout(columns, 1);
    contentLayout->addWidget(buildVenueBar(model));

    buildMenus(model);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setMenuBar(menuBar_);
    root->addWidget(content_);
    resize(880, 660);
    setMinimumSize(820, 640);
}

QWidget* MainView::buildStatusPanel() {
    auto* box = new QGroupBox(QStringLiteral("基本状态"));
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    const auto variant = app().session().gameVariant();
    int row = 0;
    for (const StatusRow& status : kStatusRows) {
        auto* label = new QLabel(QString::fromUtf8(variant == Variant::Male ? status.maleLabel : status.femaleLabel));
        label->setObjectName("fieldLabel");
        auto* number = new QLabel;
        number->setObjectName("number");
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        number->setMinimumWidth(150);
        values_[status.field] = number;
        grid->addWidget(label, row, 0);
        grid->addWidget(number, row, 1);
        ++row;
    }
    return box;
}

QWidget* MainView::buildPlanPanel(const Screen& model) {
    auto* box = new QGroupBox(QStringLiteral("每月计划安排"));
    auto* layout = new QVBoxLayout(box);

    auto* sliderRow = new QHBoxLayout;
    auto* work = new QLabel(QStringLiteral("工作时间"));
    work->setObjectName("fieldLabel");
    auto* free = new QLabel(QStringLiteral("空闲时间"));
    free->setObjectName("fieldLabel");
    slider_ = new QSlider(Qt::Horizontal);
    slider_->setRange(4, 30);
    slider_->setSingleStep(1);
    slider_->setPageStep(5);
    slider_->setValue(22);
    // Work days to the left, free time to the right: more work days sit further left.
    slider_->setInvertedAppearance(true);
    slider_->setInvertedControls(true);
    slider_->setTickPosition(QSlider::TicksBelow);
    slider_->setTickInterval(1);
    const int sliderIndex = model.indexOf("slider");
    slider_->setToolTip(qs(model.controls()[static_cast<std::size_t>(sliderIndex)].tooltip));
    bindSlider(sliderIndex, slider_);
    sliderRow->addWidget(work);
    sliderRow->addWidget(slider_, 1);
    sliderRow->addWidget(free);
    layout->addLayout(sliderRow);

    auto* hoursRow = new QHBoxLayout;
    auto* hoursBefore = new QLabel(QStringLiteral("本月空闲时间"));
    auto* hours = new QLabel;
    hours->setObjectName("planNumber");
    values_["freeHours"] = hours;
    hours->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    hoursRow->addWidget(hoursBefore);
    hoursRow->addWidget(hours);
    hoursRow->addWidget(new QLabel(QStringLiteral("小时")));
    hoursRow->addStretch();
    auto* pay = new QLabel;
    pay->setObjectName("planNumber");
    values_["workIncome"] = pay;
    pay->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    hoursRow->addWidget(new QLabel(QStringLiteral("工作时间获得金钱:")));
    hoursRow->addWidget(pay);
    layout->addLayout(hoursRow);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    int column = 0, row = 0, count = 0;
    for (std::size_t i = 0; i < model.controls().size(); ++i) {
        const Control& control = model.controls()[i];
        if (control.tooltip.empty() || control.kind != ControlKind::Button) continue;
        auto* button = new QPushButton(qs(control.caption));
        button->setObjectName("activity");
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        button->setMaximumHeight(64);
        button->setToolTip(qs(control.tooltip));
        button->setCursor(Qt::PointingHandCursor);
        bindButton(static_cast<int>(i), button);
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
    auto* bar = new QGroupBox(QStringLiteral("城市生活"));
    auto* layout = new QGridLayout(bar);
    int column = 0;
    std::map<std::string, int> seen;
    for (std::size_t i = 0; i < model.controls().size(); ++i) {
        const Control& control = model.controls()[i];
        if (control.kind != ControlKind::Button || !control.tooltip.empty() || control.caption == "下个月") continue;
        const int nth = ++seen[control.caption];
        auto* button = new QPushButton(qs(control.caption));
        button->setObjectName("venue");
        button->setCursor(Qt::PointingHandCursor);
        bindButton(static_cast<int>(i), button);
        // A disabled twin stands in the same place as its venue's button.
        if (nth == 1) ++column;
        layout->addWidget(button, 0, column - 1);
    }
    return bar;
}

void MainView::buildMenus(const Screen& model) {
    menuBar_ = new QMenuBar(this);
    std::map<std::string, QMenu*> menus;
    for (std::size_t i = 0; i < model.controls().size(); ++i) {
        const Control& control = model.controls()[i];
        if (control.kind != ControlKind::MenuEntry) continue;
        QMenu*& menu = menus[control.group];
        if (!menu) menu = menuBar_->addMenu(qs(control.group));
        QAction* action = menu->addAction(qs(control.caption));
        bindAction(static_cast<int>(i), action);
    }
}

void MainView::setScreenEnabled(bool enabled) {
    // Disabling the window itself would disable the popups shown above it.
    content_->setEnabled(enabled);
    menuBar_->setEnabled(enabled);
}

QMap<QString, QString> MainView::shownValues() const {
    QMap<QString, QString> values;
    for (auto it = values_.begin(); it != values_.end(); ++it) values[it.key()] = it.value()->text();
    values["slider"] = QString::number(slider_->value());
    return values;
}

void MainView::refreshContent(Screen& model) {
    for (const auto& [name, value] : model.values(app().session())) {
        if (name == "slider") {
            const QSignalBlocker block(slider_);
            slider_->setValue(QString::fromStdString(value).toInt());
        } else if (QLabel* label = values_.value(qs(name))) {
            label->setText(qs(value));
        }
    }
}

}  // namespace qingwu
