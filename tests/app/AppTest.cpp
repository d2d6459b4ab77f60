// The game's command line, its one application id across the desktop files, its window icon, and
// the offline switch that keeps every page of the game's site local.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QNetworkInformation>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>
#include <optional>

#include "app/AppIdentity.h"
#include "app/CommandLine.h"
#include "core/RandomSource.h"
#include "media/Services.h"
#include "screens/OnlineState.h"
#include "screens/WebPageView.h"
#include "session/AboutScreen.h"
#include "session/Session.h"
#include "../TestTables.h"

namespace qingwu {
namespace {

using Action = CommandLine::Action;

// ---- the command line ----

TEST(CommandLine, ReadsTheOptionsAndRefusesTheRest) {
    // The temporary folder gives --home an existing folder; its "a-file" is created below, before
    // any case is parsed.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString home = folder.path();
    // Each case gives the arguments after the program name, the offline variable's value and the
    // expected action; offline and home are compared only for Play.
    const struct {
        QStringList arguments;
        QString offlineVariable;
        Action action;
        bool offline;
        QString home;
    } cases[] = {
        {{}, {}, Action::Play, false, {}},
        {{"--offline"}, {}, Action::Play, true, {}},
        {{}, "1", Action::Play, true, {}},
        {{}, "yes", Action::Play, true, {}},
        {{}, "0", Action::Play, false, {}},
        {{}, "", Action::Play, false, {}},
        {{"--offline"}, "0", Action::Play, true, {}},
        {{"--home", home}, {}, Action::Play, false, home},
        {{"--home=" + home, "--offline"}, {}, Action::Play, true, home},
        {{"--help"}, {}, Action::ShowHelp, false, {}},
        {{"-h"}, {}, Action::ShowHelp, false, {}},
        {{"--no-such-option", "--help"}, {}, Action::ShowHelp, false, {}},
        {{"--version"}, {}, Action::ShowVersion, false, {}},
        {{"-v"}, {}, Action::ShowVersion, false, {}},
        // Qt's own options are QApplication's business.
        {{"-platform", "offscreen"}, {}, Action::Play, false, {}},
        {{"-style", "fusion", "-reverse", "--offline"}, {}, Action::Play, true, {}},
        {{"--no-such-option"}, {}, Action::Fail, false, {}},
        {{"a-file"}, {}, Action::Fail, false, {}},
        {{"--home"}, {}, Action::Fail, false, {}},
        {{"--home", home + "/missing"}, {}, Action::Fail, false, {}},
        {{"--home", home + "/a-file"}, {}, Action::Fail, false, {}},
        {{"--home", ""}, {}, Action::Fail, false, {}},
        {{"--version", "extra"}, {}, Action::Fail, false, {}},
    };
    // "a-file" must exist as a plain file, so that the case passing it to --home checks the
    // refusal of a non-folder rather than of a missing path.
    QFile file(home + "/a-file");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The table shows --help winning over an unknown option, and --offline winning over a variable
    // of "0"; only "1" and "yes" among the variable values tried turn the game offline.
    for (const auto& c : cases) {
        // "qingwu" is put in front as argv[0], the way a real command line arrives.
        const CommandLine line = CommandLine::parse(QStringList{"qingwu"} + c.arguments, c.offlineVariable);
        const std::string label = c.arguments.join(' ').toStdString() + " / " + c.offlineVariable.toStdString();
        EXPECT_EQ(line.action, c.action) << label;
        // An error text is expected exactly when the action is Fail.
        EXPECT_EQ(line.error.isEmpty(), c.action != Action::Fail) << label << ": " << line.error.toStdString();
        if (c.action == Action::Play) {
            EXPECT_EQ(line.offline, c.offline) << label;
            EXPECT_EQ(line.home, c.home) << label;
        }
    }
}

// Each refusal's text must name the offending argument word for word.
TEST(CommandLine, ARefusalSaysWhatIsWrong) {
    const struct {
        QStringList arguments;
        QString error;
    } cases[] = {
        {{"--bogus"}, "没有这个选项：--bogus"},
        {{"-x"}, "没有这个选项：-x"},
        {{"--offline", "--home"}, "--home 后面要写程序文件夹"},
        {{"extra"}, "多余的参数：extra"},
        {{"--home", "/no/such/folder"}, "找不到程序文件夹：/no/such/folder"},
    };
    for (const auto& c : cases) {
        const CommandLine line = CommandLine::parse(QStringList{"qingwu"} + c.arguments, {});
        EXPECT_EQ(line.action, Action::Fail) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.error, c.error) << c.arguments.join(' ').toStdString();
    }
}

TEST(CommandLine, AHomeGivenRelativelyBecomesAbsolute) {
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir("game"));
    const QString before = QDir::currentPath();
    // The working directory is changed so that "game" resolves inside the temporary folder, and it
    // is restored right after parsing, before any check.
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    const CommandLine line = CommandLine::parse({"qingwu", "--home", "game"}, {});
    QDir::setCurrent(before);
    EXPECT_EQ(line.action, Action::Play);
    // The relative home must come back as the absolute path inside the folder.
    EXPECT_EQ(line.home, QDir(folder.path()).filePath("game"));
}

TEST(CommandLine, HelpNamesEveryOptionAndVersionIsTheGamesOwn) {
    // The help must name the program, every option and the environment switch.
    const QString help = CommandLine::helpText("qingwu");
    for (const char* word : {"qingwu", "--help", "--version", "--offline", "--home", "QINGWU_OFFLINE=1"})
        EXPECT_TRUE(help.contains(QString::fromUtf8(word))) << word;
    EXPECT_EQ(CommandLine::versionText(),
              QStringLiteral("青梧志 %1\n").arg(QString::fromStdString(AboutScreen::programVersion())));
}

// ---- one application id everywhere ----

QString readText(const QString& path) {
    // If the file does not open, the failure is reported and readAll gives empty text, so the
    // checks that follow fail instead of crashing.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

// The value of a key of the desktop entry's main group, if the file has it.
std::optional<QString> desktopValue(const QString& text, const QString& key) {
    // MultilineOption lets ^ and $ match at each line; the key is escaped so that its characters
    // match literally. The first line of the text that starts with "key=" is returned.
    const QRegularExpression line(QStringLiteral("^%1=(.*)$").arg(QRegularExpression::escape(key)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(text);
    if (!match.hasMatch()) return std::nullopt;
    return match.captured(1);
}

TEST(Identity, TheDesktopEntryTheAppStreamDataAndTheRunningGameShareOneId) {
    const QString id = AppIdentity::applicationId();
    EXPECT_EQ(id, QStringLiteral(QINGWU_APP_ID));
    // The id must be lowercase and dotted, with at least three segments.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[a-z][a-z0-9]*(\\.[a-z][a-z0-9_-]*){2,}$")).match(id).hasMatch())
        << id.toStdString();

    const QString desktopFile = QStringLiteral(QINGWU_DESKTOP_FILE);
    // The desktop file must be named after the id.
    EXPECT_EQ(QFileInfo(desktopFile).fileName(), id + ".desktop");
    const QString desktop = readText(desktopFile);
    EXPECT_EQ(desktopValue(desktop, "Icon"), id);
    EXPECT_EQ(desktopValue(desktop, "StartupWMClass"), id);
    EXPECT_EQ(desktopValue(desktop, "Exec"), QStringLiteral("qingwu"));

    const QString metainfo = readText(QStringLiteral(QINGWU_METAINFO_FILE));
    EXPECT_TRUE(metainfo.contains(QStringLiteral("<id>%1</id>").arg(id)));
    EXPECT_TRUE(metainfo.contains(QStringLiteral("<launchable type=\"desktop-id\">%1.desktop</launchable>").arg(id)));
    EXPECT_TRUE(metainfo.contains(QStringLiteral("<project_license>GPL-3.0-or-later</project_license>")));

    // After apply, the application's name, desktop file name and version must all come from the
    // identity.
    AppIdentity::apply();
    // Qt names the X11 window class after the application and the Wayland app id after the
    // desktop file.
    EXPECT_EQ(QGuiApplication::applicationName(), id);
    EXPECT_EQ(QGuiApplication::desktopFileName(), id);
    EXPECT_EQ(QGuiApplication::applicationVersion(), QString::fromStdString(AboutScreen::programVersion()));
}

TEST(Identity, EveryWindowCarriesTheIconAtEveryDesktopSize) {
    AppIdentity::apply();
    const QList<int> sizes{16, 24, 32, 48, 64, 128, 256};
    const QIcon icon = AppIdentity::icon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : sizes) {
        // The icon must carry every listed size itself, not only scale to it.
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
        // The desktop's icon theme gets the same pictures, drawn from the SVG.
        const QImage themed(QStringLiteral(QINGWU_ICON_DIR "/hicolor/%1x%1/apps/%2.png").arg(size).arg(QINGWU_APP_ID));
        EXPECT_EQ(themed.size(), QSize(size, size)) << size;
        const QImage embedded = icon.pixmap(QSize(size, size)).toImage();
        EXPECT_EQ(embedded.size(), QSize(size, size)) << size;
        if (!themed.isNull()) {
            // Both images are converted to one premultiplied format, so that a difference in
            // stored format alone does not fail the comparison.
            EXPECT_EQ(embedded.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                      themed.convertToFormat(QImage::Format_ARGB32_Premultiplied))
                << size;
            // Drawn, not blank: the middle of the icon is opaque.
            EXPECT_EQ(qAlpha(themed.pixel(size / 2, size / 2)), 255) << size;
        }
    }
    QWidget window;
    window.show();
    // Equal cache keys show that the new widget took the application's icon.
    EXPECT_EQ(window.windowIcon().cacheKey(), QGuiApplication::windowIcon().cacheKey());
    EXPECT_FALSE(window.windowHandle()->icon().isNull());
}

// ---- offline for good ----

// Runs last in this program: once offline, a process stays offline.
// ---- the services module ----

// Sound and network come from a module beside the executable: a folder without it leaves the
// game silent and offline, the real one brings them.
TEST(ServicesModule, OpensBesideTheExecutable) {
    QTemporaryDir empty;
    // A folder without the module fails to load and leaves no services, and the game stays
    // offline.
    EXPECT_FALSE(ServiceHub::instance().loadModule(empty.path()));
    EXPECT_EQ(ServiceHub::instance().services(), nullptr);
    EXPECT_FALSE(OnlineState::isOnline());

    bool told = false;
    QObject context;
    // The ready callback is registered before loading and must have run by the time loadModule
    // returns.
    ServiceHub::instance().whenReady(&context, [&told] { told = true; });
    ASSERT_TRUE(ServiceHub::instance().loadModule(QStringLiteral(QINGWU_PROGRAM_DIR)));
    EXPECT_TRUE(told);
    Services* services = ServiceHub::instance().services();
    ASSERT_NE(services, nullptr);
    const std::unique_ptr<SoundOutput> sound = services->makeSoundOutput(empty.path());
    EXPECT_EQ(sound->volume(QStringLiteral("Form4")), 50);
    // A local page comes through the module's network.
    QFile page(empty.filePath(QStringLiteral("page.htm")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<p>青梧志</p>");
    page.close();
    // Stays empty until the callback runs; a failure is stored as "failed", so it cannot equal the
    // expected page.
    std::optional<QByteArray> body;
    // The request is held until the test ends, so the callback is still awaited while the wait
    // below runs.
    const std::unique_ptr<QObject> request =
        services->fetchPage(QUrl::fromLocalFile(page.fileName()), [&body](bool ok, QByteArray bytes) {
            body = ok ? bytes : QByteArray("failed");
        });
    // Processes events for up to 5000 ms until the callback has stored a body.
    QTRY_VERIFY_WITH_TIMEOUT(body.has_value(), 5000);
    EXPECT_EQ(*body, QByteArray("<p>青梧志</p>"));
}

TEST(Offline, NothingAsksTheNetworkOnceTheGameStaysOffline) {
    // This test follows the services test in the file, so that test still sees the module's
    // network before the process goes offline.
    OnlineState::stayOffline();
    EXPECT_FALSE(OnlineState::isOnline());

    QTemporaryDir home;
    ScriptedRandom random(0);
    Session session(shippedTables(), random, home.path().toStdString());
    // Asking the session to go online and then following the online state must bring it back
    // offline once queued events are processed.
    session.setOnline(true);
    QObject context;
    OnlineState::follow(session, &context);
    QCoreApplication::processEvents();
    EXPECT_FALSE(session.online());

    // The stock page and the news page show their local content, without a request.
    WebPageView view;
    QSignalSpy finished(&view, &WebPageView::finished);
    // Offline, the page load reports finished with false at once, with no event loop run, and
    // shows no page.
    view.load(QUrl(QStringLiteral("https://www.qingwuzhi.com/game/ad.htm")));
    ASSERT_EQ(finished.size(), 1);
    EXPECT_FALSE(finished.at(0).at(0).toBool());
    EXPECT_FALSE(view.showingPage());
    // The platform's network backend was never even loaded, though the services are there.
    ASSERT_TRUE(ServiceHub::instance().loadModule(QStringLiteral(QINGWU_PROGRAM_DIR)));
    EXPECT_EQ(QNetworkInformation::instance(), nullptr);
}

}  // namespace
}  // namespace qingwu

int main(int argc, char** argv) {
    // QApplication removes Qt's own options from argv before gtest reads the rest, and it exists
    // before the widget and icon tests need it.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
