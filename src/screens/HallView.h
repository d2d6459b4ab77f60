#pragma once
#include <QAbstractTableModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "record/HallOfLives.h"
#include "screens/ScreenView.h"

namespace qingwu {

struct Tables;

// The lives of the hall as the table shows them: a row's words and sort keys are made when the
// row is first drawn or sorted by, the view asking only for the rows it draws.
class HallModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    // The columns of the table, left to right.
    enum Column { Date, Version, Difficulty, Score, Grade, Ending, Money, Job, Partner, Challenge, ColumnCount };

    // A life as its row shows it.
    struct Life {
        QString text[ColumnCount];
        double number[ColumnCount] = {};  // the key of a column that sorts by number
        QString key[ColumnCount];         // and of one that sorts as words
        bool starred = false;
        bool died = false;
        QString tip;
    };

    // The rows of one reading of the hall, oldest first, the best of each group starred; each
    // made once, when first asked for.
    class Rows {
    public:
        // `practice`: which lives (in the hall's order) were practice lives of a day's challenge.
        Rows(std::shared_ptr<const HallOfLives> hall, const Tables& tables, std::vector<bool> practice);
        std::size_t size() const { return made_.size(); }
        // The hall these rows show.
        const HallOfLives& hall() const { return *hall_; }
        const Life& operator[](std::size_t i) const;

    private:
        Life make(std::size_t i) const;

        std::shared_ptr<const HallOfLives> hall_;
        const Tables& tables_;
        std::vector<std::size_t> best_;
        std::array<std::string, 2> startingDifficulty_;
        QString profileNames_[2];
        QString bestTip_, challengeBestTip_;
        std::vector<bool> practice_;
        QString practiceMark_;
        mutable std::vector<std::unique_ptr<Life>> made_;
    };
    using Lives = std::shared_ptr<const Rows>;

    HallModel(QStringList headers, QObject* parent = nullptr);
    // Shows lives newest first, in a variant's colours.
    void show(Lives lives, Variant variant);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;
    // The life a row shows, or null.
    const FinishedLife* lifeAt(int row) const;

private:
    Lives lives_;
    std::vector<int> order_;  // the lives in the rows' order
    QStringList headers_;
    QColor bestBackground_, deathColour_;
    QFont bold_;
};

// `lives`: the window "人生档案" — every finished life kept beside the saves, as a table sorted by
// clicking its headers, newest first, the best life of each version and difficulty starred.
class HallView final : public ScreenView {
    Q_OBJECT
public:
    HallView(GameApp& app, const Screen& model);
    QMap<QString, QString> shownValues() const override;
    QTableView* table() const { return table_; }
    using Column = HallModel::Column;
    static constexpr Column Date = HallModel::Date, Version = HallModel::Version, Difficulty = HallModel::Difficulty,
                            Score = HallModel::Score, Grade = HallModel::Grade, Ending = HallModel::Ending,
                            Money = HallModel::Money, Job = HallModel::Job, Partner = HallModel::Partner,
                            Challenge = HallModel::Challenge;
    static constexpr int ColumnCount = HallModel::ColumnCount;

protected:
    void refreshContent(const Screen& model) override;

private:
    void fill(std::shared_ptr<const HallOfLives> hall);
    // The challenge code of the chosen life, empty when none is chosen or it has none.
    QString chosenCode() const;
    // The chosen life, or null.
    const FinishedLife* chosenLife() const;

    Variant variant_;  // whose colours the hall wears
    QLabel* summary_;
    QPushButton* copyCode_;
    QPushButton* exportLife_;  // the chosen challenge life's file, when the shelf keeps it
    QLabel* notice_;
    QTableView* table_;
    HallModel* model_;
    QString shownState_;
    int shownLives_ = -1;
    std::uint64_t shownReading_ = 0;  // the reading of the hall the table shows
};

}  // namespace qingwu
