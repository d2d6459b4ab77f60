// The game's windows over a game's life: the short notices after a save, a load, a copy and a
// saved share card, which never take the focus; the question before unsaved months are lost;
// the windows beside the main screen that close with the end of the game.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "core/Numbers.h"
#include "ClickControl.h"
#include "TipFile.h"
#include "core/RandomSource.h"
#include "media/Services.h"
#include "screens/GameApp.h"
#include "screens/NoticeView.h"
#include "screens/ScreenView.h"
#include "services/NetworkServices.h"
#include "session/EndingScreen.h"
#include "session/Session.h"

using namespace qingwu;

namespace {

class LifecycleViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        ASSERT_TRUE(test::writeTipFile(home_.path(), "tip one\r\ntip two\r\n"));
        auto random = std::make_unique<ScriptedRandom>(11);
        random_ = random.get();
        app_ = std::make_unique<GameApp>(home_.path(), std::move(random));
        app_->setMessagePresenter([this](const QString& text) { messages_.push_back(text); });
        app_->setShareCardPathChooser(
            [this](const QString&) { return home_.filePath(QStringLiteral("card.png")); });
        app_->session().clock().setClock({});
    }

    void TearDown() override {
        app_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Clicks the widget of a control, as a player would.
    void click(const char* screen, const char* caption, int nth = 1) {
        test::clickControl(*app_, screen, caption, nth);
    }

    void openMainScreen(bool male, bool closeTip = true) {
        app_->start();
        click("start", "开始游戏");
        click("Form1", "同意");
        click("Form1", male ? "男生" : "女生");
        click(male ? "Form2" : "Form2g", "找工作");
        click(male ? "Form3" : "Form14", "确定");
        if (male) click("nandu", "确定");
        if (closeTip) click("Tip", "关闭");
        ASSERT_NE(app_->session().game(), nullptr);
    }

    void playMonth(bool male) {
        random_->queue(0.5);
        random_->queue(0.5);
        click(male ? "Form4" : "Form15", "下个月");
        click(male ? "Form6" : "Form16", "放弃");
        click("msg", "知道了", male ? 1 : 2);
    }

    QStringList noticeTexts() const {
        QStringList texts;
        for (const NoticeView* notice : app_->notices()) texts << notice->text();
        return texts;
    }

    QTemporaryDir home_;
    ScriptedRandom* random_ = nullptr;
    std::unique_ptr<GameApp> app_;
    std::vector<QString> messages_;
};

TEST_F(LifecycleViewTest, SaveAndLoadShowNoticesThatStackAndNeverTakeTheFocus) {
    openMainScreen(true);
    ScreenView* main = app_->view(QStringLiteral("Form4"));
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main, 20000));
    // A busy window manager may take the first request before it manages the window: ask again.
    bool active = false;
    for (int attempt = 0; attempt < 4 && !active; ++attempt) {
        main->activateWindow();
        active = QTest::qWaitForWindowActive(main, 5000);
    }
    ASSERT_TRUE(active);
    QWidget* focusBefore = QApplication::focusWidget();
    QWidget* activeBefore = QApplication::activeWindow();

    click("Form4", "存档");
    ASSERT_EQ(noticeTexts(), QStringList{QStringLiteral("已存档")});
    NoticeView* saved = app_->notices().front();
    EXPECT_TRUE(saved->isVisible());
    EXPECT_TRUE(saved->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(saved->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_TRUE(saved->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(saved->windowModality(), Qt::NonModal);
    EXPECT_EQ(saved->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(saved->waiting());  // it fades by itself: its timer runs
    EXPECT_EQ(saved->owner(), main);
    ASSERT_NE(saved->windowHandle(), nullptr);
    EXPECT_EQ(saved->windowHandle()->transientParent(), main->windowHandle());
    // Over the main screen, in its lower half.
    EXPECT_TRUE(main->geometry().contains(saved->geometry().center()));
    EXPECT_GT(saved->geometry().center().y(), main->geometry().center().y());
    // The offscreen platform activates every window it shows, whatever the window asks: the
    // focus itself is checked on a real display (the test's run under Xvfb with openbox).
    const bool realDisplay = QGuiApplication::platformName() != QLatin1String("offscreen");
    EXPECT_TRUE(QTest::qWaitForWindowExposed(saved));
    if (realDisplay) {
        EXPECT_FALSE(saved->isActiveWindow());
        EXPECT_EQ(QApplication::activeWindow(), activeBefore);
        EXPECT_EQ(QApplication::focusWidget(), focusBefore);
    }
    EXPECT_TRUE(messages_.empty());

    // A load right after: the new notice takes the place, the older one moves up out of its way.
    click("Form4", "读档");
    EXPECT_EQ(noticeTexts(), (QStringList{QStringLiteral("已存档"), QStringLiteral("已读档")}));
    NoticeView* loaded = app_->notices().back();
    EXPECT_FALSE(saved->geometry().intersects(loaded->geometry()));
    EXPECT_LT(saved->geometry().bottom(), loaded->geometry().top());
    // A flood keeps three at most.
    click("Form4", "存档");
    click("Form4", "存档");
    EXPECT_EQ(noticeTexts(), (QStringList{QStringLiteral("已读档"), QStringLiteral("已存档"),
                                          QStringLiteral("已存档")}));
    if (realDisplay) {
        EXPECT_EQ(QApplication::activeWindow(), activeBefore);
    }
}

TEST_F(LifecycleViewTest, TheEndingsCopyAndShareCardSaySo) {
    openMainScreen(false);
    app_->session().currentGame()->overwriteFieldRaw("monthsLeft", Field(formatNumber(1)));
    click("Form15", "下个月");
    click("Form16", "确定", 2);
    app_->tick(7);
    ScreenView* ending = app_->view(QStringLiteral("Form5g"));
    ASSERT_NE(ending, nullptr);
    const auto* model = dynamic_cast<const EndingScreen*>(app_->session().windows().find("Form5g"));
    ASSERT_NE(model, nullptr);

    click("Form5g", "复制");
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QString::fromStdString(model->evaluation().shareLine));
    // The month that made the life thirty years old earned its achievement a moment before.
    ASSERT_EQ(noticeTexts(), (QStringList{QStringLiteral("获得成就：三十而立"), QStringLiteral("已复制")}));
    // With the main screen gone, the notice belongs to the ending.
    EXPECT_EQ(app_->notices().back()->owner(), ending);

    click("Form5g", "保存成绩图片");
    const QString card = home_.filePath(QStringLiteral("card.png"));
    EXPECT_TRUE(QFileInfo(card).isFile());
    EXPECT_EQ(noticeTexts().back(), QStringLiteral("成绩图片已保存：") + card);
    // A long path takes lines no wider than the ending, broken only after a "/".
    const NoticeView* saved = app_->notices().back();
    EXPECT_LE(saved->width(), ending->width());
    const QStringList lines = saved->shownLines();
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        EXPECT_TRUE(lines[i].endsWith(QLatin1Char('/')) || lines[i].endsWith(QStringLiteral("：")))
            << lines[i].toStdString();
    EXPECT_EQ(lines.join(QString()), QStringLiteral("成绩图片已保存：") + card);
    EXPECT_TRUE(messages_.empty());
}

// A notice is as wide as its text up to its window's width, and takes more lines only where the
// text may break: after a space or a punctuation mark, after a "/" of a path, never inside a word,
// a code or a name. Widths are those of the notice's own font, measured on parts of the text.
TEST(NoticeLinesTest, NoticesBreakOnlyWhereTheTextMay) {
    NoticeView notice(QStringLiteral("x"), std::nullopt, nullptr);
    const QFontMetrics metrics(notice.findChild<QLabel*>(QStringLiteral("noticeText"))->font());
    const auto wide = [&metrics](const char* text) { return metrics.horizontalAdvance(QString::fromUtf8(text)); };
    const QString code = QStringLiteral("挑战码 0Q2J-EHKR-BV 已复制，发给朋友一起挑战吧。");
    const QString path = QStringLiteral("成绩图片已保存：/home/player/青梧志/pict/card.png");
    struct Case {
        QString text;
        int width;
        QStringList lines;
    };
    const Case cases[] = {
        {QStringLiteral("获得成就：百万富翁"), wide("获得成就：百万富翁"), {QStringLiteral("获得成就：百万富翁")}},
        {QStringLiteral("获得成就：百万富翁"), wide("获得成就：百万富"), {QStringLiteral("获得成就："), QStringLiteral("百万富翁")}},
        // A part with no place to break stays whole, however narrow the room.
        {QStringLiteral("百万富翁"), wide("百万"), {QStringLiteral("百万富翁")}},
        {code, wide("挑战码 0Q2J-EHKR-BV 已复制，发给朋友一起"),
         {QStringLiteral("挑战码 0Q2J-EHKR-BV 已复制，"), QStringLiteral("发给朋友一起挑战吧。")}},
        {code, wide("挑战码 0Q2J-EHKR"),
         {QStringLiteral("挑战码"), QStringLiteral("0Q2J-EHKR-BV"), QStringLiteral("已复制，"), QStringLiteral("发给朋友一起挑战吧。")}},
        {path, wide("成绩图片已保存：/home/player/青梧"),
         {QStringLiteral("成绩图片已保存：/home/player/"), QStringLiteral("青梧志/pict/card.png")}},
        {path, wide("/home/player/"),
         {QStringLiteral("成绩图片已保存："), QStringLiteral("/home/player/"), QStringLiteral("青梧志/pict/"),
          QStringLiteral("card.png")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " in " + std::to_string(c.width));
        EXPECT_EQ(NoticeView::linesOf(c.text, metrics, c.width), c.lines);
    }
}

TEST_F(LifecycleViewTest, TheQuestionComesOnlyWithUnsavedMonthsAndAnswersItsKeys) {
    openMainScreen(true);
    QSignalSpy finished(app_.get(), &GameApp::finished);
    ScreenView* main = app_->view(QStringLiteral("Form4"));

    // Nothing played yet: the close box ends the program at once.
    app_->closeBox(QStringLiteral("Form4"));
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(app_->view(QStringLiteral("quit")), nullptr);

    app_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetUp();
    QSignalSpy again(app_.get(), &GameApp::finished);
    openMainScreen(true);
    main = app_->view(QStringLiteral("Form4"));
    playMonth(true);
    app_->closeBox(QStringLiteral("Form4"));
    EXPECT_EQ(again.count(), 0);
    ScreenView* quit = app_->view(QStringLiteral("quit"));
    ASSERT_NE(quit, nullptr);
    EXPECT_TRUE(quit->isVisible());
    EXPECT_EQ(quit->windowTitle(), QStringLiteral("未保存的进度"));
    EXPECT_EQ(quit->shownText(), QStringLiteral("还有未保存的进度，要先存档吗？"));
    EXPECT_EQ(quit->windowModality(), Qt::WindowModal);
    EXPECT_EQ(quit->owner(), main);
    EXPECT_EQ(quit->windowHandle()->transientParent(), main->windowHandle());
    EXPECT_TRUE(main->isVisible());

    // Escape goes back to the game, and so does closing the question's window.
    QTest::keyClick(quit, Qt::Key_Escape);
    EXPECT_EQ(app_->view(QStringLiteral("quit")), nullptr);
    EXPECT_TRUE(app_->session().windows().mainScreen()->enabled());
    app_->closeBox(QStringLiteral("Form4"));
    quit = app_->view(QStringLiteral("quit"));
    ASSERT_NE(quit, nullptr);
    quit->close();
    EXPECT_EQ(app_->view(QStringLiteral("quit")), nullptr);
    EXPECT_TRUE(app_->session().programRunning());
    EXPECT_TRUE(app_->session().windows().mainScreen()->enabled());

    // "新游戏" asks too; Enter saves and then does it.
    click("Form4", "新游戏");
    quit = app_->view(QStringLiteral("quit"));
    ASSERT_NE(quit, nullptr);
    QTest::keyClick(quit, Qt::Key_Return);
    EXPECT_TRUE(QFileInfo(home_.filePath(QStringLiteral("pict/sav.ini"))).isFile());
    EXPECT_EQ(app_->view(QStringLiteral("Form4")), nullptr);
    EXPECT_NE(app_->view(QStringLiteral("Form1")), nullptr);
    EXPECT_EQ(noticeTexts(), QStringList{QStringLiteral("已存档")});

    // Right after a save nothing is lost: the new game's close box ends the program at once.
    click("Form1", "同意");
    click("Form1", "男生");
    click("Form2", "找工作");
    click("Form3", "确定");
    click("nandu", "确定");
    click("Form4", "读档");
    app_->closeBox(QStringLiteral("Form4"));
    EXPECT_EQ(app_->view(QStringLiteral("quit")), nullptr);
    EXPECT_EQ(again.count(), 1);
}

TEST_F(LifecycleViewTest, AFailedSaveLeavesTheQuestionAndTheGameUp) {
    openMainScreen(false);
    playMonth(false);
    ASSERT_TRUE(QDir(home_.path()).mkpath(QStringLiteral("pict/savn.ini")));
    click("Form15", "新游戏");
    click("quit", "存档");
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_.front(),
              QStringLiteral("存档失败：存档文件无法写入，之前的存档保持不变。"));
    EXPECT_NE(app_->view(QStringLiteral("quit")), nullptr);
    EXPECT_NE(app_->view(QStringLiteral("Form15")), nullptr);
    EXPECT_TRUE(app_->notices().empty());
    click("quit", "取消");
    EXPECT_EQ(app_->view(QStringLiteral("quit")), nullptr);
    EXPECT_TRUE(app_->session().windows().mainScreen()->enabled());
}

TEST_F(LifecycleViewTest, TheEndClosesTheWindowsBesideTheMainScreenAndTheirButtonsDoNothing) {
    openMainScreen(true, false);
    click("Form4", "彩票中心");
    click("Form4", "人才市场");
    click("Form4", "人生轨迹");
    app_->session().currentGame()->overwriteFieldRaw("money", Field(formatNumber(100000)));
    app_->session().currentGame()->overwriteFieldRaw("ydzysj", Field(formatNumber(29)));
    click("Form4", "阅读专业书籍");
    click("Form17", "点击关闭");
    for (const char* id : {"Tip", "Form7", "Form10", "life", "jiyu"})
        ASSERT_NE(app_->view(QString::fromUtf8(id)), nullptr) << id;
    // The first reaction of the opportunity window, as its widget.
    Screen* jiyu = app_->session().windows().find("jiyu");
    QPointer<QAbstractButton> reaction =
        qobject_cast<QAbstractButton*>(app_->view(QStringLiteral("jiyu"))->controlWidget(0));
    ASSERT_TRUE(reaction);
    ASSERT_TRUE(jiyu->controls()[0].visible);

    app_->session().currentGame()->overwriteFieldRaw("monthsLeft", Field(formatNumber(1)));
    click("Form4", "下个月");
    for (const char* id : {"Tip", "Form7", "Form10", "life", "jiyu"}) {
        EXPECT_EQ(app_->view(QString::fromUtf8(id)), nullptr) << id;
        EXPECT_EQ(app_->session().windows().find(id), nullptr) << id;
    }
    EXPECT_NE(app_->view(QStringLiteral("Form6")), nullptr);
    const std::string aiqing = app_->session().game()->loveChance;
    // A click that still reaches the closed window's button changes nothing.
    if (reaction) reaction->click();
    app_->press(QStringLiteral("jiyu"), 0);
    EXPECT_EQ(app_->session().game()->loveChance, aiqing);
    EXPECT_EQ(app_->session().windows().find("jiyu"), nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPointSize(10);
    QApplication::setFont(font);
    qingwu::ServiceHub::instance().install(&qingwu::moduleServices());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
