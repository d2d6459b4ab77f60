// Every view shows what its engine screen holds, and pressing its widgets drives the engine.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSlider>
#include <QTemporaryDir>

#include "core/RandomSource.h"
#include "screens/GameApp.h"
#include "screens/ScreenView.h"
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

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
