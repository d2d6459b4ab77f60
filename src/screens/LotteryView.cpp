#include "screens/LotteryView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "content/VenueTexts.h"
#include "screens/Style.h"
#include "screens/VenueLook.h"
#include "session/LotteryScreen.h"

namespace qingwu {

LotteryView::LotteryView(GameApp& app, const Screen& model) : ScreenView(app, model) {
    setStyleSheet(
        venuelook::sheet(model.variant()) +
        style::withColours(
            "QLabel#rules { font-size: 14px; color: @text; line-height: 150%; }"
            "QLabel#result { background: @lotteryDisplay; color: @lotteryDigits; border: 3px solid @lotteryDisplayBorder;"
            "  border-radius: 8px; font-size: 20px; font-weight: bold; padding: 10px; }",
            model.variant()));
    auto* rules = new QLabel(
        QStringLiteral("每次购买彩票花费100元\n每月只能购买一次\n是否中奖及奖金显示在黑框内\n"
                       "一等奖机率千分之一，奖金500万\n二等奖机率千分之五，奖金50万\n"
                       "三等奖机率千分之十，奖金5万"));
    rules->setObjectName("rules");
    auto* top = new QHBoxLayout;
    top->setSpacing(14);
    top->addWidget(
        venuelook::pictureFrame(picture(std::string(LotteryScreen::kPicture)), QSize(210, 140)));
    top->addWidget(rules, 1);

    result_ = new QLabel;
    result_->setObjectName("result");
    result_->setAlignment(Qt::AlignCenter);
    result_->setMinimumHeight(64);
    result_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // The ticket button and its disabled twin share one place.
    for (int nth : {1, 2}) {
        QPushButton* buy = makeButton(model, "购买", nth);
        buy->setObjectName("primary");
        buy->setMinimumWidth(110);
        buttons->addWidget(buy);
    }
    QPushButton* quit = makeButton(model, "退出");
    quit->setObjectName("leave");
    buttons->addWidget(quit);
    buttons->addStretch();

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(14, 12, 14, 14);
    root->setSpacing(12);
    root->addWidget(venuelook::banner(static_cast<const LotteryScreen&>(model).banner()));
    root->addLayout(top);
    root->addWidget(result_);
    root->addLayout(buttons);
    setMinimumWidth(500);
}

void LotteryView::refreshContent(const Screen& model) {
    result_->setText(qs(model.text()));
}

}  // namespace qingwu
