#include "screens/DifficultyView.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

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
    for (const BackgroundGroup& group : groups) {
        auto* box = new QGroupBox(qs(std::string(group.heading)));
        auto* boxLayout = new QVBoxLayout(box);
        auto* options = new QHBoxLayout;
        for (std::size_t o = 0; o < group.options.size(); ++o) {
            const std::string caption(group.options[o].caption);
            const int index = model.indexOf(caption);
            auto* option = new QRadioButton(qs(caption));
            option->setCursor(Qt::PointingHandCursor);
            bindButton(index, option);
            options->addWidget(option);
        }
        options->addStretch();
        auto* description = new QLabel;
        description->setObjectName("description");
        description->setMinimumHeight(20);
        descriptions_.emplace_back(qs(std::string(group.valueName)), description);
        boxLayout->addLayout(options);
        boxLayout->addWidget(description);
        layout->addWidget(box);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* confirm = makeButton(model, "确定");
    confirm->setMinimumWidth(120);
    buttons->addWidget(confirm);
    buttons->addStretch();
    layout->addSpacing(6);
    layout->addLayout(buttons);
    setMinimumWidth(560);
}

QMap<QString, QString> DifficultyView::shownValues() const {
    QMap<QString, QString> values;
    for (const auto& [name, label] : descriptions_) values[name] = label->text();
    return values;
}

void DifficultyView::refreshContent(const Screen& model) {
    const NamedValues values = model.values(app().session());
    for (const auto& [name, label] : descriptions_)
        for (const auto& [valueName, text] : values)
            if (qs(valueName) == name) label->setText(qs(text));
}

}  // namespace qingwu
