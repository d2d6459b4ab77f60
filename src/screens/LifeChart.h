#pragma once
// The chart of a life: the six attributes on one axis, money on its own, logarithmic in both
// directions, the turns of the life marked on the time axis and each month's event as a bar.
// The series come from the life record alone; the painting serves the window and the share card.
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

#include "content/Tables.h"
#include "core/Variant.h"
#include "record/ChartLayout.h"
#include "record/LifeRecord.h"

namespace qingwu {

struct LifeSeries {
    enum class MarkKind { Job, Car, House, Partner, Marriage, Load };
    struct Mark {
        int month = 0;
        MarkKind kind = MarkKind::Job;
        QString text;
    };
    struct Event {
        int month = 0;
        QString prompt;
        EventAnswer answer = EventAnswer::None;
        QString caption;  // the caption of an answer of the kind Other
    };

    static constexpr std::size_t kAttributes = 6;
    std::vector<int> months;
    std::vector<QString> ages;
    // An entry where the record restarts begins a new stretch of every line.
    std::vector<bool> restarts;
    // health, ability, experience, happiness, morality, social: one value per entry.
    std::array<std::vector<double>, kAttributes> attributes;
    std::vector<double> money;
    std::vector<Mark> marks;
    std::vector<Event> events;
    // A duel: the friend's life beside the player's, drawn dashed (no months: none), and the
    // friend's name for the legend.
    struct Friend {
        QString name;
        std::vector<int> months;
        std::array<std::vector<double>, kAttributes> attributes;
        std::vector<double> money;
    };
    Friend friendLife;

    bool empty() const { return months.empty(); }
};

// The series of a record: one point per entry, the marks and the events, told in the diary's words.
LifeSeries lifeSeries(const LifeRecord& record, const DiaryTexts& texts);
// Adds a duel's friend to a chart: the friend's entries up to month `until` (the whole record
// when it is negative), under `name`.
void addFriend(LifeSeries& series, const std::vector<LifeEntry>& months, int until, QString name);
// The names of the attribute lines of a variant, in the order of LifeSeries::attributes.
std::array<QString, LifeSeries::kAttributes> attributeNames(const VariantProfile& profile);
// The money axis: sign(x)·log10(1 + |x|).
inline double symmetricLog(double money) { return chart::symmetricLog(money); }
// A money tick as the axis writes it: "−10万", "0", "1万", "100万", "1亿".
QString moneyTickText(double money, const DiaryTexts& texts);

// Paints the chart into any rectangle. hoverIndex: the entry whose values are shown beside a
// guide line (none: -1), with hoverNote under them in the same panel. scale: 1 for the window,
// larger for pictures viewed whole.
void paintLifeChart(QPainter& painter, const QRectF& area, const LifeSeries& series, Variant variant,
                    const Tables& tables, int hoverIndex = -1, double scale = 1.0, const QString& hoverNote = {});
// The entry nearest to a point of the plot, the events' row or the turns' row (a turn's chip
// gives its own month), or -1 when the point is outside them.
int lifeChartIndexAt(const LifeSeries& series, const QRectF& area, QPointF point, double scale = 1.0);
// What the event bar or the turn under a point tells, if any.
std::optional<QString> lifeChartTipAt(const LifeSeries& series, const DiaryTexts& texts, const QRectF& area, QPointF point,
                                      double scale = 1.0);

// The chart as a widget: hover shows a month's values in one panel, and there too what the event
// bar or the turn under the pointer tells.
class LifeChart final : public QWidget {
    Q_OBJECT
public:
    // The tables must outlive the chart.
    LifeChart(Variant variant, const Tables& tables, QWidget* parent = nullptr);
    void setSeries(LifeSeries series);
    const LifeSeries& series() const { return series_; }
    int hoverIndex() const { return hover_; }
    // What the hover panel tells under the month's values (empty: nothing under the pointer).
    const QString& hoverNote() const { return note_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    QRectF chartArea() const;

    Variant variant_;
    const Tables& tables_;
    LifeSeries series_;
    int hover_ = -1;
    QString note_;
};

}  // namespace qingwu
