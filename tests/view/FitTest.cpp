// The windows on small and dense screens: every window of the game opens wholly on its screen,
// frame and all, and pictures are drawn from their drawings at twice the size where the screen's
// pixels are denser. Runs offscreen on a 1920×1080 screen at the scale QT_SCALE_FACTOR gives (1,
// 1.5 or 2: 1920×1080, 1280×720 or 960×540 logical).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <filesystem>
#include <set>
#include <sstream>

#include "GoldenHome.h"
#include "core/ScreenRole.h"
#include "core/RandomSource.h"
#include "driver/ScriptRunner.h"
#include "media/PictureLoader.h"
#include "screens/EndingView.h"
#include "screens/GameApp.h"
#include "screens/ScreenView.h"
#include "session/Session.h"

using namespace qingwu;

namespace {

// Hands the script's random values to a game that owns its random source.
class ForwardingRandom final : public RandomSource {
public:
    explicit ForwardingRandom(RandomSource& source) : source_(source) {}
    float randomUnit() override { return source_.randomUnit(); }
    void reseed() override { source_.reseed(); }

private:
    RandomSource& source_;
};

// Plays a driver script through the real windows and, after every action, checks that every
// window is wholly on the screen.
class FittingTarget final : public ScriptTarget {
public:
    explicit FittingTarget(QString home) : home_(std::move(home)) {}

    Session& session() override { return app_->session(); }

    void restart(RandomSource& random) override {
        app_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app_ = std::make_unique<GameApp>(home_, std::make_unique<ForwardingRandom>(random));
        app_->useScriptedTime();
        app_->setMessagePresenter([](const QString&) {});
        app_->setShareCardSaver([](const QString&) {});
        // The scripts answer a question for a life file themselves (`choose`).
        app_->setLifeFileChooser([](bool, const QString&) { return QString(); });
    }

    void played(const Report& report, std::string_view acting) override {
        app_->play(report, QString::fromUtf8(acting.data(), static_cast<qsizetype>(acting.size())));
        QCoreApplication::processEvents();
        checkWindows();
    }

    void changed() override {
        app_->refreshAll();
        QCoreApplication::processEvents();
        checkWindows();
    }

    std::set<QString> seen;

private:
    void checkWindows() {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* view = qobject_cast<ScreenView*>(widget);
            if (!view || !view->isVisible()) continue;
            seen.insert(view->screenId());
            SCOPED_TRACE(view->screenId().toStdString());
            EXPECT_TRUE(area.contains(view->frameGeometry()))
                << "frame " << rectText(view->frameGeometry()) << " on " << rectText(area);
            // Room is left for a window manager's title bar (openbox: about 20 px), which the
            // offscreen frame here lacks.
            if (!(view->windowFlags() & Qt::FramelessWindowHint)) {
                EXPECT_LE(view->height() + 20, area.height()) << "window " << rectText(view->geometry());
            }
            checkButtons(view, area);
            // The ending's evaluation shows whole, on the smallest screen too.
            if (qobject_cast<EndingView*>(view)) {
                for (QTextBrowser* page : view->findChildren<QTextBrowser*>()) {
                    if (page->isVisible() && page->objectName() != QLatin1String("diary")) {
                        EXPECT_EQ(page->verticalScrollBar()->maximum(), 0) << "the evaluation scrolls";
                    }
                }
            }
        }
    }

    // Every button the player can reach lies wholly on the screen and wholly in sight: none is
    // cut by its window's edge or by a page that scrolls it away (only long text scrolls, in a
    // box of its own).
    static void checkButtons(ScreenView* view, const QRect& area) {
        for (QAbstractButton* button : view->findChildren<QAbstractButton*>()) {
            if (!button->isVisible() || button->window() != view) continue;
            const QString name = button->text().isEmpty() ? button->accessibleName() : button->text();
            SCOPED_TRACE(name.isEmpty() ? std::string(button->metaObject()->className()) : name.toStdString());
            const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
            EXPECT_TRUE(area.contains(onScreen)) << "button " << rectText(onScreen) << " on " << rectText(area);
            // Each widget around it shows it whole: no scroll area's viewport or window edge cuts it.
            for (QWidget* inner = button; inner != view; inner = inner->parentWidget()) {
                QWidget* outer = inner->parentWidget();
                const QRect within(button->mapTo(outer, QPoint(0, 0)), button->size());
                EXPECT_TRUE(outer->rect().contains(within))
                    << "button " << rectText(within) << " cut by " << outer->metaObject()->className() << " "
                    << outer->objectName().toStdString() << " " << rectText(outer->rect());
            }
        }
        // The window itself never scrolls at this size; its long texts do, in their own boxes.
        const auto* page = view->findChild<QScrollArea*>(QStringLiteral("fitScroll"), Qt::FindDirectChildrenOnly);
        EXPECT_FALSE(page && page->isVisible()) << "the whole window scrolls";
    }

    static std::string rectText(const QRect& r) {
        std::ostringstream out;
        out << r.width() << 'x' << r.height() << '+' << r.x() << '+' << r.y();
        return out.str();
    }

    QString home_;
    std::unique_ptr<GameApp> app_;
};

using FitTest = GoldenHomeTest;

}  // namespace

// Every screen of the game, as the golden scripts open them: full games of both variants with
// their events, endings and life records, every menu, venue, story and the difficulty choice.
TEST_F(FitTest, EveryWindowOpensWhollyOnTheScreen) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    SCOPED_TRACE(std::to_string(area.width()) + "x" + std::to_string(area.height()));
    FittingTarget target(home_.path());
    for (const char* script :
         {"full-game-male.txt", "full-game-female.txt", "menus-male.txt", "menus-female.txt", "nandu.txt",
          "life-record.txt", "lives.txt", "opportunity.txt", "destiny-man.txt", "matchmaking.txt",
          "story-zhaojun.txt", "story-shiniang.txt", "venue-car-male.txt", "venue-estate-male.txt",
          "venue-lottery-female.txt", "venue-stock-male.txt", "venue-talent-male.txt", "venue-talent-female.txt",
          "achievements.txt", "challenge.txt", "challenge-ending.txt", "daily-window.txt"}) {
        SCOPED_TRACE(script);
        std::ostringstream printed;
        ScriptRunner runner(target, 1, printed);
        runner.runScript(readScript(script));
    }
    for (const char* id : {"start", "Form1", "Form2", "Form3", "nandu", "Form4", "Form15", "Form5", "Form5g", "Form12",
                           "Form6", "Form17", "jiyu", "Form8", "Form9", "Form10", "Form13", "Form7g", "achievements", "challenge", "daily"})
        EXPECT_TRUE(target.seen.count(QString::fromUtf8(id))) << "never opened: " << id;
}

// The windows of a shared life: the challenge window with a duel armed, the duel's main screen
// with the friend's values, its life chart, its ending with the comparison and its chart; a
// friend's life played back beside the main screen to its ending.
TEST_F(FitTest, SharedLifeWindowsOpenWhollyOnTheScreen) {
    for (const char* name : {"female-life.txt", "male-life.txt"})
        std::filesystem::copy_file(std::string(QINGWU_SOURCE_DIR "/tests/golden/life-duel.home/") + name,
                                   home_.path().toStdString() + "/" + name);
    FittingTarget target(home_.path());
    const char* scripts[] = {
        "start\nclick start 挑战码…\nclick challenge 与好友对决…\nchoose challenge female-life.txt\n"
        "click challenge 开始挑战\nclick Form1 同意\nclick Tip 关闭\nclick Form15 人生轨迹\nclose life\n"
        "set monthsLeft  1\nclick Form15 下个月\nclick Form16 确定 2\nwait 7\nclick Form5g 人生轨迹\n"
        "click Form5g 返回成绩\n",
        "start\nclick start 挑战码…\nclick challenge 观看好友人生…\nchoose challenge male-life.txt\nwait 3\n"
        "click replay 暂停\nclick replay 继续\nclick replay 4倍速\nwait 30\n",
    };
    for (const char* script : scripts) {
        std::ostringstream printed;
        ScriptRunner runner(target, 1, printed);
        runner.runScript(script);
        EXPECT_EQ(printed.str().find("error"), std::string::npos) << printed.str();
    }
    for (const char* id : {"challenge", "Form15", "life", "Form5g", "Form4", "replay", "Form5"})
        EXPECT_TRUE(target.seen.count(QString::fromUtf8(id))) << "never opened: " << id;
}

// A picture is drawn from its drawing at twice the size on a screen of denser pixels (pixel ratio
// 2, at the same size on the screen) and from the picture itself on an ordinary one.
TEST_F(FitTest, PicturesComeAtTheScreensPixelDensity) {
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    GameApp app(home_.path(), std::make_unique<ScriptedRandom>(1));
    app.setMessagePresenter([](const QString&) {});
    app.start();
    app.pressCaption(QStringLiteral("start"), QStringLiteral("开始游戏"));
    ScreenView* disclaimer = app.view(QStringLiteral("Form1"));
    ASSERT_NE(disclaimer, nullptr);
    int pictures = 0;
    for (QLabel* label : disclaimer->findChildren<QLabel*>()) {
        const QPixmap shown = label->pixmap();
        if (shown.isNull()) continue;
        ++pictures;
        const QSize file = QImageReader(QStringLiteral(QINGWU_PROGRAM_DIR "/pict/form1.p")).size();
        ASSERT_TRUE(file.isValid());
        if (ratio > 1) {
            EXPECT_EQ(shown.devicePixelRatio(), 2.0);
            EXPECT_EQ(shown.size(), file * 2) << "the drawing at twice the size";
        } else {
            EXPECT_EQ(shown.devicePixelRatio(), 1.0);
            EXPECT_EQ(shown.size(), file);
        }
        EXPECT_EQ(shown.deviceIndependentSize().toSize(), file) << "the same size on the screen";
    }
    EXPECT_EQ(pictures, 1);

    // The loader itself: the drawing at twice the size only for a dense screen.
    const QString folder = QStringLiteral(QINGWU_PROGRAM_DIR);
    const QPixmap plain = PictureLoader::load(folder, QStringLiteral("pict/jj04.p"), 1);
    const QPixmap dense = PictureLoader::load(folder, QStringLiteral("pict/jj04.p"), 2);
    ASSERT_FALSE(plain.isNull());
    ASSERT_FALSE(dense.isNull());
    EXPECT_EQ(plain.size(), QSize(400, 300));
    EXPECT_EQ(dense.size(), QSize(800, 600));
    EXPECT_EQ(dense.deviceIndependentSize(), QSizeF(400, 300));
    EXPECT_EQ(PictureLoader::doubleSizeName(QStringLiteral("pict/face/12.gif")), QStringLiteral("pict/face/12@2x.gif"));
}

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    GameApp::setUpApplication();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
