// qingwu: the desktop game.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>
#include <cstdio>

#include "app/AppIdentity.h"
#include "app/CommandLine.h"
#include "app/FirstPaintExit.h"
#include "app/FontConfigWarmUp.h"
#include "core/RandomSource.h"
#include "media/Services.h"
#include "screens/GameApp.h"
#include "screens/OnlineState.h"

namespace {

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

}  // namespace

int main(int argc, char** argv) {
    // The command line is read before anything touches the window system: --help and --version
    // answer without a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const qingwu::CommandLine commandLine =
        qingwu::CommandLine::parse(arguments, qEnvironmentVariable("QINGWU_OFFLINE"));
    const QString programName = argc > 0 ? QFileInfo(arguments.constFirst()).fileName() : QStringLiteral("qingwu");
    switch (commandLine.action) {
    case qingwu::CommandLine::Action::ShowHelp: print(stdout, qingwu::CommandLine::helpText(programName)); return 0;
    case qingwu::CommandLine::Action::ShowVersion: print(stdout, qingwu::CommandLine::versionText()); return 0;
    case qingwu::CommandLine::Action::Fail:
        print(stderr, QStringLiteral("%1：%2\n用 %1 --help 查看可用的选项。\n").arg(programName, commandLine.error));
        return 2;
    case qingwu::CommandLine::Action::Play: break;
    }

    // The font configuration is read on a thread of its own while the window system is reached.
    const qingwu::FontConfigWarmUp fontConfig;
    QApplication application(argc, argv);
    // Qt's own words (file dialogs, context menus) show only after the splash: their translations
    // are read then.
    qingwu::GameApp::setUpApplication(qingwu::GameApp::QtTexts::AfterFirstPaint);
    // After the game's own set-up: the application's name becomes its desktop id.
    qingwu::AppIdentity::applyNames();
    if (commandLine.offline) qingwu::OnlineState::stayOffline();

    // The program folder is the executable's own (the link on the PATH is followed), unless
    // --home names another.
    const QString home = commandLine.home.isEmpty() ? QCoreApplication::applicationDirPath() : commandLine.home;
    qingwu::GameApp game(home, std::make_unique<qingwu::ClockRandom>());
    // exit(), not quit(): quit() first asks every window to close, and game windows close only
    // when the game says so.
    QObject::connect(&game, &qingwu::GameApp::finished, &application, [] { QCoreApplication::exit(0); },
                     Qt::QueuedConnection);
    game.start();
    // Sound and network come from a module opened once the splash is on the screen: their
    // libraries would otherwise hold up the first window.
    // The hall of lives, long after years of play, is read meanwhile on a thread of its own.
    qingwu::FirstPaint::then(application, [&game] {
        // One turn of the event loop later still: the paint is on the screen by then.
        QTimer::singleShot(0, [&game] {
            qingwu::AppIdentity::applyIcon();
            qingwu::GameApp::installQtTranslations();
            qingwu::ServiceHub::instance().loadModule(QCoreApplication::applicationDirPath());
            game.session().prefetchHall();
        });
    });
    // The start-up benchmark measures the way to the first painted window.
    qingwu::FirstPaintExit::installIfAsked(application);
    // The stock market shows its web page only when the computer is online.
    qingwu::OnlineState::follow(game.session(), &game);
    return QApplication::exec();
}
