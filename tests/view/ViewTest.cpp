// Every view shows what its engine screen holds, and pressing its widgets drives the engine.
#include <gtest/gtest.h>

#include <QClipboard>

#include "content/EndingNames.h"
#include "core/ScreenRole.h"
#include "core/Enumerations.h"
#include "media/Services.h"
#include "services/NetworkServices.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSlider>
#include <QTableView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextLayout>
#include <QTest>
#include <QTextBlock>
#include <QAbstractTextDocumentLayout>
#include <QToolTip>
#include <sys/stat.h>
#include <chrono>
#include <random>
#include <functional>
#include <limits>
#include <filesystem>
#include <set>
#include <tuple>

#include "../MonkeyKnobs.h"
#include "content/Tables.h"

#include "ClickControl.h"
#include "TipFile.h"
#include "core/RandomSource.h"
#include "screens/AuthorMessageView.h"
#include "core/Numbers.h"
#include "record/LifeDiary.h"
#include "record/SaveStore.h"
#include "screens/GameApp.h"
#include "screens/HallView.h"
#include "screens/NoticeView.h"
#include "screens/HelpView.h"
#include "screens/LifeChart.h"
#include "screens/LifeView.h"
#include "screens/ShareCard.h"
#include "screens/ScreenView.h"
#include "screens/Style.h"
#include "core/VariantProfile.h"
#include "screens/VersionPageView.h"
#include "screens/ViewFactory.h"
#include "screens/WebPageView.h"
#include "session/Session.h"
#include "session/StoryScreen.h"
#include "content/StoryScript.h"
#include "../TestTables.h"

using namespace qingwu;
using qingwu::test::kLongestBlockedRun;
using qingwu::test::MonkeyKnobs;

namespace {

// The palettes of the shipped content, which the application hands the views as it starts: the
// tests that draw without an application hand them the same.
style::Palettes shippedPalettes() {
    // The pair is built from the shipped profile's colour table, Male first and Female second.
    // That is the order style::usePalettes takes in the style test, where the first palette
    // answers Variant::Male and the second Variant::Female.
    return {style::Palette(shippedTables().profile(Variant::Male).colours),
            style::Palette(shippedTables().profile(Variant::Female).colours)};
}

// Each test gets a fresh program folder in a temporary directory, a game application rooted there,
// and a scripted random source the test feeds. Messages and share-card requests are collected in
// vectors rather than shown, so a test checks them by value and never waits on a dialog.
class ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a temporary directory there is no folder to root the game in, so the test stops
        // here instead of failing later on missing files.
        ASSERT_TRUE(home_.isValid());
        // The tip file is written before the application exists. The female chain test expects
        // "tip two" after one press of the next-tip button, so these two CRLF-separated lines must
        // stay in this order.
        ASSERT_TRUE(test::writeTipFile(home_.path(), "tip one\r\ntip two\r\n"));
        // The fixture keeps a plain pointer while the application takes ownership of the source.
        // The pointer is valid only as long as app_ lives, which is why every reset of app_ below
        // is followed by SetUp, and SetUp assigns random_ again.
        auto random = std::make_unique<ScriptedRandom>(7);
        random_ = random.get();
        app_ = std::make_unique<GameApp>(home_.path(), std::move(random));
        // Messages are kept in the order they are presented. Tests compare them by count, by last
        // entry or as a whole list.
        app_->setMessagePresenter([this](const QString& text) { messages_.push_back(text); });
        // The share card goes to the test, never into a file dialog.
        app_->setShareCardSaver([this](const QString& screen) { shareCards_.push_back(screen); });
        // This runs after the application is built, so the session's clock is replaced before any
        // screen opens and only explicit ticks move time.
        app_->session().clock().setClock({});  // the simulated clock: tick() advances it

    }

    // The application goes first so its views close, and then the posted deferred deletes are
    // delivered. Without the second step, views closed with deleteLater would outlive the fixture
    // and be destroyed during a later test.
    void TearDown() override {
        app_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Compares every open screen's view with its model.
    void expectViewsMatchModels() {
        // Walks every open model screen, finds its view by the model's id, and compares window
        // caption, controls, text and values. Failures carry the screen id and the control caption
        // as scoped traces.
        Session& session = app_->session();
        for (Screen* model : session.windows().openScreens()) {
            const QString id = QString::fromStdString(model->id());
            SCOPED_TRACE(model->id());
            ScreenView* view = app_->view(id);
            // A model screen without a view means the application missed an open. The assertion
            // returns from this helper, so the rest of the comparison is skipped for this call.
            ASSERT_NE(view, nullptr);
            EXPECT_TRUE(view->isVisible());
            EXPECT_EQ(view->windowTitle(), QString::fromStdString(model->windowCaption()));
            // syncControls runs before the controls are read, so the model's enabled, visible and
            // checked flags reflect the session as it is now, the state the views were refreshed
            // from.
            model->syncControls(session);
            const auto& controls = model->controls();
            for (std::size_t i = 0; i < controls.size(); ++i) {
                const Control& control = controls[i];
                SCOPED_TRACE(control.caption);
                QWidget* widget = view->controlWidget(static_cast<int>(i));
                QAction* action = view->controlAction(static_cast<int>(i));
                // Every control must be backed by either a widget or a menu action; one with
                // neither has no way for the player to reach it.
                ASSERT_TRUE(widget || action) << "control without a widget";
                if (widget) {
                    auto* button = qobject_cast<QAbstractButton*>(widget);
                    // Links and pictures draw their own content rather than the caption as button
                    // text, so only the other button kinds have their text compared.
                    if (button && control.kind != ControlKind::Link && control.kind != ControlKind::Picture) {
                        EXPECT_EQ(button->text(), QString::fromStdString(control.caption));
                    }
                    // isVisibleTo(view) asks whether the widget would show once its window shows,
                    // so the comparison also holds for a window not yet on the screen.
                    EXPECT_EQ(widget->isVisibleTo(view), control.visible);
                    // WA_ForceDisabled is set only by an explicit setEnabled(false) on this
                    // widget. isEnabled would also turn false when a blocker disables the whole
                    // window, a state the model's per-control flag does not include.
                    EXPECT_EQ(!widget->testAttribute(Qt::WA_ForceDisabled), control.enabled);
                    // checked is optional in the model. An unset value means the control has no
                    // checked state, and nothing is compared.
                    if (control.checked && button) {
                        EXPECT_EQ(button->isChecked(), *control.checked);
                    }
                    if (auto* box = qobject_cast<QLineEdit*>(widget)) {
                        EXPECT_EQ(box->text(), QString::fromStdString(control.text));
                    }
                } else {
                    // Controls without a widget live as menu actions. Their text, visibility,
                    // enabled flag and checked state are held to the model in the same way as
                    // widgets.
                    EXPECT_EQ(action->text(), QString::fromStdString(control.caption));
                    EXPECT_EQ(action->isVisible(), control.visible);
                    EXPECT_EQ(action->isEnabled(), control.enabled);
                    if (control.checked) {
                        EXPECT_EQ(action->isChecked(), *control.checked);
                    }
                }
            }
            // Text and named values are compared last. A value the view does not show is skipped,
            // so a model may expose more names than its view displays.
            EXPECT_EQ(view->shownText(), QString::fromStdString(model->text()));
            const QMap<QString, QString> shown = view->shownValues();
            for (const auto& [name, value] : model->values(session)) {
                if (shown.contains(QString::fromStdString(name))) {
                    EXPECT_EQ(shown.value(QString::fromStdString(name)), QString::fromStdString(value)) << name;
                }
            }
        }
    }

    // Clicks the widget of a control, as a player would.
    void click(const char* screen, const char* caption, int nth = 1) {
        // The full comparison after each click catches a view that lags its model by one action,
        // not only a click that does the wrong thing.
        test::clickControl(*app_, screen, caption, nth);
        expectViewsMatchModels();
    }

    // Types into an input box key by key, replacing what it held.
    void type(const char* screen, const char* label, const QString& text) {
        // The model is looked up by screen id before the view. A missing screen stops the helper
        // here, so no widget of a closed window is touched.
        Screen* model = app_->session().windows().find(screen);
        ASSERT_NE(model, nullptr) << screen;
        // inputIndex resolves the box's label to a control index. A negative index means the
        // screen has no input with that label.
        const int index = model->inputIndex(label);
        ASSERT_GE(index, 0) << label;
        auto* box = qobject_cast<QLineEdit*>(app_->view(QString::fromUtf8(screen))->controlWidget(index));
        ASSERT_NE(box, nullptr) << label;
        // Selecting all and deleting leaves the box empty, so the new text replaces the old value
        // instead of being appended to it.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        // Chinese arrives through the input method, everything else key by key.
        bool ascii = true;
        // For example, "1000" is all below 128 and is typed key by key, while "一百" is not and
        // arrives as a single committed composition.
        for (QChar c : text) ascii = ascii && c.unicode() < 128;
        if (ascii) {
            QTest::keyClicks(box, text);
        } else {
            QInputMethodEvent composed;
            composed.setCommitString(text);
            QApplication::sendEvent(box, &composed);
        }
        // The model's control text must match after the last key. This proves the view forwards
        // every edit, not only when the box loses focus.
        EXPECT_EQ(model->controls()[static_cast<std::size_t>(index)].text, text.toStdString());
        expectViewsMatchModels();
    }

    // Ends the game at hand, if any, and starts the program again.
    void startAfresh() {
        // The running game is destroyed without any quit question. SetUp then writes the tip file
        // again and builds a new application and scripted source in the same home_, so saves and
        // the hall written so far remain.
        app_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Only messages are cleared here; shareCards_ keeps what earlier runs in the same test
        // collected.
        messages_.clear();
        SetUp();
    }

    using ScreenCheck = std::function<void(ScreenView& view, const Screen& model)>;
    // One key pressed on one screen, and what follows.
    struct KeyCase {
        // The screen id whose view receives the key, taken as it stands in the session's window
        // list.
        const char* screen;
        Qt::Key key;
        // Each id listed here must be open after the key. Screens not listed are not checked
        // unless stays applies.
        std::vector<const char*> openAfter;    // screens open after the key
        std::vector<const char*> closedAfter;  // screens no longer open
        // stays is honoured only when closedAfter is empty. Then the ordered list of open screen
        // ids must be identical before and after the key.
        bool stays;                            // nothing opens or closes
        // Runs before the key and may be empty. Cases without it act on whatever the previous case
        // left open, so the order of the cases matters.
        std::function<void()> before;          // brings the screen up
    };
    // Plays the cases in order, each on the game the ones before it left.
    void expectKeys(const std::vector<KeyCase>& cases);
    std::set<std::string> playThroughEveryScreen(bool male, const ScreenCheck& check);

    // Gives the running game a record no game could write (months of any values), as a save holds
    // it: saved beside the game's state and loaded back.
    void installRecord(const LifeRecord& record) {
        // Requires a running game: installRecord is used only after openMainScreen, and a null
        // current game would be dereferenced here.
        Game& game = *app_->session().currentGame();
        // The store is made for the session's program folder, the same temporary folder the
        // fixture gave the application.
        const SaveStore store = SaveStore::forProgramFolder(app_->session().home());
        // State, variant and record are saved together and then loaded back. The record thus
        // enters the game by the path a saved game takes, and the final equality proves the round
        // trip kept every entry.
        ASSERT_TRUE(store.save(shippedTables().enumerations, game.state(), game.variant(), &record));
        ASSERT_TRUE(game.load(store, 0).result.loaded());
        ASSERT_EQ(game.record().entries(), record.entries());
    }

    // The male chain passes through the difficulty screen with two choices and its confirmation.
    // The female chain has no such screen and reaches Form15 straight after Form14's 确定.
    void openMainScreen(bool male) {
        // start opens the splash, so the first comparison checks the splash against its model
        // before any click.
        app_->start();
        expectViewsMatchModels();
        click("start", "开始游戏");
        click("Form1", "同意");
        click("Form1", male ? "男生" : "女生");
        click(male ? "Form2" : "Form2g", "找工作");
        click(male ? "Form3" : "Form14", "确定");
        if (male) {
            click("nandu", "清贫之家");
            click("nandu", "梦幻 完美");
            click("nandu", "确定");
        }
    }

    // A female game's last month advanced to its ending, revealed after its seven seconds.
    ScreenView* playFemaleToRevealedEnding() {
        // With one month left, the next 下个月 plays the last month. The second 确定 of the event
        // screen then leads to the ending, and tick(7) passes the seven seconds after which the
        // revealed ending is shown.
        app_->session().currentGame()->overwriteFieldRaw("monthsLeft", Field(" 1"));
        // Two values are queued for the last month's draws, the same pair used in the other tests
        // that play a game to its end.
        random_->queue(0.5);
        random_->queue(0.5);
        click("Form15", "下个月");
        click("Form16", "确定", 2);
        app_->tick(7);
        expectViewsMatchModels();
        return app_->view(QStringLiteral("Form5g"));
    }

    // home_ outlives every application the fixture builds, so a hall or save written by one run is
    // read by the next one in the same test.
    QTemporaryDir home_;
    // Owned by the application in app_; it is refreshed by every SetUp and dangles between a reset
    // of app_ and the next SetUp.
    ScriptedRandom* random_ = nullptr;
    std::unique_ptr<GameApp> app_;
    std::vector<QString> messages_;
    std::vector<QString> shareCards_;
};

TEST_F(ViewTest, MaleChainAndMonthMatchTheEngine) {
    openMainScreen(true);
    ASSERT_NE(app_->session().windows().find("Form4"), nullptr);
    // A new male game on the chosen difficulties is expected to hold this amount of money, with
    // the digits filling the field without a leading blank.
    EXPECT_EQ(app_->session().game()->money, "10000000");

    auto* slider = qobject_cast<QSlider*>(app_->view("Form4")->controlWidget(0));
    ASSERT_NE(slider, nullptr);
    // The slider's new value is expected to open the work screen and leave 410 free hours, the
    // engine's answer for that setting.
    slider->setValue(4);
    expectViewsMatchModels();
    ASSERT_NE(app_->session().windows().find("work"), nullptr);
    EXPECT_EQ(app_->session().game()->freeHours, " 410");
    click("work", "知道了");

    click("Form4", "出门旅游度假");
    // The holiday is expected to leave the slider disabled while its status popup is open.
    EXPECT_FALSE(app_->view("Form4")->findChild<QSlider*>()->isEnabled());
    click("Form17", "点击关闭");
    click("Form4", "音效关闭");
    click("Form4", "音效中等");
    // The middle sound setting is expected to set the main screen's volume to 60.
    EXPECT_EQ(app_->media().volume("Form4"), 60);

    // The two values are used by the next month's draws; the existing note says the second one
    // selects event 0.
    random_->queue(0.5);
    random_->queue(0.0);  // event 0
    click("Form4", "下个月");
    ASSERT_NE(app_->session().windows().find("Form6"), nullptr);
    // Declining the event leads to the message screen. The main screen is enabled again only once
    // that message is closed.
    click("Form6", "放弃");
    click("msg", "知道了", 1);
    EXPECT_TRUE(app_->session().windows().mainScreen()->enabled());

    click("Form4", "说明");
    // 说明 goes through the message presenter, so exactly one message is collected and no screen
    // opens.
    ASSERT_EQ(messages_.size(), 1u);
    click("Form4", "新游戏");
    // The month played is unsaved: the question comes first.
    ASSERT_NE(app_->view("quit"), nullptr);
    click("quit", "不存档");
    // Declining to save ends the game at once: no game remains, the agreement screen is back, and
    // the main screen's view is gone.
    EXPECT_EQ(app_->session().game(), nullptr);
    EXPECT_NE(app_->view("Form1"), nullptr);
    EXPECT_EQ(app_->view("Form4"), nullptr);
}

TEST_F(ViewTest, TheSplashPaintsItsPictureDecodedBesideIt) {
    // Without its picture the splash paints its green gradient; with one, the picture (decoded
    // on another thread while the window is made) is what the first paint shows.
    const auto centre = [this] {
        // Samples the centre of a 640 by 400 area. A missing splash reports a failure and yields
        // an invalid colour instead of dereferencing null.
        ScreenView* splash = app_->view("start");
        EXPECT_NE(splash, nullptr);
        return splash ? splash->grab().toImage().pixelColor(320, 200) : QColor();
    };
    app_->start();
    // The first start has no picture file in the folder, so the gradient is what is sampled.
    const QColor gradient = centre();
    // Green must exceed red by more than 40, so a grey or reddish paint fails this check.
    EXPECT_GT(gradient.green(), gradient.red() + 40) << gradient.name().toStdString();

    // A new application is built, so the splash is created again and looks for its picture in the
    // now-populated folder.
    startAfresh();
    ASSERT_TRUE(QDir(home_.path()).mkpath("pict"));
    QImage red(640, 400, QImage::Format_RGB32);
    red.fill(QColor(230, 20, 20));
    // PNG data is stored under the name start.p. The splash must therefore recognise the format
    // from the content, not from the suffix.
    ASSERT_TRUE(red.save(home_.path() + "/pict/start.p", "PNG"));
    app_->start();
    const QColor painted = centre();
    // Red above 150 and green below 40 can only come from the filled picture, not from the green
    // gradient.
    EXPECT_GT(painted.red(), 150) << painted.name().toStdString();
    EXPECT_LT(painted.green(), 40) << painted.name().toStdString();
}

TEST_F(ViewTest, AMainScreenOpenedBehindABlockerOpensDisabled) {
    app_->start();
    click("start", "开始游戏");
    click("Form1", "同意");
    click("Form1", "女生");
    click("Form2g", "找工作");
    // A blocker already open when the main screen comes: the model opens disabled, without a report.
    app_->session().windows().block("msg");
    click("Form14", "确定");
    ScreenView* main = app_->view("Form15");
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(app_->session().windows().mainScreen()->enabled());
    // The button is found through the model's caption index, so the test does not depend on the
    // order of the widgets.
    QWidget* next = main->controlWidget(app_->session().windows().mainScreen()->indexOf("下个月"));
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->isEnabled());
    // Removing the only blocker is expected to enable the main screen again.
    app_->session().windows().unblock("msg");
    EXPECT_TRUE(app_->session().windows().mainScreen()->enabled());
}

TEST_F(ViewTest, FemaleChainRefusalsAndPopupsMatchTheEngine) {
    app_->start();
    // The error help is pressed first; its window opens beside the splash without stopping 开始游戏.
    click("start", "出错帮助");
    click("start", "开始游戏");
    click("Form1", "同意");
    click("Form1", "女生");
    click("Form2g", "出 国");
    click("Form14", "确定");
    // Going abroad is refused with exactly this one message, and the chain returns to the path
    // screen, so 找工作 can be chosen next.
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0], QStringLiteral("受骗啦！受骗啦！出国劳务中介公司介绍我去伊拉克！差点没有被绑架呀！"));
    click("Form2g", "找工作");
    click("Form14", "确定");
    ASSERT_NE(app_->session().windows().find("Form15"), nullptr);
    click("Tip", "下一条提示(&N)");
    // One press of the next-tip button moves from the first line of the tip file to the second.
    EXPECT_EQ(app_->view("Tip")->shownText(), QStringLiteral("tip two"));
    click("Tip", "关闭");

    click("Form15", "塑身美体运动");
    // The popup has two buttons with this caption, and the female game presses the second one.
    click("Form17", "点击关闭", 2);
    random_->queue(0.1);
    random_->queue(0.2);
    click("Form15", "下个月");
    ASSERT_NE(app_->session().windows().find("Form16"), nullptr);
    // While the event screen is open, the main screen's slider is expected to be disabled.
    EXPECT_FALSE(app_->view("Form15")->findChild<QSlider*>()->isEnabled());
    click("Form16", "确定");
    // The second button with this caption on the message screen closes it in the female game; the
    // male tests press the first.
    click("msg", "知道了", 2);
    EXPECT_TRUE(app_->session().windows().mainScreen()->enabled());
}

TEST_F(ViewTest, OpportunityAndEndingMatchTheEngine) {
    openMainScreen(true);
    Game& game = *app_->session().currentGame();
    // The two raw fields are set to the values that make reading the books open the opportunity
    // screen jiyu.
    game.overwriteFieldRaw("ydzysj", Field(" 29"));
    game.overwriteFieldRaw("partner", Field("你的女友是施施"));
    click("Form4", "阅读专业书籍");
    ASSERT_NE(app_->view("jiyu"), nullptr);
    click("jiyu", "利用与她的接触机会，趁机发展情侣关系。");
    click("jiyu", "确定");
    click("jiyu", "关闭");
    click("Form17", "点击关闭");
    // With one month left the next month is the last. The second field is set so that the
    // opportunity's ending follows the event screen.
    game.overwriteFieldRaw("monthsLeft", Field(" 1"));
    game.overwriteFieldRaw("aiqing", Field("10"));
    random_->queue(0.5);
    random_->queue(0.5);
    click("Form4", "下个月");
    click("Form6", "确定", 2);
    click("jiyujieju", "继续", 1);
    click("jiyujieju", "继续", 2);
    click("jiyujieju", "离开");
    ASSERT_NE(app_->view("Form5"), nullptr);
    EXPECT_EQ(app_->view("Form4"), nullptr);
    // The ending first shows its picture phase; only after seven ticks does it switch to the
    // result.
    EXPECT_EQ(app_->view("Form5")->shownValues().value("phase"), QStringLiteral("picture"));
    app_->tick(7);
    expectViewsMatchModels();
    EXPECT_EQ(app_->view("Form5")->shownValues().value("phase"), QStringLiteral("result"));
    click("Form5", "退出游戏");
    ASSERT_NE(app_->view("ad"), nullptr);
    // After 退出游戏 the version page is the only open screen; the main screen has gone with the game.
    EXPECT_EQ(app_->session().windows().openScreens().size(), 1u);
}

TEST_F(ViewTest, MatchmakingAndStoriesMatchTheEngine) {
    openMainScreen(true);
    Game& game = *app_->session().currentGame();
    game.overwriteFieldRaw("jobTitle", Field("海外驻华公司高层老总"));
    game.overwriteFieldRaw("money", Field(" 100000"));
    click("Form4", "红娘婚介");
    click("Form11", "picture");
    click("Form11", "昭君");
    click("msg", "知道了", 1);
    click("Form4", "参加学习培训");
    ASSERT_NE(app_->view("gf"), nullptr);
    // Fifteen presses of 继续 play the story to its end; leaving it is expected to set the romance
    // stage to "1".
    for (int i = 0; i < 15; ++i) click("gf", "继续");
    click("gf", "离开");
    EXPECT_EQ(game.state().romanceStage, "1");
}

TEST_F(ViewTest, DestinyStoryMatchesTheEngine) {
    openMainScreen(false);
    // With 95 months left, the holiday is expected to bring up the destiny screen man together
    // with the status popup.
    app_->session().currentGame()->overwriteFieldRaw("monthsLeft", Field(" 95"));
    click("Form15", "出门旅游度假");
    ASSERT_NE(app_->view("man"), nullptr);
    click("Form17", "点击关闭", 2);
    click("man", "相见不如怀念，放弃这段美丽的缘分");
    click("man", "走吧");
    // Parting yields one message, and the main screen is enabled again afterwards.
    EXPECT_EQ(messages_.size(), 1u);
    EXPECT_TRUE(app_->session().windows().mainScreen()->enabled());
}

TEST_F(ViewTest, MaleVenuesMatchTheEngine) {
    openMainScreen(true);
    Game& game = *app_->session().currentGame();

    // One value is queued before the stock market opens, because opening it draws once.
    random_->queue(0.5);
    click("Form4", "股票市场");
    EXPECT_FALSE(app_->session().windows().mainScreen()->enabled());
    auto* page = app_->view("stock")->findChild<WebPageView*>();
    ASSERT_NE(page, nullptr);
    // No network service answers in the test, so the still picture stands where the web page would
    // be.
    EXPECT_FALSE(page->showingPage()) << "offline: the still picture";
    app_->view("stock")->loadPage(QStringLiteral("https://example.invalid/game/stock.htm"));
    EXPECT_FALSE(page->showingPage()) << "an offline computer never waits for a page";
    // The amount is typed key by key, and the model follows each edit.
    type("stock", "买入股票金额", QStringLiteral("1000"));
    click("stock", "确定买入");
    // A non-numeric sell amount is refused with one message naming the minimum of 100 yuan.
    type("stock", "卖出股票金额", QStringLiteral("一百"));
    click("stock", "确定卖出");
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_.back(), QStringLiteral("输入有误，最小交易金额100元，请输入正确的数字"));
    // The refused amount is cleared before leaving.
    type("stock", "卖出股票金额", QString());
    click("stock", "离开");
    // After buying for 1000, the holding written back on leaving is expected to be 995.
    EXPECT_EQ(game.state().stockValue, " 995");
    EXPECT_TRUE(app_->session().windows().mainScreen()->enabled());

    click("Form4", "人才市场");
    // The third 应聘 button is pressed; the job it gives is checked after the popup closes.
    click("Form10", "应聘", 3);
    click("Form17", "点击关闭", 1);
    EXPECT_EQ(game.state().jobTitle, "海外驻华公司基层员工");

    click("Form4", "房产中介");
    click("Form13", "picture");
    click("Form13", "picture");
    // The shown house index must equal the model's second value, so the view follows the two
    // picture presses.
    EXPECT_EQ(app_->view("Form13")->shownValues().value("houseIndexShown"),
              QString::fromStdString(app_->session().windows().find("Form13")->values(app_->session())[1].second));
    click("Form13", "购买");
    EXPECT_TRUE(app_->session().windows().mainScreen()->enabled());
    // The eighth 购 买 on Form9 buys the most expensive house; Form13 is expected to close with the
    // purchase.
    click("Form9", "购 买", 8);
    EXPECT_EQ(game.state().house, "你有城区超豪华别墅");
    EXPECT_EQ(app_->view("Form13"), nullptr);

    click("Form4", "汽车超市");
    click("Form8", "购买", 5);
    click("Form4", "汽车超市");
    for (int rank = 1; rank <= 5; ++rank)
        EXPECT_FALSE(app_->view("Form8")->controlWidget(app_->session().windows().find("Form8")->indexOf("购买", rank))->isEnabled());
    // closeBox closes the window as its frame's close button would, since Form8 has no leaving
    // button pressed here.
    app_->closeBox("Form8");
    EXPECT_EQ(app_->view("Form8"), nullptr);

    click("Form4", "彩票中心");
    EXPECT_EQ(app_->view("Form7")->shownText(), QStringLiteral(" 准备开奖"));
    // The lottery draw uses this queued value, and the test expects the first prize for it.
    random_->queue(0.9945);
    click("Form7", "购买", 1);
    EXPECT_EQ(app_->view("Form7")->shownText(), QStringLiteral("恭喜你中了一等奖，奖金500万！"));
    click("Form7", "退出");
}

TEST_F(ViewTest, FemaleVenuesMatchTheEngine) {
    openMainScreen(false);
    click("Form15", "股票市场");
    // A negative amount is refused with the minimum-amount message, the first of the three
    // messages checked at the end.
    type("stockg", "买入股票金额：", QStringLiteral("-5"));
    click("stockg", "确定买入");
    click("stockg", "离开");
    click("Form15", "房产中介");
    click("Form13g", "picture");
    click("Form13g", "购买");
    click("Form9g", "不买走人");
    click("Form15", "汽车超市");
    click("Form8g", "购买", 1);
    app_->closeBox("Form8g");
    click("Form15", "彩票中心");
    random_->queue(0.5);
    click("Form7g", "购买", 1);
    EXPECT_EQ(app_->view("Form7g")->shownText(), QStringLiteral("你没有中奖"));
    app_->closeBox("Form7g");
    click("Form15", "人才市场");
    click("Form10g", "应聘", 12);
    // The three refusals must arrive in this order: stock amount, car price, job application.
    EXPECT_EQ(messages_, (std::vector<QString>{QStringLiteral("对不起，最小交易金额为100元，请输入正确的数字"),
                                               QStringLiteral("对不起，你的钱不够买这款车。"),
                                               QStringLiteral("应聘失败，因为你的经验能力还不够。")}));
    EXPECT_EQ(app_->session().windows().openScreens().size(), 2u);  // the main screen and the tip window
}

TEST_F(ViewTest, HelpMenuScreensAndSavesMatchTheEngine) {
    openMainScreen(false);
    click("Tip", "关闭");

    click("Form15", "游戏帮助");
    auto* help = qobject_cast<HelpView*>(app_->view("Form12"));
    ASSERT_NE(help, nullptr);
    // Each string is a fragment the help text must contain: the introduction, a formula, the note
    // on edited saves, and the agreement's closing line.
    for (const char* part : {"游戏简介", "5*工作日+15*非工作日", "修改过的存档被读入后，结局不再给出分数", "点击“同意”即表示你已阅读并接受以上全部条款。"})
        EXPECT_TRUE(help->shownHelp().contains(QString::fromUtf8(part))) << part;
    // closeBox closes the window directly, and its view is expected to be gone right away.
    app_->closeBox("Form12");
    EXPECT_EQ(app_->view("Form12"), nullptr);

    // The author's message plays on its own player: the main screen's sound menu leaves it alone.
    click("Form15", "作者留言");
    auto* author = qobject_cast<AuthorMessageView*>(app_->view("zhuce"));
    ASSERT_NE(author, nullptr);
    EXPECT_EQ(author->shownText(), QStringLiteral("直到世界的尽头"));
    EXPECT_TRUE(author->shownLetter().contains(QStringLiteral("2004年")));
    for (int press = 0; press < 4; ++press) click("zhuce", "更换音乐");
    // After four presses of 更换音乐 the shown title is expected to be the first one again.
    EXPECT_EQ(author->shownText(), QStringLiteral("直到世界的尽头"));
    click("Form15", "音效关闭");
    EXPECT_EQ(app_->media().volume("Form15"), 0);
    // Muting the main screen sets its volume to 0, while the author's message stays at 50 on its
    // own player.
    EXPECT_EQ(app_->media().volume("zhuce"), 50);
    app_->closeBox("zhuce");
    EXPECT_EQ(app_->view("zhuce"), nullptr);

    // The about box and the version page; offline, the local page stands in for the site.
    click("Form15", "关于游戏");
    click("Aboutfrm", "检查更新");
    auto* version = qobject_cast<VersionPageView*>(app_->view("ad"));
    ASSERT_NE(version, nullptr);
    EXPECT_FALSE(version->page().showingPage());
    // The offline text must name the site and the path of the local page that stands in for it.
    EXPECT_TRUE(version->offlineText().contains(QStringLiteral("暂时无法连接到青梧志官方网站")));
    EXPECT_TRUE(version->offlineText().contains(QStringLiteral("/game/ad.htm")));
    app_->closeBox("ad");
    click("Aboutfrm", "确定");
    EXPECT_EQ(app_->view("Aboutfrm"), nullptr);

    // Saving and loading show nothing; a broken save names itself in a message.
    app_->session().currentGame()->overwriteFieldRaw("money", Field(" 4321"));
    click("Form15", "存档");
    app_->session().currentGame()->overwriteFieldRaw("money", Field(" 1"));
    click("Form15", "读档");
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(app_->session().game()->money, " 4321");
    QFile broken(home_.filePath(QStringLiteral("pict/savn.ini")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Three 0xFF bytes replace the save file. Loading is then expected to report one message that
    // starts with the damaged-file text.
    broken.write("\xFF\xFF\xFF");
    broken.close();
    click("Form15", "读档");
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_TRUE(messages_.front().startsWith(QStringLiteral("存档文件已损坏")));
}

// Plays one game of a variant through every screen it can show, calling check once for each
// screen at its first sight; returns the screens seen.
std::set<std::string> ViewTest::playThroughEveryScreen(bool male, const ScreenCheck& check) {
    // Screen ids already passed to check. The set is also the function's result, compared by the
    // colour test with the full screen lists.
    std::set<std::string> seen;
    const auto look = [&] {
        for (Screen* model : app_->session().windows().openScreens()) {
            // insert returns false for an id already seen. check therefore runs once per screen,
            // even though look is called after nearly every step.
            if (!seen.insert(model->id()).second) continue;
            SCOPED_TRACE(model->id());
            ScreenView* view = app_->view(QString::fromStdString(model->id()));
            // A model screen without a view is a failure, but the walk goes on, so one missing
            // view does not hide others.
            if (view) check(*view, *model);
            else ADD_FAILURE() << "no view";
        }
    };
    const Variant variant = male ? Variant::Male : Variant::Female;
    // Maps a role to this variant's screen id, so one walk serves both games. For example,
    // ScreenRole::Main gives the main screen's id used for main below.
    const auto id = [this, variant](ScreenRole role) { return app_->session().screenId(variant, role).c_str(); };
    const char* main = id(ScreenRole::Main);
    app_->start();
    look();
    click("start", "出错帮助");
    look();
    // The help window is closed with its close box before the chain goes on.
    app_->closeBox("help");
    click("start", "开始游戏");
    look();
    click("Form1", "同意");
    click("Form1", male ? "男生" : "女生");
    look();
    click(id(ScreenRole::Path), "找工作");
    look();
    click(id(ScreenRole::PathConfirm), "确定");
    look();
    if (male) {
        click("nandu", "清贫之家");
        click("nandu", "确定");
        look();
    }
    click("Tip", "关闭");
    Game& game = *app_->session().currentGame();
    if (male) {
        // Sliding the main screen's slider to 28 is expected to open the work screen in the male
        // game.
        app_->slide(main, 28);
        look();
        app_->closeBox("work");
        game.overwriteFieldRaw("ydzysj", Field(" 29"));
        game.overwriteFieldRaw("partner", Field("你的女友是施施"));
        click(main, "阅读专业书籍");
        look();
        app_->closeBox("jiyu");
        click("Form17", "点击关闭", 1);
    } else {
        // The female game sets the months left that make the holiday bring up the destiny screen,
        // as in the destiny test.
        game.overwriteFieldRaw("monthsLeft", Field(" 95"));
        click(main, "出门旅游度假");
        look();
        click("Form17", "点击关闭", 2);
        click("man", "相见不如怀念，放弃这段美丽的缘分");
        click("man", "走吧");
    }
    // One value is queued because opening the stock market draws once.
    random_->queue(0.5);
    click(main, "股票市场");
    look();
    click(id(ScreenRole::StockMarket), "离开");
    // Three venues are opened, looked at and closed with their close box. The caption is chosen
    // per role, so adding a venue means adding its caption here.
    for (ScreenRole venue : {ScreenRole::TalentMarket, ScreenRole::CarSupermarket, ScreenRole::Lottery}) {
        click(main, venue == ScreenRole::TalentMarket ? "人才市场" : venue == ScreenRole::Lottery ? "彩票中心" : "汽车超市");
        look();
        app_->closeBox(id(venue));
    }
    click(main, "房产中介");
    look();
    click(id(ScreenRole::EstateAgency), "购买");
    look();
    // Leaving the purchase screen without buying closes the estate agency along with it, as the
    // key test expects for Form9.
    click(id(ScreenRole::HousePurchase), "不买走人");
    click(main, "红娘婚介");
    look();
    if (male) {
        game.overwriteFieldRaw("jobTitle", Field("海外驻华公司高层老总"));
        game.overwriteFieldRaw("money", Field(" 100000"));
        click("Form11", "picture");
        click("Form11", "昭君");
        look();
        click("msg", "知道了", 1);
        click(main, "参加学习培训");
        look();
        for (int i = 0; i < 15; ++i) click("gf", "继续");
        click("gf", "离开");
        // The training may leave the status popup open; it is closed only if present, so the walk
        // goes on either way.
        if (app_->session().windows().find("Form17")) click("Form17", "点击关闭", 1);
    } else {
        app_->closeBox(id(ScreenRole::Matchmaking));
    }
    // Each menu entry opens a screen that is looked at and then closed by its close box. The id
    // chosen for each caption must match the screen that entry opens.
    for (const char* entry : {"游戏帮助", "作者留言", "人生轨迹", "人生档案", "我的成就", "每日挑战"}) {
        click(main, entry);
        look();
        app_->closeBox(std::string_view(entry) == "游戏帮助"   ? "Form12"
                       : std::string_view(entry) == "作者留言" ? "zhuce"
                       : std::string_view(entry) == "人生轨迹" ? "life"
                       : std::string_view(entry) == "人生档案" ? "lives"
                       : std::string_view(entry) == "我的成就" ? "achievements"
                                                               : "daily");
    }
    click(main, "关于游戏");
    click("Aboutfrm", "检查更新");
    look();
    app_->closeBox("ad");
    click("Aboutfrm", "确定");
    // Two values are queued for an ordinary month with an event, the pair used in the other month
    // tests.
    random_->queue(0.1);
    random_->queue(0.2);
    click(main, "下个月");
    look();
    click(id(ScreenRole::Event), "确定");
    look();
    // The message screen's button with this caption is the first one in the male game and the
    // second in the female game.
    click("msg", "知道了", male ? 1 : 2);
    // Setting up the last month, with the same fields and draws as the ending tests.
    game.overwriteFieldRaw("monthsLeft", Field(" 1"));
    game.overwriteFieldRaw("aiqing", Field("10"));
    random_->queue(0.5);
    random_->queue(0.5);
    click(main, "下个月");
    click(id(ScreenRole::Event), "确定", 2);
    look();
    if (male) {
        click("jiyujieju", "继续", 1);
        click("jiyujieju", "继续", 2);
        click("jiyujieju", "离开");
        look();
    }
    // The ticks reveal the ending. The ending screen was already seen by look, so no look follows.
    app_->tick(7);
    return seen;
}

// Every screen a game shows.
const std::set<std::string> kMaleScreens{"start", "help",   "Form1",   "Form2", "Form3",     "nandu", "Form4",
                                         "Tip",   "work",   "jiyu",    "Form17", "stock",    "Form10", "Form8",
                                         "Form7", "Form13", "Form9",   "Form11", "msg",      "gf",     "Form12",
                                         "zhuce", "life",   "lives",   "Aboutfrm", "ad",     "Form6",  "jiyujieju",
                                         "Form5", "achievements", "daily"};
// These two sets must equal what playThroughEveryScreen returns. A screen the game adds, or one
// the walk no longer reaches, fails the colour test.
const std::set<std::string> kFemaleScreens{"start",  "help",   "Form1",  "Form2g", "Form14",   "Form15", "Tip",
                                           "Form17", "man",    "stockg", "Form10g", "Form8g",  "Form7g", "Form13g",
                                           "Form9g", "Form11g", "Form12", "zhuce",  "life",    "lives",  "Aboutfrm",
                                           "ad",     "Form16", "msg",    "Form5g", "achievements", "daily"};

// How far a colour lies from the nearest of a palette's surfaces and buttons.
int distanceToLook(QColor colour, Variant variant) {
    // Returns the smallest sum of absolute red, green and blue differences to eight colours of the
    // variant's palette. For example, (10,20,30) against (12,18,30) gives 2+2+0=4.
    const style::Palette& p = style::palette(variant);
    int best = std::numeric_limits<int>::max();
    for (const QColor& c : {p[Colour::Window], p[Colour::Panel], p[Colour::DialogTop], p[Colour::Dialog], p[Colour::Button],
                             p[Colour::Page], p[Colour::Accent], p[Colour::Border]}) {
        const int d = std::abs(colour.red() - c.red()) + std::abs(colour.green() - c.green()) +
                      std::abs(colour.blue() - c.blue());
        best = std::min(best, d);
    }
    return best;
}

TEST_F(ViewTest, EveryScreenWearsItsVariantsColoursButTheChainAndTheEventScreen) {
    // The new-game chain has no variant yet, and the event screen looks the same in both.
    const std::set<std::string> warmAlways{"start", "help", "Form1", "nandu", "Form6", "Form16"};
    for (bool male : {true, false}) {
        SCOPED_TRACE(male ? "male" : "female");
        const Variant variant = male ? Variant::Male : Variant::Female;
        const auto check = [&](ScreenView& view, const Screen& model) {
            // Chain screens and the event screens are expected in the male palette whatever the
            // variant; every other screen is expected in the game's own palette.
            const Variant expected = warmAlways.count(model.id()) ? Variant::Male : variant;
            const Variant other = expected == Variant::Male ? Variant::Female : Variant::Male;
            // Pending posted events are delivered first, so style changes are applied before the
            // window is grabbed.
            QCoreApplication::sendPostedEvents();
            // The splash and the author's message are painted over pictures of their own.
            if (model.id() != "start" && model.id() != "zhuce") {
                const QImage shot = view.grab().toImage();
                // The background is sampled six pixels in from the bottom-left corner, away from
                // borders and controls.
                const QColor background = shot.pixelColor(6, shot.height() - 6);
                // It is enough that the colour lies nearer the expected palette than the other
                // variant's palette; no exact match is required.
                EXPECT_LT(distanceToLook(background, expected), distanceToLook(background, other))
                    << "background " << background.name().toStdString();
            }
            for (std::size_t i = 0; i < model.controls().size(); ++i) {
                auto* button = qobject_cast<QPushButton*>(view.controlWidget(static_cast<int>(i)));
                // Hidden, disabled and link controls are skipped; only visible, enabled push
                // buttons are expected to wear the variant's colour.
                if (!button || !button->isVisibleTo(&view) || !button->isEnabled() ||
                    model.controls()[i].kind == ControlKind::Link)
                    continue;
                const QImage face = button->grab().toImage();
                // The fill is sampled at the horizontal centre, four pixels above the bottom,
                // below the caption text.
                const QColor fill = face.pixelColor(face.width() / 2, face.height() - 4);
                // A white button (an unchosen page of the life record) belongs to no variant.
                if (std::max({fill.red(), fill.green(), fill.blue()}) - std::min({fill.red(), fill.green(), fill.blue()}) < 8)
                    continue;
                // A fill whose channels differ by less than 8 was already skipped as white or
                // grey. For example, (250,250,248) has a spread of 2.
                EXPECT_LT(distanceToLook(fill, expected), distanceToLook(fill, other))
                    << model.controls()[i].caption << " " << fill.name().toStdString();
            }
        };
        // The walk runs check once per screen and returns the ids it saw; that set must match the
        // expected list for the variant.
        const std::set<std::string> seen = playThroughEveryScreen(male, check);
        EXPECT_EQ(seen, male ? kMaleScreens : kFemaleScreens);
        startAfresh();
    }
}

TEST_F(ViewTest, EveryControlAndNumberFieldHasANameAScreenReaderReads) {
    // Matches texts such as "-350", "1,000" and "12.5 %", but not a text containing words. Such a
    // label is taken as a bare number that needs an accessible name.
    static const QRegularExpression number(QStringLiteral("^[-+]?[0-9][0-9.,]*\\s*%?$"));
    for (bool male : {true, false}) {
        SCOPED_TRACE(male ? "male" : "female");
        const auto check = [&](ScreenView& view, const Screen& model) {
            QCoreApplication::sendPostedEvents();
            // The widgets bound to model controls. They are checked even while hidden, since a
            // screen reader meets them once they show.
            std::set<QWidget*> bound;
            for (std::size_t i = 0; i < model.controls().size(); ++i) bound.insert(view.controlWidget(static_cast<int>(i)));
            for (QWidget* widget : view.findChildren<QWidget*>()) {
                // The model's controls, shown or not yet; Qt's own helpers (a menu bar's overflow
                // button) once they show.
                if (!bound.count(widget) && !widget->isVisibleTo(&view)) continue;
                // Buttons, line edits and sliders count as controls; each must expose a non-blank
                // accessible name.
                const bool control = qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
                                     qobject_cast<QSlider*>(widget);
                auto* label = qobject_cast<QLabel*>(widget);
                if (control) {
                    // The interface comes from Qt's accessibility layer, the same one a screen
                    // reader queries.
                    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(widget);
                    ASSERT_NE(reader, nullptr);
                    EXPECT_FALSE(reader->text(QAccessible::Name).trimmed().isEmpty())
                        << widget->metaObject()->className() << " " << widget->objectName().toStdString();
                } else if (label && number.match(label->text().trimmed()).hasMatch()) {
                    // A bare number means nothing read out alone: it is named by the label beside it.
                    EXPECT_FALSE(label->accessibleName().isEmpty())
                        << "number field " << label->objectName().toStdString() << " " << label->text().toStdString();
                }
            }
        };
        playThroughEveryScreen(male, check);
        startAfresh();
    }
}

// The splash's home-page link must look different when keyboard focus reaches it by Tab.
TEST_F(ViewTest, TheSplashScreensLinkShowsTheRingWhenTheKeyboardIsOnIt) {
    app_->start();
    ScreenView* view = app_->view(QStringLiteral("start"));
    ASSERT_NE(view, nullptr);
    // The splash is shown and made active so key events and focus behave as in a real window.
    view->show();
    QApplication::setActiveWindow(view);
    const Screen& model = *app_->session().windows().find("start");
    // Both widgets are found by role, not caption, so a caption change does not break the test.
    QWidget* help = view->controlWidget(model.indexOfRole(ControlRole::ErrorHelp));
    QWidget* link = view->controlWidget(model.indexOfRole(ControlRole::HomePage));
    ASSERT_TRUE(help && link);
    // Focus by Tab reason marks keyboard navigation, and one Tab from the last button is expected
    // to land on the link.
    help->setFocus(Qt::TabFocusReason);
    const QImage unfocused = link->grab().toImage();
    QTest::keyClick(help, Qt::Key_Tab);
    ASSERT_TRUE(link->hasFocus()) << "the link follows the last button";
    EXPECT_NE(link->grab().toImage(), unfocused) << "the link shows where the keyboard is";
}

TEST_F(ViewTest, AFocusedButtonShowsTheThemedRingAlone) {
    app_->start();
    click("start", "开始游戏");
    ScreenView* view = app_->view(QStringLiteral("Form1"));
    ASSERT_NE(view, nullptr);
    QApplication::setActiveWindow(view);
    const Screen& model = *app_->session().windows().find("Form1");
    auto* agree = qobject_cast<QPushButton*>(view->controlWidget(model.indexOf("同意")));
    auto* refuse = qobject_cast<QPushButton*>(view->controlWidget(model.indexOf("不同意")));
    ASSERT_TRUE(agree && refuse);
    // The agree button is the default one, and the keyboard starts on it when the window opens.
    EXPECT_TRUE(agree->isDefault());
    EXPECT_EQ(view->focusWidget(), agree) << "the keyboard starts on the default button";
    // Tab away and back: the window now shows where the keyboard is.
    QTest::keyClick(view->focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(refuse->hasFocus());
    const QImage unfocused = agree->grab().toImage();
    QTest::keyClick(refuse, Qt::Key_Backtab);
    ASSERT_TRUE(agree->hasFocus());
    // Qt sets this attribute once focus has moved by keyboard; a style may draw focus only then,
    // so the focused grab depends on it.
    ASSERT_TRUE(view->testAttribute(Qt::WA_KeyboardFocusChange));
    const QImage focused = agree->grab().toImage();
    ASSERT_EQ(focused.size(), unfocused.size());
    // The default's frame is as wide as the focus ring: focus may change the frame's colour and
    // nothing inside it (no dotted rectangle of the platform's).
    constexpr int ring = 2;
    // Counts changed pixels inside the two-pixel border. Any changed pixel further in, outside the
    // corners, fails the test.
    int ringChanged = 0;
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            if (focused.pixel(x, y) == unfocused.pixel(x, y)) continue;
            // Each pixel within two pixels of any edge counts as the ring. For example, on a
            // 100-pixel-wide button, x=98 and x=99 are on it.
            const bool onRing = x < ring || y < ring || x >= focused.width() - ring || y >= focused.height() - ring;
            // The rounded corners bend the ring inwards.
            const bool inCorner = (x < 8 || x >= focused.width() - 8) && (y < 8 || y >= focused.height() - 8);
            if (onRing) ++ringChanged;
            else if (!inCorner) ADD_FAILURE() << "focus drawn inside the ring at " << x << "," << y;
            // Stops at the first failure so that a wrongly drawn focus does not print one failure
            // per pixel.
            if (::testing::Test::HasFailure()) return;
        }
    }
    EXPECT_GT(ringChanged, 0) << "the ring shows the focus";
    // The middle of the top edge lies on the ring, so its colour must be within a summed channel
    // distance of 60 of the palette's focus colour.
    const QColor edge = focused.pixelColor(focused.width() / 2, 0);
    const QColor expected = style::palette(Variant::Male)[Colour::Focus];
    EXPECT_LT(std::abs(edge.red() - expected.red()) + std::abs(edge.green() - expected.green()) +
                  std::abs(edge.blue() - expected.blue()),
              60)
        << edge.name().toStdString();
}

void ViewTest::expectKeys(const std::vector<KeyCase>& cases) {
    for (const KeyCase& row : cases) {
        // The trace names the screen and reads the key as Escape or Enter; every key other than
        // Escape is labelled Enter.
        SCOPED_TRACE(std::string(row.screen) + (row.key == Qt::Key_Escape ? " Escape" : " Enter"));
        if (row.before) row.before();
        ScreenView* view = app_->view(QString::fromUtf8(row.screen));
        ASSERT_NE(view, nullptr);
        std::vector<std::string> openBefore;
        // The ids open before the key, in window-list order, for the stays comparison.
        for (Screen* screen : app_->session().windows().openScreens()) openBefore.push_back(screen->id());
        // The key goes where the keyboard is, and from there up to the window.
        QWidget* target = view->focusWidget() ? view->focusWidget() : view;
        QTest::keyClick(target, row.key);
        for (const char* open : row.openAfter) EXPECT_NE(app_->session().windows().find(open), nullptr) << open << " open";
        for (const char* closed : row.closedAfter) EXPECT_EQ(app_->session().windows().find(closed), nullptr) << closed << " closed";
        // stays is checked only when nothing is listed as closed. A case that expects closes never
        // compares the whole list.
        if (row.closedAfter.empty() && row.stays) {
            std::vector<std::string> openNow;
            for (Screen* screen : app_->session().windows().openScreens()) openNow.push_back(screen->id());
            EXPECT_EQ(openNow, openBefore) << "nothing opens or closes";
        }
        // After every key the views must still match their models, whether or not anything opened.
        expectViewsMatchModels();
    }
}

// Enter and Escape on every kind of screen: what a key press does is what a click on the named
// control or the close box does, and a screen whose leaving has effects ignores Escape.
TEST_F(ViewTest, EnterPressesTheDefaultAndEscapeClosesOnlySideWindows) {
    const auto escape = Qt::Key_Escape;
    const auto enter = Qt::Key_Return;
    // Returns a closure rather than clicking now, so the click runs as the case's before step, in
    // table order.
    const auto press = [this](const char* screen, const char* caption, int nth = 1) {
        return [this, screen, caption, nth] { click(screen, caption, nth); };
    };
    // Fetched at call time, because the game exists only once the chain has reached the main
    // screen.
    const auto game = [this] { return app_->session().currentGame(); };
    // The cases walk one male game from the splash through every kind of screen. Each row relies
    // on the screens the rows above left open.
    expectKeys({
        {"start", escape, {"start"}, {}, true, [this] { app_->start(); }},
        {"help", escape, {"start"}, {"help"}, false, press("start", "出错帮助")},
        {"start", enter, {"Form1"}, {"start"}, false, {}},
        {"Form1", escape, {"Form1"}, {}, true, {}},
        {"Form1", enter, {"Form1"}, {}, false, {}},  // "同意": the gender choice follows
        {"Form2", enter, {"Form3"}, {}, false, press("Form1", "男生")},  // the path that leads on
        {"Form3", escape, {"Form2"}, {"Form3"}, false, {}},              // "再想想"
        {"Form3", enter, {"nandu"}, {"Form3", "Form2"}, false, press("Form2", "找工作")},
        {"nandu", escape, {"nandu"}, {}, true, {}},
        {"nandu", enter, {"Form4", "Tip"}, {"nandu"}, false, {}},
        {"Tip", enter, {"Form4"}, {"Tip"}, false, {}},
        {"Form4", escape, {"Form4"}, {}, true, {}},
        {"Form4", enter, {"Form4"}, {}, true, {}},
        {"Tip", escape, {"Form4"}, {"Tip"}, false, press("Form4", "游戏提示")},
        {"Form10", escape, {"Form4"}, {"Form10"}, false, press("Form4", "人才市场")},
        {"Form8", escape, {"Form4"}, {"Form8"}, false, press("Form4", "汽车超市")},
        {"Form7", escape, {"Form4"}, {"Form7"}, false, press("Form4", "彩票中心")},
        {"Form11", escape, {"Form4"}, {"Form11"}, false, press("Form4", "红娘婚介")},
        {"Form13", escape, {"Form13"}, {}, true, press("Form4", "房产中介")},
        {"Form9", escape, {"Form4"}, {"Form9", "Form13"}, false, press("Form13", "购买")},  // "不买走人"
        {"stock", escape, {"stock"}, {}, true, [this] { random_->queue(0.5); click("Form4", "股票市场"); }},
        {"stock", enter, {"stock"}, {}, true, {}},
        {"Form12", escape, {"Form4"}, {"Form12"}, false, [this] { click("stock", "离开"); click("Form4", "游戏帮助"); }},
        {"Aboutfrm", enter, {"Form4"}, {"Aboutfrm"}, false, press("Form4", "关于游戏")},
        {"ad", escape, {"Aboutfrm"}, {"ad"}, false, [this] { click("Form4", "关于游戏"); click("Aboutfrm", "检查更新"); }},
        {"Aboutfrm", escape, {"Form4"}, {"Aboutfrm"}, false, {}},
        {"zhuce", escape, {"Form4"}, {"zhuce"}, false, press("Form4", "作者留言")},
        {"life", escape, {"Form4"}, {"life"}, false, press("Form4", "人生轨迹")},
        {"lives", escape, {"Form4"}, {"lives"}, false, press("Form4", "人生档案")},
        {"achievements", escape, {"Form4"}, {"achievements"}, false, press("Form4", "我的成就")},
        {"daily", escape, {"Form4"}, {"daily"}, false, press("Form4", "每日挑战")},
        {"work", enter, {"Form4"}, {"work"}, false, [this] { app_->slide("Form4", 28); }},
        {"work", escape, {"Form4"}, {"work"}, false, [this] { app_->slide("Form4", 22); }},
        {"Form17", escape, {"Form17", "jiyu"}, {}, true,
         [&] {
             // The same field settings as in the opportunity test, so the books open jiyu along
             // with the status popup Form17.
             game()->overwriteFieldRaw("ydzysj", Field(" 29"));
             game()->overwriteFieldRaw("partner", Field("你的女友是施施"));
             click("Form4", "阅读专业书籍");
         }},
        {"Form17", enter, {"jiyu"}, {"Form17"}, false, {}},
        {"jiyu", enter, {"jiyu"}, {}, true, {}},  // nothing chosen yet: "确定" is not shown
        {"jiyu", escape, {"Form4"}, {"jiyu"}, false, {}},
        {"Form6", escape, {"Form6"}, {}, true, [this] { random_->queue(0.1); random_->queue(0.2); click("Form4", "下个月"); }},
        {"Form6", enter, {"Form6"}, {}, true, {}},  // an answer is never given by a stray key
        {"msg", escape, {"msg"}, {}, true, press("Form6", "确定")},
        {"msg", enter, {"Form4"}, {"msg"}, false, {}},
        {"gf", escape, {"gf"}, {}, true,
         [&] {
             // This before step sets up the training story gf as in the matchmaking test. The last
             // row's Escape must leave the story open.
             game()->overwriteFieldRaw("jobTitle", Field("海外驻华公司高层老总"));
             game()->overwriteFieldRaw("money", Field(" 100000"));
             click("Form4", "红娘婚介");
             click("Form11", "picture");
             click("Form11", "昭君");
             click("msg", "知道了", 1);
             click("Form4", "参加学习培训");
             if (app_->session().windows().find("Form17")) click("Form17", "点击关闭", 1);
         }},
    });
    // Form1's Enter pressed "同意"; a story's Enter goes on to its next line.
    EXPECT_TRUE(messages_.empty());
    // The story's line before Enter; Enter must move to another line.
    const std::string line = app_->session().windows().find("gf")->text();
    ScreenView* story = app_->view(QStringLiteral("gf"));
    QTest::keyClick(story->focusWidget() ? story->focusWidget() : story, Qt::Key_Return);
    EXPECT_NE(app_->session().windows().find("gf")->text(), line);
}

TEST_F(ViewTest, EnterAndEscapeInAFemaleGameUpToItsEnding) {
    const auto escape = Qt::Key_Escape;
    const auto enter = Qt::Key_Return;
    const auto game = [this] { return app_->session().currentGame(); };
    // The female game's rows, from the path screen up to the version page after the ending.
    expectKeys({
        {"Form2g", enter, {"Form14"}, {}, false,
         [this] {
             app_->start();
             click("start", "开始游戏");
             click("Form1", "同意");
             click("Form1", "女生");
         }},
        {"Form14", escape, {"Form2g"}, {"Form14"}, false, {}},
        {"Form14", enter, {"Form15", "Tip"}, {"Form14", "Form2g"}, false, [this] { click("Form2g", "找工作"); }},
        {"Tip", escape, {"Form15"}, {"Tip"}, false, {}},
        {"Form15", escape, {"Form15"}, {}, true, {}},
        {"Form17", enter, {"man"}, {"Form17"}, false,
         [&] {
             game()->overwriteFieldRaw("monthsLeft", Field(" 95"));
             click("Form15", "出门旅游度假");
         }},
        {"man", escape, {"man"}, {}, true, {}},
        {"man", enter, {"man"}, {}, true, {}},  // a choice is never made by a stray key
        {"man", enter, {"Form15"}, {"man"}, false, [this] { click("man", "相见不如怀念，放弃这段美丽的缘分"); }},
        {"Form16", escape, {"Form16"}, {}, true,
         [this] {
             // Messages are cleared so that the next message screen's checks start from nothing
             // collected.
             messages_.clear();
             random_->queue(0.1);
             random_->queue(0.2);
             click("Form15", "下个月");
         }},
        {"msg", escape, {"msg"}, {}, true, [this] { click("Form16", "确定"); }},
        {"msg", enter, {"Form15"}, {"msg"}, false, {}},
        {"Form16", enter, {"Form16"}, {}, true,
         [&] {
             game()->overwriteFieldRaw("monthsLeft", Field(" 1"));
             random_->queue(0.5);
             random_->queue(0.5);
             click("Form15", "下个月");
         }},
        {"Form5g", escape, {"Form5g"}, {}, true, [this] { click("Form16", "确定", 2); }},
        {"Form5g", enter, {"Form5g"}, {}, true, {}},
        // The version page after "退出游戏" is the program's last window: closing it ends the
        // program, which only its close box may do.
        {"ad", escape, {"ad"}, {}, true,
         [this] {
             // Passing the seven seconds reveals the ending; 退出游戏 then leaves the version page as
             // the only window.
             app_->tick(7);
             click("Form5g", "退出游戏");
         }},
    });
    // The Escape on the version page must not have ended the program.
    EXPECT_TRUE(app_->session().programRunning());
}

TEST_F(ViewTest, EnterInAnAmountBoxPressesTheTradeBesideIt) {
    openMainScreen(false);
    random_->queue(0.5);
    click("Form15", "股票市场");
    Screen* market = app_->session().windows().find("stockg");
    ASSERT_NE(market, nullptr);
    // Reads the holding from the model's named values, and returns -1 when the name is absent.
    const auto holding = [&] {
        for (const auto& [name, value] : market->values(app_->session()))
            if (name == "holdingShown") return parseNumber(value);
        return -1.0;
    };
    const double before = holding();
    // Each row names the box, the amount, and the sign of the change its Enter must make: +1 for
    // buying, -1 for selling.
    for (const auto& [label, amount, sign] : {std::tuple{"买入股票金额", "1000", 1}, std::tuple{"卖出股票金额", "500", -1}}) {
        SCOPED_TRACE(label);
        type("stockg", label, QString::fromUtf8(amount));
        const double was = holding();
        auto* box = qobject_cast<QLineEdit*>(app_->view("stockg")->controlWidget(market->inputIndex(label)));
        ASSERT_NE(box, nullptr);
        box->setFocus();
        // Enter in the amount box must press the trade beside it, with no click on the button.
        QTest::keyClick(box, Qt::Key_Return);
        // Multiplying by the sign turns both rows into one check. For example, selling 500 gives
        // sign -1 and a negative change, so the product is positive.
        EXPECT_EQ(sign * (holding() - was) > 0, true) << holding() << " after " << was;
        expectViewsMatchModels();
    }
    EXPECT_NE(holding(), before);
    // Escape leaves the market alone: its "离开" writes the trades back.
    QTest::keyClick(app_->view("stockg"), Qt::Key_Escape);
    EXPECT_NE(app_->session().windows().find("stockg"), nullptr);
    EXPECT_TRUE(messages_.empty());
}

TEST_F(ViewTest, MoneyBelowZeroShowsInItsOwnColour) {
    for (bool male : {true, false}) {
        SCOPED_TRACE(male ? "male" : "female");
        openMainScreen(male);
        const Variant variant = male ? Variant::Male : Variant::Female;
        ScreenView* main = app_->view(QString::fromStdString(app_->session().windows().mainScreen()->id()));
        QLabel* money = nullptr;
        // The money field is the number label whose accessible name is 金钱; the last such label
        // found is used.
        for (QLabel* label : main->findChildren<QLabel*>())
            if (label->objectName() == "number" && label->accessibleName() == QStringLiteral("金钱")) money = label;
        ASSERT_NE(money, nullptr);
        // Three amounts: positive, negative and zero. Only the negative one must use the negative
        // colour; zero counts as not negative.
        for (const auto& [amount, negative] : {std::pair{" 2000", false}, std::pair{"-350", true}, std::pair{" 0", false}}) {
            SCOPED_TRACE(amount);
            app_->session().currentGame()->overwriteFieldRaw("money", Field(amount));
            // The raw overwrite does not refresh the views by itself, so refreshAll is called
            // before the label is read.
            app_->refreshAll();
            EXPECT_EQ(money->text().trimmed(), QString::fromUtf8(amount).trimmed());
            const QColor shown = money->palette().color(QPalette::WindowText);
            const style::Palette& p = style::palette(variant);
            EXPECT_EQ(shown, negative ? p[Colour::Negative] : p[Colour::Number]) << shown.name().toStdString();
        }
        // If the two palette entries were equal, the colour check above could not tell the cases
        // apart.
        EXPECT_NE(style::palette(variant)[Colour::Negative], style::palette(variant)[Colour::Number]);
        startAfresh();
    }
}

// Geometry of a widget in its window's coordinates.
QRect inWindow(const QWidget* widget) { return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()); }

// Resizes a window and lets its layouts settle.
void resizeAndSettle(QWidget* window, QSize size) {
    // Processing events, then delivering layout requests, then processing again lets nested
    // layouts settle after the resize before geometry is read.
    window->resize(size);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
}

TEST_F(ViewTest, MainScreenGrowsInProportionWithItsWindow) {
    for (bool male : {true, false}) {
        SCOPED_TRACE(male ? "male" : "female");
        startAfresh();
        openMainScreen(male);
        const char* id = male ? "Form4" : "Form15";
        ScreenView* view = app_->view(id);
        ASSERT_NE(view, nullptr);
        Screen* model = app_->session().windows().find(id);

        // The parts of the panels whose places and sizes make the composition.
        std::vector<QWidget*> parts;
        // Collects the labels that make up the panels by object name or text; the group boxes and
        // the named buttons are added below.
        for (QLabel* label : view->findChildren<QLabel*>())
            if (label->objectName() == "number" || label->text() == QStringLiteral("工作时间") ||
                label->text() == QStringLiteral("空闲时间") || label->objectName() == "monthsNumber" ||
                label->objectName() == "line")
                parts.push_back(label);
        parts.push_back(view->findChild<QSlider*>());
        for (const char* caption : {"阅读专业书籍", "回家看望父母", "下个月", "股票市场", "彩票中心"})
            parts.push_back(view->controlWidget(model->indexOf(caption)));
        for (QGroupBox* box : view->findChildren<QGroupBox*>()) parts.push_back(box);
        // The sum is the exact number of parts the test measures, including the five named buttons
        // and the one slider. A part that is missing or found twice changes the count.
        ASSERT_EQ(parts.size(), 8u + 4u + 1u + 2u + 1u + 5u + 3u);
        auto* activity = view->controlWidget(model->indexOf("阅读专业书籍"));
        auto* menus = view->findChild<QMenuBar*>();
        ASSERT_NE(menus, nullptr);

        resizeAndSettle(view, QSize(880, 660));
        std::vector<QRect> before;
        for (QWidget* part : parts) before.push_back(inWindow(part));
        // The font size in pixels before growing; twice the window must give at least 19/10 of it.
        // For example, 12 requires at least 22, since 228/10 rounds down.
        const int fontBefore = QFontInfo(activity->font()).pixelSize();
        const int menuHeight = menus->height();

        // Twice as large: every part twice as large and twice as far from the panels' corner.
        resizeAndSettle(view, QSize(1760, 1320 - menuHeight));
        EXPECT_GE(QFontInfo(activity->font()).pixelSize(), fontBefore * 19 / 10) << "the type grows with the window";
        for (std::size_t i = 0; i < parts.size(); ++i) {
            SCOPED_TRACE(parts[i]->metaObject()->className() + (" " + parts[i]->objectName()).toStdString());
            const QRect now = inWindow(parts[i]);
            // Geometry is moved into the panel area's coordinates by removing the menu height. It
            // is doubled there and shifted back down to give the expected rectangle.
            const QRect was = before[i].translated(0, -menuHeight);
            const QRect grown(was.topLeft() * 2 + QPoint(0, menuHeight), was.size() * 2);
            // Rounded sizes, spacing and type that does not grow quite linearly add up along a row.
            auto tolerance = [](int size) { return std::max(24, size / 16); };
            EXPECT_NEAR(now.left(), grown.left(), tolerance(grown.left()));
            EXPECT_NEAR(now.top(), grown.top(), tolerance(grown.top()));
            EXPECT_NEAR(now.width(), grown.width(), tolerance(grown.width()));
            EXPECT_NEAR(now.height(), grown.height(), tolerance(grown.height()));
        }

        // A wide, low window (a maximised one): the panels keep their proportions, centred, and the
        // slider stays on the row of its two labels.
        resizeAndSettle(view, QSize(1760, 1000));
        EXPECT_GE(QFontInfo(activity->font()).pixelSize(), fontBefore * 14 / 10);
        int left = view->width(), right = 0;
        for (QGroupBox* box : view->findChildren<QGroupBox*>()) {
            left = std::min(left, inWindow(box).left());
            right = std::max(right, inWindow(box).right());
        }
        // The space left of the leftmost group box must equal, within 2 pixels, the space right of
        // the rightmost one.
        EXPECT_NEAR(left, view->width() - 1 - right, 2) << "centred";
        EXPECT_LT(right - left, view->width() * 9 / 10) << "not stretched across the whole width";
        const QRect slider = inWindow(view->findChild<QSlider*>());
        for (QLabel* label : view->findChildren<QLabel*>())
            if (label->text() == QStringLiteral("工作时间") || label->text() == QStringLiteral("空闲时间")) {
                // Each time label's centre must lie within one slider height of the slider's
                // centre line, and its near edge within 40 pixels of the slider.
                EXPECT_NEAR(inWindow(label).center().y(), slider.center().y(), slider.height());
                EXPECT_LT(std::min(std::abs(inWindow(label).right() - slider.left()),
                                   std::abs(slider.right() - inWindow(label).left())),
                          40);
            }
        // A number field must stay narrower than 14 times its font's pixel size, so a wide window
        // does not stretch it into a band.
        for (QLabel* number : view->findChildren<QLabel*>("number"))
            EXPECT_LT(number->width(), 14 * QFontInfo(number->font()).pixelSize()) << "a field, not a band";
        expectViewsMatchModels();
    }
}

TEST_F(ViewTest, ActivityAndVenueButtonsShowAPictureBesideTheModelsCaption) {
    // The game's generated pictures, as the program folder has them.
    const QDir icons(QStringLiteral(QINGWU_PROGRAM_DIR "/pict/icon"));
    // The icons are copied from the built program folder into the test's folder, where the game
    // looks for them.
    ASSERT_TRUE(icons.exists());
    QDir(home_.path()).mkpath(QStringLiteral("pict/icon"));
    for (const QString& name : icons.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(icons.filePath(name), home_.filePath(QStringLiteral("pict/icon/") + name)));
    for (bool male : {true, false}) {
        SCOPED_TRACE(male ? "male" : "female");
        startAfresh();
        openMainScreen(male);
        const char* id = male ? "Form4" : "Form15";
        Screen* model = app_->session().windows().find(id);
        int pictured = 0;
        for (std::size_t i = 0; i < model->controls().size(); ++i) {
            const Control& control = model->controls()[i];
            // 下个月 is the only button not expected to carry a picture; every other button on the
            // main screen must.
            if (control.kind != ControlKind::Button || control.caption == "下个月") continue;
            SCOPED_TRACE(control.caption);
            auto* button = qobject_cast<QPushButton*>(app_->view(id)->controlWidget(static_cast<int>(i)));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->text(), QString::fromStdString(control.caption));
            EXPECT_FALSE(button->icon().pixmap(button->iconSize()).isNull());
            EXPECT_GE(button->iconSize().height(), 20);
            ++pictured;
        }
        // Per variant, the number of pictured buttons must equal the count the message spells out.
        EXPECT_EQ(pictured, 12 + 6 + 3) << "twelve activities, six venues and three disabled twins";
    }
}

TEST_F(ViewTest, MenusHaveMnemonicsAndF1AsksForTheHelp) {
    openMainScreen(true);
    click("Tip", "关闭");
    ScreenView* view = app_->view("Form4");
    QStringList titles;
    for (QAction* menu : view->findChild<QMenuBar*>()->actions()) titles << menu->text();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("游戏(&G)"), QStringLiteral("选项(&O)"), QStringLiteral("帮助(&H)")}));

    view->activateWindow();
    QCoreApplication::processEvents();
    // While the status popup blocks the main screen, F1 there does nothing.
    click("Form4", "在家睡觉休息");
    // While the status popup blocks the main screen, F1 there must not open the help.
    QTest::keyClick(view, Qt::Key_F1);
    EXPECT_EQ(app_->view("Form12"), nullptr);
    click("Form17", "点击关闭");
    view->activateWindow();
    QCoreApplication::processEvents();
    // F1 pressed on a button of the main screen still reaches the window's help shortcut and opens
    // Form12.
    QTest::keyClick(view->controlWidget(app_->session().windows().find("Form4")->indexOf("下个月")), Qt::Key_F1);
    EXPECT_NE(app_->view("Form12"), nullptr);
    EXPECT_TRUE(messages_.empty());
    expectViewsMatchModels();
}

TEST_F(ViewTest, ErrorHelpShowsItsNotesWithoutScrolling) {
    app_->start();
    click("start", "出错帮助");
    ScreenView* view = app_->view("help");
    ASSERT_NE(view, nullptr);
    QCoreApplication::processEvents();
    auto* text = view->findChild<QTextBrowser*>();
    ASSERT_NE(text, nullptr);
    for (const char* note : {"1、", "2、", "3、", "4、"}) EXPECT_TRUE(text->toPlainText().contains(QString::fromUtf8(note)));
    // A maximum of zero means the notes fit without a vertical scroll bar. The window must also be
    // at least 480 pixels wide.
    EXPECT_EQ(text->verticalScrollBar()->maximum(), 0);
    EXPECT_GE(view->width(), 480);
}

// Where a label's text wraps into lines, as positions in the text it was given less the
// invisible joiners.
std::vector<int> lineStarts(const QLabel& label) {
    // The layout uses the label's text and font with word wrap, so the lines break as the label
    // would break them.
    QTextLayout layout(label.text(), label.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    std::vector<int> starts;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Each line gets the label's content width, matching the room the label gives its text.
        line.setLineWidth(label.contentsRect().width());
        const QString before = label.text().left(line.textStart());
        // Positions are counted without U+2060 word joiners, so they line up with the popup's
        // shown text. For example, a line starting at index 4 of "a", U+2060, "b " and the rest
        // gives 4-1=3.
        starts.push_back(static_cast<int>(before.size() - before.count(QChar(0x2060))));
    }
    layout.endLayout();
    return starts;
}

TEST_F(ViewTest, StatusPopupNeverWrapsAnEffectApart) {
    // An effect is an attribute name with an optional sign and its digits. Each match must stay on
    // one line of the wrapped popup.
    const QRegularExpression effect(QStringLiteral("(健康|金钱|能力|经验|快乐|道德|交际|魅力)[+-]?\\d+"));
    for (bool male : {true, false}) {
        SCOPED_TRACE(male ? "male" : "female");
        startAfresh();
        openMainScreen(male);
        click("Tip", "关闭");
        const char* id = male ? "Form4" : "Form15";
        Screen* model = app_->session().windows().find(id);
        int checked = 0;
        for (const Control& control : model->controls()) {
            if (control.tooltip.empty() || control.kind != ControlKind::Button) continue;
            SCOPED_TRACE(control.caption);
            // Free hours and money are reset before each activity, so every one can run rather
            // than being refused for what earlier ones spent.
            app_->session().currentGame()->overwriteFieldRaw("freeHours", Field(" 200"));
            app_->session().currentGame()->overwriteFieldRaw("money", Field(" 100000"));
            click(id, control.caption.c_str());
            ScreenView* popup = app_->view("Form17");
            ASSERT_NE(popup, nullptr);
            QCoreApplication::processEvents();
            const QLabel* text = popup->findChild<QLabel*>("text");
            ASSERT_NE(text, nullptr);
            const QString shown = popup->shownText();
            const std::vector<int> starts = lineStarts(*text);
            // Every checked popup must wrap at least once, otherwise the split check would pass
            // trivially.
            EXPECT_GT(starts.size(), 1u) << "a typical effect list wraps";
            for (auto it = effect.globalMatch(shown); it.hasNext();) {
                const QRegularExpressionMatch term = it.next();
                for (int start : starts)
                    EXPECT_FALSE(start > term.capturedStart() && start < term.capturedEnd())
                        << term.captured().toStdString() << " split in: " << shown.toStdString();
            }
            click("Form17", "点击关闭", male ? 1 : 2);
            ++checked;
        }
        // Twelve buttons with tooltips are expected per variant, the twelve activities of the main
        // screen.
        EXPECT_EQ(checked, 12);
    }
}

TEST_F(ViewTest, VenuesShowTheirBannerInTheVariantsColours) {
    const std::vector<std::pair<const char*, const char*>> venues{
        {"股票市场", "离开"}, {"人才市场", nullptr}, {"房产中介", "离开"},
        {"汽车超市", nullptr}, {"红娘婚介", nullptr}, {"彩票中心", "退出"}};
    for (bool male : {true, false}) {
        SCOPED_TRACE(male ? "male" : "female");
        startAfresh();
        openMainScreen(male);
        click("Tip", "关闭");
        const char* mainId = male ? "Form4" : "Form15";
        const QColor window = style::palette(male ? Variant::Male : Variant::Female)[Colour::Window];
        for (const auto& [venue, leave] : venues) {
            SCOPED_TRACE(venue);
            // The ids open before the venue button. The one that appears afterwards is the venue's
            // screen, whatever its id.
            const std::set<std::string> before = [&] {
                std::set<std::string> ids;
                for (Screen* screen : app_->session().windows().openScreens()) ids.insert(screen->id());
                return ids;
            }();
            click(mainId, venue);
            std::string opened;
            for (Screen* screen : app_->session().windows().openScreens())
                if (!before.count(screen->id())) opened = screen->id();
            ASSERT_FALSE(opened.empty());
            ScreenView* view = app_->view(QString::fromStdString(opened));
            EXPECT_NE(view->findChild<QFrame*>("banner"), nullptr);
            const QImage picture = view->grab().toImage();
            // The bottom-left pixel, three in from each edge, must be exactly the variant's window
            // colour as named by hex.
            EXPECT_EQ(picture.pixelColor(3, picture.height() - 3).name(), window.name()) << "the variant's background";
            // Venues with a leaving button are left with it; the others are closed with their
            // close box. Either way the screen must be gone.
            if (leave)
                click(opened.c_str(), leave);
            else
                app_->closeBox(QString::fromStdString(opened));
            ASSERT_EQ(app_->session().windows().find(opened), nullptr);
        }
    }
}

TEST_F(ViewTest, OpportunityWindowKeepsItsLayoutAsItsHintAndButtonsComeAndGo) {
    openMainScreen(true);
    app_->session().currentGame()->overwriteFieldRaw("ydzysj", Field(" 29"));
    click("Form4", "阅读专业书籍");
    ScreenView* view = app_->view("jiyu");
    ASSERT_NE(view, nullptr);
    Screen* model = app_->session().windows().find("jiyu");
    // Processes events first so that hiding the hint or buttons has been laid out before the four
    // rectangles are read.
    auto places = [&] {
        QCoreApplication::processEvents();
        return std::vector<QRect>{inWindow(view->findChild<QTextBrowser*>()), inWindow(view->findChild<QGroupBox*>()),
                                  inWindow(view->controlWidget(model->indexOf("确定"))),
                                  inWindow(view->controlWidget(model->indexOf("关闭")))};
    };
    const std::vector<QRect> first = places();
    EXPECT_EQ(view->shownValues().value("hint"), QStringLiteral("shown"));
    // The first control is taken as the option to choose; choosing it hides the hint, and the
    // places must not move.
    const std::string option = model->controls()[0].caption;
    click("jiyu", option.c_str());
    EXPECT_EQ(view->shownValues().value("hint"), QStringLiteral("hidden"));
    EXPECT_EQ(places(), first);
    click("jiyu", "确定");
    EXPECT_EQ(places(), first);
}

TEST_F(ViewTest, StoryLinesAndChoicesFitWithoutScrolling) {
    app_->start();
    for (auto story : {StoryScreen::Story::ZhaoJun, StoryScreen::Story::ShiNiang, StoryScreen::Story::XiaoYing}) {
        StoryScreen model(app_->session().tables(), story);
        SCOPED_TRACE(model.id());
        std::unique_ptr<ScreenView> view(ViewFactory::create(*app_, model));
        ASSERT_NE(view, nullptr);
        // The view is used on its own, built from a model that is not in the session's window
        // list.
        view->detach();
        view->showScreen();
        auto* text = view->findChild<QTextBrowser*>();
        ASSERT_NE(text, nullptr);
        int lines = 0;
        for (const StoryPart& part : model.script().parts()) {
            for (const std::string& line : part.lines) {
                // Lines are set one at a time with CRLF turned into LF, as they would be
                // displayed. Each line alone must fit without scrolling.
                text->setPlainText(QString::fromStdString(line).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
                QCoreApplication::processEvents();
                EXPECT_EQ(text->verticalScrollBar()->maximum(), 0) << line;
                ++lines;
            }
        }
        // More than twenty lines per story, so the loop really covered a script and not an empty
        // one.
        EXPECT_GT(lines, 20);
    }
}

TEST_F(ViewTest, OddFilesInThePlaceOfTheGamesFilesHoldNothingUp) {
    // A pipe for the tip file would make a plain read wait for ever; a folder for the state file
    // cannot be read. The game goes on with the tip's fallback and the load's message, and the
    // open lottery closes with the load.
    const QString tipFile = home_.filePath(QStringLiteral("游戏帮助/TIPOFDAY.TXT"));
    ASSERT_TRUE(QFile::remove(tipFile));
    // A named pipe takes the tip file's place; opening it for a plain read would block with no
    // writer at the other end.
    ASSERT_EQ(::mkfifo(QFile::encodeName(tipFile).constData(), 0644), 0);
    // A directory in place of the state file: opening it as a file fails, which the load must
    // report.
    ASSERT_TRUE(QDir(home_.path()).mkpath(QStringLiteral("pict/sav.ini/inside")));
    openMainScreen(true);
    ScreenView* tip = app_->view(QStringLiteral("Tip"));
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->shownText().startsWith(QStringLiteral("文件 游戏帮助/TIPOFDAY.TXT 没有被找到吗?")));
    click("Tip", "关闭");
    click("Form4", "彩票中心");
    ASSERT_NE(app_->view(QStringLiteral("Form7")), nullptr);
    click("Form4", "读档");
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_.front(), QStringLiteral("存档文件无法打开，无法读档。当前游戏的各项数值保持不变。"));
    // The lottery view is closed by deferred deletion, so those deletions are delivered before its
    // absence is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(app_->view(QStringLiteral("Form7")), nullptr);
    EXPECT_TRUE(app_->view(QStringLiteral("Form4"))->isEnabled());
}

// The chart's series are the record's numbers, entry by entry; its marks and event dots come from
// the months that held them.
void expectSeriesMatchRecord(const LifeSeries& series, const LifeRecord& record) {
    // Series and record are compared index by index: months, restart flags, six attributes and
    // money as parsed numbers.
    const auto& entries = record.entries();
    ASSERT_EQ(series.months.size(), entries.size());
    std::size_t events = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const LifeEntry& entry = entries[i];
        SCOPED_TRACE("entry " + std::to_string(i));
        EXPECT_EQ(series.months[i], entry.month);
        EXPECT_EQ(series.restarts[i], entry.restart);
        const std::string* fields[] = {&entry.health, &entry.ability, &entry.experience,
                                       &entry.happiness, &entry.morality, &entry.social};
        for (std::size_t a = 0; a < LifeSeries::kAttributes; ++a)
            EXPECT_EQ(series.attributes[a][i], parseNumber(*fields[a])) << a;
        EXPECT_EQ(series.money[i], parseNumber(entry.money));
        // Months without an event prompt, or ended by the game's end, contribute no dot. The
        // counter walks series.events only on the other months.
        if (entry.prompt.empty() || entry.answer == EventAnswer::End) continue;
        ASSERT_LT(events, series.events.size());
        EXPECT_EQ(series.events[events].month, entry.month);
        EXPECT_EQ(series.events[events].prompt, QString::fromStdString(entry.prompt));
        EXPECT_EQ(series.events[events].answer, entry.answer);
        EXPECT_EQ(series.events[events].caption, QString::fromStdString(entry.answerCaption));
        ++events;
    }
    // No extra dots may remain beyond those the record explains.
    EXPECT_EQ(series.events.size(), events);
}

// Every tip the chart offers anywhere in its area.
QStringList chartTips(const LifeChart& chart) {
    // Samples the chart every two pixels over an area inset two pixels from each edge. Each
    // distinct tip is kept once, in the order first met.
    QStringList tips;
    const QRectF area = QRectF(chart.rect()).adjusted(2, 2, -2, -2);
    for (int y = 0; y < chart.height(); y += 2)
        for (int x = 0; x < chart.width(); x += 2)
            if (const auto tip = lifeChartTipAt(chart.series(), shippedTables().diary, area, QPointF(x, y)); tip && !tips.contains(*tip))
                tips << *tip;
    return tips;
}

TEST_F(ViewTest, TheLifeChartDrawsTheRecordsNumbersAndFollowsTheGame) {
    openMainScreen(true);
    click("Tip", "关闭");
    Game& game = *app_->session().currentGame();
    game.overwriteFieldRaw("money", Field(" 300000"));
    click("Form4", "加班或做兼职");
    click("Form17", "点击关闭");
    click("Form4", "汽车超市");
    click("Form8", "购买", 2);
    random_->queue(0.5);
    random_->queue(0.3);
    click("Form4", "下个月");
    click("Form6", "放弃");
    click("msg", "知道了");
    random_->queue(0.5);
    random_->queue(0.1);
    click("Form4", "下个月");
    click("Form6", "确定");
    click("msg", "知道了");

    click("Form4", "人生轨迹");
    auto* life = qobject_cast<LifeView*>(app_->view(QStringLiteral("life")));
    ASSERT_NE(life, nullptr);
    // The life window is expected to open at exactly 900 by 640.
    EXPECT_EQ(life->size(), QSize(900, 640));
    EXPECT_EQ(life->shownValues().value("page"), QStringLiteral("chart"));
    // The diary is made only when it is first shown.
    EXPECT_EQ(life->pages()->diary(), nullptr);
    LifeChart* chart = life->pages()->chart();
    ASSERT_NE(chart, nullptr);
    const LifeRecord& record = *std::as_const(app_->session()).lifeRecord();
    // Three entries: the start of the game and the two months played.
    ASSERT_EQ(record.entries().size(), 3u);
    expectSeriesMatchRecord(chart->series(), record);

    // The car bought in the first month is marked there; the events explain themselves.
    const QStringList tips = chartTips(*chart);
    const QString firstEvent = QString::fromStdString(record.entries()[1].prompt);
    EXPECT_TRUE(tips.contains(QStringLiteral("第1月 · 你花12万元买下了一辆经济实用中档车。"))) << tips.join('|').toStdString();
    EXPECT_TRUE(tips.contains(QStringLiteral("第1月 · 事件\n") + firstEvent + QStringLiteral("\n你的选择：放弃")))
        << tips.join('|').toStdString();
    EXPECT_TRUE(tips.contains(QStringLiteral("第2月 · 事件\n") + QString::fromStdString(record.entries()[2].prompt) +
                              QStringLiteral("\n你的选择：接受")))
        << tips.join('|').toStdString();

    // Hovering walks the months from the left edge of the plot to its right.
    auto hoverAt = [chart](QPoint point) {
        QMouseEvent move(QEvent::MouseMove, point, chart->mapToGlobal(point), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(chart, &move);
        return chart->hoverIndex();
    };
    // The hover index runs from 0 at the left of the plot to 2 at the right, one per entry.
    EXPECT_EQ(hoverAt(QPoint(56, chart->height() / 2)), 0);
    EXPECT_EQ(hoverAt(QPoint(chart->width() - 82, chart->height() / 2)), 2);
    // Outside the plot nothing is hovered.
    EXPECT_EQ(hoverAt(QPoint(chart->width() / 2, chart->height() - 3)), -1);

    // A month played with the window open joins the chart.
    random_->queue(0.5);
    random_->queue(0.2);
    click("Form4", "下个月");
    click("Form6", "确定");
    click("msg", "知道了");
    ASSERT_EQ(record.entries().size(), 4u);
    expectSeriesMatchRecord(chart->series(), record);

    // The diary tab, pressed as the driver presses it, shows every month under its heading.
    click("life", "人生日记");
    ASSERT_NE(life->pages()->diary(), nullptr);
    EXPECT_EQ(life->shownValues().value("page"), QStringLiteral("diary"));
    const QString diary = life->pages()->diary()->toPlainText();
    const std::vector<DiaryMonth> months = composeDiary(shippedTables(), record, Variant::Male);
    ASSERT_EQ(months.size(), 4u);
    // Every heading and paragraph of the composed diary must appear in the diary page's plain
    // text.
    for (const DiaryMonth& month : months) {
        EXPECT_TRUE(diary.contains(QString::fromStdString(month.heading))) << month.heading;
        for (const std::string& paragraph : month.paragraphs)
            EXPECT_TRUE(diary.contains(QString::fromStdString(paragraph))) << paragraph;
    }
    click("life", "人生轨迹");
    EXPECT_EQ(life->shownValues().value("page"), QStringLiteral("chart"));
    click("life", "关闭");
    EXPECT_EQ(app_->view(QStringLiteral("life")), nullptr);
}

TEST(StyleTest, SheetsTakeTheirColoursFromThePaletteByName) {
    // A palette of known colours: every one the same, one see-through.
    VariantColours colours;
    // Every colour of the test palette gets the same value, except Letter below.
    colours.fill("#102030");
    // Qt reads eight hex digits as alpha, red, green, blue. Here 80 gives alpha 128 and a0, b0, c0
    // give 160, 176, 192, which css() writes as rgba.
    colours[static_cast<std::size_t>(Colour::Letter)] = "#80a0b0c0";
    const style::Palette known(colours);
    EXPECT_EQ(known.css(Colour::Text), QStringLiteral("#102030"));
    EXPECT_EQ(known.css(Colour::Letter), QStringLiteral("rgba(160, 176, 192, 128)"));
    EXPECT_EQ(known[Colour::Letter], QColor(160, 176, 192, 128));

    // The views draw with the palettes handed to them: here one of known colours for each variant.
    VariantColours female = colours;
    female.fill("#405060");
    // Installs the test palettes globally; the last line of the test must restore the shipped ones
    // for later tests.
    style::usePalettes({known, style::Palette(female)});
    EXPECT_EQ(style::withColours(QStringLiteral("@text"), Variant::Female), QStringLiteral("#405060"));
    for (Variant variant : {Variant::Male, Variant::Female}) {
        const style::Palette& p = style::palette(variant);
        EXPECT_EQ(style::withColours(QStringLiteral("a { color: @text; background: @window; } b { border: 1px solid @letter; }"),
                                     variant),
                  QStringLiteral("a { color: %1; background: %2; } b { border: 1px solid %3; }")
                      .arg(p.css(Colour::Text), p.css(Colour::Window), p.css(Colour::Letter)));
        // A longer name is not read as a shorter one that begins it.
        EXPECT_EQ(style::withColours(QStringLiteral("@buttonBorder @button"), variant),
                  p.css(Colour::ButtonBorder) + ' ' + p.css(Colour::Button));
    }
    // Without a variant: the new-game chain's look, the male palette.
    EXPECT_EQ(style::withColours(QStringLiteral("@window")), style::palette(Variant::Male).css(Colour::Window));
    EXPECT_NE(style::palette(Variant::Male)[Colour::Window], style::palette(Variant::Female)[Colour::Window]);
    // Restores the palettes main installed, since style::usePalettes changes state shared by every
    // later test.
    style::usePalettes(shippedPalettes());
}

TEST(LifeChartTest, MoneyHasASymmetricLogarithmicAxis) {
    const struct {
        double money;
        double axis;
        const char* tick;
    } cases[] = {{0, 0, "0"},
                 {9, 1, "9"},
                 {-9, -1, "−9"},
                 {9999, 4, "9999"},
                 {10000, std::log10(10001.0), "1万"},
                 {-100000, -std::log10(100001.0), "−10万"},
                 {1000000, std::log10(1000001.0), "100万"},
                 {10000000, std::log10(10000001.0), "1000万"},
                 {100000000, std::log10(100000001.0), "1亿"}};
    // The axis value is the sign times log10 of the magnitude plus one. For example, 9999 gives
    // log10(10000)=4, and -9 gives -log10(10)=-1.
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(symmetricLog(c.money), c.axis) << c.money;
        EXPECT_EQ(moneyTickText(c.money, shippedTables().diary), QString::fromUtf8(c.tick)) << c.money;
    }
    EXPECT_EQ(attributeNames(shippedTables().profile(Variant::Male))[5], QStringLiteral("交际"));
    EXPECT_EQ(attributeNames(shippedTables().profile(Variant::Female))[5], QStringLiteral("魅力"));
}

TEST(LifeChartTest, ALoadStartsTheLinesAnewAndIsMarked) {
    LifeRecord record;
    GameState state(shippedTables().enumerations, Variant::Female);
    // With 60 months left the month is expected to be 36, and with 59 months left, 37; restartAt
    // marks the first entry as a restart.
    state.monthsLeft = " 60";
    record.restartAt(state);
    state.monthsLeft = " 59";
    state.money = "-50000";
    record.closeMonth(state, -1, "");
    const LifeSeries series = lifeSeries(record, shippedTables().diary);
    ASSERT_EQ(series.months, (std::vector<int>{36, 37}));
    EXPECT_EQ(series.restarts, (std::vector<bool>{true, false}));
    // The first entry holds the starting money of the female state; the second holds the money set
    // before closing the month.
    EXPECT_EQ(series.money, (std::vector<double>{2000, -50000}));
    ASSERT_EQ(series.marks.size(), 1u);
    EXPECT_EQ(series.marks[0].kind, LifeSeries::MarkKind::Load);
    EXPECT_EQ(series.marks[0].month, 36);
    // Painted into any picture: an empty chart and a full one alike.
    for (const LifeSeries& painted : {LifeSeries(), series}) {
        QImage picture(640, 400, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        paintLifeChart(painter, QRectF(0, 0, 640, 400), painted, Variant::Female, shippedTables(),
                       painted.empty() ? -1 : 1);
        painter.end();
        EXPECT_EQ(picture.pixelColor(320, 200).alpha(), 255);
    }
}

TEST_F(ViewTest, TheChartAndTheDiaryTakeTheLargestNumbersAndExplainInOnePanel) {
    // Values at the very end of the doubles once made the chart's axis run on for ever. Each
    // joins the record as a month's social value and money; the chart is painted and hovered
    // across, the diary written, the share card's chart painted at its scale.
    openMainScreen(true);
    click("Tip", "关闭");
    click("Form4", "人生轨迹");
    auto* life = qobject_cast<LifeView*>(app_->view(QStringLiteral("life")));
    ASSERT_NE(life, nullptr);
    EXPECT_EQ(life->windowTitle(), QStringLiteral("人生轨迹"));
    LifeRecord record = *std::as_const(app_->session()).lifeRecord();
    GameState state = *app_->session().game();
    // Values at or beyond the end of the doubles, including infinity and not-a-number, each
    // entered as social value and money.
    const char* const values[] = {"1.6e308", "1.7976931348623157e308", "-1.7e308", "inf", "nan", "1.4e308"};
    int month = 0;
    for (const char* value : values) {
        SCOPED_TRACE(value);
        ++month;
        state.social = value;
        state.money = value;
        // Months left count down from 95, so each new month follows the one before.
        state.monthsLeft = " " + std::to_string(96 - month);
        record.closeMonth(state, 3, "你在路上捡到了一个钱包。");
        // Odd months are accepted and even months declined, so both answers appear in the record.
        record.answer(month % 2 ? EventAnswer::Accepted : EventAnswer::Declined, "你把钱包交给了警察。");
        installRecord(record);
        click("life", "人生轨迹");
        LifeChart* chart = life->pages()->chart();
        ASSERT_NE(chart, nullptr);
        // One entry more than the months added, because the record starts with the game's first
        // entry.
        ASSERT_EQ(chart->series().months.size(), static_cast<std::size_t>(month + 1));
        EXPECT_EQ(chart->series().attributes[5].back(), parseNumber(value));
        EXPECT_FALSE(chart->grab().isNull());
        // Across the plot every point shows a month; over the events' row the same panel tells
        // the event; no tooltip of Qt's ever opens over it.
        int shown = 0, explained = 0;
        for (int x = 0; x < chart->width(); x += 5) {
            for (int y : {chart->height() / 2, 60}) {
                const QPoint point(x, y);
                QMouseEvent move(QEvent::MouseMove, point, chart->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                                 Qt::NoModifier);
                QApplication::sendEvent(chart, &move);
                shown += chart->hoverIndex() >= 0 ? 1 : 0;
                explained += chart->hoverNote().contains(QStringLiteral("你在路上捡到了一个钱包。")) ? 1 : 0;
                // A tooltip event is sent at each point; the chart must never answer it with Qt's
                // tooltip, since its own panel explains instead.
                QHelpEvent help(QEvent::ToolTip, point, chart->mapToGlobal(point));
                QApplication::sendEvent(chart, &help);
                EXPECT_FALSE(QToolTip::isVisible());
            }
            if (x % 100 == 0) {
                EXPECT_FALSE(chart->grab().isNull());
            }
        }
        // At least a tenth of the width in hovered points. With a step of 5 and two rows, a fully
        // hovered plot gives about 2 × width / 5.
        EXPECT_GT(shown, chart->width() / 10);
        // At least one explained point per event month added so far.
        EXPECT_GE(explained, month);

        // The diary, and the title with it.
        click("life", "人生日记");
        EXPECT_EQ(life->windowTitle(), QStringLiteral("人生日记"));
        ASSERT_NE(life->pages()->diary(), nullptr);
        EXPECT_TRUE(life->pages()->diary()->toPlainText().contains(QStringLiteral("第%1个月").arg(month)));
        click("life", "人生轨迹");
        EXPECT_EQ(life->windowTitle(), QStringLiteral("人生轨迹"));
    }
    // The share card's chart: the same painting at its scale.
    QImage card(1072, 560, QImage::Format_ARGB32);
    card.fill(Qt::transparent);
    QPainter painter(&card);
    paintLifeChart(painter, QRectF(0, 0, 1072, 560), lifeSeries(record, shippedTables().diary), Variant::Male,
                   shippedTables(), 2, 1.45, QStringLiteral("说明"));
    painter.end();
    EXPECT_EQ(card.pixelColor(536, 280).alpha(), 255);
}

TEST_F(ViewTest, TheDiaryKeepsOneLineSpacing) {
    // A long event paragraph wraps; its lines stand as far apart as the lines of two short
    // paragraphs.
    openMainScreen(true);
    click("Tip", "关闭");
    LifeRecord record = *std::as_const(app_->session()).lifeRecord();
    GameState state = *app_->session().game();
    state.monthsLeft = " 95";
    record.noteActivity("加班或做兼职");
    // 40 x's before the event sentence and 400 y's after it make a paragraph that must wrap across
    // several lines.
    record.closeMonth(state, 3, std::string(40, 'x') + "你在路上捡到了一个钱包，" + std::string(400, 'y') + "。");
    record.answer(EventAnswer::Accepted, "你把钱包交给了警察。");
    installRecord(record);
    click("Form4", "人生轨迹");
    click("life", "人生日记");
    QTextBrowser* diary = qobject_cast<LifeView*>(app_->view(QStringLiteral("life")))->pages()->diary();
    ASSERT_NE(diary, nullptr);
    QTextDocument* document = diary->document();
    // The distances between the baselines of consecutive lines, over every paragraph.
    std::set<int> gaps;
    double previous = -1;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // Headings and empty blocks reset the previous baseline, so only gaps within and between
        // ordinary paragraphs are collected.
        if (block.blockFormat().headingLevel() > 0 || block.text().isEmpty()) {
            previous = -1;
            continue;
        }
        const QRectF bounds = document->documentLayout()->blockBoundingRect(block);
        QTextLayout* layout = block.layout();
        for (int l = 0; l < layout->lineCount(); ++l) {
            const double top = bounds.top() + layout->lineAt(l).y();
            if (previous >= 0) gaps.insert(static_cast<int>(std::lround(top - previous)));
            previous = top;
        }
    }
    ASSERT_FALSE(gaps.empty());
    // All collected gaps must lie within one pixel of each other; the one pixel allows for
    // rounding.
    EXPECT_LE(*gaps.rbegin() - *gaps.begin(), 1) << "line gaps from " << *gaps.begin() << " to " << *gaps.rbegin();
}

// A finished life of the hall as the tests need it: the fields they vary, the rest plain.
FinishedLife hallLife(std::string date, Variant variant, std::string difficulty, std::string score,
                      std::string grade = "jj04", std::string death = "none", std::string money = "1000") {
    // Fields not passed as arguments are fixed, and the shown score copies the score unless a test
    // overrides it.
    FinishedLife life;
    life.date = std::move(date);
    life.variant = variant;
    life.difficulty = std::move(difficulty);
    life.score = std::move(score);
    life.grade = std::move(grade);
    life.death = std::move(death);
    life.money = std::move(money);
    life.job = "国内中小公司基层员工";
    life.partner = variant == Variant::Male ? "你的女友是昭君" : "你还没有男朋友";
    // The ending showed the score itself, as for a life of no difficulty's share.
    life.shown = life.score;
    return life;
}

TEST_F(ViewTest, TheHallOfLivesSortsItsColumnsAndStarsTheBest) {
    const struct {
        const char* date;
        Variant variant;
        const char* difficulty;
        const char* score;
        const char* grade;
        const char* death;
        const char* money;
    } lives[] = {
        {"2026-01-01", Variant::Male, "现实最难", "900", "jj04", "none", "5000"},
        {"2026-01-02", Variant::Male, "现实最难", "10000", "jj04", "health", "-20000"},
        {"2026-01-03", Variant::Male, "理想容易", "2500", "jj04", "none", "1000000"},
        {"2026-01-04", Variant::Female, "作弊", "无分数", "jj03", "happiness", "300"},
        {"2026-01-05", Variant::Female, "作弊", "4000", "jj02", "none", "120000"},
        // The same day as the life before, finished after it.
        {"2026-01-05", Variant::Male, "现实最难", "9000", "jj01", "morality", "70000"},
    };
    // Each life is added through the session; a failure here means the hall file could not be
    // written.
    for (const auto& entry : lives)
        ASSERT_EQ(app_->session().addToHall(hallLife(entry.date, entry.variant, entry.difficulty, entry.score,
                                                     entry.grade, entry.death, entry.money)),
                  HallOfLives::Failure::None);
    openMainScreen(true);
    click("Form4", "人生档案");
    auto* hall = qobject_cast<HallView*>(app_->view(QStringLiteral("lives")));
    ASSERT_NE(hall, nullptr);
    QTableView* table = hall->table();
    const QAbstractItemModel* cells = table->model();
    ASSERT_EQ(cells->rowCount(), 6);
    EXPECT_TRUE(table->isVisibleTo(hall));
    auto column = [cells](int c) {
        QStringList texts;
        for (int row = 0; row < cells->rowCount(); ++row) texts << cells->index(row, c).data().toString();
        return texts;
    };
    // Newest first; the best of each version and difficulty starred.
    EXPECT_EQ(column(HallView::Score),
              (QStringList{"9000", "★ 4000", "无分数", "★ 2500", "★ 10000", "900"}));
    EXPECT_EQ(column(HallView::Version), (QStringList{"男生", "女生", "女生", "男生", "男生", "男生"}));
    EXPECT_EQ(column(HallView::Difficulty), (QStringList{"现实最难", "—", "—", "理想容易", "现实最难", "现实最难"}));
    EXPECT_EQ(column(HallView::Grade),
              (QStringList{"完美人生", "走自己的路", "人生如巧克力", "随风飘荡", "随风飘荡", "随风飘荡"}));
    EXPECT_EQ(column(HallView::Ending), (QStringList{"道德沦丧", "三十而立", "忧郁而终", "三十而立", "劳累过度", "三十而立"}));
    EXPECT_EQ(column(HallView::Partner), (QStringList{"女友是昭君", "单身", "单身", "女友是昭君", "女友是昭君", "女友是昭君"}));
    for (int row = 0; row < cells->rowCount(); ++row) {
        // Every cell of a starred row must be bold, and every cell of an unstarred row must not
        // be.
        const bool starred = cells->index(row, HallView::Score).data().toString().startsWith(QStringLiteral("★"));
        for (int c = 0; c < HallView::ColumnCount; ++c)
            EXPECT_EQ(cells->index(row, c).data(Qt::FontRole).value<QFont>().bold(), starred) << row << ' ' << c;
    }

    // A click on a header sorts by it, numbers as numbers; a second click turns the order round.
    QHeaderView* header = table->horizontalHeader();
    // Clicks the middle of the header section, five pixels down from its top edge.
    auto clickHeader = [&](int section) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, 5));
    };
    // The expected list is written ascending and reversed if the header shows descending, so
    // either first direction passes while the order itself must hold.
    auto inOrder = [header](QStringList ascending) {
        if (header->sortIndicatorOrder() == Qt::DescendingOrder) std::reverse(ascending.begin(), ascending.end());
        return ascending;
    };
    // The hall is shown so the header has real section geometry for the clicks.
    hall->show();
    clickHeader(HallView::Score);
    EXPECT_EQ(header->sortIndicatorSection(), static_cast<int>(HallView::Score));
    // Numbers sort as numbers, and the unscored life sorts below every score. The second click
    // below flips the indicator, and inOrder flips the expectation with it.
    EXPECT_EQ(column(HallView::Score), inOrder({"无分数", "900", "★ 2500", "★ 4000", "9000", "★ 10000"}));
    clickHeader(HallView::Score);
    EXPECT_EQ(column(HallView::Score), inOrder({"无分数", "900", "★ 2500", "★ 4000", "9000", "★ 10000"}));
    clickHeader(HallView::Money);
    EXPECT_EQ(column(HallView::Money), inOrder({"-2万元", "300元", "5000元", "7万元", "12万元", "100万元"}));
    click("lives", "关闭");
}

TEST_F(ViewTest, TheHallShowsAndRanksTheScoreTheEndingShowed) {
    const struct {
        const char* date;
        const char* score;
        const char* shown;  // empty: a life kept before the hall noted what the ending showed
    } lives[] = {
        {"2026-01-01", "3904", "2342.4"},  // 理想容易 takes 40% off the total
        {"2026-01-02", "3000", "2500"},
        {"2026-01-03", "99999", ""},
        {"2026-01-04", "18602", "0"},
    };
    for (const auto& entry : lives) {
        FinishedLife life = hallLife(entry.date, Variant::Male, "理想容易", entry.score);
        life.shown = entry.shown;
        ASSERT_EQ(app_->session().addToHall(life), HallOfLives::Failure::None);
    }
    openMainScreen(true);
    click("Form4", "人生档案");
    auto* hall = qobject_cast<HallView*>(app_->view(QStringLiteral("lives")));
    ASSERT_NE(hall, nullptr);
    QTableView* table = hall->table();
    const QAbstractItemModel* cells = table->model();
    QStringList scores;
    for (int row = 0; row < cells->rowCount(); ++row) scores << cells->index(row, HallView::Score).data().toString();
    // Newest first; the old line as it stands, unstarred.
    EXPECT_EQ(scores, (QStringList{"0", "99999", "★ 2500", "2342.4"}));
    hall->show();
    QHeaderView* header = table->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(HallView::Score) + header->sectionSize(HallView::Score) / 2, 5));
    scores.clear();
    for (int row = 0; row < cells->rowCount(); ++row) scores << cells->index(row, HallView::Score).data().toString();
    // Ascending puts the life without a shown score first, below even 0.
    QStringList ascending{"99999", "0", "2342.4", "★ 2500"};
    if (header->sortIndicatorOrder() == Qt::DescendingOrder) std::reverse(ascending.begin(), ascending.end());
    EXPECT_EQ(scores, ascending);
    click("lives", "关闭");
}

TEST_F(ViewTest, TheWindowClosedAtTheEndOfTheGameKeepsTheLife) {
    // The window manager's close box of the main screen, at the end of each variant's game and at
    // the male opportunity's ending: the program ends, the life is in the hall first.
    const struct {
        const char* name;
        bool male;
        bool opportunityEnding;
        const char* death;
    } cases[] = {
        {"male, the event screen's end", true, false, "none"},
        {"male, the opportunity's ending", true, true, "none"},
        {"female, the event screen's end", false, false, "happiness"},
    };
    std::size_t kept = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new run of the program in the same program folder.
        if (kept > 0) {
            TearDown();
            SetUp();
        }
        openMainScreen(c.male);
        const char* main = c.male ? "Form4" : "Form15";
        Game& game = *app_->session().currentGame();
        game.overwriteFieldRaw("monthsLeft", Field(" 1"));
        if (std::string_view(c.death) == "happiness") game.overwriteFieldRaw("happiness", Field("-5"));
        random_->queue(0.5);
        random_->queue(0.5);
        click(main, "下个月");
        if (c.opportunityEnding) click("Form6", "确定", 2);
        // Before the window is closed, the hall must hold only the lives of earlier cases.
        ASSERT_EQ(app_->session().hallOfLives().lives().size(), kept);
        const Evaluation verdict = app_->session().currentGame()->evaluation();
        // Closing the main screen's window stands for the window manager's close box. It must end
        // the program and file the life first.
        app_->view(QString::fromLatin1(main))->close();
        EXPECT_FALSE(app_->session().programRunning());
        const HallOfLives hall = app_->session().hallOfLives();
        ASSERT_EQ(hall.lives().size(), ++kept);
        const FinishedLife& life = hall.lives().back();
        EXPECT_EQ(life.variant, c.male ? Variant::Male : Variant::Female);
        EXPECT_EQ(life.death, c.death);
        // An unscored evaluation is filed as 无分数; a scored one is filed with its total.
        EXPECT_EQ(life.score, verdict.scored ? verdict.totalScore : "无分数");
    }
}

TEST_F(ViewTest, TheHallStarsTheBestOfEachChallengeAndCopiesAChosenLifesCode) {
    const struct {
        const char* score;
        const char* challenge;
    } lives[] = {{"3000", ""}, {"5000", "G000-5N5B-1W"}, {"4000", "G000-5N5B-1W"}, {"2000", "0Q2J-EHKR-BV"}};
    int day = 1;
    for (const auto& entry : lives) {
        FinishedLife life = hallLife("2026-01-0" + std::to_string(day++), Variant::Female, "作弊", entry.score);
        life.challenge = entry.challenge;
        ASSERT_EQ(app_->session().addToHall(life), HallOfLives::Failure::None);
    }
    openMainScreen(false);
    click("Form15", "人生档案");
    auto* hall = qobject_cast<HallView*>(app_->view(QStringLiteral("lives")));
    ASSERT_NE(hall, nullptr);
    QTableView* table = hall->table();
    const QAbstractItemModel* cells = table->model();
    QStringList scores, codes;
    for (int row = 0; row < cells->rowCount(); ++row) {
        scores << cells->index(row, HallView::Score).data().toString();
        codes << cells->index(row, HallView::Challenge).data().toString();
    }
    // Newest first: a challenge's lives are measured against each other only.
    EXPECT_EQ(scores, (QStringList{"★ 2000", "4000", "★ 5000", "★ 3000"}));
    EXPECT_EQ(codes, (QStringList{"0Q2J-EHKR-BV", "G000-5N5B-1W", "G000-5N5B-1W", ""}));
    QPushButton* copy = nullptr;
    for (QPushButton* button : hall->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("复制挑战码")) copy = button;
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isEnabled());
    // Row 3 is the life without a challenge code, so the copy button must stay disabled.
    table->selectRow(3);
    EXPECT_FALSE(copy->isEnabled());
    table->selectRow(1);
    ASSERT_TRUE(copy->isEnabled());
    QGuiApplication::clipboard()->clear();
    copy->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("G000-5N5B-1W"));
    // The same notice as the ending's copy says so.
    ASSERT_FALSE(app_->notices().empty());
    // Copying also shows a notice, the last one the application holds.
    EXPECT_EQ(app_->notices().back()->text(), QStringLiteral("挑战码 G000-5N5B-1W 已复制，发给朋友一起挑战吧。"));
}

TEST_F(ViewTest, AHallThatCannotBeReadOrHoldsNoLifeSaysSo) {
    openMainScreen(false);
    click("Form15", "人生档案");
    auto* hall = qobject_cast<HallView*>(app_->view(QStringLiteral("lives")));
    ASSERT_NE(hall, nullptr);
    EXPECT_FALSE(hall->table()->isVisibleTo(hall));
    auto notice = [&hall] {
        for (QLabel* label : hall->findChildren<QLabel*>())
            if (label->objectName() == QLatin1String("hallNotice") && label->isVisibleTo(hall)) return label->text();
        return QString();
    };
    EXPECT_TRUE(notice().contains(QStringLiteral("还没有走完的人生"))) << notice().toStdString();
    click("lives", "关闭");

    // A directory in place of the hall file makes it unreadable. The hall must report that and
    // leave the file as it is.
    ASSERT_TRUE(QDir(home_.path()).mkpath(QStringLiteral("pict/lives.txt/inside")));
    click("Form15", "人生档案");
    hall = qobject_cast<HallView*>(app_->view(QStringLiteral("lives")));
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->shownValues().value("hall"), QStringLiteral("unavailable"));
    EXPECT_EQ(notice(), QStringLiteral("人生档案无法读取，未作改动"));
    EXPECT_FALSE(hall->table()->isVisibleTo(hall));
}

TEST(HallNamesTest, GradesAndEndingsReadAsWords) {
    const std::pair<const char*, const char*> grades[] = {
        {"jj01", "完美人生"}, {"jj02", "走自己的路"}, {"jj03", "人生如巧克力"}, {"jj04", "随风飘荡"}, {"jj09", "jj09"}, {"x", "x"}};
    const EndingNames& names = shippedTables().endingNames;
    // Codes with no name come back unchanged, as jj09 and x show.
    for (const auto& [code, name] : grades) EXPECT_EQ(names.grade(code), name) << code;
    const std::pair<const char*, const char*> endings[] = {
        {"none", "三十而立"}, {"health", "劳累过度"}, {"happiness", "忧郁而终"}, {"morality", "道德沦丧"}};
    for (const auto& [code, name] : endings) EXPECT_EQ(names.end(code), name) << code;
}

TEST_F(ViewTest, TheEndingTurnsToTheLifeRecordAndSavesItsShareCard) {
    // An earlier life of the same version scored lower: this one is a new record.
    FinishedLife earlier;
    earlier.date = "2025-12-31";
    earlier.variant = Variant::Female;
    earlier.difficulty = "作弊";
    earlier.score = "1";
    earlier.grade = "jj04";
    earlier.death = "none";
    earlier.money = "0";
    earlier.job = "你现在没有工作";
    earlier.partner = "你还没有男朋友";
    earlier.shown = "1";
    ASSERT_EQ(app_->session().addToHall(earlier), HallOfLives::Failure::None);

    openMainScreen(false);
    click("Tip", "关闭");
    click("Form15", "塑身美体运动");
    // The popup's button as the driver names it: the visible one of its two.
    app_->pressCaption(QStringLiteral("Form17"), QStringLiteral("点击关闭"));
    ScreenView* ending = playFemaleToRevealedEnding();
    ASSERT_NE(ending, nullptr);
    EXPECT_EQ(ending->shownValues().value("newRecord"), QStringLiteral("新纪录！"));
    EXPECT_EQ(ending->shownValues().value("page"), QStringLiteral("result"));

    click("Form5g", "人生轨迹");
    EXPECT_EQ(ending->shownValues().value("page"), QStringLiteral("chart"));
    auto* chart = ending->findChild<LifeChart*>();
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->isVisibleTo(ending));
    const LifeRecord& record = *std::as_const(app_->session()).lifeRecord();
    expectSeriesMatchRecord(chart->series(), record);
    click("Form5g", "人生日记");
    EXPECT_EQ(ending->shownValues().value("page"), QStringLiteral("diary"));
    QTextBrowser* diary = nullptr;
    for (QTextBrowser* browser : ending->findChildren<QTextBrowser*>())
        if (browser->objectName() == QLatin1String("diary")) diary = browser;
    ASSERT_NE(diary, nullptr);
    EXPECT_TRUE(diary->toPlainText().contains(QStringLiteral("第96个月")));
    EXPECT_TRUE(diary->toPlainText().contains(QStringLiteral("做了一次塑身美体")));
    EXPECT_TRUE(diary->toPlainText().contains(QStringLiteral("你从社会大学顺利毕业")));
    click("Form5g", "返回成绩");
    EXPECT_EQ(ending->shownValues().value("page"), QStringLiteral("result"));

    // The picture button hands the card to whoever saves it; the card is the size it promises.
    click("Form5g", "保存成绩图片");
    // The button hands the screen id to the saver once; no file dialog is involved.
    EXPECT_EQ(shareCards_, (std::vector<QString>{QStringLiteral("Form5g")}));
    const QImage card = app_->shareCard(QStringLiteral("Form5g"));
    EXPECT_EQ(card.size(), QSize(ShareCardSize::kWidth, ShareCardSize::kHeight));
    // A screen that is not an ending yields a null image.
    EXPECT_TRUE(app_->shareCard(QStringLiteral("Form15")).isNull());
    QTemporaryDir pictures;
    const QString path = pictures.filePath(QStringLiteral("card.png"));
    ASSERT_TRUE(saveShareCard(card, path));
    EXPECT_EQ(QImage(path).size(), QSize(1200, 1600));
    // A folder that is not there takes no card, and leaves no file.
    const QString nowhere = pictures.filePath(QStringLiteral("missing/card.png"));
    // Saving into a folder that does not exist must fail and leave no file behind.
    EXPECT_FALSE(saveShareCard(card, nowhere));
    EXPECT_FALSE(QFile::exists(nowhere));
}

TEST_F(ViewTest, TheChallengeWindowShowsWhatATypedCodeFixesAndItsLifeNamesTheCode) {
    app_->start();
    click("start", "挑战码…");
    ScreenView* window = app_->view(QStringLiteral("challenge"));
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(app_->view(QStringLiteral("start"))->isEnabled());
    auto* fixes = window->findChild<QLabel*>(QStringLiteral("fixes"));
    auto* problem = window->findChild<QLabel*>(QStringLiteral("problem"));
    ASSERT_NE(fixes, nullptr);
    ASSERT_NE(problem, nullptr);
    // The keyboard starts in the box, and stays there as the window follows what is typed.
    auto* box = qobject_cast<QLineEdit*>(window->findChild<QLineEdit*>(QStringLiteral("code")));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(window->focusWidget(), box);
    expectViewsMatchModels();
    // Refreshing the views must not move keyboard focus out of the code box.
    EXPECT_EQ(window->focusWidget(), box);
    const int height = window->height();
    // Half a code is no mistake yet; a whole one that fails its check says so; a good one, typed
    // as a player might, shows what it fixes as it is typed.
    type("challenge", "挑战码", QStringLiteral("g000-5n5"));
    EXPECT_FALSE(fixes->isVisibleTo(window));
    EXPECT_FALSE(problem->isVisibleTo(window));
    type("challenge", "挑战码", QStringLiteral("g000-5n5b-1x"));
    EXPECT_TRUE(problem->isVisibleTo(window));
    EXPECT_EQ(problem->text(), QStringLiteral("挑战码对不上：有一个字符抄错了，或者两个字符颠倒了。"));
    click("challenge", "开始挑战");
    EXPECT_EQ(messages_.back(), problem->text());
    // The code typed in lower case and without dashes is accepted; the main screen later shows it
    // in upper case with dashes.
    type("challenge", "挑战码", QStringLiteral("g0005n5b1w"));
    EXPECT_FALSE(problem->isVisibleTo(window));
    EXPECT_TRUE(fixes->isVisibleTo(window));
    EXPECT_EQ(fixes->text(), QStringLiteral("性别：女生\n出路：找工作"));
    // The window's height is compared before and after typing, since the fixes label appears while
    // typing.
    EXPECT_EQ(window->height(), height) << "the window keeps its size as the player types";
    click("challenge", "开始挑战");
    click("Form1", "同意");
    ScreenView* main = app_->view(QStringLiteral("Form15"));
    ASSERT_NE(main, nullptr);
    auto* label = main->findChild<QLabel*>(QStringLiteral("challenge"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisibleTo(main));
    EXPECT_EQ(label->text(), QStringLiteral("挑战 G000-5N5B-1W"));

    // At the end the card names the code and its button copies it.
    click("Tip", "关闭");
    ScreenView* ending = playFemaleToRevealedEnding();
    ASSERT_NE(ending, nullptr);
    EXPECT_EQ(ending->shownValues().value("challenge"), QStringLiteral("挑战 G000-5N5B-1W"));
    QGuiApplication::clipboard()->clear();
    click("Form5g", "复制挑战码");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("G000-5N5B-1W"));
    EXPECT_FALSE(app_->shareCard(QStringLiteral("Form5g")).isNull());
}

namespace {

// The shared lives of the duel's golden scripts, copied into a home folder.
void copySharedLives(const QString& home) {
    // Copies the three files from the golden scripts folder into the test's home; copy_file throws
    // if a target already exists.
    for (const char* name : {"female-life.txt", "male-life.txt", "boast.txt"})
        std::filesystem::copy_file(std::string(QINGWU_SOURCE_DIR "/tests/golden/life-duel.home/") + name,
                                   home.toStdString() + "/" + name);
}

// What a file question asked: whether it was for saving, and the name it proposed.
struct FileQuestion {
    // True when the game asks for a file to save, false when it asks for one to open.
    bool saving;
    QString proposed;
};

}  // namespace

// A duel from the challenge window to the ending: the duel's line in a window that keeps its size,
// the friend's values beside the player's on the main screen without crowding them, the ending's
// comparison with the better figure marked, its export of the life, and the friend's lines on the
// ending's chart.
TEST_F(ViewTest, ADuelShowsTheFriendBesideThePlayerFromTheChallengeWindowToItsEnd) {
    copySharedLives(home_.path());
    std::vector<FileQuestion> asked;
    QString answer = home_.filePath(QStringLiteral("female-life.txt"));
    // Each file question is recorded and answered with the current value of answer, which the test
    // changes before the export.
    app_->setLifeFileChooser([&](bool saving, const QString& proposed) {
        asked.push_back({saving, proposed});
        return answer;
    });
    app_->start();
    click("start", "挑战码…");
    ScreenView* window = app_->view(QStringLiteral("challenge"));
    ASSERT_NE(window, nullptr);
    auto* line = window->findChild<QLabel*>(QStringLiteral("duel"));
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->isVisibleTo(window));
    const QSize size = window->size();
    click("challenge", "与好友对决…");
    // Choosing a duel must ask exactly once, and for a file to open.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_FALSE(asked[0].saving);
    EXPECT_TRUE(line->isVisibleTo(window));
    EXPECT_EQ(line->text(), QStringLiteral("对决：好友在这个挑战里的成绩是 2937。开始挑战，和 TA 比一比！"));
    EXPECT_EQ(window->size(), size) << "the duel's line takes the room kept for it";
    click("challenge", "开始挑战");
    click("Form1", "同意");
    click("Tip", "关闭");
    click("Form15", "在家睡觉休息");
    click("Form17", "点击关闭", 2);
    click("Form15", "下个月");
    click("Form16", "确定", 1);
    click("msg", "知道了", 2);
    ScreenView* main = app_->view(QStringLiteral("Form15"));
    ASSERT_NE(main, nullptr);
    const QMap<QString, QString> shown = main->shownValues();
    for (const char* field : {"health", "money", "ability", "experience", "happiness", "morality", "social", "jobTitle",
                              "car", "house", "partner"}) {
        SCOPED_TRACE(field);
        EXPECT_TRUE(shown.contains(QStringLiteral("friend.") + QString::fromUtf8(field)));
    }
    auto* head = main->findChild<QLabel*>(QStringLiteral("friendHead"));
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(head->isVisibleTo(main));
    EXPECT_EQ(head->text(), QStringLiteral("好友"));
    // The player's numbers stand whole, each below the last, the friend's beside them.
    std::vector<QRect> numbers;
    for (QLabel* number : main->findChildren<QLabel*>(QStringLiteral("number")))
        numbers.push_back(QRect(number->mapTo(main, QPoint(0, 0)), number->size()));
    // Eight number labels. Sorted by top edge, each must begin at or below the previous one's
    // bottom.
    ASSERT_EQ(numbers.size(), 8u);
    std::sort(numbers.begin(), numbers.end(), [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
    for (std::size_t i = 1; i < numbers.size(); ++i)
        EXPECT_GE(numbers[i].top(), numbers[i - 1].bottom()) << "number " << i << " overlaps the one above";
    for (QLabel* number : main->findChildren<QLabel*>(QStringLiteral("friendNumber"))) {
        if (!number->isVisibleTo(main)) continue;
        const QRect place(number->mapTo(main, QPoint(0, 0)), number->size());
        for (const QRect& mine : numbers) EXPECT_FALSE(place.intersects(mine));
        // Each visible friend number must not overlap any of the player's numbers and must be at
        // least as wide as its size hint.
        EXPECT_GE(number->width(), number->sizeHint().width()) << "the friend's number shows whole";
    }

    ScreenView* ending = playFemaleToRevealedEnding();
    ASSERT_NE(ending, nullptr);
    const QStringList rows = ending->shownValues().value(QStringLiteral("comparison")).split(QLatin1Char('\n'));
    // Splitting on newlines gives one more element than there are rows, because the last row also
    // ends with a newline.
    ASSERT_EQ(rows.size(), 16) << "fifteen rows and the end of the last";
    const Screen* model = app_->session().windows().find("Form5g");
    ASSERT_NE(model, nullptr);
    std::map<std::string, std::string> values;
    for (const auto& [name, value] : model->values(app_->session())) values[name] = value;
    // The score the player reached in two months is beaten by the friend's whole life; lives of the
    // same length tie; the grade reads as its name.
    ASSERT_LT(std::stod(values["mine.shown"]), 2937);
    EXPECT_EQ(rows[0], QString::fromStdString(values["mine.shown"]) + QStringLiteral("|2937*"));
    EXPECT_EQ(rows[1], QStringLiteral("随风飘荡|随风飘荡"));
    EXPECT_EQ(rows[3], QStringLiteral("96|96"));
    // The star goes to whichever money figure is larger; equal amounts star the friend's column.
    const bool richer = std::stod(values["mine.money"]) > std::stod(values["friend.money"]);
    EXPECT_EQ(rows[5], QString::fromStdString(values["mine.money"]) + (richer ? "*|" : "|") +
                           QString::fromStdString(values["friend.money"]) + (richer ? "" : "*"));
    // The comparison stands beside the evaluation, which keeps its height.
    auto* comparison = ending->findChild<QWidget*>(QStringLiteral("comparisonScroll"));
    auto* evaluation = ending->findChild<QTextBrowser*>();
    ASSERT_NE(comparison, nullptr);
    ASSERT_NE(evaluation, nullptr);
    EXPECT_TRUE(comparison->isVisible());
    // The comparison's left edge must lie at or right of the evaluation's right edge, so it stands
    // beside it and not below.
    EXPECT_GE(comparison->mapTo(ending, QPoint(0, 0)).x(), evaluation->mapTo(ending, QPoint(evaluation->width(), 0)).x());

    // The life goes out whole as a file, from beside the code's copy.
    answer = home_.filePath(QStringLiteral("mine.txt"));
    click("Form5g", "导出人生");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_TRUE(asked[1].saving);
    // The proposed name carries the challenge code.
    EXPECT_EQ(asked[1].proposed, QStringLiteral("青梧志人生-G000-5N5B-1W.txt"));
    EXPECT_TRUE(QFileInfo::exists(answer));

    // The ending's chart shows the friend's whole life under the friend's name (the card with its
    // buttons gives way to the chart).
    test::clickControl(*app_, "Form5g", "人生轨迹", 1);
    auto* chart = ending->findChild<LifeChart*>();
    ASSERT_NE(chart, nullptr);
    const LifeSeries::Friend& other = chart->series().friendLife;
    EXPECT_EQ(other.name, QStringLiteral("好友"));
    ASSERT_FALSE(other.months.empty());
    EXPECT_EQ(other.months.back(), 96);
    EXPECT_EQ(other.money.back(), 598740);
}

// A friend's life played back beside the main screen: the window covers none of it, pause and go
// on take turns in one place, the speed on show is marked, and the verdict comes at the end: the
// ending for a life that ends as its file says, a verdict set apart for one that does not.
TEST_F(ViewTest, AFriendsLifePlaysBackBesideTheMainScreen) {
    copySharedLives(home_.path());
    QString answer = home_.filePath(QStringLiteral("male-life.txt"));
    app_->setLifeFileChooser([&](bool, const QString&) { return answer; });
    app_->start();
    click("start", "挑战码…");
    click("challenge", "观看好友人生…");
    ScreenView* replay = app_->view(QStringLiteral("replay"));
    ScreenView* main = app_->view(QStringLiteral("Form4"));
    ASSERT_NE(replay, nullptr);
    ASSERT_NE(main, nullptr);
    // The replay window's frame must not intersect the main screen's frame.
    EXPECT_FALSE(replay->frameGeometry().intersects(main->frameGeometry())) << "beside the main screen";
    app_->tick(3);
    expectViewsMatchModels();
    EXPECT_EQ(replay->shownValues().value("stateText"), QStringLiteral("播放中"));
    EXPECT_EQ(replay->shownValues().value("speedMarked"), QStringLiteral("1倍速"));
    const Screen* model = app_->session().windows().find("replay");
    ASSERT_NE(model, nullptr);
    // The pause and resume buttons are found by the Playback role at positions 0 and 1.
    QWidget* pauseButton = replay->controlWidget(model->indexOfRole(ControlRole::Playback, 0));
    QWidget* resumeButton = replay->controlWidget(model->indexOfRole(ControlRole::Playback, 1));
    ASSERT_NE(pauseButton, nullptr);
    ASSERT_NE(resumeButton, nullptr);
    const QPoint place = pauseButton->mapTo(replay, QPoint(0, 0));
    click("replay", "暂停");
    EXPECT_EQ(replay->shownValues().value("stateText"), QStringLiteral("已暂停"));
    EXPECT_TRUE(resumeButton->isVisible());
    // Resume must appear exactly where pause stood, in window coordinates.
    EXPECT_EQ(resumeButton->mapTo(replay, QPoint(0, 0)), place) << "go on stands where pause stood";
    const QString month = replay->shownValues().value("month");
    app_->tick(5);
    // Five ticks while paused must leave the month unchanged; one 下一月 press must advance it by
    // exactly one.
    EXPECT_EQ(replay->shownValues().value("month"), month) << "a paused playback stays";
    click("replay", "下一月");
    EXPECT_EQ(replay->shownValues().value("month").toInt(), month.toInt() + 1);
    click("replay", "继续");
    click("replay", "4倍速");
    EXPECT_EQ(replay->shownValues().value("speedMarked"), QStringLiteral("4倍速"));
    const QSize size = replay->size();
    // Thirty ticks at four times speed play the life to its end, and the window must keep its size
    // throughout.
    app_->tick(30);
    expectViewsMatchModels();
    EXPECT_EQ(replay->size(), size) << "the window keeps its size to the end";
    EXPECT_EQ(replay->shownValues().value("verdict"), QStringLiteral("这段人生放完了。"));
    EXPECT_NE(app_->view(QStringLiteral("Form5")), nullptr);

    // A life that claims more than it reaches ends on the verdict, set apart in the warning's look.
    click("replay", "退出观看");
    answer = home_.filePath(QStringLiteral("boast.txt"));
    click("start", "挑战码…");
    click("challenge", "观看好友人生…");
    replay = app_->view(QStringLiteral("replay"));
    ASSERT_NE(replay, nullptr);
    click("replay", "4倍速");
    app_->tick(30);
    expectViewsMatchModels();
    EXPECT_EQ(replay->shownValues().value("verdict"), QStringLiteral("这段人生与记录不符"));
    auto* verdict = replay->findChild<QLabel*>(QStringLiteral("verdict"));
    ASSERT_NE(verdict, nullptr);
    EXPECT_EQ(verdict->property("state").toString(), QStringLiteral("mismatch"));
    EXPECT_EQ(verdict->palette().color(QPalette::WindowText), style::palette(Variant::Male)[Colour::Negative]);
}

// The hall exports a challenge life whose file the shelf beside it kept, and only such a life.
TEST_F(ViewTest, TheHallExportsAChallengeLifeItKept) {
    std::vector<FileQuestion> asked;
    const QString answer = home_.filePath(QStringLiteral("exported.txt"));
    app_->setLifeFileChooser([&](bool saving, const QString& proposed) {
        asked.push_back({saving, proposed});
        return answer;
    });
    FinishedLife plain = hallLife("2026-01-01", Variant::Female, "作弊", "3000");
    FinishedLife lost = hallLife("2026-01-02", Variant::Female, "作弊", "4000");
    // A challenge life with no kept file must not be exportable.
    lost.challenge = "0Q2J-EHKR-BV";  // a challenge life whose file was never kept
    ASSERT_EQ(app_->session().addToHall(plain), HallOfLives::Failure::None);
    ASSERT_EQ(app_->session().addToHall(lost), HallOfLives::Failure::None);
    app_->start();
    click("start", "挑战码…");
    type("challenge", "挑战码", QStringLiteral("G000-5N5B-1W"));
    click("challenge", "开始挑战");
    click("Form1", "同意");
    click("Tip", "关闭");
    ASSERT_NE(playFemaleToRevealedEnding(), nullptr);
    // A new application is built in the same folder, so the hall now holds three lives, and the
    // chooser is set again on the new application.
    startAfresh();
    app_->setLifeFileChooser([&](bool saving, const QString& proposed) {
        asked.push_back({saving, proposed});
        return answer;
    });
    openMainScreen(false);
    click("Form15", "人生档案");
    auto* hall = qobject_cast<HallView*>(app_->view(QStringLiteral("lives")));
    ASSERT_NE(hall, nullptr);
    QPushButton* exportLife = nullptr;
    for (QPushButton* button : hall->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("导出人生")) exportLife = button;
    ASSERT_NE(exportLife, nullptr);
    EXPECT_FALSE(exportLife->isEnabled());
    // Newest first: the challenge life just played, the one never kept, the plain one.
    const struct {
        int row;
        bool exports;
    } rows[] = {{2, false}, {1, false}, {0, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.row);
        hall->table()->selectRow(row.row);
        EXPECT_EQ(exportLife->isEnabled(), row.exports);
    }
    exportLife->click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].saving);
    EXPECT_EQ(asked[0].proposed, QStringLiteral("青梧志人生-G000-5N5B-1W.txt"));
    EXPECT_TRUE(QFileInfo::exists(answer));
}

TEST_F(ViewTest, EscapeLeavesTheChallengeWindowAndEnterInItsBoxStartsTheDaysChallenge) {
    app_->start();
    click("start", "今日挑战");
    ASSERT_NE(app_->view(QStringLiteral("challenge")), nullptr);
    // Escape on the challenge window must close it and enable the splash again.
    QTest::keyClick(app_->view(QStringLiteral("challenge")), Qt::Key_Escape);
    EXPECT_EQ(app_->session().windows().find("challenge"), nullptr);
    EXPECT_TRUE(app_->view(QStringLiteral("start"))->isEnabled());
    click("start", "今日挑战");
    auto* box = app_->view(QStringLiteral("challenge"))->findChild<QLineEdit*>(QStringLiteral("code"));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->text().isEmpty()) << "the day's code stands in the box";
    // Enter in the code box starts the day's challenge, replacing the splash with the agreement
    // screen.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_NE(app_->session().windows().find("Form1"), nullptr);
    EXPECT_EQ(app_->session().windows().find("start"), nullptr);
}

TEST_F(ViewTest, AUsualGameShowsNoChallenge) {
    openMainScreen(true);
    auto* label = app_->view(QStringLiteral("Form4"))->findChild<QLabel*>(QStringLiteral("challenge"));
    ASSERT_NE(label, nullptr);
    // A game started without a code must keep the challenge label hidden.
    EXPECT_FALSE(label->isVisibleTo(app_->view(QStringLiteral("Form4"))));
}

TEST(ShareCardTest, TheProposedFileIsNamedForTheMomentInThePictureFolder) {
    const QString path = proposedShareCardPath(shippedTables().screens.shareCard, QDateTime(QDate(2026, 12, 13), QTime(8, 5)));
    const QFileInfo file(path);
    EXPECT_EQ(file.fileName(), QStringLiteral("青梧志-20261213-0805.png"));
    // The proposed folder must exist already, so the user's save dialog opens in it.
    EXPECT_TRUE(file.dir().exists()) << path.toStdString();
}

TEST(WebPageViewTest, ShowsAPageThatArrivesAndTheOfflineContentOtherwise) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("stock.htm")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><body><h1>\xe4\xbb\x8a\xe6\x97\xa5\xe8\xa1\x8c\xe6\x83\x85</h1></body></html>");
    file.close();

    WebPageView view;
    view.setOfflinePicture(QPixmap(32, 24));
    QSignalSpy finished(&view, &WebPageView::finished);
    // The page loads asynchronously; until finished is emitted, the offline content stays.
    view.load(QUrl::fromLocalFile(file.fileName()));
    EXPECT_FALSE(view.showingPage()) << "the offline content shows while the page loads";
    ASSERT_TRUE(finished.wait(5000));
    // The first argument of finished is the success flag: true for the page that exists.
    EXPECT_TRUE(finished.takeFirst().at(0).toBool());
    EXPECT_TRUE(view.showingPage());
    EXPECT_TRUE(view.pageText().contains(QStringLiteral("今日行情")));

    // A page that cannot be loaded leaves the offline content, and so does a dropped request.
    view.load(QUrl::fromLocalFile(folder.filePath(QStringLiteral("missing.htm"))));
    EXPECT_FALSE(view.showingPage());
    // The failure may already have been signalled during load, so the test waits only when nothing
    // has arrived yet.
    if (finished.isEmpty()) {
        ASSERT_TRUE(finished.wait(5000));
    }
    EXPECT_FALSE(finished.takeFirst().at(0).toBool());
    EXPECT_FALSE(view.showingPage());
    view.load(QUrl::fromLocalFile(file.fileName()));
    // showOffline right after load drops the pending request. Fifty milliseconds later no page has
    // replaced the offline content.
    view.showOffline();
    QTest::qWait(50);
    EXPECT_FALSE(view.showingPage());
    EXPECT_TRUE(view.pageText().isEmpty());
}

TEST_F(ViewTest, RandomClicksOnTheWidgetsKeepTheGameSound) {
    // The defaults are one seed starting at 5 with 3000 steps; the environment may change them.
    const MonkeyKnobs knobs = MonkeyKnobs::fromEnvironment({.firstSeed = 5, .seeds = 1, .steps = 3000});
    // Saves go to the test's program folder, or to a user's data folder of its own.
    QTemporaryDir dataHome;
    ASSERT_TRUE(dataHome.isValid());
    // Saves that go to a user data folder land in this temporary one, which is restored when the
    // test ends.
    const qingwu::test::ScopedEnvironment dataFolder("XDG_DATA_HOME", dataHome.path().toStdString());
    const auto start = std::chrono::steady_clock::now();
    // Seeds are played one after another until the knobs stop or a failure occurs; each seed gets
    // its own trace.
    for (std::uint64_t played = 0; knobs.another(played, start) && !::testing::Test::HasFailure(); ++played) {
        const std::uint64_t seed = knobs.firstSeed + played;
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 dice(static_cast<std::mt19937::result_type>(seed));
        int stepsInAGame = 0;
        int blockedRun = 0;
        if (played > 0) {
            app_.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            SetUp();
        }
        app_->start();
        for (int step = 0; step < knobs.steps; ++step) {
            // When a click has ended the program, the application is rebuilt and started again,
            // and the walk goes on.
            if (!app_->session().programRunning()) {
                app_.reset();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                SetUp();
                app_->start();
            }
            std::vector<Screen*> screens = app_->session().windows().openScreens();
            ASSERT_FALSE(screens.empty());
            // A random open screen is picked. Its view must exist, since the checks below read its
            // widgets.
            Screen* model = screens[dice() % screens.size()];
            ScreenView* view = app_->view(QString::fromStdString(model->id()));
            ASSERT_NE(view, nullptr) << model->id();
            if (Game* game = app_->session().currentGame()) {
                ++stepsInAGame;
                // About one step in forty in a game sets the money high, so purchases become
                // possible.
                if (dice() % 40 == 0) {
                    game->overwriteFieldRaw("money", " 3000000");
                    app_->refreshAll();  // as if the money had come through an action
                }
            }
            std::vector<QAbstractButton*> buttons;
            QSlider* slider = nullptr;
            std::vector<QAction*> menuEntries;
            for (std::size_t i = 0; i < model->controls().size(); ++i) {
                const std::string& caption = model->controls()[i].caption;
                // Leaving the game is one click among many; let games run long enough.
                if ((caption == "新游戏" || caption == "不同意" || caption == "退出游戏") && dice() % 10 != 0) continue;
                // The knobs may exclude captions. An excluded control is never clicked, whatever
                // the dice say.
                if (!knobs.allows(caption)) continue;
                QWidget* widget = view->controlWidget(static_cast<int>(i));
                if (auto* button = qobject_cast<QAbstractButton*>(widget); button && button->isVisible() && button->isEnabled())
                    buttons.push_back(button);
                if (auto* found = qobject_cast<QSlider*>(widget); found && found->isEnabled()) slider = found;
                if (QAction* action = view->controlAction(static_cast<int>(i)); action && action->isEnabled() && view->isEnabled())
                    menuEntries.push_back(action);
            }
            // One in eight steps moves the slider to a value from 4 to 30; otherwise, one in
            // thirty triggers a menu entry, and otherwise a button is clicked.
            if (slider && dice() % 8 == 0) {
                slider->setValue(4 + static_cast<int>(dice() % 27));
            } else if (!menuEntries.empty() && dice() % 30 == 0) {
                menuEntries[dice() % menuEntries.size()]->trigger();
            } else if (!buttons.empty()) {
                buttons[dice() % buttons.size()]->click();
            } else if (model->hasCloseBox() && model->id() != "Form4" && model->id() != "Form15") {
                // Screens without an enabled button are closed by their close box, except the two
                // main screens.
                view->close();
            }
            // Whatever happened, the main screen is disabled only while a screen that will enable
            // it is open, and not for long, and the views keep showing their engine screens.
            if (const Screen* main = app_->session().windows().mainScreen()) {
                for (const std::string& blocker : app_->session().windows().blockers())
                    ASSERT_NE(app_->session().windows().find(blocker), nullptr) << blocker;
                // The main screen's disabled state must equal the session's blocked flag, and
                // every listed blocker must be an open screen.
                ASSERT_EQ(!main->enabled(), app_->session().windows().mainScreenBlocked());
                blockedRun = main->enabled() ? 0 : blockedRun + 1;
                // A run of blocked steps longer than the shared limit means some screen failed to
                // enable the main screen again.
                ASSERT_LE(blockedRun, kLongestBlockedRun) << "the main screen stays disabled";
                if (knobs.variant != "any") {
                    ASSERT_EQ(app_->session().running().variant() == Variant::Male ? "male" : "female", knobs.variant);
                }
            } else {
                blockedRun = 0;
            }
            if (step % 50 == 0) {
                // Every fifty steps the views are compared, and the posted events are delivered.
                expectViewsMatchModels();
                // What the event loop would deliver in the game: repaints, layouts, closed views
                // going away. Left to pile up, the queue slows every later step.
                QCoreApplication::sendPostedEvents();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            if (::testing::Test::HasFailure()) break;
        }
        // More than a fifth of the steps must have been spent in a game. With 3000 steps that
        // means more than 600.
        EXPECT_GT(stepsInAGame, knobs.steps / 5) << "the clicks should have played games, not only the first screens";
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The platform is offscreen unless the environment names one, so the tests run without a
    // display by default.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    style::usePalettes(shippedPalettes());
    // The game's own type, so that texts take the room they take in the game.
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    // The application font is set before any window is made, so texts take the room they take in
    // the game.
    font.setPointSize(10);
    QApplication::setFont(font);
    // The services the game opens as a module after its first paint are linked in here.
    qingwu::ServiceHub::instance().install(&qingwu::moduleServices());
    ::testing::InitGoogleTest(&argc, argv);
    // The palettes, font and services set above stay in place for every test in this run.
    return RUN_ALL_TESTS();
}
