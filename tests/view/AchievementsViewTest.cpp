// The achievements through the windows: the notice of one earned, the window 我的成就 with every
// achievement (the earned ones with their day and life, the others greyed with what earns them)
// and its progress, the ending's second page and the share card listing what the life earned.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGraphicsEffect>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "../MonkeyKnobs.h"
#include "ClickControl.h"
#include "TipFile.h"
#include "content/Achievement.h"
#include "content/Messages.h"
#include "core/RandomSource.h"
#include "screens/AchievementStrip.h"
#include "screens/EmojiLabel.h"
#include "screens/GameApp.h"
#include "screens/NoticeView.h"
#include "screens/ShareCard.h"
#include "session/AchievementKeeper.h"
#include "session/EndingScreen.h"
#include "session/Session.h"

using namespace qingwu;

namespace {

// Fixture: each test gets a fresh temporary home folder holding a two-line tip file, a GameApp
// driven by a ScriptedRandom, and a presenter that records message-box texts in messages_ instead
// of showing them.
class AchievementsViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        ASSERT_TRUE(test::writeTipFile(home_.path(), "tip one\r\ntip two\r\n"));
        auto random = std::make_unique<ScriptedRandom>(5);
        // The raw pointer is taken before the move. After it, `random` is empty, and random_ stays
        // usable only while app_ owns the object.
        random_ = random.get();
        app_ = std::make_unique<GameApp>(home_.path(), std::move(random));
        // Captures this, so texts land in messages_. Tests compare them rather than face a box
        // that waits for the user.
        app_->setMessagePresenter([this](const QString& text) { messages_.push_back(text); });
        app_->session().clock().setClock({});
    }

    void TearDown() override {
        // The app goes first, then deferred deletes are flushed. Widgets queued with deleteLater
        // are gone before the fixture's members, the temporary home among them, are destroyed.
        app_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void click(const char* screen, const char* caption, int nth = 1) {
        // nth counts the controls sharing the caption on that screen, starting from 1.
        test::clickControl(*app_, screen, caption, nth);
    }

    void openMainScreen() {
        // Walks the opening screens in order, choosing 男生 and 找工作, through the difficulty and the
        // tip, and ends with a game running on Form4.
        app_->start();
        click("start", "开始游戏");
        click("Form1", "同意");
        click("Form1", "男生");
        click("Form2", "找工作");
        click("Form3", "确定");
        click("nandu", "确定");
        click("Tip", "关闭");
        ASSERT_NE(app_->session().game(), nullptr);
    }

    QStringList noticeTexts() const {
        QStringList texts;
        // The texts of the notices the app holds, in the order it lists them.
        for (const NoticeView* notice : app_->notices()) texts << notice->text();
        return texts;
    }

    // The window's card of an achievement, by its id.
    static QFrame* card(ScreenView& view, const QString& id) {
        // A linear search over the view's children. It returns nullptr when no card carries the
        // id, so callers assert before using the result.
        for (QFrame* frame : view.findChildren<QFrame*>(QStringLiteral("achievementCard")))
            if (frame->property("achievementId").toString() == id) return frame;
        return nullptr;
    }

    QTemporaryDir home_;
    ScriptedRandom* random_ = nullptr;
    std::unique_ptr<GameApp> app_;
    std::vector<QString> messages_;
};

}  // namespace

TEST_F(AchievementsViewTest, TheWindowShowsEveryAchievementEarnedOrGreyedWithTheProgress) {
    openMainScreen();
    // Money above one million makes the next check earn first_million, told as 获得成就：百万富翁.
    app_->session().currentGame()->overwriteFieldRaw("money", Field(" 1200000"));
    app_->slide(QStringLiteral("Form4"), 20);
    EXPECT_EQ(noticeTexts(), QStringList{QStringLiteral("获得成就：百万富翁")});
    // A second slide, with the achievement already earned, adds no second notice. Nothing reaches
    // the message box either.
    app_->slide(QStringLiteral("Form4"), 21);
    EXPECT_EQ(noticeTexts(), QStringList{QStringLiteral("获得成就：百万富翁")}) << "told once";
    EXPECT_TRUE(messages_.empty());

    click("Form4", "我的成就");
    ScreenView* view = app_->view(QStringLiteral("achievements"));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->isVisible());
    EXPECT_EQ(view->windowTitle(), QStringLiteral("我的成就"));
    const Screen* model = app_->session().windows().find("achievements");
    ASSERT_NE(model, nullptr);
    // What the widgets show must equal the model's values name by name, except "book".
    const QMap<QString, QString> shown = view->shownValues();
    for (const auto& [name, value] : model->values(app_->session())) {
        if (name != "book") {
            EXPECT_EQ(shown.value(QString::fromStdString(name)), QString::fromStdString(value))
                << name;
        }
    }
    // One of 27 earned. The card count below ties the total to the achievements table.
    EXPECT_EQ(shown.value("progress"), QStringLiteral("已获得 1 / 27"));

    const auto& table = app_->session().tables().achievements.list;
    ASSERT_EQ(view->findChildren<QFrame*>(QStringLiteral("achievementCard")).size(),
              qsizetype(table.size()));
    for (const Achievement& achievement : table) {
        SCOPED_TRACE(achievement.id);
        QFrame* frame = card(*view, QString::fromStdString(achievement.id));
        ASSERT_NE(frame, nullptr);
        // At this point only first_million is earned, so every other card must be unearned, greyed
        // and showing its description.
        const bool earned = achievement.id == "first_million";
        EXPECT_EQ(frame->property("earned").toBool(), earned);
        auto* icon = frame->findChild<QLabel*>(QStringLiteral("achievementIcon"));
        auto* detail = frame->findChild<QLabel*>(QStringLiteral("achievementDetail"));
        ASSERT_TRUE(icon && detail);
        EXPECT_EQ(icon->text(), QString::fromStdString(achievement.icon));
        // The open ones' emoji in grey, with what earns them; the earned one's day and life.
        EXPECT_EQ(icon->graphicsEffect() != nullptr, !earned);
        EXPECT_EQ(detail->text(),
                  earned ? QStringLiteral("2000-01-01 获得 · 男生版 · 22岁，国内中小公司基层员工")
                         : QString::fromStdString(achievement.description));
        // A variant's own carries its mark beside its name; the others none.
        auto* mark = frame->findChild<QLabel*>(QStringLiteral("achievementMark"));
        ASSERT_NE(mark, nullptr);
        // The mark is visible exactly when the achievement is limited to one variant. Its text
        // also appears in the model's values under "<id>.only".
        EXPECT_EQ(mark->isVisible(), achievement.only.has_value());
        if (achievement.only) {
            EXPECT_EQ(mark->text(), *achievement.only == Variant::Male ? QStringLiteral("男生版")
                                                                         : QStringLiteral("女生版"));
            EXPECT_EQ(shown.value(QString::fromStdString(achievement.id + ".only")), mark->text());
        }
    }

    // Earned while the window is open: the card and the progress follow.
    app_->session().currentGame()->overwriteFieldRaw("stockValue", Field(" 200000"));
    app_->slide(QStringLiteral("Form4"), 20);
    // The open window follows in place: a raised stockValue earns "stock", the progress reads 2 /
    // 27, and that card's icon loses its grey effect without the window reopening.
    EXPECT_EQ(view->shownValues().value("progress"), QStringLiteral("已获得 2 / 27"));
    EXPECT_TRUE(card(*view, QStringLiteral("stock"))->property("earned").toBool());
    EXPECT_EQ(card(*view, QStringLiteral("stock"))
                  ->findChild<QLabel*>(QStringLiteral("achievementIcon"))
                  ->graphicsEffect(),
              nullptr);

    // Escape closes it, as every side window.
    QTest::keyClick(view, Qt::Key_Escape);
    // After Escape the session's windows no longer hold the screen.
    EXPECT_EQ(app_->session().windows().find("achievements"), nullptr);
}

TEST_F(AchievementsViewTest, TheEndingsSecondPageAndShareCardListWhatTheLifeEarned) {
    openMainScreen();
    Game& game = *app_->session().currentGame();
    game.overwriteFieldRaw("money", Field(" 1200000"));
    // One month left, so the next 下个月 ends the life. The two queued values answer the next random
    // draws in order.
    game.overwriteFieldRaw("monthsLeft", Field(" 1"));
    random_->queue(0.5);
    random_->queue(0.5);
    click("Form4", "下个月");
    // The second control captioned 确定 on Form6.
    click("Form6", "确定", 2);
    // The opportunity's ending: on through whichever "继续" shows, then "离开".
    for (int page = 0; page < 4; ++page) {
        // The loop is capped at four pages. A story that never shows 离开 ends the loop, and the
        // click after it then fails rather than spinning forever.
        Screen* story = app_->session().windows().find("jiyujieju");
        ASSERT_NE(story, nullptr);
        if (story->control("离开").visible) break;
        for (int nth = 1; nth <= 3; ++nth)
            if (story->control("继续", nth).visible) {
                click("jiyujieju", "继续", nth);
                break;
            }
    }
    click("jiyujieju", "离开");
    // Seven ticks for the result screen. That it has revealed itself is asserted below.
    app_->tick(7);
    ScreenView* ending = app_->view(QStringLiteral("Form5"));
    ASSERT_NE(ending, nullptr);
    // Shown and events processed, so the visibility checks on its children reflect the laid-out
    // window.
    ending->show();
    QCoreApplication::processEvents();
    const auto* model = dynamic_cast<const EndingScreen*>(app_->session().windows().find("Form5"));
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(model->revealed());
    // Each earned achievement is its icon, a space and its name, joined by 、.
    const QString line =
        QStringLiteral("💰 百万富翁、🎂 三十而立");
    EXPECT_EQ(ending->shownValues().value("achievements"), line);

    // The result's page keeps its room for the evaluation; the second page lists them.
    auto* list = ending->findChild<QLabel*>(QStringLiteral("achievements"));
    ASSERT_NE(list, nullptr);
    // Hidden on the result page. Both 人生轨迹 and 人生日记 show it, and 返回成绩 hides it again.
    EXPECT_FALSE(list->isVisible());
    click("Form5", "人生轨迹");
    EXPECT_TRUE(list->isVisible());
    for (const QString& name :
         {QStringLiteral("本局获得的成就"), QStringLiteral("百万富翁"), QStringLiteral("三十而立"),
          QStringLiteral("🎂")})
        EXPECT_TRUE(list->text().contains(name)) << name.toStdString();
    click("Form5", "人生日记");
    EXPECT_TRUE(list->isVisible());
    click("Form5", "返回成绩");
    EXPECT_FALSE(list->isVisible());

    // The share card gives them a band under the chart: the chart is shorter by its height.
    const std::vector<const Achievement*> earned = thisLifesAchievements(app_->session());
    const LifeRecord* record = std::as_const(app_->session()).lifeRecord();
    // The same two achievements, as pointers into the table, feed the share card.
    ASSERT_EQ(earned.size(), 2u);
    // Rendered with and without the list so regions of the two images can be compared.
    const QImage with = renderShareCard(app_->session().tables(), *model, record, Variant::Male,
                                        home_.path(), QStringLiteral("现实最难"), earned);
    const QImage without = renderShareCard(app_->session().tables(), *model, record, Variant::Male,
                                           home_.path(), QStringLiteral("现实最难"));
    ASSERT_EQ(with.size(), QSize(ShareCardSize::kWidth, ShareCardSize::kHeight));
    EXPECT_EQ(with.copy(0, 0, 1200, 760), without.copy(0, 0, 1200, 760))
        << "the top of the card is the same";
    // Rows 1230 to 1340 hold the band, so they must differ. The rows above 760 and the share line
    // from 1350 must stay identical.
    EXPECT_NE(with.copy(0, 1230, 1200, 110), without.copy(0, 1230, 1200, 110));
    EXPECT_EQ(with.copy(0, 1350, 1200, 250), without.copy(0, 1350, 1200, 250))
        << "the line to share stays";
    // Every achievement at once still keeps within its band: the rest are counted.
    std::vector<const Achievement*> all;
    for (const Achievement& achievement : app_->session().tables().achievements.list)
        all.push_back(&achievement);
    const QImage full = renderShareCard(app_->session().tables(), *model, record, Variant::Male,
                                        home_.path(), QStringLiteral("现实最难"), all);
    EXPECT_EQ(full.copy(0, 1350, 1200, 250), without.copy(0, 1350, 1200, 250));
}

// The window's emoji, measured and drawn once a run, look as a plain label shows them: the same
// size hints and the same pixels, the first time and from what was kept, and greyed.
TEST_F(AchievementsViewTest, AnEmojiLabelMeasuresAndDrawsAsAPlainLabel) {
    QWidget page;
    // One style sheet for both columns, so any difference comes from the label class alone.
    page.setStyleSheet(QStringLiteral(
        "QLabel { font-family: 'Noto Color Emoji'; font-size: 30px; background: #f0e0c0; }"));
    auto* grid = new QGridLayout(&page);
    std::vector<std::pair<QLabel*, QLabel*>> pairs;
    for (const Achievement& achievement : app_->session().tables().achievements.list) {
        const QString emoji = QString::fromStdString(achievement.icon);
        auto* plain = new QLabel(emoji);
        QLabel* kept = new EmojiLabel(emoji);
        // Same alignment and fixed width for the plain label and the EmojiLabel of each emoji.
        for (QLabel* label : {plain, kept}) {
            label->setAlignment(Qt::AlignCenter);
            label->setFixedWidth(50);
        }
        const int row = static_cast<int>(pairs.size());
        grid->addWidget(plain, row, 0);
        grid->addWidget(kept, row, 1);
        pairs.emplace_back(plain, kept);
    }
    // Shown first so the layout gives both labels their sizes before they are compared.
    page.show();
    for (const auto& [plain, kept] : pairs) {
        SCOPED_TRACE(plain->text().toStdString());
        EXPECT_EQ(kept->sizeHint(), plain->sizeHint());
        EXPECT_EQ(kept->minimumSizeHint(), plain->minimumSizeHint());
        ASSERT_EQ(kept->size(), plain->size());
        // The same grab is taken twice. The passes differ only in their trace name, covering the
        // first drawing and the one repeated from what was kept.
        for (const char* look : {"drawn", "kept"}) {
            SCOPED_TRACE(look);
            EXPECT_EQ(kept->grab().toImage(), plain->grab().toImage());
        }
        for (QLabel* label : {plain, kept}) {
            // Each label gets its own grey QGraphicsColorizeEffect, and the two are compared
            // again.
            auto* grey = new QGraphicsColorizeEffect;
            grey->setColor(Qt::gray);
            label->setGraphicsEffect(grey);
        }
        EXPECT_EQ(kept->grab().toImage(), plain->grab().toImage()) << "greyed";
    }
}

// The second page's line names what its width holds and counts the rest; the tooltip names all.
TEST_F(AchievementsViewTest, TheStripNamesWhatFitsAndCountsTheRest) {
    const AchievementTable& table = app_->session().tables().achievements;
    std::vector<const Achievement*> all;
    for (const Achievement& achievement : table.list) all.push_back(&achievement);
    AchievementStrip strip(table);
    // 420 pixels is too narrow for every name, so the number named must fall strictly between zero
    // and the count.
    strip.resize(420, 30);
    strip.show();
    strip.setAchievements(all);
    ASSERT_GT(strip.named(), 0u);
    ASSERT_LT(strip.named(), all.size());
    const QString rest =
        QString::fromStdString(table.more.fill({std::to_string(all.size() - strip.named())}));
    EXPECT_TRUE(strip.text().endsWith(rest)) << strip.text().toStdString();
    // The last name shown is present and the next one absent, so names are taken in list order.
    EXPECT_TRUE(strip.text().contains(QString::fromStdString(all[strip.named() - 1]->name)));
    EXPECT_FALSE(strip.text().contains(QString::fromStdString(all[strip.named()]->name)));
    for (const Achievement* achievement : all)
        EXPECT_TRUE(strip.toolTip().contains(QString::fromStdString(achievement->name)))
            << achievement->id;
    // Wider, it names more; wide enough, all of them and no count.
    const std::size_t narrow = strip.named();
    // A resize alone re-lays out the strip; setAchievements is not called again.
    strip.resize(900, 30);
    EXPECT_GT(strip.named(), narrow);
    strip.resize(6000, 30);
    EXPECT_EQ(strip.named(), all.size());
    // Once every name fits, no count is appended.
    EXPECT_FALSE(strip.text().contains(QStringLiteral("还有")));
}

int main(int argc, char** argv) {
    // The QApplication must exist before any widget. setUpApplication runs after it and before the
    // tests.
    QApplication application(argc, argv);
    GameApp::setUpApplication();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

TEST_F(AchievementsViewTest, WhatTheSaveFolderWouldNotTakeIsToldInAMessageBoxBeforeTheWindowsGo) {
    // A folder stands where the book should be: the achievements wait, and as the game closes
    // they go to the user's data folder.
    QTemporaryDir dataHome;
    ASSERT_TRUE(dataHome.isValid());
    // XDG_DATA_HOME points at a temporary folder for this test's scope, so the fallback location
    // lands there.
    const test::ScopedEnvironment dataFolder("XDG_DATA_HOME", dataHome.path().toStdString());
    // A directory named achievements.txt stands where the book file goes, so writing it there
    // cannot succeed.
    ASSERT_TRUE(QDir(home_.path()).mkpath(QStringLiteral("pict/achievements.txt")));
    openMainScreen();
    app_->session().currentGame()->overwriteFieldRaw("money", Field(" 1200000"));
    app_->slide(QStringLiteral("Form4"), 20);
    const Messages& texts = app_->session().tables().messages;
    // The failure is told once, right away, as the failed template filled with the unusable
    // reason.
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].toStdString(),
              texts.achievementsFailed.fill({texts.achievementsUnusable}));

    bool mainShown = false;
    // The new presenter also records whether Form4 is still visible when each message arrives.
    app_->setMessagePresenter([&](const QString& text) {
        messages_.push_back(text);
        const ScreenView* main = app_->view(QStringLiteral("Form4"));
        mainShown = main && main->isVisible();
    });
    QSignalSpy finished(app_.get(), &GameApp::finished);
    // Closing the main box finishes the app exactly once.
    app_->closeBox(QStringLiteral("Form4"));
    EXPECT_EQ(finished.count(), 1);
    // The fallback folder is the data home plus qingwu/pict.
    const std::string kept = dataHome.path().toStdString() + "/qingwu/pict";
    ASSERT_EQ(messages_.size(), 2u);
    EXPECT_EQ(messages_[1].toStdString(),
              texts.achievementsKeptElsewhere.fill({"1", texts.achievementsUnusable, kept}));
    EXPECT_TRUE(mainShown) << "told while the game's windows are still there";
    // The book is written in the data folder, while the blocking directory in home stays as it
    // was.
    EXPECT_TRUE(QFileInfo(QString::fromStdString(kept + "/achievements.txt")).isFile());
    EXPECT_TRUE(QFileInfo(home_.path() + QStringLiteral("/pict/achievements.txt")).isDir());
}
