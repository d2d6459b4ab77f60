/*
 * Shows every achievement in the tables as a card in a scrolling grid, under a progress label and
 * a bar. The constructor builds one Card per achievement, in table order, and places the cards in
 * four columns. Each resize of the list's viewport then calls flow, which works out how many
 * columns fit; placeCards re-lays the grid only when that number changes. refreshContent reads the
 * model's named values: "book" shows or hides the notice, "progress" sets its label, and any name
 * equal to a card's id sets that card's detail and earned look. The bar counts the earned cards.
 * shownValues reports the same state back by the same names.
 */
#include "screens/AchievementsView.h"

#include <QEvent>
#include <QGraphicsColorizeEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "content/Achievement.h"
#include "screens/EmojiLabel.h"
#include "screens/GameApp.h"
#include "screens/Style.h"
#include "session/AchievementsScreen.h"
#include "session/Session.h"

namespace qingwu {

namespace {

// The least width of a card: its emoji, a name and a line of the life that earned it.
constexpr int kCardWidth = 270;

// Gives a part of a card its [earned] property. The style sheet reads it when the part is first
// polished (as it is shown); a part already polished is styled anew.
void markEarned(QWidget* widget, bool earned) {
    widget->setProperty("earned", earned);
    // A part that has not been polished yet reads the property when it is first polished, so only
    // an already polished part needs restyling.
    if (!widget->testAttribute(Qt::WA_WState_Polished)) return;
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

}  // namespace

AchievementsView::AchievementsView(GameApp& app, const Screen& model)
    : ScreenView(app, model), variant_(model.variant()) {
    setStyleSheet(
        style::screenSheet(model.variant()) +
        style::withColours(
            "QLabel#achievementsTitle { font-size: 22px; font-weight: bold; color: @accent; }"
            "QLabel#achievementsProgress { font-size: 15px; font-weight: bold; color: @accent; }"
            "QProgressBar { background: @page; border: 1px solid @border; border-radius: 5px; }"
            "QProgressBar::chunk { background: @accent; border-radius: 4px; }"
            "QLabel#achievementsNotice { font-size: 14px; color: @quietText; background: @panel;"
            "  border: 1px dashed @border; border-radius: 8px; padding: 10px; }"
            "QScrollArea#achievementList, QWidget#achievementGrid { background: transparent; }"
            "QFrame#achievementCard { background: @panel; border: 2px solid @border; "
            "border-radius: 10px; }"
            // A pixel of padding inside the thinner dashed border keeps the emoji and the words
            // where an earned card has them.
            "QFrame#achievementCard[earned=\"false\"] { background: @disabledButton;"
            "  border: 1px dashed @disabledBorder; padding: 1px; }"
            "QLabel#achievementIcon { font-family: 'Noto Color Emoji'; font-size: 30px; }"
            "QLabel#achievementName { font-size: 15px; font-weight: bold; color: @accent; }"
            "QLabel#achievementName[earned=\"false\"] { color: @disabledText; }"
            "QLabel#achievementDetail { font-size: 12px; color: @quietText; }"
            "QLabel#achievementDetail[earned=\"false\"] { color: @hint; }"
            "QLabel#achievementMark { font-size: 11px; color: @accent; background: @page;"
            "  border: 1px solid @border; border-radius: 7px; padding: 0px 5px; }",
            model.variant()));
    auto* title = new QLabel(qs(model.windowCaption()));
    title->setObjectName(QStringLiteral("achievementsTitle"));
    progress_ = new QLabel;
    progress_->setObjectName(QStringLiteral("achievementsProgress"));
    bar_ = new QProgressBar;
    bar_->setTextVisible(false);
    bar_->setFixedHeight(10);
    bar_->setMaximumWidth(260);
    auto* head = new QHBoxLayout;
    head->addWidget(title);
    head->addSpacing(16);
    head->addWidget(progress_, 0, Qt::AlignVCenter);
    head->addSpacing(10);
    // A stretch of 1 lets the bar take the spare width of the head, up to its 260-pixel maximum.
    head->addWidget(bar_, 1, Qt::AlignVCenter);
    head->addStretch();

    notice_ = new QLabel;
    notice_->setObjectName(QStringLiteral("achievementsNotice"));
    notice_->setWordWrap(true);
    // The notice stays hidden until the model names the book "unavailable".
    notice_->hide();

    grid_ = new QWidget;
    grid_->setObjectName(QStringLiteral("achievementGrid"));
    auto* gridLayout = new QGridLayout(grid_);
    gridLayout->setContentsMargins(0, 0, 4, 0);
    gridLayout->setSpacing(10);
    const Tables& tables = app.session().tables();
    for (const Achievement& achievement : tables.achievements.list) {
        Card card{qs(achievement.id),
                  new QFrame,
                  new EmojiLabel(qs(achievement.icon)),
                  new QLabel(qs(achievement.name)),
                  new QLabel,
                  new QLabel(qs(AchievementsScreen::onlyMark(tables, achievement)))};
        card.frame->setObjectName(QStringLiteral("achievementCard"));
        card.frame->setProperty("achievementId", card.id);
        card.frame->setMinimumWidth(kCardWidth);
        card.icon->setObjectName(QStringLiteral("achievementIcon"));
        card.icon->setAlignment(Qt::AlignCenter);
        card.icon->setFixedWidth(50);
        card.name->setObjectName(QStringLiteral("achievementName"));
        card.detail->setObjectName(QStringLiteral("achievementDetail"));
        card.detail->setWordWrap(true);
        card.mark->setObjectName(QStringLiteral("achievementMark"));
        // The mark appears only on an achievement that has an `only` value.
        card.mark->setVisible(achievement.only.has_value());
        card.frame->setToolTip(qs(achievement.description));
        card.frame->setAccessibleName(qs(achievement.name));
        auto* words = new QVBoxLayout;
        words->setSpacing(2);
        auto* heading = new QHBoxLayout;
        heading->setSpacing(6);
        heading->addWidget(card.name);
        heading->addWidget(card.mark, 0, Qt::AlignVCenter);
        heading->addStretch();
        words->addLayout(heading);
        words->addWidget(card.detail);
        words->addStretch();
        auto* row = new QHBoxLayout(card.frame);
        row->setContentsMargins(8, 8, 10, 8);
        row->addWidget(card.icon, 0, Qt::AlignTop);
        row->addLayout(words, 1);
        // cards_ keeps the widget pointers; each frame takes the grid as its parent when
        // placeCards adds it to the grid's layout.
        cards_.push_back(card);
    }
    list_ = new QScrollArea;
    list_->setObjectName(QStringLiteral("achievementList"));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setWidgetResizable(true);
    // The grid always takes the viewport's width, so a narrow window gets fewer columns rather
    // than sideways scrolling.
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setWidget(grid_);
    list_->viewport()->setAutoFillBackground(false);
    // The filter watches the viewport's resizes, which is when its new width is known.
    list_->viewport()->installEventFilter(this);

    QPushButton* close = makeButton(model, ControlRole::Close);
    close->setMinimumWidth(96);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->setSpacing(10);
    layout->addLayout(head);
    layout->addWidget(notice_);
    layout->addWidget(list_, 1);
    layout->addLayout(bottom);
    // The window can shrink to one card's width plus the margins; the list scrolls over the rest.
    setMinimumSize(kCardWidth + 60, 360);
    // Four columns of seven rows at this size; a smaller screen takes fewer columns, and the list
    // scrolls.
    resize(4 * kCardWidth + 3 * 10 + 60, 720);
    // The cards go where this size puts them; the list's first layout moves them when the screen
    // leaves less room.
    placeCards(4);
}

void AchievementsView::flow() {
    // The grid layout keeps a 4-pixel right margin, so the cards have the viewport's width less 4.
    const int room = list_->viewport()->width() - 4;
    // n columns fit when n × 270 + (n − 1) × 10 ≤ room, that is when n × 280 ≤ room + 10. A
    // 1100-pixel viewport gives room 1096, and 1106 / 280 = 3 columns. The count is clamped to
    // between one and four.
    placeCards(std::clamp((room + 10) / (kCardWidth + 10), 1, 4));
}

void AchievementsView::placeCards(int columns) {
    // columns_ starts at 0, so the first call always places the cards; a call with an unchanged
    // count does nothing.
    if (columns == columns_) return;
    columns_ = columns;
    auto* gridLayout = static_cast<QGridLayout*>(grid_->layout());
    // Every card is taken out and put back in table order, filling each row from the left: with 3
    // columns, card 10 goes to row 3, column 1.
    for (const Card& card : cards_) gridLayout->removeWidget(card.frame);
    for (std::size_t i = 0; i < cards_.size(); ++i)
        gridLayout->addWidget(cards_[i].frame, static_cast<int>(i) / columns,
                              static_cast<int>(i) % columns);
    // Columns beyond the current count get no stretch, so a column left over from a wider layout
    // holds no room.
    for (int column = 0; column < 4; ++column)
        gridLayout->setColumnStretch(column, column < columns ? 1 : 0);
    // The room left below the cards goes to the row after the last one.
    const int rows = static_cast<int>((cards_.size() + columns - 1) / columns);
    // The loop runs up to the card count, which is the most rows any column count can give, so a
    // stretch left by a narrower layout is cleared. With 28 cards in 3 columns there are 10 rows,
    // and row 10 takes the stretch.
    for (int row = 0; row <= static_cast<int>(cards_.size()); ++row)
        gridLayout->setRowStretch(row, row == rows ? 1 : 0);
}

bool AchievementsView::eventFilter(QObject* watched, QEvent* event) {
    // The list's width is known once its own box has been laid out anew.
    if (watched == list_->viewport() && event->type() == QEvent::Resize) flow();
    // The event is still passed on, so the viewport handles its resize as usual.
    return ScreenView::eventFilter(watched, event);
}

QMap<QString, QString> AchievementsView::shownValues() const {
    QMap<QString, QString> shown{{"progress", progress_->text()}};
    for (const Card& card : cards_) {
        shown.insert(card.id, (card.earned ? QStringLiteral("earned ") : QStringLiteral("open ")) +
                                  card.detail->text());
        // isHidden reports only an explicit hide, so the mark is reported even before the window
        // is first shown.
        if (!card.mark->isHidden()) shown.insert(card.id + QStringLiteral(".only"), card.mark->text());
    }
    return shown;
}

void AchievementsView::refreshContent(const Screen& model) {
    const NamedValues values = model.values(app().session());
    int earned = 0;
    for (const auto& [name, value] : values) {
        // Any value other than "unavailable" hides the notice.
        if (name == "book") {
            notice_->setVisible(value == "unavailable");
            notice_->setText(qs(app().session().tables().achievements.unavailable));
        } else if (name == "progress") {
            progress_->setText(qs(value));
        }
        // Every name, including "book" and "progress", is looked up among the cards; only a card's
        // id finds one.
        const QString id = qs(name);
        auto card =
            std::find_if(cards_.begin(), cards_.end(), [&](const Card& c) { return c.id == id; });
        if (card == cards_.end()) continue;
        const bool isEarned = value.starts_with("earned ");
        // The detail is the text after the first blank: "earned 第3天" shows "第3天". A value with no
        // blank gives npos, which plus one wraps to 0, so the whole value is shown.
        card->detail->setText(qs(value.substr(value.find(' ') + 1)));
        earned += isEarned ? 1 : 0;
        // A card not yet styled is always styled; after that, it is restyled only when its earned
        // state flips.
        if (card->styled && card->earned == isEarned) continue;
        card->styled = true;
        card->earned = isEarned;
        for (QWidget* part :
             std::initializer_list<QWidget*>{card->frame, card->name, card->detail})
            markEarned(part, isEarned);
        // A colour emoji takes no text colour: one not yet earned is drawn in grey.
        QGraphicsColorizeEffect* grey = nullptr;
        if (!isEarned) {
            grey = new QGraphicsColorizeEffect;
            grey->setColor(style::palette(variant_)[Colour::DisabledText]);
            grey->setStrength(1.0);
        }
        // A null effect removes the grey from a card once it is earned; the label deletes the
        // effect it held before.
        card->icon->setGraphicsEffect(grey);
    }
    // The range is every card, while the value counts only the earned cards named in this pass.
    bar_->setRange(0, static_cast<int>(cards_.size()));
    bar_->setValue(earned);
}

}  // namespace qingwu
