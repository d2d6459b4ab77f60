/*
 * Builds the lottery screen: a venue banner, the picture beside a rules text, a result box and,
 * below, two Buy buttons and a Leave button. The rules text is filled once, at construction, from
 * the prize tables and the ticket price, with odds written in the diary's number words.
 * refreshContent only copies the screen's text into the result box.
 */
#include "screens/LotteryView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "content/DiaryTexts.h"
#include "content/Messages.h"
#include "content/VenueTexts.h"
#include "core/Numbers.h"
#include "screens/GameApp.h"
#include "screens/Style.h"
#include "screens/VenueLook.h"
#include "session/LotteryScreen.h"
#include "venues/Lottery.h"

namespace qingwu {

namespace {

// A count up to a hundred in the diary's words for numbers ("一", "五", "十一").
std::string countInWords(std::int64_t n, const DiaryTexts& say) {
    // The argument must be 0 to 9, since it indexes the digits table.
    const auto digit = [&](std::int64_t d) { return say.digits[static_cast<std::size_t>(d)]; };
    if (n >= 0 && n < 10) return digit(n);
    // Example: 11 has a tens digit of 1, so no leading digit is written and it reads as ten then
    // one. 25 reads as two, ten, five. 20 reads as two then ten, with nothing after it because n %
    // 10 is 0.
    if (n >= 10 && n < 100) return (n / 10 == 1 ? std::string() : digit(n / 10)) + say.ten + (n % 10 ? digit(n % 10) : "");
    // Negative counts and counts of a hundred or more are written in figures.
    return std::to_string(n);
}

// The rules beside the picture, with the ticket's price and each prize's odds and amount as the
// lottery has them, the largest prize first.
QString rulesText(const Tables& tables) {
    // Pointers are sorted so the table itself keeps its order; stable_sort leaves prizes of equal
    // amount in table order.
    std::vector<const LotteryPrize*> prizes;
    for (const LotteryPrize& prize : tables.messages.prizes) prizes.push_back(&prize);
    std::stable_sort(prizes.begin(), prizes.end(), [](const LotteryPrize* a, const LotteryPrize* b) { return a->amount > b->amount; });
    // Odds per thousand draws, and amounts in ten thousands.
    std::vector<std::string> odds, amounts;
    // Always exactly three slots. A lottery with fewer prizes gets empty strings in the missing
    // slots, so fill still receives seven arguments.
    for (std::size_t i = 0; i < 3; ++i) {
        // A prize's odds are the number of draws from `from` to `to` inclusive; for example, 10 to
        // 14 gives 5.
        odds.push_back(i < prizes.size() ? countInWords(prizes[i]->to - prizes[i]->from + 1, tables.diary) : std::string());
        // Example: an amount of 1000000 is written as 100.
        amounts.push_back(i < prizes.size() ? formatPlainNumber(prizes[i]->amount / 10000) : std::string());
    }
    // The arguments follow the rules template's order: the price, then the first two prizes' odds
    // and amount, then the third prize's amount before its odds.
    return qs(tables.screens.lottery.rules.fill(
        {formatPlainNumber(kTicketPrice), odds[0], amounts[0], odds[1], amounts[1], amounts[2], odds[2]}));
}

}  // namespace

LotteryView::LotteryView(GameApp& app, const Screen& model) : ScreenView(app, model) {
    setStyleSheet(
        venuelook::sheet(model.variant()) +
        style::withColours(
            "QLabel#rules { font-size: 14px; color: @text; line-height: 150%; }"
            "QLabel#result { background: @lotteryDisplay; color: @lotteryDigits; border: 3px solid @lotteryDisplayBorder;"
            "  border-radius: 8px; font-size: 20px; font-weight: bold; padding: 10px; }",
            model.variant()));
    auto* rules = new QLabel(rulesText(app.session().tables()));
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
        QPushButton* buy = makeButton(model, ControlRole::Buy, 0, nth);
        buy->setObjectName("primary");
        buy->setMinimumWidth(110);
        buttons->addWidget(buy);
    }
    QPushButton* quit = makeButton(model, ControlRole::Leave);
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
    // The result box shows whatever text the screen currently holds.
    result_->setText(qs(model.text()));
}

}  // namespace qingwu
