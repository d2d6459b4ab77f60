/*
 * Shows the hall of finished lives as a table sorted by clicking its headers. HallView fetches the
 * session's current reading of the hall and, once per reading number, builds a HallModel::Rows
 * that every hall window shares through a static cache. HallModel shows those rows through order_,
 * a permutation of life indices, and makes each row's texts and sort keys only when that row is
 * drawn or its column is sorted. Sorting permutes order_ and carries the selection along to the
 * same life. Both buttons read the selected life and hand an action to the session, and
 * GameApp::play plays the report that comes back.
 */
#include "content/DialogTexts.h"
#include "content/EndingNames.h"
#include "screens/HallView.h"

#include <QAbstractButton>
#include <QCollator>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>

#include "content/ChallengeTexts.h"
#include "content/DiaryTexts.h"
#include "core/ScreenRole.h"
#include "content/ScreenTexts.h"
#include "content/SharedLifeTexts.h"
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

// The columns that sort by number; the others sort as the reader's language sorts words.
constexpr bool sortsByNumber(int column) {
    // Date, Version, Score and Money sort on Life::number and every other column on Life::key
    // through QCollator, so make() must fill the matching array for each column.
    return column == HallModel::Date || column == HallModel::Version || column == HallModel::Score ||
           column == HallModel::Money;
}

// Names the hall's state for shownValues(); a value outside the three cases gives an empty string.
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
    // Trimming comes first, so blanks around the partner neither hide the no-partner words nor
    // stop the owning prefix from matching. An empty partner counts as single.
    QString text = qs(partner).trimmed();
    if (text.isEmpty() || text.startsWith(qs(texts.noPartner))) return qs(texts.single);
    // Only a leading owning prefix is cut, by its length; the same words elsewhere in the name
    // stay.
    if (text.startsWith(qs(texts.partnerOwner))) text.remove(0, qs(texts.partnerOwner).size());
    return text;
}

}  // namespace

HallModel::HallModel(QStringList headers, QObject* parent)
    : QAbstractTableModel(parent), headers_(std::move(headers)) {
    // This one bold font is handed to every starred row through FontRole.
    bold_.setBold(true);
}

// Everything common to all rows is worked out once here. made_ gets one empty slot per life, and
// its size is the row count.
HallModel::Rows::Rows(std::shared_ptr<const HallOfLives> hall, const Tables& tables, std::vector<bool> practice)
    : hall_(std::move(hall)),
      tables_(tables),
      best_(hall_->bestLives()),
      // The difficulty a new game starts with, which a variant without difficulties keeps.
      startingDifficulty_{GameState(tables.enumerations, Variant::Male).difficulty.text(),
                          GameState(tables.enumerations, Variant::Female).difficulty.text()},
      profileNames_{qs(tables.profile(Variant::Male).name), qs(tables.profile(Variant::Female).name)},
      bestTip_(qs(tables.screens.hall.bestTip)),
      challengeBestTip_(qs(tables.screens.challenge.best)),
      practice_(std::move(practice)),
      practiceMark_(qs(tables.screens.challenge.practiceMark)),
      made_(hall_->lives().size()) {}

const HallModel::Life& HallModel::Rows::operator[](std::size_t i) const {
    // A slot stays null until its row is first asked for, by data() or by sort(). The Life lives
    // on the heap and its slot is never refilled, so the reference returned stays valid while the
    // Rows exist.
    if (!made_[i]) made_[i] = std::make_unique<Life>(make(i));
    return *made_[i];
}

HallModel::Life HallModel::Rows::make(std::size_t i) const {
    const ScreenTexts::Hall& texts = tables_.screens.hall;
    const FinishedLife& life = hall_->lives()[i];
    Life row;
    // This is index 0 for the male variant and 1 for any other, into startingDifficulty_ and
    // profileNames_.
    const int male = life.variant == Variant::Male ? 0 : 1;
    // best_ holds indices into lives(), and binary_search needs bestLives() to give them in
    // ascending order.
    row.starred = std::binary_search(best_.begin(), best_.end(), i);
    const VariantProfile& profile = tables_.profile(life.variant);
    // The score the ending showed; a life kept before the hall noted it shows its line's
    // score as it stands, and sorts with the unranked.
    const std::string& scoreText = life.shown.empty() ? life.score : life.shown;
    const double money = parseNumber(life.money);
    // A life with no difficulty, or with the one a new game starts with, counts as having chosen
    // none; only a variant whose profile has no difficulty then shows the noDifficulty words.
    const bool none = life.difficulty.empty() || life.difficulty == startingDifficulty_[male];
    // Lives are kept oldest first: the place in the hall orders lives of the same day.
    row.text[Date] = qs(life.date);
    // The index in the hall is the date key. Lives are kept oldest first, so index order is date
    // order, and two lives of one day still sort apart.
    row.number[Date] = static_cast<double>(i);
    row.text[Version] = profileNames_[male];
    // Versions sort by the enum's value, not by the profile name shown.
    row.number[Version] = static_cast<double>(life.variant);
    row.text[Difficulty] = !profile.difficulty && none ? qs(texts.noDifficulty) : qs(life.difficulty);
    row.key[Difficulty] = row.text[Difficulty];
    // The star lives only in the text. Score sorts on number, so the mark never moves a row.
    row.text[Score] = (row.starred ? QStringLiteral("★ ") : QString()) + qs(scoreText);
    // Unranked lives take minus infinity: they come first in ascending order, and in descending
    // order they fall below every ranked score.
    row.number[Score] = life.ranked() ? parseNumber(life.shown) : -std::numeric_limits<double>::infinity();
    row.text[Grade] = qs(tables_.endingNames.grade(life.grade));
    // Grade and Ending show names from the ending tables but sort on the raw grade and death
    // codes.
    row.key[Grade] = qs(life.grade);
    row.text[Ending] = qs(tables_.endingNames.end(life.death));
    row.key[Ending] = qs(life.death);
    row.text[Money] = qs(yuanText(money, tables_.diary));
    row.number[Money] = money;
    row.text[Job] = qs(life.job);
    row.key[Job] = row.text[Job];
    row.text[Partner] = partnerName(life.partner, texts);
    row.key[Partner] = row.text[Partner];
    row.key[Challenge] = qs(life.challenge);
    // A practice life of a day's challenge says so beside its code.
    row.text[Challenge] = i < practice_.size() && practice_[i] ? row.key[Challenge] + practiceMark_ : row.key[Challenge];
    // Only a life whose death is not "none" gets the death colour, and only in its Ending cell.
    row.died = life.death != "none";
    if (row.starred) row.tip = life.challenge.empty() ? bestTip_ : challengeBestTip_;
    return row;
}

void HallModel::show(Lives lives, Variant variant) {
    // A full reset makes attached views drop their rows and selection, so no index into the old
    // order survives a new reading.
    beginResetModel();
    lives_ = std::move(lives);
    const style::Palette& palette = style::palette(variant);
    // The colours are taken at show time from the variant given, not from the Rows.
    bestBackground_ = palette[Colour::HallBestLife];
    deathColour_ = palette[Colour::HallDeath];
    // Newest first, as the window opens.
    order_.resize(lives_->size());
    // Writing iota through reverse iterators puts 0 at the end. For 3 lives order_ becomes [2, 1,
    // 0], so row 0 is the newest life.
    std::iota(order_.rbegin(), order_.rend(), 0);
    endResetModel();
}

const FinishedLife* HallModel::lifeAt(int row) const {
    // This reads the hall's own FinishedLife rather than a made row, so no row is built. The
    // pointer lasts as long as lives_ holds these rows.
    if (!lives_ || row < 0 || row >= static_cast<int>(order_.size())) return nullptr;
    return &lives_->hall().lives()[static_cast<std::size_t>(order_[static_cast<std::size_t>(row)])];
}

int HallModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: only the invisible root has rows.
    return parent.isValid() ? 0 : static_cast<int>(order_.size());
}

int HallModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant HallModel::data(const QModelIndex& index, int role) const {
    // order_ is empty until show() runs, so lives_ is never dereferenced before it is set.
    if (!index.isValid() || index.row() >= static_cast<int>(order_.size())) return {};
    // A view row maps through order_ to the life's index in the hall. Only the rows the view asks
    // for are built here.
    const Life& life = (*lives_)[static_cast<std::size_t>(order_[static_cast<std::size_t>(index.row())])];
    const int column = index.column();
    switch (role) {
        case Qt::DisplayRole: return life.text[column];
        case Qt::TextAlignmentRole:
            // Numbers are right-aligned and short codes centred; Job and Partner keep the default
            // alignment.
            if (column == Score || column == Money) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
            if (column == Date || column == Version || column == Difficulty || column == Grade || column == Ending ||
                column == Challenge)
                return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
            return {};
        case Qt::BackgroundRole: return life.starred ? QVariant(bestBackground_) : QVariant();
        case Qt::FontRole: return life.starred ? QVariant(bold_) : QVariant();
        case Qt::ToolTipRole: return life.starred ? QVariant(life.tip) : QVariant();
        case Qt::ForegroundRole: return column == Ending && life.died ? QVariant(deathColour_) : QVariant();
        default: return {};
    }
}

QVariant HallModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // headers_ holds the hall's column words plus the challenge caption. Sections beyond it fall
    // back to Qt's own numbering.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < headers_.size())
        return headers_[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

void HallModel::sort(int column, Qt::SortOrder order) {
    // The view's setSortingEnabled(true) sorts before any show(); with no rows this returns
    // without touching the layout.
    if (!lives_ || column < 0 || column >= ColumnCount) return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Persistent indexes, such as the selection and the current cell, are remembered by the life
    // they show, not by their row.
    const QModelIndexList persistent = persistentIndexList();
    std::vector<int> persistentLives;
    for (const QModelIndex& index : persistent) persistentLives.push_back(order_[static_cast<std::size_t>(index.row())]);
    // Lives alike keep the order they had, as a second click turns the order round.
    auto sortBy = [&](auto less) {
        // For descending order the arguments are swapped rather than the result reversed, so equal
        // lives keep their earlier order in both directions.
        if (order == Qt::AscendingOrder)
            std::stable_sort(order_.begin(), order_.end(), less);
        else
            std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) { return less(b, a); });
    };
    if (sortsByNumber(column)) {
        // By date, lives are in the hall's order: no row need be made for it.
        std::vector<double> keys(lives_->size());
        // Every number key except Date's goes through operator[], so sorting by Score, Version or
        // Money builds every life's row.
        for (std::size_t i = 0; i < keys.size(); ++i)
            keys[i] = column == Date ? static_cast<double>(i) : (*lives_)[i].number[column];
        sortBy([&](int a, int b) { return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)]; });
    } else {
        // The words' keys are made once for the sort, not at every comparison.
        QCollator collator;
        // The collator uses the default locale. Building the keys also builds every row.
        std::vector<QCollatorSortKey> keys;
        keys.reserve(lives_->size());
        for (std::size_t i = 0; i < lives_->size(); ++i) keys.push_back(collator.sortKey((*lives_)[i].key[column]));
        sortBy([&](int a, int b) {
            return keys[static_cast<std::size_t>(a)].compare(keys[static_cast<std::size_t>(b)]) < 0;
        });
    }
    // rowOf inverts order_. After an ascending date sort of 3 lives, order_ is [0, 1, 2] and
    // rowOf[2] is 2, so a selection that was on row 0 (life 2 when newest first) moves to row 2.
    std::vector<int> rowOf(lives_->size());
    for (std::size_t row = 0; row < order_.size(); ++row) rowOf[static_cast<std::size_t>(order_[row])] = static_cast<int>(row);
    QModelIndexList moved;
    for (qsizetype i = 0; i < persistent.size(); ++i)
        moved.push_back(index(rowOf[static_cast<std::size_t>(persistentLives[static_cast<std::size_t>(i)])],
                              persistent[i].column()));
    // Remapping between the two layout signals is what keeps the selection on the same life.
    changePersistentIndexList(persistent, moved);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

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
            "QTableView { background: @hallTable; alternate-background-color: @panel;"
            "  gridline-color: @hallGrid; border: 1px solid @border; border-radius: 6px;"
            "  font-size: 13px; color: @text; selection-background-color: @border;"
            "  selection-color: @hallSelectedText; }"
            "QTableView::item { padding: 0px 8px; }"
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

    QStringList columns;
    for (const std::string& column : texts.columns) columns << qs(column);
    // The Challenge header is appended after the hall's own column words, so texts.columns must
    // name every other column in the enum's order.
    model_ = new HallModel(columns << qs(challengeTexts.caption), this);
    table_ = new QTableView;
    table_->setModel(model_);
    table_->verticalHeader()->setVisible(false);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // One life is chosen at a time: the corner's "select all" has nothing to do.
    table_->setCornerButtonEnabled(false);
    // The corner button is found as the table's first QAbstractButton child and given the caption
    // as its accessible name.
    if (auto* corner = table_->findChild<QAbstractButton*>()) corner->setAccessibleName(qs(texts.caption));
    table_->setAlternatingRowColors(true);
    table_->setWordWrap(false);
    // Every row is as high as the others: the view places the rows it draws without measuring any.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are 32 pixels high.
    table_->verticalHeader()->setDefaultSectionSize(32);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Only Job stretches to take the width that is left over.
    table_->horizontalHeader()->setSectionResizeMode(Job, QHeaderView::Stretch);
    // The columns fit the rows in sight (and the newest hundred), not every life of a long hall.
    table_->horizontalHeader()->setResizeContentsPrecision(0);
    table_->horizontalHeader()->setSortIndicatorShown(true);
    table_->horizontalHeader()->setSectionsClickable(true);
    // The indicator is set before sorting is enabled, because enabling it sorts by the indicator
    // at once; HallModel::sort ignores that call while there are no rows.
    table_->horizontalHeader()->setSortIndicator(Date, Qt::DescendingOrder);
    table_->setSortingEnabled(true);

    QPushButton* close = makeButton(model, ControlRole::Close);
    close->setMinimumWidth(96);
    // The chosen life's challenge code, to send to a friend.
    copyCode_ = new QPushButton(qs(challengeTexts.copy));
    copyCode_->setEnabled(false);
    // And the chosen challenge life as a whole file, when the shelf beside the hall kept it.
    const SharedLifeTexts& sharedTexts = app.session().tables().screens.sharedLife;
    exportLife_ = new QPushButton(qs(sharedTexts.exportLife));
    exportLife_->setEnabled(false);
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        copyCode_->setEnabled(!chosenCode().isEmpty());
        const FinishedLife* life = chosenLife();
        // Export needs a life that has a challenge and that the session still keeps as a file.
        // keptLife is asked again at every change of selection.
        exportLife_->setEnabled(life && !life->challenge.empty() &&
                                HallScreen::keptLife(this->app().session(), *life).has_value());
    });
    connect(exportLife_, &QPushButton::clicked, this, [this] {
        // The chosen life is copied into the action, so the action holds no pointer into the rows
        // the table shows.
        const FinishedLife* chosen = chosenLife();
        if (!chosen) return;
        // act runs the change on this screen's model and returns its report, which play then plays
        // with this screen as the acting one.
        this->app().play(this->app().session().act(screenId().toStdString(),
                                                   [life = *chosen](Screen& screen, Session& session) {
                                                       static_cast<HallScreen&>(screen).exportLife(session, life);
                                                   }),
                         screenId());
    });
    connect(copyCode_, &QPushButton::clicked, this, [this] {
        // With no code chosen, the click does nothing.
        if (const QString code = chosenCode(); !code.isEmpty())
            this->app().play(this->app().session().act(screenId().toStdString(),
                                           [code = code.toStdString()](Screen&, Session& session) {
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
    bottom->addWidget(exportLife_);
    bottom->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->setSpacing(10);
    layout->addLayout(head);
    // notice_ and table_ share the same stretch; fill() keeps only one of them visible.
    layout->addWidget(notice_, 1);
    layout->addWidget(table_, 1);
    layout->addLayout(bottom);
    setMinimumSize(760, 420);
    resize(1000, 580);
}

QString HallView::chosenCode() const {
    // Single selection gives at most one row; the value returned is the shown text of that row's
    // Challenge cell.
    const QModelIndexList rows = table_->selectionModel()->selectedRows(Challenge);
    return rows.isEmpty() ? QString() : rows.front().data().toString();
}

const FinishedLife* HallView::chosenLife() const {
    const QModelIndexList rows = table_->selectionModel()->selectedRows();
    // The row goes through lifeAt, so it names the same life after any sort.
    return rows.isEmpty() ? nullptr : model_->lifeAt(rows.front().row());
}

QMap<QString, QString> HallView::shownValues() const {
    // "lives" is the model's row count, which stays 0 until the first fill.
    return {{"hall", shownState_}, {"lives", QString::number(model_->rowCount())}};
}

void HallView::refreshContent(const Screen&) {
    // The hall is read as the window opens, and again only when its file changed meanwhile.
    std::shared_ptr<const HallOfLives> hall = app().session().sharedHallOfLives();
    // shownReading_ starts at 0, so if the session's reading is 0 the table is left unfilled. Any
    // other reading fills once and fills again only when the number changes.
    if (app().session().hallReading() == shownReading_) return;
    fill(std::move(hall));
}

void HallView::fill(std::shared_ptr<const HallOfLives> shared) {
    const HallOfLives& hall = *shared;
    shownReading_ = app().session().hallReading();
    shownState_ = hallState(hall.state());
    shownLives_ = static_cast<int>(hall.lives().size());
    // Newest first again, as the window opened.
    // The rows of a reading are made once and shared by the windows that show it.
    static std::uint64_t madeFor = 0;
    // made starts out empty, so the first fill always builds. The static keeps the last rows, and
    // the hall they hold, alive after every window closes.
    static HallModel::Lives made;
    if (!made || madeFor != shownReading_) {
        Session& session = app().session();
        // The practice flags are worked out for the hall's lives in their stored order, which is
        // the index order Rows reads them in.
        made = std::make_shared<const HallModel::Rows>(shared, session.tables(),
                                                       session.daily().calendar(session).practiceLives(hall.lives()));
        madeFor = shownReading_;
    }
    model_->show(made, variant_);
    // show() puts the rows back newest first, so the indicator is set back to match, whatever sort
    // the player had chosen.
    table_->horizontalHeader()->setSortIndicator(Date, Qt::DescendingOrder);

    const ScreenTexts::Hall& texts = app().session().tables().screens.hall;
    const bool unavailable = hall.state() == HallOfLives::State::Unavailable;
    const bool empty = hall.lives().empty();
    // The notice shows when the hall could not be read or holds no life; otherwise the table
    // shows.
    notice_->setVisible(unavailable || empty);
    table_->setVisible(!unavailable && !empty);
    notice_->setText(qs(unavailable ? texts.unavailable : texts.empty));
    // The summary is blank when the hall is unavailable and uses the empty words when it holds no
    // life. Otherwise the count is filled in: a hall of 12 lives fills the summary with "12".
    summary_->setText(unavailable ? QString()
                      : empty     ? qs(texts.emptySummary)
                                  : qs(texts.summary.fill({std::to_string(hall.lives().size())})));
}

}  // namespace qingwu
