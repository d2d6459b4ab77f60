// The pictures of the game's windows keep their shape: each is drawn pixel for pixel at its own
// size wherever its box has room, from its drawing at twice the size on a screen of twice the
// density, and none is stretched to a box of another shape. Runs offscreen at the scale
// QT_SCALE_FACTOR gives (1 or 2).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <filesystem>
#include <map>
#include <sstream>

#include "GoldenHome.h"
#include "core/RandomSource.h"
#include "driver/ScriptRunner.h"
#include "media/PictureLoader.h"
#include "screens/GameApp.h"
#include "screens/PictureBox.h"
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

// Where `picture` appears pixel for pixel in `shown`, or a null point when it does not.
QPoint findWhole(const QImage& shown, const QImage& picture) {
    const QImage haystack = shown.convertToFormat(QImage::Format_RGB32);
    const QImage needle = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y + needle.height() <= haystack.height(); ++y) {
        for (int x = 0; x + needle.width() <= haystack.width(); ++x) {
            bool same = true;
            for (int row = 0; row < needle.height() && same; ++row) {
                const auto* a = reinterpret_cast<const QRgb*>(haystack.constScanLine(y + row)) + x;
                const auto* b = reinterpret_cast<const QRgb*>(needle.constScanLine(row));
                same = std::equal(b, b + needle.width(), a);
            }
            if (same) return {x, y};
        }
    }
    return {-1, -1};
}

// Plays a driver script through the real windows and, after every action, checks the picture of
// every event, ending and opportunity-ending window shown.
class PictureTarget final : public ScriptTarget {
public:
    explicit PictureTarget(QString home) : home_(std::move(home)) {}

    Session& session() override { return app_->session(); }

    void restart(RandomSource& random) override {
        app_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app_ = std::make_unique<GameApp>(home_, std::make_unique<ForwardingRandom>(random));
        app_->useScriptedTime();
        app_->setMessagePresenter([](const QString&) {});
        app_->setShareCardSaver([](const QString&) {});
    }

    void played(const Report& report, std::string_view acting) override {
        app_->play(report, QString::fromUtf8(acting.data(), static_cast<qsizetype>(acting.size())));
        QCoreApplication::processEvents();
        checkPictures();
        checkPictureBoxes();
    }

    void changed() override {
        app_->refreshAll();
        QCoreApplication::processEvents();
        checkPictures();
        checkPictureBoxes();
    }

    std::map<QString, int> checked;       // the pictures checked, by screen
    std::map<QString, int> boxesChecked;  // the picture boxes drawn pixel for pixel, by screen

private:
    void checkPictures() {
        for (const char* id : {"Form6", "Form16", "Form5", "Form5g", "jiyujieju"}) {
            ScreenView* view = app_->view(QString::fromUtf8(id));
            const Screen* model = app_->session().windows().find(id);
            if (!view || !model || !view->isVisible() || model->picture().empty()) continue;
            // The ending's picture shows until the result is revealed.
            if (view->shownValues().value(QStringLiteral("phase")) == QLatin1String("result")) continue;
            SCOPED_TRACE(std::string(id) + " " + model->picture());
            const QString path = QString::fromStdString(model->picture());
            const qreal ratio = view->devicePixelRatioF();
            // The file drawn: the picture itself, or its drawing at twice the size on a dense screen.
            const QString file = PictureLoader::fileFor(home_, path, ratio);
            const QImage source = PictureLoader::readImage(file);
            const QImage plain = PictureLoader::readImage(PictureLoader::fileFor(home_, path, 1));
            ASSERT_FALSE(source.isNull()) << file.toStdString();
            ASSERT_FALSE(plain.isNull());
            if (ratio > 1) {
                EXPECT_TRUE(file.contains(QStringLiteral("@2x"))) << file.toStdString();
                EXPECT_EQ(source.size(), plain.size() * 2);
            }
            // The label that shows it, by its picture.
            QLabel* box = nullptr;
            for (QLabel* label : view->findChildren<QLabel*>())
                if (label->isVisible() && !label->pixmap().isNull() &&
                    label->pixmap().toImage().convertToFormat(QImage::Format_RGB32) ==
                        source.convertToFormat(QImage::Format_RGB32))
                    box = label;
            ASSERT_NE(box, nullptr) << "no label shows the picture";
            // Drawn whole, pixel for pixel: its own size and shape on the screen, centred in a
            // box that sizes to it.
            const QImage shown = box->grab().toImage();
            const QPoint at = findWhole(shown, source);
            EXPECT_GE(at.x(), 0) << "the picture is not drawn pixel for pixel in its "
                                 << box->width() << "x" << box->height() << " box";
            EXPECT_EQ(box->contentsRect().size(), plain.size()) << "the box sizes to its picture";
            ++checked[view->screenId()];
        }
    }

    // Every open window: no label stretches its picture, and every picture box draws its picture
    // from the file for the screen's density, pixel for pixel where the box has room and whole
    // in its own shape where it has not.
    void checkPictureBoxes() {
        for (const Screen* model : app_->session().windows().openScreens()) {
            ScreenView* view = app_->view(QString::fromStdString(std::string(model->id())));
            if (!view || !view->isVisible()) continue;
            SCOPED_TRACE("screen " + std::string(model->id()));
            const qreal ratio = view->devicePixelRatioF();
            for (QLabel* label : view->findChildren<QLabel*>()) {
                if (!label->isVisible() || label->pixmap().isNull()) continue;
                EXPECT_FALSE(label->hasScaledContents())
                    << "a label stretches its picture to its box";
                auto* box = dynamic_cast<PictureBox*>(label);
                if (!box) continue;
                const QPixmap picture = box->pixmap();
                const QSize own = picture.deviceIndependentSize().toSize();
                EXPECT_EQ(picture.devicePixelRatio(), ratio > 1 ? 2.0 : 1.0)
                    << "not drawn from the file for this density";
                const QRect place = box->pictureRect();
                const QSize room = box->contentsRect().size();
                if (own.width() <= room.width() && own.height() <= room.height()) {
                    EXPECT_EQ(place.size(), own);
                    const QPoint at = findWhole(box->grab().toImage(), picture.toImage());
                    EXPECT_GE(at.x(), 0) << "the picture is not drawn pixel for pixel in its "
                                         << box->width() << "x" << box->height() << " box";
                    ++boxesChecked[view->screenId()];
                } else {
                    // Too big for its box: made smaller whole, in its own shape.
                    EXPECT_NEAR(double(place.width()) / place.height(),
                                double(own.width()) / own.height(), 0.02);
                    EXPECT_TRUE(room.width() == place.width() || room.height() == place.height());
                }
            }
        }
    }

    QString home_;
    std::unique_ptr<GameApp> app_;
};

using PictureTest = GoldenHomeTest;

}  // namespace

// Both variants' events and endings, the grade pictures and the opportunity ending's.
TEST_F(PictureTest, PicturesAreDrawnAtTheirOwnSizeAndShape) {
    SCOPED_TRACE("pixel ratio " + std::to_string(QGuiApplication::primaryScreen()->devicePixelRatio()));
    PictureTarget target(home_.path());
    for (const char* script : {"first-month.txt", "ending-female.txt", "ending-death.txt", "achievements.txt"}) {
        SCOPED_TRACE(script);
        std::ostringstream printed;
        ScriptRunner runner(target, 1, printed);
        runner.runScript(readScript(script));
    }
    for (const char* id : {"Form6", "Form16", "Form5", "Form5g", "jiyujieju"})
        EXPECT_GT(target.checked[QString::fromUtf8(id)], 0) << "no picture checked on " << id;
}

// The other windows with pictures: the new game's chain, the tip, the status, result and office
// popups, the opportunity window, the destiny and a story, the venues' greeters and the house
// agency's picture. Each is drawn pixel for pixel, in a box that sizes to it or in a fixed box with
// room around it; the cars' pictures, larger than their boxes, are made smaller in their own shape.
TEST_F(PictureTest, EveryWindowDrawsItsPictureAtItsOwnSizeAndShape) {
    SCOPED_TRACE("pixel ratio " +
                 std::to_string(QGuiApplication::primaryScreen()->devicePixelRatio()));
    PictureTarget target(home_.path());
    for (const char* script :
         {"newgame-male.txt", "newgame-female.txt", "achievements.txt", "opportunity.txt",
          "destiny-man.txt", "story-xiaoying.txt", "venue-talent-male.txt", "venue-car-female.txt",
          "venue-estate-male.txt"}) {
        SCOPED_TRACE(script);
        std::ostringstream printed;
        ScriptRunner runner(target, 1, printed);
        runner.runScript(readScript(script));
    }
    // On a screen of 960 × 540 (the 1920 × 1080 screen at 200 %) the car market shrinks its
    // pictures and the talent market leaves its greeter out to fit: there, only their shape counts.
    const bool smallScreen = QGuiApplication::primaryScreen()->availableSize().height() < 600;
    for (const char* id : {"Form1", "Form2", "Form3", "Form2g", "Form14", "Tip", "Form17", "msg",
                           "work", "jiyu", "man", "gfxy", "Form10", "Form8", "Form9"}) {
        const QString screen = QString::fromUtf8(id);
        if (smallScreen && (screen == "Form10" || screen == "Form8")) continue;
        EXPECT_GT(target.boxesChecked[screen], 0) << "no picture box checked on " << id;
    }
}

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    GameApp::setUpApplication();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
