// qingwu: the desktop game.
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QTimer>

#include "app/FirstPaintExit.h"
#include "core/RandomSource.h"
#include "media/MediaService.h"
#include "screens/GameApp.h"
#include "screens/OnlineState.h"

int main(int argc, char** argv) {
    qingwu::MediaService::prepareEnvironment();
    QApplication application(argc, argv);
    qingwu::GameApp::setUpApplication();

    qingwu::GameApp game(QCoreApplication::applicationDirPath(), std::make_unique<qingwu::ClockRandom>());
    // exit(), not quit(): quit() first asks every window to close, and game windows close only
    // when the game says so.
    QObject::connect(&game, &qingwu::GameApp::finished, &application, [] { QCoreApplication::exit(0); },
                     Qt::QueuedConnection);
    game.start();
    // The start-up benchmark measures the way to the first painted window.
    qingwu::FirstPaintExit::installIfAsked(application);
    // The stock market shows its web page only when the computer is online.
    qingwu::OnlineState::follow(game.session(), &game);
    return QApplication::exec();
}
