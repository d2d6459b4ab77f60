#pragma once
#include <QAbstractTableModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <cstdint>
#include <memory>
#include <vector>

#include "record/HallOfLives.h"
#include "screens/ScreenView.h"

namespace qingwu {

struct Tables;

// The lives of the hall as the table shows them: each cell's words and sort key made once when
// the hall is read, the view asking only for the rows it draws.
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
    using Lives = std::shared_ptr<const std::vector<Life>>;

    HallModel(QStringList headers, QObject* parent = nullptr);
    // The rows of a hall's lives, oldest first, the best of each group starred.
    static Lives rows(const HallOfLives& hall, const Tables& tables);
    // Shows lives newest first, in a variant's colours.
    void show(Lives lives, Variant variant);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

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
    void fill(const HallOfLives& hall);
    // The challenge code of the chosen life, empty when none is chosen or it has none.
    QString chosenCode() const;

    Variant variant_;  // whose colours the hall wears
    QLabel* summary_;
    QPushButton* copyCode_;
    QLabel* notice_;
    QTableView* table_;
    HallModel* model_;
    QString shownState_;
    int shownLives_ = -1;
    std::uint64_t shownReading_ = 0;  // the reading of the hall the table shows
};

}  // namespace qingwu
