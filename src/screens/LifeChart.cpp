/*
 * Draws a life record with QPainter as a chart. Attribute lines sit on a left axis and money on a
 * logarithmic right axis, drawn as a shaded line. Event bars run in a row above the plot, and
 * chips for turns (job, car, house, partner, marriage, load) sit in two lanes below it. lifeSeries
 * turns a LifeRecord into a LifeSeries, and addFriend adds a second life for a duel, which shares
 * the axes. paintLifeChart draws from a Frame that frameFor computes anew on each call, and
 * lifeChartIndexAt and lifeChartTipAt compute the same Frame so their hit tests match the drawing.
 * The LifeChart widget calls these on mouse moves, keeps the hovered index and note, and repaints.
 */
#include "screens/LifeChart.h"

#include <QMouseEvent>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "content/DiaryTexts.h"
#include "core/ScreenRole.h"
#include "content/Tables.h"
#include "core/Numbers.h"
#include "core/VariantProfile.h"
#include "record/LifeDiary.h"
#include "record/RecordWords.h"
#include "screens/Style.h"

namespace qingwu {

namespace {

QString qtext(const std::string& text) { return QString::fromStdString(text); }

using ChartTexts = DiaryTexts::Chart;

// The chart's own colours are the same in both variants.
const QColor& chartColour(Colour part) { return style::palette(Variant::Male)[part]; }

// Built once, on the first call, in the order of LifeSeries::attributes; the legend, the lines and
// the hover panel all index it by that same position.
const std::array<QColor, LifeSeries::kAttributes>& attributeColours() {
    static const std::array<QColor, LifeSeries::kAttributes> colours{
        chartColour(Colour::ChartHealthLine),  // health
        chartColour(Colour::ChartAbilityLine),  // ability
        chartColour(Colour::ChartExperienceLine),  // experience
        chartColour(Colour::ChartHappinessLine),  // happiness
        chartColour(Colour::ChartMoralityLine),  // morality
        chartColour(Colour::ChartSocialLine),  // social / charm
    };
    return colours;
}

QColor moneyColour() { return chartColour(Colour::ChartMoneyLine); }

// A friend's line: the line's own colour drawn halfway towards the friend's, so that each of the
// friend's lines stays told apart from the others and from the player's.
QColor friendColour(const QColor& line) {
    // Each channel is the mean of the two colours' channels; for example, a red of 1.0 drawn
    // toward a red of 0.2 gives 0.6.
    const QColor& toward = chartColour(Colour::ChartFriendLine);
    return QColor::fromRgbF((line.redF() + toward.redF()) / 2, (line.greenF() + toward.greenF()) / 2,
                            (line.blueF() + toward.blueF()) / 2);
}

// The glyph and colour of one mark's chip.
struct MarkLook {
    QString glyph;
    QColor colour;
};

// Each kind pairs its glyph from the chart texts with its own mark colour. The empty value after
// the switch is reached only by a value outside the enum.
MarkLook markLook(LifeSeries::MarkKind kind, const ChartTexts& say) {
    switch (kind) {
        case LifeSeries::MarkKind::Job: return {qtext(say.jobGlyph), chartColour(Colour::ChartJobMark)};
        case LifeSeries::MarkKind::Car: return {qtext(say.carGlyph), chartColour(Colour::ChartCarMark)};
        case LifeSeries::MarkKind::House: return {qtext(say.houseGlyph), chartColour(Colour::ChartHouseMark)};
        case LifeSeries::MarkKind::Partner: return {qtext(say.partnerGlyph), chartColour(Colour::ChartPartnerMark)};
        case LifeSeries::MarkKind::Marriage: return {qtext(say.marriageGlyph), chartColour(Colour::ChartMarriageMark)};
        case LifeSeries::MarkKind::Load: return {qtext(say.loadGlyph), chartColour(Colour::ChartLoadMark)};
    }
    return {};
}

// An event's answer as its bar tells it: a caption only for an answer of another kind.
EventAnswer shownAnswer(const LifeSeries::Event& event) {
    // An Other answer without a caption counts as unanswered, so its bar takes the unanswered
    // colour and its tip the unanswered text.
    return event.answer == EventAnswer::Other && event.caption.isEmpty() ? EventAnswer::None : event.answer;
}

QString answerText(const LifeSeries::Event& event, const ChartTexts& say) {
    // End and Other both fall through to the caption text. lifeSeries itself keeps no event whose
    // answer is End.
    switch (shownAnswer(event)) {
        case EventAnswer::Accepted: return qtext(say.acceptedTip);
        case EventAnswer::Declined: return qtext(say.declinedTip);
        case EventAnswer::None: return qtext(say.unansweredTip);
        case EventAnswer::End:
        case EventAnswer::Other: break;
    }
    return qtext(say.otherTip.fill({event.caption.toStdString()}));
}

// Every answer other than accepted or declined, None included, gets the unanswered colour.
QColor eventColour(EventAnswer answer) {
    if (answer == EventAnswer::Accepted) return chartColour(Colour::ChartAccepted);
    if (answer == EventAnswer::Declined) return chartColour(Colour::ChartDeclined);
    return chartColour(Colour::ChartUnanswered);
}

// The time axis's label of a month.
QString monthText(int month, const ChartTexts& say) {
    // Month 0 is labelled with the start text instead of a number.
    return qtext(month == 0 ? say.start : say.month.fill({std::to_string(month)}));
}

// Where everything of the chart goes in an area; the axes come from the layout's arithmetic.
struct Frame {
    // The scale factor that every length of the layout is multiplied by.
    double s = 1;
    // From top to bottom: legend, eventLegend, events row, plot, marks row and labels row; area is
    // the whole rectangle they share.
    QRectF area, legend, eventLegend, events, plot, marks, labels;
    chart::MonthAxis months;
    chart::LinearAxis left;
    chart::MoneyAxis money;

    // x maps a month through the axis's fraction onto the plot's width. Both y mappings count up
    // from the plot's bottom, because Qt's y grows downward.
    double x(double month) const { return plot.left() + plot.width() * months.fraction(month); }
    double yLeft(double value) const { return plot.bottom() - plot.height() * left.fraction(value); }
    double yMoney(double amount) const { return plot.bottom() - plot.height() * money.fraction(amount); }
    double markSize() const { return 18 * s; }
    // The room right of the money ticks for the axis's title.
    double titleRoom() const { return 18 * s; }
    // Computed from the month axis, the plot's width and 8*s, and used both for drawing bars and
    // for the tip's reach.
    double barWidth() const { return chart::eventBarWidth(months, plot.width(), 8 * s); }
};

// Example at s = 1 for a 600 × 300 area at the origin: left = 52 and right = 522; the legend spans
// 6–28, eventLegend 28–46 and events 50–68. labels starts at 264 and marks at 220 with height 40,
// so the plot runs from 74 with height 220 − 68 − 8 = 144, ending 2 px above the marks row.
Frame frameFor(const LifeSeries& series, const QRectF& area, double s) {
    Frame f;
    f.s = s;
    f.area = area;
    // 52*s on the left holds the attribute tick numbers and the row labels; 78*s on the right
    // holds the money ticks and the axis title.
    const double left = area.left() + 52 * s, right = area.right() - 78 * s;
    f.legend = QRectF(area.left() + 8 * s, area.top() + 6 * s, area.width() - 16 * s, 22 * s);
    f.eventLegend = QRectF(f.legend.left(), f.legend.bottom(), f.legend.width(), 18 * s);
    f.events = QRectF(left, f.eventLegend.bottom() + 4 * s, right - left, 18 * s);
    f.labels = QRectF(left, area.bottom() - 36 * s, right - left, 32 * s);
    f.marks = QRectF(left, f.labels.top() - 44 * s, right - left, 40 * s);
    f.plot = QRectF(left, f.events.bottom() + 6 * s, right - left, f.marks.top() - f.events.bottom() - 8 * s);

    // A duel's friend shares the axes: both lives stand on the same scales.
    const LifeSeries::Friend& other = series.friendLife;
    // The friend's months, attribute values and money are appended to the player's, so each axis
    // spans both lives.
    std::vector<int> months = series.months;
    months.insert(months.end(), other.months.begin(), other.months.end());
    f.months = chart::monthAxis(months);
    std::vector<double> values;
    // All six attribute lines of both lives go into one list, because they share the single left
    // axis.
    for (const auto& line : series.attributes) values.insert(values.end(), line.begin(), line.end());
    for (const auto& line : other.attributes) values.insert(values.end(), line.begin(), line.end());
    f.left = chart::attributeAxis(values);
    std::vector<double> money = series.money;
    money.insert(money.end(), other.money.begin(), other.money.end());
    f.money = chart::moneyAxis(money);
    return f;
}

QFont chartFont(double pixels, bool bold = false) {
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    font.setBold(bold);
    return font;
}

// Where each mark's chip goes: under its month, in the first of two lanes where it clears the chip
// before it.
std::vector<QRectF> markRects(const Frame& f, const LifeSeries& series) {
    // Chips are placed in month order, but rects keeps the marks' own order, so rects[i] still
    // belongs to marks[i]. The stable sort keeps marks of the same month in their original order.
    const double size = f.markSize();
    std::vector<QRectF> rects(series.marks.size());
    std::vector<std::size_t> order(series.marks.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return series.marks[a].month < series.marks[b].month; });
    // The right edge of the last chip placed in each lane; -1e9 stands for an empty lane.
    double laneEnd[2] = {-1e9, -1e9};
    for (std::size_t i : order) {
        const double left = f.x(series.marks[i].month) - size / 2;
        // Lane 0 is used if the chip clears its last chip by 2*s, else lane 1 if that clears.
        // Otherwise the lane that ends first is used (lane 0 on a tie), and the chip is pushed
        // right. Example with size 18 and s = 1, chips wanting left edges 100, 105 and 110: the
        // first goes to lane 0 and ends at 118. The second goes to lane 1 and ends at 123. The
        // third fits neither, so lane 0 (118 ≤ 123) takes it at 120.
        int lane = left >= laneEnd[0] + 2 * f.s ? 0 : left >= laneEnd[1] + 2 * f.s ? 1 : (laneEnd[0] <= laneEnd[1] ? 0 : 1);
        const double placed = std::max(left, laneEnd[lane] + 2 * f.s);
        // Lane 1 sits one chip plus 3*s lower; with 18*s chips the two lanes fill 39*s of the
        // marks row's 40*s.
        rects[i] = QRectF(placed, f.marks.top() + lane * (size + 3 * f.s), size, size);
        laneEnd[lane] = placed + size;
    }
    return rects;
}

// An event's bar in the events' row: narrower than a month, so that no two bars ever meet.
QRectF eventBar(const Frame& f, const LifeSeries::Event& event) {
    const double width = f.barWidth();
    // The bar is centred on its month and inset by 2*s at the top and bottom of the events row.
    return QRectF(f.x(event.month) - width / 2, f.events.top() + 2 * f.s, width, f.events.height() - 4 * f.s);
}

void paintLegend(QPainter& p, const Frame& f, const VariantProfile& profile, const ChartTexts& say,
                 const QString& friendName) {
    // Items are the six attributes in order, then money, then the friend's name in a duel.
    const auto names = attributeNames(profile);
    std::vector<std::pair<QString, QColor>> items;
    for (std::size_t i = 0; i < names.size(); ++i) items.emplace_back(names[i], attributeColours()[i]);
    items.emplace_back(qtext(say.moneyLegend), moneyColour());
    // A duel's friend: the dashed lines, last.
    const bool duel = !friendName.isEmpty();
    if (duel) items.emplace_back(friendName, chartColour(Colour::ChartFriendLine));
    p.save();
    p.setFont(chartFont(13 * f.s));
    const QFontMetricsF metrics(p.font());
    // In a duel the gaps narrow to make room for the extra item.
    const double swatch = 18 * f.s, gap = (duel ? 12 : 16) * f.s;
    double width = 0;
    // The row's full width is measured first so that it can be centred; the trailing gap is then
    // removed.
    for (const auto& [name, colour] : items) width += swatch + 5 * f.s + metrics.horizontalAdvance(name) + gap;
    width -= gap;
    double x = f.legend.center().x() - width / 2;
    const double y = f.legend.center().y();
    for (const auto& [name, colour] : items) {
        // The friend's entry is found by address instead of by text, so an attribute sharing the
        // friend's name is not drawn dashed.
        const bool dashed = duel && &name == &items.back().first;
        p.setPen(QPen(colour, (dashed ? 2 : 3) * f.s, dashed ? Qt::DashLine : Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x, y), QPointF(x + swatch, y));
        p.setPen(chartColour(Colour::Text));
        const double textWidth = metrics.horizontalAdvance(name);
        // The extra 2 px keeps rounding from clipping the last glyph.
        p.drawText(QRectF(x + swatch + 5 * f.s, f.legend.top(), textWidth + 2, f.legend.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, name);
        x += swatch + 5 * f.s + textWidth + gap;
    }

    // The event bars' colours, by the answer given, on a line of their own.
    const std::pair<EventAnswer, QString> answers[] = {{EventAnswer::Accepted, qtext(say.accepted)},
                                                       {EventAnswer::Declined, qtext(say.declined)},
                                                       {EventAnswer::None, qtext(say.unanswered)}};
    p.setFont(chartFont(12 * f.s));
    const QFontMetricsF small(p.font());
    const double bar = 7 * f.s, barGap = 5 * f.s;
    double eventsWidth = 0;
    for (const auto& [answer, name] : answers) eventsWidth += bar + barGap + small.horizontalAdvance(name) + gap;
    eventsWidth -= gap;
    x = f.eventLegend.center().x() - eventsWidth / 2;
    for (const auto& [answer, name] : answers) {
        p.setPen(QPen(chartColour(Colour::ChartEventBorder), 1 * f.s));
        p.setBrush(eventColour(answer));
        p.drawRoundedRect(QRectF(x, f.eventLegend.center().y() - 6 * f.s, bar, 12 * f.s), 2 * f.s, 2 * f.s);
        const double textWidth = small.horizontalAdvance(name);
        p.setPen(chartColour(Colour::Text));
        p.drawText(QRectF(x + bar + barGap, f.eventLegend.top(), textWidth + 2, f.eventLegend.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, name);
        x += bar + barGap + textWidth + gap;
    }
    p.restore();
}

void paintAxes(QPainter& p, const Frame& f, const LifeSeries& series, const style::Palette& palette,
               const DiaryTexts& texts) {
    const ChartTexts& say = texts.chart;
    p.setFont(chartFont(12 * f.s));
    const QColor& grid = chartColour(Colour::ChartGrid);
    // The attributes' axis, on the left: its ticks are counted, whatever the values.
    for (int i = 0; i <= f.left.steps; ++i) {
        const double value = f.left.tick(i);
        const double y = f.yLeft(value);
        p.setPen(QPen(grid, 1));
        p.drawLine(QPointF(f.plot.left(), y), QPointF(f.plot.right(), y));
        p.setPen(palette[Colour::Accent]);
        p.drawText(QRectF(f.area.left(), y - 10 * f.s, f.plot.left() - f.area.left() - 6 * f.s, 20 * f.s),
                   Qt::AlignRight | Qt::AlignVCenter, qtext(chart::axisNumberText(value)));
    }
    // Money, on the right: every decade while they have room, every other one when they crowd.
    p.setPen(moneyColour().darker(115));
    // The axis chooses its ticks from the plot's height and 20*s, the height of each label's box
    // below.
    for (double tick : f.money.ticks(f.plot.height(), 20 * f.s)) {
        const double y = f.yMoney(tick);
        p.drawLine(QPointF(f.plot.right(), y), QPointF(f.plot.right() + 4 * f.s, y));
        p.drawText(QRectF(f.plot.right() + 7 * f.s, y - 10 * f.s,
                          f.area.right() - f.titleRoom() - f.plot.right() - 7 * f.s, 20 * f.s),
                   Qt::AlignLeft | Qt::AlignVCenter, moneyTickText(tick, texts));
    }
    // The axis's title, read downwards along its right edge: the scale is logarithmic.
    p.save();
    // The painter is moved to the middle of the title's column and turned a quarter turn, so the
    // text reads top to bottom and its box is centred on the new origin.
    p.translate(f.area.right() - f.titleRoom() / 2 - 1 * f.s, f.plot.center().y());
    p.rotate(90);
    p.setFont(chartFont(12 * f.s));
    p.drawText(QRectF(-f.plot.height() / 2, -f.titleRoom() / 2, f.plot.height(), f.titleRoom()), Qt::AlignCenter,
               qtext(say.moneyAxis));
    p.restore();
    if (f.money.decadeLow > 0) {
        p.setPen(QPen(moneyColour(), 1, Qt::DashLine));
        p.drawLine(QPointF(f.plot.left(), f.yMoney(0)), QPointF(f.plot.right(), f.yMoney(0)));
    }
    // Time: the months, with the age where the record knows it.
    p.setFont(chartFont(12 * f.s));
    for (int i = 0; i < f.months.ticks(); ++i) {
        const int month = f.months.tick(i);
        const double x = f.x(month);
        p.setPen(QPen(grid, 1, Qt::DashLine));
        p.drawLine(QPointF(x, f.plot.top()), QPointF(x, f.plot.bottom()));
        p.setPen(palette[Colour::Accent]);
        const QRectF cell(x - 40 * f.s, f.labels.top(), 80 * f.s, 16 * f.s);
        p.drawText(cell, Qt::AlignCenter, monthText(month, say));
        // Ages come only from the player's own months. A tick at a month found only in the
        // friend's life gets its month label but no age.
        const auto found = std::find(series.months.begin(), series.months.end(), month);
        if (found != series.months.end()) {
            p.setPen(chartColour(Colour::ChartLabel));
            p.setFont(chartFont(11 * f.s));
            // ages and months are parallel vectors filled together in lifeSeries, so the same
            // offset finds the age.
            const QString& age = series.ages[static_cast<std::size_t>(found - series.months.begin())];
            p.drawText(cell.translated(0, 15 * f.s), Qt::AlignCenter, qtext(say.age.fill({age.toStdString()})));
            // The smaller age font is swapped back so the next month label keeps the 12*s size.
            p.setFont(chartFont(12 * f.s));
        }
    }
    // The plot is framed on the bottom, left and right; the top edge is left open.
    p.setPen(QPen(palette[Colour::Border].darker(120), 1.2 * f.s));
    p.drawLine(f.plot.bottomLeft(), f.plot.bottomRight());
    p.drawLine(f.plot.topLeft(), f.plot.bottomLeft());
    p.drawLine(f.plot.topRight(), f.plot.bottomRight());
    p.setFont(chartFont(11 * f.s));
    p.setPen(chartColour(Colour::ChartLabel));
    // The events row and the turns row are named in the left margin, right-aligned 6*s from their
    // rows.
    p.drawText(QRectF(f.area.left(), f.events.top(), f.events.left() - f.area.left() - 6 * f.s, f.events.height()),
               Qt::AlignRight | Qt::AlignVCenter, qtext(say.eventsRow));
    p.drawText(QRectF(f.area.left(), f.marks.top(), f.marks.left() - f.area.left() - 6 * f.s, f.markSize()),
               Qt::AlignRight | Qt::AlignVCenter, qtext(say.turnsRow));
}

// The stretches of a line: the record starts anew at a restart.
template <typename Point>
void forStretches(const LifeSeries& series, Point point, QPainter& p, const QPen& pen, const QBrush& fill = {},
                  double baseline = 0) {
    // A stretch starts at index 0 and again at each index whose restarts flag is set. For example,
    // flags false, false, true, false over four entries give stretches 0–1 and 2–3.
    std::size_t start = 0;
    const std::size_t count = series.months.size();
    for (std::size_t i = 1; i <= count; ++i) {
        // The extra pass with i == count closes the last stretch.
        if (i < count && !series.restarts[i]) continue;
        QPainterPath path;
        path.moveTo(point(start));
        for (std::size_t j = start + 1; j < i; ++j) path.lineTo(point(j));
        // Only stretches of two or more points are filled, closed down to the baseline under their
        // first and last points.
        if (fill.style() != Qt::NoBrush && i - start > 1) {
            QPainterPath area = path;
            area.lineTo(QPointF(point(i - 1).x(), baseline));
            area.lineTo(QPointF(point(start).x(), baseline));
            area.closeSubpath();
            p.fillPath(area, fill);
        }
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // A stretch of a single point has no segment to stroke, so it is drawn as a dot with a
        // radius of 1.2 pen widths.
        if (i - start == 1) {
            p.setBrush(pen.color());
            p.drawEllipse(point(start), pen.widthF() * 1.2, pen.widthF() * 1.2);
        } else {
            p.drawPath(path);
        }
        start = i;
    }
}

// A duel's friend: each of the chart's lines again, dashed and thinner, in its friend's colour.
void paintFriendLines(QPainter& p, const Frame& f, const LifeSeries::Friend& other) {
    // Without a friend's life, nothing is drawn.
    if (other.months.empty()) return;
    p.save();
    // The clip lets lines run 2 px past the plot's edge, so thick strokes at the border are not
    // cut while values beyond the axes stay inside.
    p.setClipRect(f.plot.adjusted(-2, -2, 2, 2));
    p.setBrush(Qt::NoBrush);
    // The friend's line is one continuous path, not broken at restarts, with each point on the
    // shared axes.
    const auto line = [&](const std::vector<double>& values, const QColor& colour, auto y) {
        QPainterPath path;
        for (std::size_t i = 0; i < other.months.size(); ++i) {
            const QPointF point(f.x(other.months[i]), y(values[i]));
            if (i == 0)
                path.moveTo(point);
            else
                path.lineTo(point);
        }
        p.setPen(QPen(friendColour(colour), 1.6 * f.s, Qt::DashLine, Qt::FlatCap, Qt::RoundJoin));
        p.drawPath(path);
    };
    // Money first, then the six attributes, each in the friend's blend of its own colour.
    line(other.money, moneyColour(), [&](double v) { return f.yMoney(v); });
    for (std::size_t a = 0; a < LifeSeries::kAttributes; ++a)
        line(other.attributes[a], attributeColours()[a], [&](double v) { return f.yLeft(v); });
    p.restore();
}

void paintLines(QPainter& p, const Frame& f, const LifeSeries& series) {
    // The friend's lines go first, so the player's lines are drawn over them.
    paintFriendLines(p, f, series.friendLife);
    p.save();
    p.setClipRect(f.plot.adjusted(-2, -2, 2, 2));
    // Money first, as a soft area under the attributes.
    QLinearGradient shade(f.plot.topLeft(), f.plot.bottomLeft());
    // The gradient fades from alpha 70 at the plot's top to alpha 10 at its bottom.
    QColor top = moneyColour();
    top.setAlpha(70);
    QColor bottom = moneyColour();
    bottom.setAlpha(10);
    shade.setColorAt(0, top);
    shade.setColorAt(1, bottom);
    forStretches(
        series, [&](std::size_t i) { return QPointF(f.x(series.months[i]), f.yMoney(series.money[i])); }, p,
        QPen(moneyColour(), 3 * f.s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin), QBrush(shade), f.yMoney(0));
    for (std::size_t a = 0; a < LifeSeries::kAttributes; ++a) {
        const auto& line = series.attributes[a];
        forStretches(
            series, [&](std::size_t i) { return QPointF(f.x(series.months[i]), f.yLeft(line[i])); }, p,
            QPen(attributeColours()[a], 2 * f.s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    p.restore();
}

void paintEventsAndMarks(QPainter& p, const Frame& f, const LifeSeries& series, const ChartTexts& say) {
    for (const LifeSeries::Event& event : series.events) {
        const QRectF bar = eventBar(f, event);
        // A hairline round a bar of a pixel would hide its colour.
        p.setPen(bar.width() >= 3 * f.s ? QPen(chartColour(Colour::ChartEventBorder), 1 * f.s) : QPen(Qt::NoPen));
        const EventAnswer answer = shownAnswer(event);
        // A bar narrower than 3*s with no answer is filled with the border colour, which it has no
        // room to show as an outline. Wider or answered bars take their answer's colour.
        p.setBrush(bar.width() >= 3 * f.s || answer != EventAnswer::None ? eventColour(answer) : chartColour(Colour::ChartEventBorder));
        // The corner radius is capped at half the width, so a thin bar still draws as a valid
        // rounded rectangle.
        p.drawRoundedRect(bar, std::min(2 * f.s, bar.width() / 2), std::min(2 * f.s, bar.width() / 2));
    }
    p.setFont(chartFont(11 * f.s, true));
    // The same markRects is used by the hit tests, so a chip is found where it is drawn.
    const std::vector<QRectF> chips = markRects(f, series);
    for (std::size_t i = 0; i < series.marks.size(); ++i) {
        const LifeSeries::Mark& mark = series.marks[i];
        const MarkLook look = markLook(mark.kind, say);
        // A load mark also draws a dash-dot line down through the plot at its month.
        if (mark.kind == LifeSeries::MarkKind::Load) {
            p.setPen(QPen(look.colour, 1.2 * f.s, Qt::DashDotLine));
            p.drawLine(QPointF(f.x(mark.month), f.plot.top()), QPointF(f.x(mark.month), f.plot.bottom()));
        }
        const QRectF& chip = chips[i];
        p.setPen(QPen(chartColour(Colour::ChartMarkOutline), 1.5 * f.s));
        p.setBrush(look.colour);
        p.drawRoundedRect(chip, 5 * f.s, 5 * f.s);
        p.setPen(chartColour(Colour::ChartMarkOutline));
        p.drawText(chip, Qt::AlignCenter, look.glyph);
    }
}

// The one hover panel: the month's values beside the guide line and, under them, what the event
// bar or the turn under the pointer tells.
void paintHover(QPainter& p, const Frame& f, const LifeSeries& series, const VariantProfile& profile,
                const DiaryTexts& texts, int index, const QString& note) {
    // An index out of range, including -1 for no hover, draws nothing.
    if (index < 0 || index >= static_cast<int>(series.months.size())) return;
    const auto i = static_cast<std::size_t>(index);
    const double x = f.x(series.months[i]);
    p.setPen(QPen(chartColour(Colour::ChartGuide), 1.2 * f.s, Qt::DashLine));
    p.drawLine(QPointF(x, f.plot.top()), QPointF(x, f.plot.bottom()));
    for (std::size_t a = 0; a < LifeSeries::kAttributes; ++a) {
        p.setPen(QPen(chartColour(Colour::ChartMarkOutline), 1.5 * f.s));
        p.setBrush(attributeColours()[a]);
        p.drawEllipse(QPointF(x, f.yLeft(series.attributes[a][i])), 4 * f.s, 4 * f.s);
    }
    p.setBrush(moneyColour());
    p.drawEllipse(QPointF(x, f.yMoney(series.money[i])), 4.5 * f.s, 4.5 * f.s);

    // The box of values beside the guide, on the side with room.
    const auto names = attributeNames(profile);
    QStringList lines;
    const std::string age = series.ages[i].toStdString();
    // The first line is the heading: the month, or the start text for month 0, together with the
    // age.
    lines << qtext(series.months[i] == 0 ? texts.chart.hoverStart.fill({age})
                                         : texts.chart.hoverMonth.fill({std::to_string(series.months[i]), age}));
    for (std::size_t a = 0; a < names.size(); ++a)
        lines << names[a] + QStringLiteral("  ") + qtext(chart::axisNumberText(series.attributes[a][i]));
    lines << qtext(texts.chart.hoverMoney.fill({yuanText(series.money[i], texts)}));
    const QFont font = chartFont(12.5 * f.s);
    const QFontMetricsF metrics(font);
    double width = 0;
    for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
    const double lineHeight = metrics.height() + 2 * f.s;
    // The note wraps within a panel of a sensible width; its first line is its heading.
    const double noteWidth = std::max(width + 14 * f.s, std::min(260 * f.s, f.plot.width() / 2));
    const QFont noteFont = chartFont(12 * f.s);
    const QRectF noteBounds =
        note.isEmpty() ? QRectF()
                       : QFontMetricsF(noteFont).boundingRect(QRectF(0, 0, noteWidth, 1e6), Qt::TextWordWrap, note);
    // The 14*s is added only to compare against the note's width and then taken off again, so the
    // box fits whichever is wider.
    if (!note.isEmpty()) width = std::max(width + 14 * f.s, noteBounds.width()) - 14 * f.s;
    const double noteHeight = note.isEmpty() ? 0 : noteBounds.height() + 12 * f.s;
    // 34*s across covers the 10*s inset, the colour dot's 14*s and the margin right of the text;
    // 14*s down covers the top and bottom padding.
    const QSizeF size(width + 34 * f.s, lineHeight * lines.size() + 14 * f.s + noteHeight);
    double left = x + 14 * f.s;
    // The box flips to the guide's left when it would pass the plot's right edge, and it is then
    // held at least 2 px inside the plot's left edge.
    if (left + size.width() > f.plot.right()) left = x - 14 * f.s - size.width();
    const QRectF box(QPointF(std::max(left, f.plot.left() + 2), f.plot.top() + 8 * f.s), size);
    p.setPen(QPen(chartColour(Colour::ChartHoverBorder), 1));
    p.setBrush(chartColour(Colour::ChartHover));
    p.drawRoundedRect(box, 8 * f.s, 8 * f.s);
    p.setFont(font);
    for (int l = 0; l < lines.size(); ++l) {
        const QRectF row(box.left() + 10 * f.s, box.top() + 7 * f.s + l * lineHeight, box.width() - 16 * f.s, lineHeight);
        if (l == 0) {
            p.setFont(chartFont(12.5 * f.s, true));
            p.setPen(chartColour(Colour::Text));
            p.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, lines[l]);
            p.setFont(font);
            continue;
        }
        // Rows 1 to 6 are the attributes in order, and the row after them is money, matching the
        // order in which lines was built.
        const QColor colour = l - 1 < static_cast<int>(LifeSeries::kAttributes) ? attributeColours()[static_cast<std::size_t>(l - 1)]
                                                                                 : moneyColour();
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(QPointF(row.left() + 4 * f.s, row.center().y()), 4 * f.s, 4 * f.s);
        p.setPen(chartColour(Colour::Text));
        p.drawText(row.adjusted(14 * f.s, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, lines[l]);
    }
    if (note.isEmpty()) return;
    // The note starts 4*s below the last row, under a separating rule.
    const double top = box.top() + 7 * f.s + lines.size() * lineHeight + 4 * f.s;
    p.setPen(QPen(chartColour(Colour::ChartHoverBorder), 1));
    p.drawLine(QPointF(box.left() + 10 * f.s, top), QPointF(box.right() - 10 * f.s, top));
    p.setFont(noteFont);
    p.setPen(chartColour(Colour::Text));
    p.drawText(QRectF(box.left() + 10 * f.s, top + 6 * f.s, box.width() - 20 * f.s, noteBounds.height() + 2),
               Qt::TextWordWrap, note);
}

}  // namespace

std::array<QString, LifeSeries::kAttributes> attributeNames(const VariantProfile& profile) {
    // The profile's label for each field, in the same order as the series' attributes and their
    // colours.
    static constexpr std::array<std::string_view, LifeSeries::kAttributes> kFields{
        "health", "ability", "experience", "happiness", "morality", "social"};
    std::array<QString, LifeSeries::kAttributes> names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string_view label = profile.labelOf(kFields[i]);
        names[i] = QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
    }
    return names;
}

QString moneyTickText(double money, const DiaryTexts& texts) {
    const ChartTexts& say = texts.chart;
    // Zero is written as a plain 0, with no sign or unit.
    if (money == 0) return QStringLiteral("0");
    const QString sign = money < 0 ? qtext(say.minus) : QString();
    const double size = std::fabs(money);
    // Numbers are written with up to six significant digits. For example, −25000 gives the minus
    // text followed by the ten-thousand text filled with "2.5", and 3e8 gives the hundred-million
    // text filled with "3".
    if (size >= 1e8) return sign + qtext(say.hundredMillion.fill({QString::number(size / 1e8, 'g', 6).toStdString()}));
    if (size >= 1e4) return sign + qtext(say.tenThousand.fill({QString::number(size / 1e4, 'g', 6).toStdString()}));
    return sign + QString::number(size, 'g', 6);
}

LifeSeries lifeSeries(const LifeRecord& record, const DiaryTexts& texts) {
    const ChartTexts& say = texts.chart;
    LifeSeries series;
    // The previous entry lets a change of job, car or house between two consecutive entries become
    // a mark.
    const LifeEntry* previous = nullptr;
    using Kind = LifeSeries::MarkKind;
    for (const LifeEntry& entry : record.entries()) {
        series.months.push_back(entry.month);
        series.ages.push_back(qtext(entry.age).trimmed());
        series.restarts.push_back(entry.restart);
        const std::string* values[] = {&entry.health, &entry.ability, &entry.experience,
                                       &entry.happiness, &entry.morality, &entry.social};
        for (std::size_t a = 0; a < LifeSeries::kAttributes; ++a) series.attributes[a].push_back(parseNumber(*values[a]));
        series.money.push_back(parseNumber(entry.money));

        auto mark = [&](Kind kind, const std::string& text) { series.marks.push_back({entry.month, kind, qtext(text)}); };
        // Every restart entry gets a load mark.
        if (entry.restart) mark(Kind::Load, say.loadMark);
        // A turn is marked once a month: by what the state shows, or else by the visit that made it
        // (a visit that names what it dealt in).
        auto venueOf = [&](std::initializer_list<VenueKind> kinds) -> const VenueAction* {
            // Only actions of the given kinds that name an object or carry a nonzero amount count;
            // the first such action wins.
            for (const VenueAction& venue : entry.venues)
                for (VenueKind kind : kinds)
                    if (venue.kind == kind && (!venue.object.empty() || venue.amount)) return &venue;
            return nullptr;
        };
        // Changes are compared only when this entry continues from the previous one. The first
        // entry and any restart entry are compared with nothing.
        const bool played = previous && !entry.restart;
        const VenueAction* job = venueOf({VenueKind::Hired});
        // For the job, a change of title wins over a hiring visit; for the car and the house
        // below, the visit wins over a change of state. Each kind gets at most one mark per entry.
        if (played && entry.jobTitle != previous->jobTitle)
            mark(Kind::Job, say.jobMark.fill({entry.jobTitle}));
        else if (job)
            mark(Kind::Job, venueSentence(*job, texts));
        const VenueAction* car = venueOf({VenueKind::CarBought, VenueKind::CarSold});
        if (car)
            mark(Kind::Car, venueSentence(*car, texts));
        else if (played && entry.car != previous->car)
            mark(Kind::Car, entry.car);
        const VenueAction* house = venueOf({VenueKind::HouseBought, VenueKind::HouseSold});
        if (house)
            mark(Kind::House, venueSentence(*house, texts));
        else if (played && entry.house != previous->house)
            mark(Kind::House, entry.house);
        // Each partner milestone gets a mark with its own text; a marriage gets the fixed marriage
        // text.
        for (const Milestone& milestone : entry.milestones) {
            if (milestone.kind == MilestoneKind::Partner) mark(Kind::Partner, milestone.text);
            if (milestone.kind == MilestoneKind::Marriage) mark(Kind::Marriage, say.marriageMark);
        }
        // An entry becomes an event only if it has a prompt, and entries answered End are left
        // out.
        if (!entry.prompt.empty() && entry.answer != EventAnswer::End)
            series.events.push_back({entry.month, qtext(entry.prompt).trimmed(), entry.answer,
                                     qtext(entry.answerCaption).trimmed()});
        // The pointer is taken into record.entries() and is only read within this loop.
        previous = &entry;
    }
    return series;
}

void addFriend(LifeSeries& series, const std::vector<LifeEntry>& months, int until, QString name) {
    LifeSeries::Friend& other = series.friendLife;
    // Any earlier friend is cleared first, so calling this again replaces the friend instead of
    // adding to it.
    other = {};
    other.name = std::move(name);
    for (const LifeEntry& entry : months) {
        // A negative until takes every entry. Otherwise the loop stops at the first entry past
        // until, and the entries after it are not read either.
        if (until >= 0 && entry.month > until) break;
        other.months.push_back(entry.month);
        const std::string* values[] = {&entry.health, &entry.ability, &entry.experience,
                                       &entry.happiness, &entry.morality, &entry.social};
        for (std::size_t a = 0; a < LifeSeries::kAttributes; ++a) other.attributes[a].push_back(parseNumber(*values[a]));
        other.money.push_back(parseNumber(entry.money));
    }
}

// Drawing order: backdrop and plot fill, legend, axes, then lines, events and marks, and the hover
// panel last, so it lies over everything else.
void paintLifeChart(QPainter& painter, const QRectF& area, const LifeSeries& series, Variant variant,
                    const Tables& tables, int hoverIndex, double scale, const QString& hoverNote) {
    const style::Palette& palette = style::palette(variant);
    const DiaryTexts& texts = tables.diary;
    const VariantProfile& profile = tables.profile(variant);
    const Frame f = frameFor(series, area, scale);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient backdrop(area.topLeft(), area.bottomLeft());
    backdrop.setColorAt(0, chartColour(Colour::ChartBackdrop));
    backdrop.setColorAt(1, palette[Colour::Panel]);
    painter.setPen(QPen(palette[Colour::Border], 1.2 * scale));
    painter.setBrush(backdrop);
    painter.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), 10 * scale, 10 * scale);
    painter.fillRect(f.plot, chartColour(Colour::ChartPlot));
    // The friend's name is passed only when the friend has months, which is what turns on the
    // legend's duel entry.
    paintLegend(painter, f, profile, texts.chart, series.friendLife.months.empty() ? QString() : series.friendLife.name);
    paintAxes(painter, f, series, palette, texts);
    // An empty series still gets the backdrop, legend and axes, with the empty text centred in the
    // plot.
    if (series.empty()) {
        painter.setPen(chartColour(Colour::ChartLabel));
        painter.setFont(chartFont(16 * scale));
        painter.drawText(f.plot, Qt::AlignCenter, qtext(texts.chart.empty));
    } else {
        paintLines(painter, f, series);
        paintEventsAndMarks(painter, f, series, texts.chart);
        paintHover(painter, f, series, profile, texts, hoverIndex, hoverNote);
    }
    painter.restore();
}

int lifeChartIndexAt(const LifeSeries& series, const QRectF& area, QPointF point, double scale) {
    const Frame f = frameFor(series, area, scale);
    // Only the rows from the events down to the marks, and the plot's width plus 6*scale on each
    // side, respond; anywhere else gives -1.
    if (series.empty() || point.y() < f.events.top() || point.y() > f.marks.bottom() ||
        point.x() < f.plot.left() - 6 * scale || point.x() > f.plot.right() + 6 * scale)
        return -1;
    // A turn's chip may sit beside its month when turns crowd: it shows its own month.
    std::optional<int> month;
    const std::vector<QRectF> chips = markRects(f, series);
    // The first chip under the pointer decides the month, so a chip pushed aside by crowding still
    // picks its own month.
    for (std::size_t i = 0; i < chips.size() && !month; ++i)
        if (chips[i].adjusted(-1, -1, 1, 1).contains(point)) month = series.marks[i].month;
    int best = -1;
    double distance = 0;
    for (std::size_t i = 0; i < series.months.size(); ++i) {
        // Over a chip the distance is counted in months; otherwise it is counted in pixels along
        // the x axis.
        const double d = month ? std::abs(series.months[i] - *month) : std::fabs(f.x(series.months[i]) - point.x());
        // Of two entries of one month (a load), the later one is shown.
        if (best < 0 || d <= distance) {
            best = static_cast<int>(i);
            distance = d;
        }
    }
    return best;
}

std::optional<QString> lifeChartTipAt(const LifeSeries& series, const DiaryTexts& texts, const QRectF& area, QPointF point,
                                      double scale) {
    const Frame f = frameFor(series, area, scale);
    const ChartTexts& say = texts.chart;
    // The bar nearest to the pointer within its month's slot, however thin it is drawn.
    if (point.y() >= f.events.top() && point.y() <= f.events.bottom()) {
        // The reach is at least half the bar plus 1 px, and otherwise the smaller of 7*scale and
        // half a month's slot. For example, with a 470-wide plot whose last month is 47, a slot is
        // 10, so the reach is min(7, 5) = 5 unless the bar is wider.
        const double reach = std::max(f.barWidth() / 2 + 1, std::min(7 * scale, f.plot.width() / f.months.last / 2));
        const LifeSeries::Event* nearest = nullptr;
        double distance = reach;
        for (const LifeSeries::Event& event : series.events) {
            const double d = std::fabs(eventBar(f, event).center().x() - point.x());
            // Using ≤ lets a later event win a tie in distance.
            if (d <= distance) {
                nearest = &event;
                distance = d;
            }
        }
        if (nearest)
            return qtext(say.eventTip.fill({monthText(nearest->month, say).toStdString()})) + '\n' + nearest->prompt +
                   '\n' + answerText(*nearest, say);
    }
    QStringList tips;
    const std::vector<QRectF> chips = markRects(f, series);
    // Every chip under the pointer adds a line, so overlapping chips are all listed.
    for (std::size_t i = 0; i < series.marks.size(); ++i)
        if (chips[i].adjusted(-1, -1, 1, 1).contains(point))
            tips << qtext(say.markTip.fill({monthText(series.marks[i].month, say).toStdString(),
                                            series.marks[i].text.toStdString()}));
    if (!tips.isEmpty()) return tips.join('\n');
    return std::nullopt;
}

LifeChart::LifeChart(Variant variant, const Tables& tables, QWidget* parent)
    : QWidget(parent), variant_(variant), tables_(tables) {
    // Mouse tracking makes moves without a pressed button reach mouseMoveEvent, so hovering works.
    setMouseTracking(true);
    // Low enough for the ending's second page on a small screen, where the share line, the
    // buttons and the life's achievements take their room too.
    setMinimumSize(560, 220);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void LifeChart::setSeries(LifeSeries series) {
    series_ = std::move(series);
    // The hovered index survives a new series only while it is still in range.
    if (hover_ >= static_cast<int>(series_.months.size())) {
        hover_ = -1;
        note_.clear();
    }
    update();
}

// The chart is inset by 2 px on each side; painting and both hit tests use this same area.
QRectF LifeChart::chartArea() const { return QRectF(rect()).adjusted(2, 2, -2, -2); }

void LifeChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintLifeChart(painter, chartArea(), series_, variant_, tables_, hover_, 1.0, note_);
}

void LifeChart::mouseMoveEvent(QMouseEvent* event) {
    const int index = lifeChartIndexAt(series_, chartArea(), event->position());
    // The note is looked up only when the pointer is over an index.
    const QString note =
        index < 0 ? QString() : lifeChartTipAt(series_, tables_.diary, chartArea(), event->position()).value_or(QString());
    // The chart repaints only when the index or the note has changed.
    if (index != hover_ || note != note_) {
        hover_ = index;
        note_ = note;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void LifeChart::leaveEvent(QEvent* event) {
    if (hover_ != -1) {
        hover_ = -1;
        note_.clear();
        update();
    }
    QWidget::leaveEvent(event);
}

bool LifeChart::event(QEvent* event) {
    // The chart's own panel explains what is under the pointer; no tooltip of Qt's covers it.
    if (event->type() == QEvent::ToolTip) return true;
    return QWidget::event(event);
}

}  // namespace qingwu
