#include "screens/MatchmakingView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "screens/GameApp.h"
#include "screens/Style.h"
#include "stories/Candidates.h"

namespace qingwu {

namespace {

const char* const kMaleIntroduction =
    "欢迎光临红娘婚介，你想寻找理想伴侣吗？我可以安排你和十大美女见面。\n如果双方都觉得不错，就可以相互交往成为男女朋友进而走向婚姻。\n"
    "鼠标停在照片上可以看到美女的简单情况介绍。点击照片即见面交流。\n每月只能见其中一位，每次花费1000元。";
const char* const kFemaleIntroduction =
    "欢迎光临红娘婚介，你想寻找理想伴侣吗？我可以安排你和十大才子见面。\n如果双方都觉得不错，就可以相互交往成为男女朋友进而走向婚姻。\n"
    "鼠标停在照片上可以看到才子的简单情况介绍。点击照片即见面交流。\n每月只能见其中一位，每次花费1000元。";
const char* const kRules =
    "红娘婚介的十大美女，对男朋友的选择会有不同的要求\n必要条件\n"
    "施施：有2室2厅或3室1厅的房子，过大和过小都会影响她对家庭温馨和安全的需求。\n"
    "阿禅：金钱大于200万，因为她需要你支持她在歌坛发展。\n"
    "昭君：你要是\"海外驻华公司中层经理\"或\"海外驻华公司高层老总\"。\n"
    "玉环：你要是\"国内知名公司高层老总\"或\"海外驻华公司高层老总\"。\n"
    "圆圆：她需要你的交际网，你的交际能力要大于750。\n"
    "香香：你要有超豪华享受高档车或时尚拉风跑车。\n"
    "十娘：对你为人要求很高，你的道德要大于750。\n"
    "小小：对你的身体健壮要求很高，你的健康要大于750。\n"
    "飞燕：需要你的幽默和乐观，你的快乐要大于750。\n"
    "莺莺：希望你年龄大一点，年龄要大于28岁。";

}  // namespace

MatchmakingView::MatchmakingView(GameApp& app, const Screen& model)
    : ScreenView(app, model), male_(model.variant() == Variant::Male) {
    setStyleSheet(style::dialogSheet() +
                  "QToolButton { background: #fffdf7; border: 1px solid #e0c98f; border-radius: 8px; padding: 4px;"
                  "  font-size: 14px; color: #5a3a10; }"
                  "QToolButton:hover { border: 2px solid #d4729a; }"
                  "QToolButton:disabled { color: #aaa; background: #eee; }"
                  "QLabel#intro { font-size: 13px; }"
                  "QLabel#rules { font-size: 13px; background: #fff8ef; border: 1px solid #e0c98f; border-radius: 8px;"
                  "  padding: 10px; }");
    const int pictureIndex = model.indexOf("picture");
    auto* matchmaker = new QToolButton;
    matchmaker->setIcon(QIcon(picture(model.picture())));
    matchmaker->setIconSize(QSize(180, 300));
    matchmaker->setToolTip(qs(model.controls()[static_cast<std::size_t>(pictureIndex)].tooltip));
    bindButton(pictureIndex, matchmaker);

    auto* intro = new QLabel(QString::fromUtf8(male_ ? kMaleIntroduction : kFemaleIntroduction));
    intro->setObjectName("intro");
    intro->setWordWrap(true);

    photos_ = new QStackedWidget;
    // The rules lie over the photos, which stay where they are underneath.
    static_cast<QStackedLayout*>(photos_->layout())->setStackingMode(QStackedLayout::StackAll);
    auto* grid = new QWidget;
    auto* gridLayout = new QGridLayout(grid);
    for (int i = 0; i < 10; ++i) {
        const Control& control = model.controls()[static_cast<std::size_t>(i)];
        auto* photo = new QToolButton;
        photo->setText(qs(control.caption));
        photo->setToolTip(qs(control.tooltip));
        photo->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        photo->setIcon(QIcon(picture(std::string(candidates(model.variant())[static_cast<std::size_t>(i)].photo))));
        photo->setIconSize(QSize(96, 120));
        photo->setCursor(Qt::PointingHandCursor);
        bindButton(i, photo);
        gridLayout->addWidget(photo, i / 5, i % 5);
    }
    photos_->addWidget(grid);
    auto* rules = new QLabel(QString::fromUtf8(kRules));
    rules->setObjectName("rules");
    rules->setWordWrap(true);
    rules->setAutoFillBackground(true);
    photos_->addWidget(rules);
    rules->hide();

    auto* right = new QVBoxLayout;
    right->addWidget(intro);
    right->addWidget(photos_, 1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->addWidget(matchmaker, 0, Qt::AlignTop);
    layout->addLayout(right, 1);
}

QMap<QString, QString> MatchmakingView::shownValues() const {
    if (!male_) return {};
    return {{"rules", photos_->currentIndex() == 1 ? "shown" : "hidden"}};
}

void MatchmakingView::refreshContent(Screen& model) {
    for (const auto& [name, value] : model.values(app().session()))
        if (name == "rules") {
            photos_->setCurrentIndex(value == "shown" ? 1 : 0);
            photos_->widget(1)->setVisible(value == "shown");
            photos_->currentWidget()->raise();
        }
}

}  // namespace qingwu
