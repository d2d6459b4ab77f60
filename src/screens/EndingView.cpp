#include "content/EndingNames.h"
#include "screens/EndingView.h"

#include <QFontInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "content/Achievement.h"
#include "content/ChallengeTexts.h"
#include "content/GameWindowTexts.h"
#include "content/Messages.h"
#include "content/ScreenTexts.h"
#include "content/SharedLifeTexts.h"
#include "screens/AchievementStrip.h"
#include "screens/GameApp.h"
#include "screens/HallView.h"
#include "screens/LifeView.h"
#include "screens/PictureBox.h"
#include "screens/Style.h"
#include "session/AchievementKeeper.h"
#include "session/EndingScreen.h"

namespace qingwu {

namespace {

// The default window; larger windows scale the page from here, as the main screen does.
constexpr QSize kDefaultSize(900, 720);
// The evaluation's column is never wider than this many characters: long lines are hard to follow.
constexpr int kColumnCharacters = 40;
// A word of a duel's comparison is cut short beyond this many characters.
constexpr int kComparisonCharacters = 6;
// The least window that shows a duel's whole comparison beside the evaluation.
constexpr QSize kComparisonRoom(880, 700);

// The result reads as a page, not a slab: wider line spacing on every paragraph.
void spaceLines(QTextDocument* document) {
    QTextCursor cursor(document);
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setLineHeight(130, QTextBlockFormat::ProportionalHeight);
    format.setBottomMargin(6);
    cursor.mergeBlockFormat(format);
}

// The evaluation's page: it tells the ending when a new size or type has reached it, once it has
// taken them in itself (the page sets its text's type from its own font).
class EvaluationPage final : public QTextBrowser {
public:
    explicit EvaluationPage(std::function<void()> changed) : changed_(std::move(changed)) {}
    // The text's room without a scroll bar: the box inside its frame and padding.
    QRect textRoom() const { return contentsRect().marginsRemoved(viewportMargins()); }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QTextBrowser::resizeEvent(event);
        changed_();
    }
    void changeEvent(QEvent* event) override {
        QTextBrowser::changeEvent(event);
        if (event->type() == QEvent::FontChange) changed_();
    }

private:
    std::function<void()> changed_;
};

// The comparison's box: as wide as its table, whatever its height, which scrolls only on a screen
// too small for it.
class ComparisonBox final : public QScrollArea {
public:
    QSize sizeHint() const override {
        return widget() ? widget()->sizeHint() + QSize(scrollRoom(), 0) : QScrollArea::sizeHint();
    }
    QSize minimumSizeHint() const override {
        return widget() ? QSize(widget()->sizeHint().width() + scrollRoom(), 0)
                        : QScrollArea::minimumSizeHint();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The table's new size (a new type, new figures) reaches the window's layout.
        if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }

private:
    int scrollRoom() const { return style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4; }
};

}  // namespace

EndingView::EndingView(GameApp& app, const Screen& model) : ScreenView(app, model), variant_(model.variant()) {
    phases_ = new QStackedWidget(this);

    auto* picturePhase = new QWidget;
    // The pictures are 400 × 300, shown at their own size.
    picture_ = new PictureBox(QSize(400, 300));
    motto_ = new QLabel;
    motto_->setObjectName("motto");
    motto_->setWordWrap(true);
    motto_->setAlignment(Qt::AlignCenter);
    auto* pictureLayout = new QVBoxLayout(picturePhase);
    pictureLayout->addStretch();
    pictureLayout->addWidget(picture_, 0, Qt::AlignHCenter);
    pictureLayout->addSpacing(10);
    pictureLayout->addWidget(motto_);
    pictureLayout->addStretch();
    phases_->addWidget(picturePhase);

    const Tables& tables = app.session().tables();
    const ScreenTexts::Ending& texts = tables.screens.ending;
    auto* resultPhase = new QWidget;
    auto* card = new QFrame;
    card->setObjectName("scoreCard");
    auto* caption = new QLabel(qs(texts.scoreCaption));
    caption->setObjectName("scoreCaption");
    score_ = new QLabel;
    score_->setObjectName("score");
    score_->setAccessibleName(caption->text());
    score_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    gold_ = new QLabel;
    gold_->setObjectName("gold");
    grade_ = new QLabel;
    grade_->setObjectName("grade");
    newRecord_ = new QLabel;
    newRecord_->setObjectName("newRecord");
    newRecord_->setToolTip(qs(texts.newRecordTip));
    newRecord_->hide();
    // A challenge's life names its code in the card, with the button that copies it.
    challenge_ = new QLabel;
    challenge_->setObjectName("challenge");
    challenge_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    challenge_->setVisible(!static_cast<const EndingScreen&>(model).challenge().empty());
    QPushButton* copyCode =
        model.indexOfRole(ControlRole::Copy, 1) >= 0 ? makeButton(model, ControlRole::Copy, 1) : nullptr;
    // A challenge life kept whole exports as a file for a friend, beside the code's copy.
    QPushButton* exportLife = model.indexOfRole(ControlRole::SharedLife, 0) >= 0
                                  ? makeButton(model, ControlRole::SharedLife, 0)
                                  : nullptr;
    auto* cardLayout = new QHBoxLayout(card);
    cardLayout->setContentsMargins(20, 8, 20, 8);
    cardLayout->addWidget(caption, 0, Qt::AlignBottom);
    cardLayout->addSpacing(10);
    cardLayout->addWidget(score_, 0, Qt::AlignVCenter);
    cardLayout->addSpacing(12);
    // Under the grade, a duel's two scores side by side: on a window too small for the whole
    // comparison beside the evaluation, what matters most of it.
    duelLine_ = new QLabel;
    duelLine_->setObjectName("duelLine");
    duelLine_->hide();
    auto* gradeColumn = new QVBoxLayout;
    gradeColumn->setSpacing(2);
    gradeColumn->addStretch();
    gradeColumn->addWidget(grade_);
    gradeColumn->addWidget(duelLine_);
    gradeColumn->addStretch();
    cardLayout->addLayout(gradeColumn);
    cardLayout->addStretch();
    cardLayout->addWidget(challenge_, 0, Qt::AlignVCenter);
    // The code's copy and the life's export stand one above the other: the card keeps its width
    // for the score and the code.
    auto* codeButtons = new QVBoxLayout;
    codeButtons->setSpacing(4);
    if (copyCode) codeButtons->addWidget(copyCode);
    if (exportLife) codeButtons->addWidget(exportLife);
    cardLayout->addLayout(codeButtons);
    cardLayout->addSpacing(8);
    cardLayout->addWidget(newRecord_, 0, Qt::AlignVCenter);
    cardLayout->addSpacing(8);
    cardLayout->addWidget(gold_, 0, Qt::AlignVCenter);

    result_ = new EvaluationPage([this] { placeColumn(); });
    result_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    share_ = new QLabel;
    share_->setObjectName("share");
    share_->setWordWrap(true);
    share_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    share_->setCursor(Qt::IBeamCursor);
    share_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    QPushButton* copy = makeButton(model, ControlRole::Copy, 0);
    copy->setToolTip(qs(texts.copyTip));
    auto* shareRow = new QHBoxLayout;
    shareRow->addWidget(share_, 1);
    shareRow->addWidget(copy, 0, Qt::AlignVCenter);
    // The achievements this life earned, over the life record's second page: the result's page
    // keeps all its room for the evaluation, which never scrolls.
    achievements_ = new AchievementStrip(tables.achievements);
    achievements_->setObjectName("achievements");
    achievements_->hide();
    invitation_ = new QLabel;
    invitation_->setObjectName("invitation");
    invitation_->setWordWrap(true);
    // The life record's pages on the left, the way out on the right.
    auto* buttons = new QHBoxLayout;
    chartTab_ = makeButton(model, ControlRole::Page, 0);
    diaryTab_ = makeButton(model, ControlRole::Page, 1);
    for (QPushButton* tab : {chartTab_, diaryTab_}) {
        tab->setObjectName(QStringLiteral("lifeTab"));
        tab->setCheckable(true);
        buttons->addWidget(tab);
    }
    chartTab_->setToolTip(qs(texts.chartTip));
    buttons->addWidget(makeButton(model, ControlRole::Back));
    buttons->addStretch();
    QPushButton* picture = makeButton(model, ControlRole::SaveCard);
    picture->setToolTip(qs(texts.saveCardTip));
    buttons->addWidget(picture);
    for (ControlRole role : {ControlRole::HomePage, ControlRole::ResultsPage, ControlRole::Quit}) {
        QPushButton* button = makeButton(model, role);
        button->setMinimumWidth(100);
        buttons->addWidget(button);
    }
    resultPage_ = new QWidget;
    auto* resultPageLayout = new QVBoxLayout(resultPage_);
    resultPageLayout->setContentsMargins(0, 0, 0, 0);
    resultPageLayout->setSpacing(10);
    resultPageLayout->addWidget(card);
    // A duel's comparison stands beside the evaluation, the evaluation keeping the page's height.
    auto* evaluationRow = new QHBoxLayout;
    evaluationRow->setSpacing(10);
    evaluationRow->addWidget(result_, 1);
    comparison_ = new ComparisonBox;
    comparison_->setObjectName("comparisonScroll");
    comparison_->setFrameShape(QFrame::NoFrame);
    comparison_->setWidgetResizable(true);
    comparison_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    comparison_->hide();
    evaluationRow->addWidget(comparison_);
    resultPageLayout->addLayout(evaluationRow, 1);
    pages_ = new QStackedWidget;
    pages_->addWidget(resultPage_);
    auto* resultLayout = new QVBoxLayout(resultPhase);
    resultLayout->setSpacing(10);
    resultLayout->addWidget(achievements_);
    resultLayout->addWidget(pages_, 1);
    resultLayout->addLayout(shareRow);
    resultLayout->addWidget(invitation_);
    resultLayout->addLayout(buttons);
    phases_->addWidget(resultPhase);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 16);
    layout->addWidget(phases_);
    applyScale(1);
    // Small enough for a 960 x 540 screen: there the evaluation scrolls in its own box.
    setMinimumSize(760, 460);
    resize(kDefaultSize);
}

void EndingView::applyScale(double scale) {
    scale_ = scale;
    auto px = [scale](double size) { return QString::number(std::lround(size * scale)); };
    setStyleSheet(
        style::dialogSheet(variant_) +
        style::withColours(
            QStringLiteral("QLabel#motto { font-size: %1px; font-weight: bold; color: @accent; }"
                           "QFrame#scoreCard { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
                           " stop:0 @panel,  stop:1 @scoreCardShine);"
                           " border: 2px solid @border; border-radius: 14px; }"
                           "QLabel#scoreCaption { font-size: %2px; color: @accent; }"
                           "QLabel#score { font-size: %3px; font-weight: bold; color: @accent; }"
                           "QLabel#grade { font-size: %2px; font-weight: bold; color: @accent; }")
                .arg(px(17), px(15), px(44)),
            variant_) +
        style::withColours(
            QStringLiteral(
                "QLabel#newRecord { font-size: %1px; font-weight: bold; color: @newRecordText;"
                "  background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                " stop:0 @goldTop, stop:1 @goldBottom);"
                "  border: 2px solid @goldRim; border-radius: 16px; padding: 4px 16px; }"
                "QLabel#gold { font-size: %2px; font-weight: bold; color: @goldText;"
                "  background: @goldLabel; border: 1px solid @goldBorder;"
                " border-radius: 10px; padding: 4px 12px; }"
                "QLabel#share { background: @shareNote; border: 1px solid @shareNoteBorder;"
                " border-radius: 6px;"
                "  padding: 6px 8px; font-size: %3px; color: @text; }"
                "QLabel#invitation { color: @quietText; font-size: %4px; }"
                "QLabel#challenge { color: @accent; font-size: %3px; font-weight: bold; }"
                "QLabel#duelLine { color: @accent; font-size: %4px; }"
                "QLabel#achievements { color: @accent; font-size: %3px; background: @panel;"
                "  border: 1px solid @border; border-radius: 6px; padding: 4px 8px; }"
                "QTextBrowser { font-size: %5px; padding: 8px 14px; }"
                "QScrollArea#comparisonScroll, QWidget#comparisonPage { background: transparent; }"
                "QFrame#comparison { background: @panel; border: 1px solid @border; border-radius: "
                "10px; }"
                "QFrame#comparison QLabel { font-size: %4px; color: @text; padding: 0px 4px; }"
                "QFrame#comparison QLabel#compareTitle { font-size: %3px; font-weight: bold; "
                "color: @accent; }"
                "QFrame#comparison QLabel#compareName { color: @accent; }"
                "QFrame#comparison QLabel#compareMine { font-weight: bold; color: @accent; }"
                "QFrame#comparison QLabel#compareTheirs { font-weight: bold; color: @friend; }"
                "QFrame#comparison QLabel[better=\"true\"] { font-weight: bold; color: @goldText;"
                "  background: @goldLabel; border-radius: 4px; }"
                "QPushButton { font-size: %3px; }")
                .arg(px(20), px(18), px(14), px(13), px(16)),
            variant_) +
        lifeTabSheet(variant_) +
        // The page's tabs grow with the page's other buttons.
        QStringLiteral("QPushButton#lifeTab { font-size: %1px; padding: %2px %3px; }")
            .arg(px(14), px(5), px(22)));
}

void EndingView::resizeEvent(QResizeEvent* event) {
    ScreenView::resizeEvent(event);
    // Steps of a twentieth keep a live resize from restyling the page at every pixel.
    const double fit = std::min(width() / double(kDefaultSize.width()), height() / double(kDefaultSize.height()));
    const double scale = std::clamp(std::floor(fit * 20) / 20, 1.0, 2.5);
    // The page's box measures its column again when its new type or size reaches it.
    if (scale != scale_) applyScale(scale);
    placeComparison();
}

void EndingView::measureAtOnce() {
    if (!isVisible()) return;
    // From the window down to the evaluation's row: each layout places the widgets of the next.
    for (QWidget* level : {static_cast<QWidget*>(this), phases_->currentWidget(), static_cast<QWidget*>(resultPage_)})
        if (level && level->layout()) level->layout()->activate();
    placeColumn();
}

void EndingView::placeComparison() {
    // On a small window the comparison gives its room to the evaluation,
    // which never scrolls; the card keeps the two scores.
    if (!comparisonTable_) return;
    const bool roomy = height() >= kComparisonRoom.height() && width() >= kComparisonRoom.width();
    if (comparison_->isVisibleTo(this) == roomy) return;
    comparison_->setVisible(roomy);
    measureAtOnce();
}

void EndingView::placeColumn() {
    // Laying the text out may show or hide the box's scroll bar, which resizes its viewport and
    // calls here again from within: what follows depends on the box's own size and type only,
    // never on the viewport, so nothing changes when nothing else has.
    if (placing_ || !measure_) return;
    const QScopedValueRollback placing(placing_, true);
    QTextDocument* document = result_->document();
    const QRect inside = static_cast<const EvaluationPage*>(result_)->textRoom();
    const qreal edge = document->documentMargin();
    const int room = std::max(0, inside.width() - static_cast<int>(std::ceil(2 * edge)));
    QFont type = result_->font();
    const int em = std::max(1, QFontInfo(type).pixelSize());
    // Whether the text at this type and width stands whole in the box: then no scroll bar shows.
    auto fits = [&](const QFont& font, int column) {
        measure_->setDefaultFont(font);
        measure_->setTextWidth(column + 2 * edge);
        return std::ceil(measure_->size().height()) <= inside.height();
    };
    // About forty characters a line read best; a text too long for the page at that width takes a
    // little more of its width rather than a scroll bar.
    int column = std::min(kColumnCharacters * em, room);
    bool whole = fits(type, column);
    for (int characters = kColumnCharacters + 2; !whole && column < room; characters += 2) {
        column = std::min(characters * em, room);
        whole = fits(type, column);
    }
    // On a small screen even the whole width may not hold it: the type gets a little smaller, down
    // to what still reads well, before a scroll bar is the last resort.
    constexpr int kSmallestType = 11;
    for (int pixels = em - 1; !whole && pixels >= kSmallestType; --pixels) {
        type.setPixelSize(pixels);
        whole = fits(type, column);
    }
    // Equal margins either side hold the text to its column, centred in the page; a text that
    // scrolls takes the whole width, whatever the scroll bar leaves of it.
    const qreal margin = whole ? (room - column) / 2 : 0;
    if (document->defaultFont() != type) document->setDefaultFont(type);
    QTextFrameFormat format = document->rootFrame()->frameFormat();
    if (format.leftMargin() != margin || format.rightMargin() != margin) {
        format.setLeftMargin(margin);
        format.setRightMargin(margin);
        document->rootFrame()->setFrameFormat(format);
    }
}

void EndingView::showComparison(const std::vector<std::pair<std::string, std::string>>& mine,
                                const std::map<std::string, std::string>& theirs) {
    const Tables& tables = app().session().tables();
    const SharedLifeTexts& texts = tables.screens.sharedLife;
    if (!comparisonTable_) {
        auto* page = new QWidget;
        page->setObjectName("comparisonPage");
        auto* frame = new QFrame;
        frame->setObjectName("comparison");
        comparisonTable_ = new QGridLayout(frame);
        comparisonTable_->setContentsMargins(10, 8, 10, 8);
        comparisonTable_->setHorizontalSpacing(6);
        comparisonTable_->setVerticalSpacing(1);
        // The title heads the names' column, the two lives head theirs.
        auto* title = new QLabel(qs(texts.compareTitle));
        title->setObjectName("compareTitle");
        comparisonTable_->addWidget(title, 0, 0);
        auto* mineHead = new QLabel(qs(texts.mine));
        mineHead->setObjectName("compareMine");
        auto* theirsHead = new QLabel(qs(texts.theirs));
        theirsHead->setObjectName("compareTheirs");
        comparisonTable_->addWidget(mineHead, 0, 1, Qt::AlignRight | Qt::AlignBottom);
        comparisonTable_->addWidget(theirsHead, 0, 2, Qt::AlignRight | Qt::AlignBottom);
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        pageLayout->addWidget(frame);
        pageLayout->addStretch();
        comparison_->setWidget(page);
    }
    // A figure shown as the ending names it: the grade and the end by their names, a life shared
    // before its end without a score.
    const auto shown = [&](const std::string& key, const std::string& value) {
        if (key == "grade") return qs(tables.endingNames.grade(value));
        if (key == "death") return qs(tables.endingNames.end(value));
        if (key == "shown" && value.empty()) return qs(texts.unfinished);
        return qs(value);
    };
    int row = 1;
    for (const auto& [key, value] : mine) {
        const auto friendValue = theirs.find(key);
        const std::string other = friendValue == theirs.end() ? std::string() : friendValue->second;
        if (comparisonCells_.size() < static_cast<std::size_t>(row)) {
            const auto name = texts.valueNames.find(key);
            auto* label = new QLabel(name == texts.valueNames.end() ? qs(key) : qs(name->second));
            label->setObjectName("compareName");
            std::array<QLabel*, 2> cells{new QLabel, new QLabel};
            comparisonTable_->addWidget(label, row, 0);
            for (int column = 0; column < 2; ++column) {
                cells[static_cast<std::size_t>(column)]->setAlignment(Qt::AlignRight |
                                                                      Qt::AlignVCenter);
                comparisonTable_->addWidget(cells[static_cast<std::size_t>(column)], row,
                                            column + 1);
            }
            comparisonCells_.push_back(cells);
        }
        const std::array<QLabel*, 2>& cells = comparisonCells_[static_cast<std::size_t>(row - 1)];
        // Words (a job, a car) keep the table narrow, cut short with the whole as their tip.
        const auto fill = [](QLabel* cell, const QString& text) {
            cell->ensurePolished();
            const int room = QFontInfo(cell->font()).pixelSize() * kComparisonCharacters;
            const QString fitted = cell->fontMetrics().elidedText(text, Qt::ElideRight, room);
            cell->setProperty("whole", text);
            if (cell->text() != fitted) cell->setText(fitted);
            cell->setToolTip(fitted == text ? QString() : text);
        };
        fill(cells[0], shown(key, value));
        fill(cells[1], shown(key, other));
        // Of two figures, the larger is the better (a longer life, more money, more of each
        // attribute); words are not weighed.
        bool isNumber = false, otherIsNumber = false;
        const double a = QString::fromStdString(value).trimmed().toDouble(&isNumber);
        const double b = QString::fromStdString(other).trimmed().toDouble(&otherIsNumber);
        const bool weighed = isNumber && otherIsNumber && a != b;
        for (int column = 0; column < 2; ++column) {
            QLabel* cell = cells[static_cast<std::size_t>(column)];
            const bool better = weighed && (column == 0 ? a > b : b > a);
            if (cell->property("better").toBool() != better) {
                cell->setProperty("better", better);
                cell->style()->unpolish(cell);
                cell->style()->polish(cell);
            }
            if (better) cell->setToolTip(qs(texts.better));
        }
        if (key == "shown")
            duelLine_->setText(style::withColours(QStringLiteral("<b>%1</b>&nbsp;&nbsp;%2 <b>%3</b>&nbsp;&nbsp;"
                                                                 "<span style=\"color:@friend\">%4 <b>%5</b></span>"),
                                                  variant_)
                                   .arg(qs(texts.compareTitle).toHtmlEscaped(), qs(texts.mine).toHtmlEscaped(),
                                        cells[0]->text().toHtmlEscaped(), qs(texts.theirs).toHtmlEscaped(),
                                        cells[1]->text().toHtmlEscaped()));
        ++row;
    }
    comparison_->updateGeometry();
    duelLine_->show();
    placeComparison();
}

QMap<QString, QString> EndingView::shownValues() const {
    // A row of the comparison: the two figures, and "*" after the better one.
    QString comparison;
    for (const std::array<QLabel*, 2>& cells : comparisonCells_)
        for (QLabel* cell : cells)
            comparison += cell->property("whole").toString() + (cell->property("better").toBool() ? QStringLiteral("*") : QString()) +
                          (cell == cells[0] ? QLatin1Char('|') : QLatin1Char('\n'));
    return {{"motto", motto_->text()},
            {"resultText", result_->toPlainText()},
            {"shareLine", share_->text()},
            {"scoreHeadline", score_->text()},
            {"phase", phases_->currentIndex() == 0 ? "picture" : "result"},
            {"page", pages_->currentWidget() == resultPage_ ? QStringLiteral("result") : life_->page()},
            {"newRecord", newRecord_->isHidden() ? QString() : newRecord_->text()},
            {"challenge", challenge_->text()},
            {"invitation", invitation_->text()},
            {"achievements", achievementsShown_},
            {"comparison", comparison_->isVisibleTo(this) ? comparison : QString()}};
}

void EndingView::refreshContent(const Screen& model) {
    auto& ending = static_cast<const EndingScreen&>(model);
    if (pictureFile_ != qs(model.picture())) {
        pictureFile_ = qs(model.picture());
        picture_->setPixmap(picture(pictureFile_));
    }
    motto_->setText(qs(model.captionLine()));
    if (result_->toPlainText() != qs(model.text())) {
        result_->setPlainText(qs(model.text()));
        spaceLines(result_->document());
        // The column is measured on a copy: the page shows only the outcome.
        delete measure_;
        measure_ = result_->document()->clone(this);
        QTextFrameFormat plain = measure_->rootFrame()->frameFormat();
        plain.setLeftMargin(0);
        plain.setRightMargin(0);
        measure_->rootFrame()->setFrameFormat(plain);
        placeColumn();
    }
    // The grade's name beside the score, after the grade picture ("jj04": "评级：随风飘荡").
    const std::string code = ending.grade();
    const Tables& tables = app().session().tables();
    grade_->setText(code.empty() ? QString() : qs(tables.endingNames.gradeCaption + tables.endingNames.grade(code)));
    std::vector<std::pair<std::string, std::string>> mine;
    std::map<std::string, std::string> theirs;
    for (const auto& [name, value] : model.values(app().session())) {
        if (name.starts_with("mine.")) mine.emplace_back(name.substr(5), value);
        if (name.starts_with("friend.")) theirs.emplace(name.substr(7), value);
        if (name == "shareLine") share_->setText(qs(value));
        if (name == "invitation") invitation_->setText(qs(value));
        if (name == "achievements" && qs(value) != achievementsShown_) {
            achievementsShown_ = qs(value);
            achievements_->setAchievements(thisLifesAchievements(app().session()));
        }
        if (name == "goldContent")
            gold_->setText(qs(tables.screens.ending.gold.fill({value})));
    }
    const bool comparing = !mine.empty() && !duelLine_->isVisibleTo(this);
    if (!mine.empty()) showComparison(mine, theirs);
    score_->setText(qs(ending.scoreHeadline()));
    score_->setAccessibleDescription(score_->text());
    gold_->setVisible(ending.evaluation().scored);
    const bool revealing = phases_->currentIndex() == 0 && ending.revealed();
    phases_->setCurrentIndex(ending.revealed() ? 1 : 0);
    // The evaluation measures its column beside a comparison that has just come at once, not at a
    // later turn of the event loop: it never shows a scroll bar meanwhile.
    if (comparing || revealing) measureAtOnce();
    newRecord_->setText(ending.newRecord() ? qs(tables.messages.newRecord) : QString());
    newRecord_->setVisible(ending.newRecord());
    challenge_->setText(qs(ending.challengeLabel()));
    const std::string& page = ending.page();
    achievements_->setVisible(!achievementsShown_.isEmpty() && page != "result");
    chartTab_->setChecked(page == "chart");
    diaryTab_->setChecked(page == "diary");
    if (page == "result") {
        pages_->setCurrentWidget(resultPage_);
    } else {
        if (!life_) {
            life_ = new LifePages(model.variant());
            pages_->addWidget(life_);
        }
        life_->showPage(page, std::as_const(app().session()).lifeRecord(), app().session().tables(),
                        app().session().duel(), true);
        pages_->setCurrentWidget(life_);
    }
}

}  // namespace qingwu
