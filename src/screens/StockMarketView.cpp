/*
 * Builds the stock market screen and keeps it current: a board of named value labels, a web page
 * area given a still picture, a group of input boxes with the buy and sell buttons, and notes
 * beside the leave button. The constructor registers each value label in values_ under a name.
 * refreshContent later matches the model's named values against those names, and shownValues reads
 * the same map back. The constructor must fill values_ before the first refresh, or no value is
 * shown.
 */
#include "screens/StockMarketView.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "content/VenueTexts.h"
#include "core/Numbers.h"
#include "screens/GameApp.h"
#include "screens/Style.h"
#include "screens/VenueLook.h"
#include "screens/WebPageView.h"
#include "session/StockMarketScreen.h"
#include "venues/StockMarket.h"

namespace qingwu {

StockMarketView::StockMarketView(GameApp& app, const Screen& model) : ScreenView(app, model) {
    setStyleSheet(
        venuelook::sheet(model.variant()) +
        style::withColours(
            "QFrame#board { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 @stockBoardTop, "
            "stop:1 @stockBoardBottom);"
            "  border: 2px solid @stockBoardBorder; border-radius: 12px; }"
            "QFrame#board QLabel { color: @stockBoardText; font-size: 13px; background: transparent; }"
            "QFrame#board QLabel#indexValue { color: @stockIndex; font-size: 34px; font-weight: bold;"
            "  font-family: 'DejaVu Sans Mono', monospace; }"
            "QFrame#board QLabel#boardValue { color: @stockValue; font-size: 18px; font-weight: bold;"
            "  font-family: 'DejaVu Sans Mono', monospace; }"
            "QFrame#board QLabel#boardValue[negative=\"true\"] { color: @stockNegativeValue; }"
            "QFrame#board QLabel#gainValue { color: @stockGain; font-size: 18px; font-weight: bold;"
            "  font-family: 'DejaVu Sans Mono', monospace; }"
            "QStackedWidget#pageArea { border: 2px solid @stockBoardBorder; border-radius: 10px; background: "
            "@stockPage; }"
            "QLabel#offlineContent { border-radius: 8px; }",
            model.variant()));

    // The trading board: index on top, cash, holding and relative gain below.
    auto* board = new QFrame;
    board->setObjectName("board");
    auto* boardLayout = new QGridLayout(board);
    boardLayout->setContentsMargins(16, 12, 16, 12);
    boardLayout->setVerticalSpacing(2);
    boardLayout->setHorizontalSpacing(18);
    // Puts a caption above its value, both spanning span columns: the index takes rows 0 and 1
    // across both columns, and cash and holding take rows 2 and 3 side by side. name keys values_
    // and must equal the name the model gives the value, or refreshContent never fills the label.
    // style becomes the object name that picks the sheet's rule.
    auto addValue = [&](const char* name, const QString& label, const char* style, int row,
                        int column, int span) {
        auto* caption = new QLabel(label);
        auto* value = new QLabel;
        value->setObjectName(style);
        value->setAccessibleName(label);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        values_[name] = value;
        boardLayout->addWidget(caption, row, column, 1, span);
        boardLayout->addWidget(value, row + 1, column, 1, span);
        return value;
    };
    const ScreenTexts::StockMarket& texts = app.session().tables().screens.stockMarket;
    addValue("stockIndex", qs(texts.index), "indexValue", 0, 0, 2);
    addValue("cashShown", qs(texts.cash), "boardValue", 2, 0, 1);
    addValue("holdingShown", qs(texts.holding), "boardValue", 2, 1, 1);
    // The gain is laid out by hand because a percent sign follows it on the same line. It is still
    // registered as "relativeGain" so the refresh fills it. Its object name gainValue keeps it out
    // of the negative marking, which only boardValue labels get.
    auto* gainRow = new QHBoxLayout;
    gainRow->setSpacing(10);
    auto* gainCaption = new QLabel(qs(texts.gain));
    auto* gain = new QLabel;
    gain->setObjectName("gainValue");
    gain->setAccessibleName(gainCaption->text());
    values_["relativeGain"] = gain;
    auto* percent = new QLabel(QStringLiteral("%"));
    percent->setObjectName("gainValue");
    gainRow->addWidget(gainCaption);
    gainRow->addWidget(gain);
    gainRow->addWidget(percent);
    gainRow->addStretch();
    boardLayout->addLayout(gainRow, 4, 0, 1, 2);

    // The page area keeps a fixed 324×244 and is handed the market's still picture as its offline
    // picture.
    page_ = new WebPageView;
    page_->setObjectName("pageArea");
    page_->setFixedSize(324, 244);
    shrinksToFit(page_);
    page_->setOfflinePicture(picture(std::string(StockMarketScreen::kStillPicture)));

    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(board, 1);
    top->addWidget(page_);

    // The two trades.
    auto* trades = new QGroupBox(qs(texts.trades));
    auto* tradeGrid = new QGridLayout(trades);
    tradeGrid->setHorizontalSpacing(10);
    int row = 0;
    // Each Input control of the model, in the model's order, becomes a label and a right-aligned
    // box in the next row, bound by its own control index. The buy and sell buttons sit in column
    // 2 of rows 0 and 1, beside the first two boxes. Column 1 takes the spare width.
    for (std::size_t i = 0; i < model.controls().size(); ++i) {
        const Control& control = model.controls()[i];
        if (control.kind != ControlKind::Input) continue;
        auto* label = new QLabel(qs(control.caption));
        auto* box = new QLineEdit;
        label->setBuddy(box);
        box->setMaxLength(40);
        box->setMinimumWidth(180);
        box->setAlignment(Qt::AlignRight);
        bindInput(static_cast<int>(i), box);
        tradeGrid->addWidget(label, row, 0);
        tradeGrid->addWidget(box, row, 1);
        ++row;
    }
    QPushButton* buy = makeButton(model, ControlRole::Buy);
    buy->setObjectName("primary");
    QPushButton* sell = makeButton(model, ControlRole::Sell);
    sell->setObjectName("primary");
    tradeGrid->addWidget(buy, 0, 2);
    tradeGrid->addWidget(sell, 1, 2);
    tradeGrid->setColumnStretch(1, 1);

    // The market's own numbers: the least trade, and what each side of a trade costs in percent.
    const std::string fee = formatPlainNumber((1000 - kKeptPerMille) / 10);
    auto* hint = new QLabel(qs(texts.hint.fill({formatPlainNumber(kMinimumTrade), fee})));
    hint->setObjectName("note");
    auto* gainNote = new QLabel(qs(texts.gainNote));
    gainNote->setObjectName("note");
    auto* notes = new QVBoxLayout;
    notes->addWidget(hint);
    notes->addWidget(gainNote);
    QPushButton* leave = makeButton(model, ControlRole::Leave);
    leave->setObjectName("leave");
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(notes, 1);
    bottom->addWidget(leave, 0, Qt::AlignBottom);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(14, 12, 14, 14);
    root->setSpacing(10);
    root->addWidget(venuelook::banner(static_cast<const StockMarketScreen&>(model).banner()));
    root->addLayout(top);
    root->addWidget(trades);
    root->addLayout(bottom);
}

void StockMarketView::loadPage(const QString& url) {
    page_->load(QUrl(url));
}

// Reads back the text each registered label shows now, under the same names refreshContent uses.
QMap<QString, QString> StockMarketView::shownValues() const {
    QMap<QString, QString> shown;
    for (auto it = values_.begin(); it != values_.end(); ++it) shown[it.key()] = it.value()->text();
    return shown;
}

// Values whose names have no label here are skipped, since values_.value gives null for them. Each
// label's accessible description follows its new text. Only the boardValue labels, cash and
// holding, are marked, so the sheet's [negative="true"] rule never colours the index or the gain.
void StockMarketView::refreshContent(const Screen& model) {
    for (const auto& [name, value] : model.values(app().session()))
        if (QLabel* label = values_.value(qs(name))) {
            label->setText(qs(value));
            label->setAccessibleDescription(label->text());
            if (label->objectName() == QLatin1String("boardValue")) style::markNegative(label, label->text());
        }
    // Offline, the engine shows the still picture; online the page replaces it once it arrives.
    if (!model.picture().empty() && page_->showingPage()) page_->showOffline();
}

}  // namespace qingwu
