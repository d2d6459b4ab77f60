#include "content/DialogTexts.h"
#include "content/EndingNames.h"
#include "screens/HallView.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "content/ChallengeTexts.h"
#include "content/DiaryTexts.h"
#include "core/ScreenRole.h"
#include "content/ScreenTexts.h"
#include "core/GameState.h"
#include "core/Numbers.h"
#include "record/LifeDiary.h"
#include "screens/GameApp.h"
#include "core/VariantProfile.h"
#include "screens/Style.h"
#include "session/HallScreen.h"
#include "session/Session.h"

namespace qingwu {

namespace {

constexpr int kSortRole = Qt::UserRole + 1;

// A cell that sorts by its key: numbers as numbers, texts as the reader's language sorts them.
class KeyedItem final : public QTableWidgetItem {
public:
    KeyedItem(const QString& text, const QVariant& key) : QTableWidgetItem(text) { setData(kSortRole, key); }
    bool operator<(const QTableWidgetItem& other) const override {
        const QVariant mine = data(kSortRole), theirs = other.data(kSortRole);
        if (mine.typeId() == QMetaType::Double && theirs.typeId() == QMetaType::Double)
            return mine.toDouble() < theirs.toDouble();
        return QString::localeAwareCompare(mine.toString(), theirs.toString()) < 0;
    }
};

QString hallState(HallOfLives::State state) {
    switch (state) {
        case HallOfLives::State::Empty: return QStringLiteral("empty");
        case HallOfLives::State::Read: return QStringLiteral("read");
        case HallOfLives::State::Unavailable: return QStringLiteral("unavailable");
    }
    return {};
}

// The partner alone: single, or the partner's name without the words of owning.
QString partnerName(const std::string& partner, const ScreenTexts::Hall& texts) {
    QString text = qs(partner).trimmed();
    if (text.isEmpty() || text.startsWith(qs(texts.noPartner))) return qs(texts.single);
    if (text.startsWith(qs(texts.partnerOwner))) text.remove(0, qs(texts.partnerOwner).size());
    return text;
}

}  // namespace

HallView::HallView(GameApp& app, const Screen& model)
    : ScreenView(app, model), variant_(model.variant()) {
    const ScreenTexts::Challenge& challengeTexts = app.session().tables().screens.challenge;
    const ScreenTexts::Hall& texts = app.session().tables().screens.hall;
    setStyleSheet(
        style::screenSheet(model.variant()) +
        style::withColours(
            "QLabel#hallTitle { font-size: 22px; font-weight: bold; color: @accent; }"
            "QLabel#hallSummary { color: @quietText; font-size: 13px; }"
            "QLabel#hallNotice { font-size: 15px; color: @quietText; background: @panel;"
            "  border: 1px dashed @border; border-radius: 8px; padding: 18px; }"
            "QTableWidget { background: @hallTable; alternate-background-color: @panel;"
            "  gridline-color: @hallGrid; border: 1px solid @border; border-radius: 6px;"
            "  font-size: 13px; color: @text; selection-background-color: @border;"
            "  selection-color: @hallSelectedText; }"
            "QTableWidget::item { padding: 0px 8px; }"
            "QHeaderView::section { background: @accent; color: @hallHeaderText; font-weight: bold;"
            "  border: none; border-right: 1px solid @border; padding: 6px 4px; }",
            model.variant()));
    auto* title = new QLabel(qs(texts.caption));
    title->setObjectName(QStringLiteral("hallTitle"));
    summary_ = new QLabel;
    summary_->setObjectName(QStringLiteral("hallSummary"));
    auto* head = new QHBoxLayout;
    head->addWidget(title);
    head->addSpacing(14);
    head->addWidget(summary_, 1, Qt::AlignBottom);

    notice_ = new QLabel;
    notice_->setObjectName(QStringLiteral("hallNotice"));
    notice_->setAlignment(Qt::AlignCenter);
    notice_->setWordWrap(true);

    table_ = new QTableWidget(0, ColumnCount);
    QStringList columns;
    for (const std::string& column : texts.columns) columns << qs(column);
    table_->setHorizontalHeaderLabels(columns << qs(challengeTexts.caption));
    table_->verticalHeader()->setVisible(false);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // One life is chosen at a time: the corner's "select all" has nothing to do.
    table_->setCornerButtonEnabled(false);
    if (auto* corner = table_->findChild<QAbstractButton*>()) corner->setAccessibleName(qs(texts.caption));
    table_->setAlternatingRowColors(true);
    table_->setWordWrap(false);
    table_->verticalHeader()->setDefaultSectionSize(32);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setSectionResizeMode(Job, QHeaderView::Stretch);
    table_->horizontalHeader()->setSortIndicatorShown(true);
    table_->horizontalHeader()->setSectionsClickable(true);
    table_->setSortingEnabled(true);

    QPushButton* close = makeButton(model, ControlRole::Close);
    close->setMinimumWidth(96);
    // The chosen life's challenge code, to send to a friend.
    copyCode_ = new QPushButton(qs(challengeTexts.copy));
    copyCode_->setEnabled(false);
    connect(table_, &QTableWidget::itemSelectionChanged, this, [this] {
        const QTableWidgetItem* cell = table_->item(table_->currentRow(), Challenge);
        copyCode_->setEnabled(cell && !cell->text().isEmpty() && !table_->selectedItems().isEmpty());
    });
    connect(copyCode_, &QPushButton::clicked, this, [this] {
        if (const QTableWidgetItem* cell = table_->item(table_->currentRow(), Challenge); cell && !cell->text().isEmpty())
            this->app().play(this->app().session().act(screenId().toStdString(),
                                           [code = cell->text().toStdString()](Screen&, Session& session) {
                                               HallScreen::copyChallenge(session, code);
                                           }),
                       screenId());
    });
    auto* bottom = new QHBoxLayout;
    auto* legend = new QLabel(qs(texts.legend.fill({challengeTexts.caption, challengeTexts.best})));
    legend->setObjectName(QStringLiteral("hallSummary"));
    bottom->addWidget(legend);
    bottom->addStretch();
    bottom->addWidget(copyCode_);
    bottom->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->setSpacing(10);
    layout->addLayout(head);
    layout->addWidget(notice_, 1);
    layout->addWidget(table_, 1);
    layout->addLayout(bottom);
    setMinimumSize(760, 420);
    resize(1000, 580);
}

QMap<QString, QString> HallView::shownValues() const {
    return {{"hall", shownState_}, {"lives", QString::number(table_->rowCount())}};
}

void HallView::refreshContent(const Screen&) {
    // The hall is read as the window opens, and again only when a life joins it meanwhile.
    const HallOfLives hall = app().session().hallOfLives();
    if (hallState(hall.state()) == shownState_ && static_cast<int>(hall.lives().size()) == shownLives_) return;
    fill(hall);
}

void HallView::fill(const HallOfLives& hall) {
    shownState_ = hallState(hall.state());
    shownLives_ = static_cast<int>(hall.lives().size());
    const auto& lives = hall.lives();
    const std::vector<std::size_t> best = hall.bestLives();

    table_->setSortingEnabled(false);
    table_->clearContents();
    table_->setRowCount(static_cast<int>(lives.size()));
    const style::Palette& palette = style::palette(variant_);
    const QColor& bestBackground = palette[Colour::HallBestLife];
    const Tables& tables = app().session().tables();
    const ScreenTexts::Hall& texts = tables.screens.hall;
    // The difficulty a new game starts with, which a variant without difficulties keeps.
    const std::array<std::string, 2> startingDifficulty{GameState(tables.enumerations, Variant::Male).difficulty.text(),
                                                        GameState(tables.enumerations, Variant::Female).difficulty.text()};
    for (std::size_t i = 0; i < lives.size(); ++i) {
        const FinishedLife& life = lives[i];
        const bool starred = std::find(best.begin(), best.end(), i) != best.end();
        const VariantProfile& profile = tables.profile(life.variant);
        // The score the ending showed; a life kept before the hall noted it shows its line's
        // score as it stands, and sorts with the unranked.
        const double score =
            life.ranked() ? parseNumber(life.shown) : -std::numeric_limits<double>::infinity();
        const std::string& scoreText = life.shown.empty() ? life.score : life.shown;
        const double money = parseNumber(life.money);
        const bool none = life.difficulty.empty() ||
                          life.difficulty == startingDifficulty[life.variant == Variant::Male ? 0 : 1];
        const QString difficulty = !profile.difficulty && none ? qs(texts.noDifficulty) : qs(life.difficulty);
        QTableWidgetItem* cells[ColumnCount] = {
            // Lives are kept oldest first: the place in the hall orders lives of the same day.
            new KeyedItem(qs(life.date), static_cast<double>(i)),
            new KeyedItem(qs(profile.name), static_cast<double>(life.variant)),
            new KeyedItem(difficulty, difficulty),
            new KeyedItem((starred ? QStringLiteral("★ ") : QString()) + qs(scoreText), score),
            new KeyedItem(qs(tables.endingNames.grade(life.grade)), qs(life.grade)),
            new KeyedItem(qs(tables.endingNames.end(life.death)), qs(life.death)),
            new KeyedItem(qs(yuanText(money, tables.diary)), money),
            new KeyedItem(qs(life.job), qs(life.job)),
            new KeyedItem(partnerName(life.partner, texts), partnerName(life.partner, texts)),
            new KeyedItem(qs(life.challenge), qs(life.challenge)),
        };
        for (int column = 0; column < ColumnCount; ++column) {
            QTableWidgetItem* cell = cells[column];
            if (column == Score || column == Money) cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (column == Date || column == Version || column == Difficulty || column == Grade || column == Ending ||
                column == Challenge)
                cell->setTextAlignment(Qt::AlignCenter);
            if (starred) {
                cell->setBackground(bestBackground);
                QFont font = cell->font();
                font.setBold(true);
                cell->setFont(font);
                cell->setToolTip(life.challenge.empty() ? qs(texts.bestTip) : qs(tables.screens.challenge.best));
            }
            if (column == Ending && life.death != "none") cell->setForeground(palette[Colour::HallDeath]);
            table_->setItem(static_cast<int>(i), column, cell);
        }
    }
    table_->setSortingEnabled(true);
    table_->sortItems(Date, Qt::DescendingOrder);

    const bool unavailable = hall.state() == HallOfLives::State::Unavailable;
    notice_->setVisible(unavailable || lives.empty());
    table_->setVisible(!unavailable && !lives.empty());
    notice_->setText(qs(unavailable ? texts.unavailable : texts.empty));
    summary_->setText(unavailable    ? QString()
                      : lives.empty() ? qs(texts.emptySummary)
                                      : qs(texts.summary.fill({std::to_string(lives.size())})));
}

}  // namespace qingwu
