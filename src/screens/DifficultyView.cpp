/*
 * Builds one group box per background group from the session tables, each with a row of radio
 * buttons and a description label. The radio buttons are bound in order to the model's Option
 * controls. refreshContent fills each description by matching the group's value name against the
 * model's named values, and shownValues reads those label texts back.
 */
#include "screens/DifficultyView.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>
#include <vector>

#include "core/Background.h"
#include "screens/Style.h"
#include "screens/GameApp.h"
#include "session/Session.h"

namespace qingwu {

DifficultyView::DifficultyView(GameApp& app, const Screen& model) : ScreenView(app, model) {
    setStyleSheet(style::dialogSheet() +
                  style::withColours("QLabel#description { color: @difficultyDescription; font-size: 13px; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 14);
    const auto& groups = app.session().tables().background;
    // The model's options come group by group, in the order of the groups' options.
    std::vector<int> optionControls;
    // Collects the positions of the Option controls in model order. For example, controls [Option,
    // Option, Confirm, Option] give {0, 1, 3}.
    for (std::size_t i = 0; i < model.controls().size(); ++i)
        if (model.controls()[i].kind == ControlKind::Option) optionControls.push_back(static_cast<int>(i));
    std::size_t nextOption = 0;
    for (const BackgroundGroup& group : groups) {
        auto* box = new QGroupBox(qs(std::string(group.heading)));
        auto* boxLayout = new QVBoxLayout(box);
        auto* options = new QHBoxLayout;
        for (std::size_t o = 0; o < group.options.size(); ++o) {
            auto* option = new QRadioButton(qs(std::string(group.options[o].caption)));
            option->setCursor(Qt::PointingHandCursor);
            // The n-th radio button across all groups binds to the n-th Option control, so the
            // model must list its options in the same group order. Buttons beyond the model's
            // options stay unbound.
            if (nextOption < optionControls.size()) bindButton(optionControls[nextOption++], option);
            options->addWidget(option);
        }
        options->addStretch();
        auto* description = new QLabel;
        description->setObjectName("description");
        // Reserves a line before any description is set, so the first choice does not make the box
        // grow.
        description->setMinimumHeight(20);
        descriptions_.emplace_back(qs(std::string(group.valueName)), description);
        boxLayout->addLayout(options);
        boxLayout->addWidget(description);
        layout->addWidget(box);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* confirm = makeButton(model, ControlRole::Confirm);
    confirm->setMinimumWidth(120);
    buttons->addWidget(confirm);
    buttons->addStretch();
    layout->addSpacing(6);
    layout->addLayout(buttons);
    setMinimumWidth(560);
}

// The size given is ignored; every call applies the same tight margins and spacing to the window
// and to each group box.
void DifficultyView::compactFor(QSize) {
    layout()->setContentsMargins(16, 4, 16, 8);
    layout()->setSpacing(2);
    for (QGroupBox* box : findChildren<QGroupBox*>()) {
        box->layout()->setContentsMargins(8, 2, 8, 2);
        box->layout()->setSpacing(0);
    }
}

QMap<QString, QString> DifficultyView::shownValues() const {
    QMap<QString, QString> values;
    for (const auto& [name, label] : descriptions_) values[name] = label->text();
    return values;
}

// Each description is matched against every named value. If two values share a name, the last one
// wins. A label with no matching value keeps its earlier text.
void DifficultyView::refreshContent(const Screen& model) {
    const NamedValues values = model.values(app().session());
    for (const auto& [name, label] : descriptions_)
        for (const auto& [valueName, text] : values)
            if (qs(valueName) == name) label->setText(qs(text));
}

}  // namespace qingwu
