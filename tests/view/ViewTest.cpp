// Every view shows what its engine screen holds, and pressing its widgets drives the engine.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSlider>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <random>
#include <QTest>

#include "core/RandomSource.h"
#include "screens/AuthorMessageView.h"
#include "screens/GameApp.h"
#include "screens/HelpView.h"
#include "screens/ScreenView.h"
#include "screens/VersionPageView.h"
#include "screens/WebPageView.h"
#include "session/Session.h"

using namespace qingwu;

namespace {

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        QDir(home_.path()).mkpath(QStringLiteral("游戏帮助"));
        QFile tips(home_.filePath(QStringLiteral("游戏帮助/TIPOFDAY.TXT")));
        ASSERT_TRUE(tips.open(QIODevice::WriteOnly));
        tips.write("tip one\r\ntip two\r\n");
        tips.close();
        auto random = std::make_unique<ScriptedRandom>(7);
        random_ = random.get();
        app_ = std::make_unique<GameApp>(home_.path(), std::move(random));
        app_->setMessagePresenter([this](const QString& text) { messages_.push_back(text); });
        app_->session().setClock({});  // the simulated clock: tick() advances it

    }

    void TearDown() override {
        app_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Compares every open screen's view with its model.
    void expectViewsMatchModels() {
        Session& session = app_->session();
        for (Screen* model : session.openScreens()) {
            const QString id = QString::fromStdString(model->id());
            SCOPED_TRACE(model->id());
            ScreenView* view = app_->view(id);
            ASSERT_NE(view, nullptr);
            EXPECT_TRUE(view->isVisible());
            EXPECT_EQ(view->windowTitle(), QString::fromStdString(model->windowCaption()));
            model->syncControls(session);
            const auto& controls = model->controls();
            for (std::size_t i = 0; i < controls.size(); ++i) {
                const Control& control = controls[i];
                SCOPED_TRACE(control.caption);
                QWidget* widget = view->controlWidget(static_cast<int>(i));
                QAction* action = view->controlAction(static_cast<int>(i));
                ASSERT_TRUE(widget || action) << "control without a widget";
                if (widget) {
                    auto* button = qobject_cast<QAbstractButton*>(widget);
                    if (button && control.kind != ControlKind::Link && control.kind != ControlKind::Picture) {
                        EXPECT_EQ(button->text(), QString::fromStdString(control.caption));
                    }
                    EXPECT_EQ(widget->isVisibleTo(view), control.visible);
                    EXPECT_EQ(!widget->testAttribute(Qt::WA_ForceDisabled), control.enabled);
                    if (control.checked && button) {
                        EXPECT_EQ(button->isChecked(), *control.checked);
                    }
                    if (auto* box = qobject_cast<QLineEdit*>(widget)) {
                        EXPECT_EQ(box->text(), QString::fromStdString(control.text));
                    }
                } else {
                    EXPECT_EQ(action->text(), QString::fromStdString(control.caption));
                    EXPECT_EQ(action->isVisible(), control.visible);
                    EXPECT_EQ(action->isEnabled(), control.enabled);
                    if (control.checked) {
                        EXPECT_EQ(action->isChecked(), *control.checked);
                    }
                }
            }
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
        Screen* model = app_->session().find(screen);
        ASSERT_NE(model, nullptr) << screen;
        const int index = model->indexOf(caption, nth);
        ASSERT_GE(index, 0) << caption;
        ScreenView* view = app_->view(QString::fromUtf8(screen));
        ASSERT_NE(view, nullptr) << screen;
        if (QAction* action = view->controlAction(index)) {
            action->trigger();
        } else {
            auto* button = qobject_cast<QAbstractButton*>(view->controlWidget(index));
            ASSERT_NE(button, nullptr) << caption;
            ASSERT_TRUE(button->isEnabled()) << caption;
            button->click();
        }
        expectViewsMatchModels();
    }

    // Types into an input box key by key, replacing what it held.
    void type(const char* screen, const char* label, const QString& text) {
        Screen* model = app_->session().find(screen);
        ASSERT_NE(model, nullptr) << screen;
        const int index = model->inputIndex(label);
        ASSERT_GE(index, 0) << label;
        auto* box = qobject_cast<QLineEdit*>(app_->view(QString::fromUtf8(screen))->controlWidget(index));
        ASSERT_NE(box, nullptr) << label;
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        // Chinese arrives through the input method, everything else key by key.
        bool ascii = true;
        for (QChar c : text) ascii = ascii && c.unicode() < 128;
        if (ascii) {
            QTest::keyClicks(box, text);
        } else {
            QInputMethodEvent composed;
            composed.setCommitString(text);
            QApplication::sendEvent(box, &composed);
        }
        EXPECT_EQ(model->controls()[static_cast<std::size_t>(index)].text, text.toStdString());
        expectViewsMatchModels();
    }

    void openMainScreen(bool male) {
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

    QTemporaryDir home_;
    ScriptedRandom* random_ = nullptr;
    std::unique_ptr<GameApp> app_;
    std::vector<QString> messages_;
};

TEST_F(ViewTest, MaleChainAndMonthMatchTheEngine) {
    openMainScreen(true);
    ASSERT_NE(app_->session().find("Form4"), nullptr);
    EXPECT_EQ(app_->session().game()->money, "10000000");

    auto* slider = qobject_cast<QSlider*>(app_->view("Form4")->controlWidget(0));
    ASSERT_NE(slider, nullptr);
    slider->setValue(4);
    expectViewsMatchModels();
    ASSERT_NE(app_->session().find("work"), nullptr);
    EXPECT_EQ(app_->session().game()->freeHours, " 410");
    click("work", "知道了");

    click("Form4", "出门旅游度假");
    EXPECT_FALSE(app_->view("Form4")->findChild<QSlider*>()->isEnabled());
    click("Form17", "点击关闭");
    click("Form4", "音效关闭");
    click("Form4", "音效中等");
    EXPECT_EQ(app_->media().volume("Form4"), 60);

    random_->queue(0.5);
    random_->queue(0.0);  // event 0
    click("Form4", "下个月");
    ASSERT_NE(app_->session().find("Form6"), nullptr);
    click("Form6", "放弃");
    click("msg", "知道了", 1);
    EXPECT_TRUE(app_->session().mainScreen()->enabled());

    click("Form4", "说明");
    ASSERT_EQ(messages_.size(), 1u);
    click("Form4", "新游戏");
    EXPECT_EQ(app_->session().game(), nullptr);
    EXPECT_NE(app_->view("Form1"), nullptr);
    EXPECT_EQ(app_->view("Form4"), nullptr);
}

TEST_F(ViewTest, FemaleChainRefusalsAndPopupsMatchTheEngine) {
    app_->start();
    click("start", "出错帮助");
    click("start", "开始游戏");
    click("Form1", "同意");
    click("Form1", "女生");
    click("Form2g", "出 国");
    click("Form14", "确定");
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0], QStringLiteral("受骗啦！受骗啦！出国劳务中介公司介绍我去伊拉克！差点没有被绑架呀！"));
    click("Form2g", "找工作");
    click("Form14", "确定");
    ASSERT_NE(app_->session().find("Form15"), nullptr);
    click("Tip", "下一条提示(&N)");
    EXPECT_EQ(app_->view("Tip")->shownText(), QStringLiteral("tip two"));
    click("Tip", "关闭");

    click("Form15", "塑身美体运动");
    click("Form17", "点击关闭", 2);
    random_->queue(0.1);
    random_->queue(0.2);
    click("Form15", "下个月");
    ASSERT_NE(app_->session().find("Form16"), nullptr);
    EXPECT_FALSE(app_->view("Form15")->findChild<QSlider*>()->isEnabled());
    click("Form16", "确定");
    click("msg", "知道了", 2);
    EXPECT_TRUE(app_->session().mainScreen()->enabled());
}

TEST_F(ViewTest, OpportunityAndEndingMatchTheEngine) {
    openMainScreen(true);
    GameState& game = *app_->session().game();
    game.ydzysj = " 29";
    game.partner = "你的女友是施施";
    click("Form4", "阅读专业书籍");
    ASSERT_NE(app_->view("jiyu"), nullptr);
    click("jiyu", "利用与她的接触机会，趁机发展情侣关系。");
    click("jiyu", "确定");
    click("jiyu", "关闭");
    click("Form17", "点击关闭");
    game.monthsLeft = " 1";
    game.aiqing = "10";
    random_->queue(0.5);
    random_->queue(0.5);
    click("Form4", "下个月");
    click("Form6", "确定", 2);
    click("jiyujieju", "继续", 1);
    click("jiyujieju", "继续", 2);
    click("jiyujieju", "离开");
    ASSERT_NE(app_->view("Form5"), nullptr);
    EXPECT_EQ(app_->view("Form4"), nullptr);
    EXPECT_EQ(app_->view("Form5")->shownValues().value("phase"), QStringLiteral("picture"));
    app_->tick(7);
    expectViewsMatchModels();
    EXPECT_EQ(app_->view("Form5")->shownValues().value("phase"), QStringLiteral("result"));
    click("Form5", "退出游戏");
    ASSERT_NE(app_->view("ad"), nullptr);
    EXPECT_EQ(app_->session().openScreens().size(), 1u);
}

TEST_F(ViewTest, MatchmakingAndStoriesMatchTheEngine) {
    openMainScreen(true);
    GameState& game = *app_->session().game();
    game.jobTitle = "海外驻华公司高层老总";
    game.money = " 100000";
    click("Form4", "红娘婚介");
    click("Form11", "picture");
    click("Form11", "昭君");
    click("msg", "知道了", 1);
    click("Form4", "参加学习培训");
    ASSERT_NE(app_->view("gf"), nullptr);
    for (int i = 0; i < 15; ++i) click("gf", "继续");
    click("gf", "离开");
    EXPECT_EQ(game.romanceStage, "1");
}

TEST_F(ViewTest, DestinyStoryMatchesTheEngine) {
    openMainScreen(false);
    app_->session().game()->monthsLeft = " 95";
    click("Form15", "出门旅游度假");
    ASSERT_NE(app_->view("man"), nullptr);
    click("Form17", "点击关闭", 2);
    click("man", "相见不如怀念，放弃这段美丽的缘分");
    click("man", "走吧");
    EXPECT_EQ(messages_.size(), 1u);
    EXPECT_TRUE(app_->session().mainScreen()->enabled());
}

TEST_F(ViewTest, MaleVenuesMatchTheEngine) {
    openMainScreen(true);
    GameState& game = *app_->session().game();

    random_->queue(0.5);
    click("Form4", "股票市场");
    EXPECT_FALSE(app_->session().mainScreen()->enabled());
    auto* page = app_->view("stock")->findChild<WebPageView*>();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->showingPage()) << "offline: the still picture";
    app_->view("stock")->loadPage(QStringLiteral("https://example.invalid/game/stock.htm"));
    EXPECT_FALSE(page->showingPage()) << "an offline computer never waits for a page";
    type("stock", "买入股票金额", QStringLiteral("1000"));
    click("stock", "确定买入");
    type("stock", "卖出股票金额", QStringLiteral("一百"));
    click("stock", "确定卖出");
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_.back(), QStringLiteral("输入有误，最小交易金额100元，请输入正确的数字"));
    type("stock", "卖出股票金额", QString());
    click("stock", "离开");
    EXPECT_EQ(game.stockValue, " 995");
    EXPECT_TRUE(app_->session().mainScreen()->enabled());

    click("Form4", "人才市场");
    click("Form10", "应聘", 3);
    click("Form17", "点击关闭", 1);
    EXPECT_EQ(game.jobTitle, "海外驻华公司基层员工");

    click("Form4", "房产中介");
    click("Form13", "picture");
    click("Form13", "picture");
    EXPECT_EQ(app_->view("Form13")->shownValues().value("houseIndexShown"),
              QString::fromStdString(app_->session().find("Form13")->values(app_->session())[1].second));
    click("Form13", "购买");
    EXPECT_TRUE(app_->session().mainScreen()->enabled());
    click("Form9", "购 买", 8);
    EXPECT_EQ(game.house, "你有城区超豪华别墅");
    EXPECT_EQ(app_->view("Form13"), nullptr);

    click("Form4", "汽车超市");
    click("Form8", "购买", 5);
    click("Form4", "汽车超市");
    for (int rank = 1; rank <= 5; ++rank)
        EXPECT_FALSE(app_->view("Form8")->controlWidget(app_->session().find("Form8")->indexOf("购买", rank))->isEnabled());
    app_->closeBox("Form8");
    EXPECT_EQ(app_->view("Form8"), nullptr);

    click("Form4", "彩票中心");
    EXPECT_EQ(app_->view("Form7")->shownText(), QStringLiteral(" 准备开奖"));
    random_->queue(0.9945);
    click("Form7", "购买", 1);
    EXPECT_EQ(app_->view("Form7")->shownText(), QStringLiteral("恭喜你中了一等奖，奖金500万！"));
    click("Form7", "退出");
}

TEST_F(ViewTest, FemaleVenuesMatchTheEngine) {
    openMainScreen(false);
    click("Form15", "股票市场");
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
    EXPECT_EQ(messages_, (std::vector<QString>{QStringLiteral("对不起，最小交易金额为100元，请输入正确的数字"),
                                               QStringLiteral("对不起，你的钱不够买这款车。"),
                                               QStringLiteral("应聘失败，因为你的经验能力还不够。")}));
    EXPECT_EQ(app_->session().openScreens().size(), 2u);  // the main screen and the tip window
}

TEST_F(ViewTest, HelpMenuScreensAndSavesMatchTheEngine) {
    openMainScreen(false);
    click("Tip", "关闭");

    click("Form15", "游戏帮助");
    auto* help = qobject_cast<HelpView*>(app_->view("Form12"));
    ASSERT_NE(help, nullptr);
    for (const char* part : {"游戏简介", "5*工作日+15*非工作日", "修改过的存档被读入后，结局不再给出分数", "点击“同意”即表示你已阅读并接受以上全部条款。"})
        EXPECT_TRUE(help->shownHelp().contains(QString::fromUtf8(part))) << part;
    app_->closeBox("Form12");
    EXPECT_EQ(app_->view("Form12"), nullptr);

    // The author's message plays on its own player: the main screen's sound menu leaves it alone.
    click("Form15", "作者留言");
    auto* author = qobject_cast<AuthorMessageView*>(app_->view("zhuce"));
    ASSERT_NE(author, nullptr);
    EXPECT_EQ(author->shownText(), QStringLiteral("直到世界的尽头"));
    EXPECT_TRUE(author->shownLetter().contains(QStringLiteral("2004年")));
    for (int press = 0; press < 4; ++press) click("zhuce", "更换音乐");
    EXPECT_EQ(author->shownText(), QStringLiteral("直到世界的尽头"));
    click("Form15", "音效关闭");
    EXPECT_EQ(app_->media().volume("Form15"), 0);
    EXPECT_EQ(app_->media().volume("zhuce"), 50);
    app_->closeBox("zhuce");
    EXPECT_EQ(app_->view("zhuce"), nullptr);

    // The about box and the version page; offline, the local page stands in for the site.
    click("Form15", "关于游戏");
    click("Aboutfrm", "检查更新");
    auto* version = qobject_cast<VersionPageView*>(app_->view("ad"));
    ASSERT_NE(version, nullptr);
    EXPECT_FALSE(version->page().showingPage());
    EXPECT_TRUE(version->offlineText().contains(QStringLiteral("暂时无法连接到青梧志官方网站")));
    EXPECT_TRUE(version->offlineText().contains(QStringLiteral("/game/ad.htm")));
    app_->closeBox("ad");
    click("Aboutfrm", "确定");
    EXPECT_EQ(app_->view("Aboutfrm"), nullptr);

    // Saving and loading show nothing; a broken save names itself in a message.
    app_->session().game()->money = " 4321";
    click("Form15", "存档");
    app_->session().game()->money = " 1";
    click("Form15", "读档");
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(app_->session().game()->money, " 4321");
    QFile broken(home_.filePath(QStringLiteral("pict/savn.ini")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("\xFF\xFF\xFF");
    broken.close();
    click("Form15", "读档");
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_TRUE(messages_.front().startsWith(QStringLiteral("存档文件已损坏")));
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
    view.load(QUrl::fromLocalFile(file.fileName()));
    EXPECT_FALSE(view.showingPage()) << "the offline content shows while the page loads";
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_TRUE(finished.takeFirst().at(0).toBool());
    EXPECT_TRUE(view.showingPage());
    EXPECT_TRUE(view.pageText().contains(QStringLiteral("今日行情")));

    // A page that cannot be loaded leaves the offline content, and so does a dropped request.
    view.load(QUrl::fromLocalFile(folder.filePath(QStringLiteral("missing.htm"))));
    EXPECT_FALSE(view.showingPage());
    if (finished.isEmpty()) {
        ASSERT_TRUE(finished.wait(5000));
    }
    EXPECT_FALSE(finished.takeFirst().at(0).toBool());
    EXPECT_FALSE(view.showingPage());
    view.load(QUrl::fromLocalFile(file.fileName()));
    view.showOffline();
    QTest::qWait(50);
    EXPECT_FALSE(view.showingPage());
    EXPECT_TRUE(view.pageText().isEmpty());
}

TEST_F(ViewTest, RandomClicksOnTheWidgetsKeepTheGameSound) {
    std::mt19937 dice(5);
    int stepsInAGame = 0;
    app_->start();
    for (int step = 0; step < 3000; ++step) {
        if (!app_->session().programRunning()) {
            app_.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            SetUp();
            app_->start();
        }
        std::vector<Screen*> screens = app_->session().openScreens();
        ASSERT_FALSE(screens.empty());
        Screen* model = screens[dice() % screens.size()];
        ScreenView* view = app_->view(QString::fromStdString(model->id()));
        ASSERT_NE(view, nullptr) << model->id();
        if (GameState* state = app_->session().game()) {
            ++stepsInAGame;
            if (dice() % 40 == 0) state->money = " 3000000";
        }
        std::vector<QAbstractButton*> buttons;
        QSlider* slider = nullptr;
        QAction* menuEntry = nullptr;
        for (std::size_t i = 0; i < model->controls().size(); ++i) {
            const std::string& caption = model->controls()[i].caption;
            // Leaving the game is one click among many; let games run long enough.
            if ((caption == "新游戏" || caption == "不同意" || caption == "退出游戏") && dice() % 10 != 0) continue;
            QWidget* widget = view->controlWidget(static_cast<int>(i));
            if (auto* button = qobject_cast<QAbstractButton*>(widget); button && button->isVisible() && button->isEnabled())
                buttons.push_back(button);
            if (auto* found = qobject_cast<QSlider*>(widget); found && found->isEnabled()) slider = found;
            if (QAction* action = view->controlAction(static_cast<int>(i)); action && action->isEnabled() && view->isEnabled())
                menuEntry = action;
        }
        if (slider && dice() % 8 == 0) {
            slider->setValue(4 + static_cast<int>(dice() % 27));
        } else if (menuEntry && dice() % 30 == 0) {
            menuEntry->trigger();
        } else if (!buttons.empty()) {
            buttons[dice() % buttons.size()]->click();
        } else if (model->hasCloseBox() && model->id() != "Form4" && model->id() != "Form15") {
            view->close();
        }
        // Whatever happened, the main screen is disabled only while a screen that will enable it
        // is open, and the views keep showing their engine screens.
        if (const Screen* main = app_->session().mainScreen()) {
            for (const std::string& blocker : app_->session().blockers())
                ASSERT_NE(app_->session().find(blocker), nullptr) << blocker;
            ASSERT_EQ(!main->enabled(), app_->session().mainScreenBlocked());
        }
        if (step % 50 == 0) expectViewsMatchModels();
        if (::testing::Test::HasFailure()) return;
    }
    EXPECT_GT(stepsInAGame, 1000) << "the clicks should have played games, not only the first screens";
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
